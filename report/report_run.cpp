#include "report_run.h"

#include <exception>

#include "errors.h"
#include "failure_text.h"
#include "link_run.h"
#include "link_screen.h"
#include "link_state.h"
#include "object_program.h"

namespace linkload::report {

// The main window as the core's run sees it, with the boxes answered from the command line.
class ReportRun::Host : public LinkScreen {
 public:
  Host(DuplicateAnswer answer, std::function<std::string()> readLoadAddress,
       std::function<void(const std::string&)> boxShown, RunOutcome& outcome)
      : answer_(answer),
        readLoadAddress_(std::move(readLoadAddress)),
        boxShown_(std::move(boxShown)),
        outcome_(outcome) {}

  SymbolTable& Table() override { return table_; }
  StringList& MemoryAddresses() override { return memoryAddresses_; }
  ContentsLines& Contents() override { return contents_; }

  std::string LoadAddressText() override {
    outcome_.loadAddress = readLoadAddress_();
    return *outcome_.loadAddress;
  }

  BoxAnswer ShowErrorBox(const std::string& text) override {
    // Once the program is ending, a box closes at once, answering Cancel, and nobody sees it.
    if (outcome_.programEnded) return BoxAnswer::Cancel;
    outcome_.boxes.push_back(text);
    boxShown_(text);
    return answer_ == DuplicateAnswer::Ok ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }

  void CloseMainWindow() override { outcome_.programEnded = true; }

  ObjectSlots slots;
  LinkState state;

 private:
  DuplicateAnswer answer_;
  std::function<std::string()> readLoadAddress_;
  std::function<void(const std::string&)> boxShown_;
  RunOutcome& outcome_;
  SymbolTable table_;
  StringList memoryAddresses_;
  ContentsLines contents_;
};

ReportRun::ReportRun(const Options& options, std::function<std::string()> readLoadAddress,
                     std::function<void(const std::string&)> boxShown)
    : host_(std::make_unique<Host>(options.onDuplicate, std::move(readLoadAddress),
                                   std::move(boxShown), outcome_)) {
  outcome_.files = options.files;
}

ReportRun::~ReportRun() = default;

void ReportRun::LoadAndRun() {
  const auto& files = outcome_.files;
  try {
    // Load Files fills the slots in the open dialog's order, whose first name is linked last.
    host_->slots.ListBox1.LoadFromFile(files[2]);
    host_->slots.ListBox2.LoadFromFile(files[1]);
    host_->slots.ListBox3.LoadFromFile(files[0]);
    // GO!
    Run(host_->state, host_->slots, *host_);
  } catch (const std::exception& failure) {
    outcome_.failure = FailureText(failure.what());
    if (const auto* file = dynamic_cast<const FileError*>(&failure)) {
      outcome_.failureFileNameAt = file->Prefix().size();
    }
  }
}

ScreenView ReportRun::Screen() const {
  return {host_->Table(), host_->MemoryAddresses(), host_->Contents()};
}

}  // namespace linkload::report
