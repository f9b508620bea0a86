#pragma once

// Where in the object files a failure happened: the field a rule was reading when the line it
// needed was missing or the field did not convert. A failure carries it beside its message
// (LinkError::Location), which stays the failure box's text unchanged; the report and anything
// else that wants to point the user at the cause reads it from there.

#include <string>

namespace linkload {

struct FailureLocation {
  // The object file's name as it was loaded (ObjectFile::Name), in the file system's encoding;
  // empty for a file that was never loaded from a file.
  std::string file;
  // 1, 2 or 3 for the holder's ListBox1 to ListBox3, 0 for a file that is none of the slots.
  int slot = 0;
  // The line, counted from 1 as an editor shows it; for a missing line, the one the rule asked
  // for, past the file's end.
  int line = 0;
  // The field's columns, from 1, both included, as the record layout places the field
  // (record_layout.h): a field cut short by the end of its line keeps its place.
  int firstColumn = 0;
  int lastColumn = 0;

  bool operator==(const FailureLocation&) const = default;
};

// The location as one line of text, without a line break:
//
//   FILE, line LINE, columns FIRST-LAST
//
// "column FIRST" when the field is one column wide; the file part and its comma are left out
// when the name is empty. For example "3-main.txt, line 4, columns 8-9" or "a.txt, line 2,
// column 1". The name is written as it is held, byte for byte.
std::string LocationText(const FailureLocation& location);

}  // namespace linkload
