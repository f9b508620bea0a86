/*
 * Runs one load and link without windows and records how it went. ReportRun owns a Host, which
 * holds the session and answers the run's requests from the command line, noting the results in
 * the shared outcome_. LoadAndRun has to come first; Screen, Trace and ProblemsBoxText then read
 * what the session holds, also after a failure.
 */
#include "report_run.h"

#include <exception>

#include "errors.h"
#include "failure_text.h"
#include "link_host.h"
#include "link_run.h"
#include "link_session.h"

namespace linkload::report {

// The windows' part of a run, with the boxes answered from the command line; the session holds
// what the run works on, as the program holds one for the main window.
class ReportRun::Host : public LinkHost {
 public:
  Host(DuplicateAnswer answer, bool keepBoxes, std::function<std::string()> readLoadAddress,
       std::function<void(const std::string&)> boxShown, RunOutcome& outcome)
      : answer_(answer),
        keepBoxes_(keepBoxes),
        readLoadAddress_(std::move(readLoadAddress)),
        boxShown_(std::move(boxShown)),
        outcome_(outcome) {}

  std::string LoadAddressText() override {
    // Stored before it is handed over, so the outcome has the typed text even when the run then
    // fails on it.
    outcome_.loadAddress = readLoadAddress_();
    return *outcome_.loadAddress;
  }

  BoxAnswer ShowErrorBox(const std::string& text) override {
    if (keepBoxes_) outcome_.boxes.Add(text);
    boxShown_(text);
    // The same answer goes back for every box, whatever its text.
    return answer_ == DuplicateAnswer::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }

  // Only noted: the run continues, and the exit status takes it into account afterwards.
  void CloseMainWindow() override { outcome_.programEnded = true; }

  LinkSession session;

 private:
  DuplicateAnswer answer_;
  bool keepBoxes_;
  std::function<std::string()> readLoadAddress_;
  std::function<void(const std::string&)> boxShown_;
  RunOutcome& outcome_;
};

ReportRun::ReportRun(const Options& options, std::function<std::string()> readLoadAddress,
                     std::function<void(const std::string&)> boxShown)
    : host_(std::make_unique<Host>(options.onDuplicate, options.json, std::move(readLoadAddress),
                                   std::move(boxShown), outcome_)),
      keepBoxes_(options.trace) {
  outcome_.files = options.files;
  outcome_.textbook = options.hex || options.link;
  options_ = options;
}

ReportRun::~ReportRun() = default;

void ReportRun::LoadAndRun() {
  const auto& files = outcome_.files;
  LinkSession& session = host_->session;
  // Set before Run, so that the setting is in place when boxes are shown. This is the trace's
  // record; the Host's own keepBoxes_ serves the JSON report.
  session.lastRun.keepBoxes = keepBoxes_;
  try {
    // Load Files takes the names in the open dialog's order, whose first name is linked last.
    session.LoadFiles([&files] { return StringList{files[2], files[1], files[0]}; });
    // GO!, with the textbook's commands as asked for.
    session.textbook.mode = {options_.hex, options_.link};
    Run(session, *host_);
    // Reached only when Run returns; after a failure the count stays 0.
    outcome_.problems = session.textbook.problems.Items().size();
  } catch (const std::exception& failure) {
    outcome_.failure = FailureText(failure.what());
    // The two casts are independent, as a failure may carry a record's location, a file name, both
    // or neither.
    if (const auto* located = dynamic_cast<const LinkError*>(&failure)) {
      outcome_.failureLocation = located->Location();
    }
    if (const auto* file = dynamic_cast<const FileError*>(&failure)) {
      outcome_.failureFileNameAt = file->Prefix().size();
    }
  }
}

std::vector<TraceRow> ReportRun::Trace() const { return BuildTrace(host_->session); }

// The view refers to the session's own data, so it must not outlive this ReportRun.
ScreenView ReportRun::Screen() const {
  const LinkSession& session = host_->session;
  return {session.table, session.memoryAddresses, session.contents, &session.origins,
          outcome_.textbook ? &session.textbook : nullptr};
}

}  // namespace linkload::report

namespace linkload::report {

std::string ReportRun::ProblemsBoxText() const {
  const LinkProblems& problems = host_->session.textbook.problems;
  if (problems.Empty()) return {};
  const auto& files = outcome_.files;
  // Back to the dialog's order, the same reversal as in LoadAndRun.
  return ProblemsText(problems, {files[2], files[1], files[0]});
}

}  // namespace linkload::report
