#pragma once

// What the last link run met besides its records (core/origins.h): the boxes it showed, in their
// order, and the failure that ended it, each with the number of table entries made before it so
// that the trace can put it beside its step. Kept for the trace only; GO! adds a store per box.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors.h"
#include "failure_location.h"
#include "link_host.h"

namespace linkload {

struct RunBox {
  std::string text;
  BoxAnswer answer = BoxAnswer::Cancel;
  std::int64_t tableEntries = 0;  // in all four columns when it was shown
};

struct RunFailure {
  std::string message;
  std::optional<FailureLocation> location;
  std::int64_t tableEntries = 0;
  bool stopped = false;  // a stepped run ended by the user, not a failure
};

// An object program the textbook's loader has read: its section's name and its records' counts.
struct ProgramRead {
  std::string section;
  std::size_t texts = 0, modifications = 0;
};

struct RunEvents {
  bool started = false;        // a run began since Load Files
  bool textbook = false;       // it was one of the textbook's loader
  std::size_t runsBefore = 0;  // the described runs the records held when it began
  std::vector<RunBox> boxes;
  std::optional<RunFailure> failure;
  // The textbook's loader: the load address it read, as the table shows it (empty before), and
  // the programs read so far, in link order, which its run keeps apart until it has read all
  // three.
  std::string loadAddress;
  std::vector<ProgramRead> programsRead;
  // Off, the boxes are not kept: linkload-report without --trace, where a flood of millions of
  // duplicate names costs no memory beyond the run's own.
  bool keepBoxes = true;

  void Begin(bool textbookRun, std::size_t recordedRuns) {
    started = true;
    runsBefore = recordedRuns;
    textbook = textbookRun;
    boxes.clear();
    failure.reset();
    loadAddress.clear();
    programsRead.clear();
  }
  void Forget() {
    started = false;
    boxes.clear();
    failure.reset();
    loadAddress.clear();
    programsRead.clear();
  }
};

// Thrown into a stepped run by its Stop: the run ends where it stands, as a failure ends it.
class StepStopped : public LinkError {
 public:
  StepStopped() : LinkError("The stepped run was stopped") {}
};

}  // namespace linkload
