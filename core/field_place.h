#pragma once

// Where a rule reads a field: which object file, which line, which columns. Made on the stack at
// every read, three words and two ints, and turned into a FailureLocation only when the read
// fails, so a run that succeeds pays nothing for its failures knowing where they happened.

#include <cstdint>
#include <string_view>

#include "failure_location.h"
#include "object_file.h"
#include "record_layout.h"

namespace linkload {

struct FieldPlace {
  const ObjectFile& file;
  int slot;   // as FailureLocation::slot
  int index;  // the line's list index, from 0
  Columns columns;
};

FailureLocation LocationOf(const FieldPlace& place);

// The line the field stands on. A missing line fails with "List index out of bounds (%d)",
// located at the field.
std::string_view RecordLine(const FieldPlace& place);

// The field's text on `line` (the place's line, as RecordLine gave it) converted with StrToInt;
// a text that does not convert fails with the conversion error, located at the field.
std::int32_t FieldNumber(std::string_view line, const FieldPlace& place);

}  // namespace linkload
