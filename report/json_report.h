#pragma once

#include <vector>

#include "link_trace.h"
#include "output_buffer.h"
#include "run_outcome.h"

namespace linkload::report {

// The screen and the outcome as one JSON object, followed by a line break:
//
//   {
//     "trace":           with --trace only: [{"pass", "section", "file", "line", "record", "step",
//                          "columns"}, ...], one object per step of the run, as the trace window
//                          shows them
//     "files":           [FILE1, FILE2, FILE3]   in link order
//     "loadAddress":     the load address as typed, or null when the run ended before it
//     "table":           [{"kind", "name", "addressValue", "lengthValue",
//                          "controlSection", "symbolName", "address", "length"}, ...]
//                        one object per row: its kind ("section", "symbol", "separator"),
//                        name without padding and numbers (table_rows.h), then the cells as
//                        shown; a cell a failed run did not reach is null
//     "memoryAddresses": [...]   the memory address column
//     "contents":        [...]   every contents line, the last one even when empty
//     "boxes":           [...]   the text of every error box shown, in order
//     "programEnded":    true when a box was answered OK, which ends the program after the run
//     "failure":         the failure box's text, or null
//     "exitStatus":      the program's exit status
//   }
//
// Table entries, contents lines, the load address and the boxes are bytes shown one byte to one
// character, as the windows show them (Latin-1); file names are UTF-8, bytes that are not
// written as U+FFFD. Written as it is made, a block at a time: the report holds no document.
// With `trace`, its rows come first, as the "trace" member.
void WriteJsonReport(const ScreenView& screen, const RunOutcome& outcome, OutputBuffer& out,
                     const std::vector<TraceRow>* trace = nullptr);

}  // namespace linkload::report
