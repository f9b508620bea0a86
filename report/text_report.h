#pragma once

#include <string>

#include "output_buffer.h"
#include "run_outcome.h"

namespace linkload::report {

// The screen as text: the four table columns side by side under their headings, then the memory
// listing, each contents line beside its address. Columns are padded with blanks to their widest
// entry and two blanks apart; the last column of a row is not padded. Entries are written as the
// bytes they hold. Rows stand as on screen: a column shorter than the others (a run that failed
// inside a row) leaves its cells empty, and contents lines beyond the memory address column have
// no address beside them. A last contents line that is empty and has no address shows nothing on
// screen and is left out. Written row by row: the report holds no more of it than a block.
void WriteTextReport(const ScreenView& screen, OutputBuffer& out);
// The same, appended to `out`.
void AppendTextReport(const ScreenView& screen, std::string& out);

}  // namespace linkload::report
