#pragma once

// An object program is one relocatable control section written as a text file, one record to a
// line, every field at a fixed column (columns counted from 1). The loader reads only these:
//
//   line 0    header   cols 2-7   section name         cols 16-19  length (the last four columns
//                                                                  of the six-column length field)
//   line 1    define   col 1 "D"; then name / relative address pairs of 6 + 6 columns starting at
//                      cols 2 and 8, then 14 and 20, 26 and 32, ... every 12 columns
//   line 2    refer    never read
//   line 3..  text     cols 2-7 start address (of the first text record only), cols 8-9 byte
//                      count, then two columns per byte from col 10; the bytes are copied as text
//   first line from 3 on that begins with "M" ends the text records; nothing after it is read.
//
// Nothing checks that column 1 holds "H" or "T". Numbers are decimal, read with StrToInt.

#include <array>
#include <string>
#include <string_view>

#include "string_list.h"

namespace linkload {

// One loaded object program: its lines, exactly as the file held them.
using ObjectFile = StringList;

// The field of `width` columns starting at column `start` (from 1), cut short where the line ends
// and empty when it starts past the end. Never fails.
std::string_view Field(std::string_view line, int start, int width);

// True when the line is not empty and its first character is exactly `letter`.
bool BeginsWith(std::string_view line, char letter);

// The three object-file slots, named after the holder window's list boxes. The open dialog's
// first name goes into ListBox1, its third into ListBox3, and ListBox3 is linked first.
struct ObjectSlots {
  ObjectFile ListBox1;
  ObjectFile ListBox2;
  ObjectFile ListBox3;

  std::array<const ObjectFile*, 3> LinkOrder() const { return {&ListBox3, &ListBox2, &ListBox1}; }
};

}  // namespace linkload
