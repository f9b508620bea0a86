#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link_trace.h"
#include "options.h"
#include "run_outcome.h"

namespace linkload::report {

// One load and link run, as Load Files and GO! make it in the windows, with the files and the
// answers taken from the command line. The only part of the report that knows the core's run
// API; everything else sees the screen and the outcome.
class ReportRun {
 public:
  // `readLoadAddress` gives the load address text when the run asks for it; `boxShown` is told
  // the text of every error box the run shows.
  ReportRun(const Options& options, std::function<std::string()> readLoadAddress,
            std::function<void(const std::string&)> boxShown);
  ~ReportRun();

  // Loads the three files and runs the link. A failure ends it where it stands and is kept in
  // the outcome, as the failure box would show it.
  void LoadAndRun();

  ScreenView Screen() const;
  // The text of the box of problems the windows would show after the run; empty when there
  // were none.
  std::string ProblemsBoxText() const;
  const RunOutcome& Outcome() const { return outcome_; }
  // The steps of the run, for --trace.
  std::vector<TraceRow> Trace() const;

 private:
  class Host;
  std::unique_ptr<Host> host_;
  RunOutcome outcome_;
  Options options_;
  bool keepBoxes_ = false;  // the trace's record of the boxes, only for --trace
};

}  // namespace linkload::report
