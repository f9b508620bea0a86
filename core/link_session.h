#pragma once

#include <functional>
#include <optional>

#include "closing_state.h"
#include "contents_lines.h"
#include "link_state.h"
#include "link_steps.h"
#include "number_list.h"
#include "object_program.h"
#include "origins.h"
#include "run_events.h"
#include "string_list.h"
#include "table_column.h"
#include "textbook_link.h"

namespace linkload {

// Everything one link run works on, and what it needs to know from outside: the files loaded
// for it, with their names, and whether the program is closing. The program holds one for its
// whole life; the windows show views over it.
struct LinkSession {
  // The three loaded object files, in the holder window's lists, each with the path it was
  // loaded from. Not named `slots`: Qt defines that word away, and this header is read by the
  // windows too.
  ObjectSlots objectSlots;
  LinkState state;
  SymbolTable table;             // the four columns of the external symbol table
  NumberList memoryAddresses;    // the memory address column beside the contents
  ContentsLines contents;        // the lines of the contents memo
  Origins origins;               // where the runs got what they put in the four above
  TextbookLink textbook;         // the textbook's loader: its commands and what its runs left
  ClosingState closing;          // the program has been asked to end; Load Files keeps it
  RunEvents lastRun;             // the boxes and the failure the last run met, for its trace
  StepGate* stepGate = nullptr;  // set while Program > Step runs the link (core/stepped_run.h)

  // Load Files, for the windows and the command-line program alike. First the state goes back
  // to its start and the table, the address column and the contents are emptied, their origins
  // forgotten; then `choose()` gives the chosen files' paths in the open dialog's order, or
  // nothing when the choice was cancelled, which leaves the slots as they were. The first path
  // goes into ListBox1, the third into ListBox3 (linked first). A missing path fails with the
  // list-index error of its index, and a file that cannot be read with "Cannot open file",
  // leaving its slot as it was; the slots before it keep their new files.
  using ChooseFiles = std::function<std::optional<StringList>()>;
  void LoadFiles(const ChooseFiles& choose);

  // The first step of Load Files alone.
  void Reset();
};

}  // namespace linkload
