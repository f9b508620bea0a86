#pragma once

// The steps of a link run: the points between the run's reads and writes where Program > Step
// stops. The run goes through them in its own order, as GO! takes them; each point says what the
// step about to be taken reads. A run with no gate (GO!, the report) passes every point at the
// cost of one test of a null pointer.

#include <cstdint>
#include <utility>
#include <vector>

#include "record_layout.h"

namespace linkload {

enum class StepKind {
  LoadAddress,    // the load address typed into the edit box
  ReadProgram,    // the textbook's loader reads a whole object program
  Section,        // a header record, and whether a define record follows
  Symbol,         // one entry of a define record
  Separator,      // the hyphen rows between two sections
  AddressColumn,  // the 26 entries of the memory address column
  ListSection,    // a section's first text record's start address, and its "??" markers
  TextRecord,     // one text record's byte count and bytes
  LayOutMemory,   // the relocating pass: memory from the load address to the last section's end
  Modification,   // one modification record, applied to the field it names
  EndRecord,      // an end record, and the execution address it gives
};

// What the next step reads: the slot's file (1 to 3, 0 for none), the line (from 0, -1 for none)
// and the fields on it.
struct StepPlace {
  explicit StepPlace(StepKind stepKind, int stepSlot = 0, int stepLine = -1,
                     std::vector<Columns> read = {})
      : kind(stepKind), slot(stepSlot), line(stepLine), fields(std::move(read)) {}

  StepKind kind;
  int slot;
  int line;
  std::vector<Columns> fields;
};

// Stops a run at its steps.
class StepGate {
 public:
  virtual ~StepGate() = default;
  // Called before each step; returns when the step may be taken, or throws to end the run there.
  virtual void Before(const StepPlace& place) = 0;
  // Whether the run stops at the next step rather than going through it: a run whose output
  // appears only at its end shows what it has made so far only then.
  virtual bool WillStop() { return true; }
};

// Before a step: `place()` is made only when a gate is there to stop at it, so GO! makes none.
template <typename MakePlace>
void ReachStep(StepGate* gate, MakePlace place) {
  if (gate != nullptr) [[unlikely]]
    gate->Before(place());
}

}  // namespace linkload
