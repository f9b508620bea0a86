#pragma once

// The lines of a loaded object program and the small pure functions the rules read them with; the
// records and their columns are described in record_layout.h.

#include <array>
#include <string>
#include <string_view>

#include "object_file.h"
#include "record_layout.h"

namespace linkload {

// The field of `width` columns starting at column `start` (from 1), cut short where the line ends
// and empty when it starts past the end. Never fails.
inline std::string_view Field(std::string_view line, int start, int width) {
  if (start < 1 || width <= 0) return {};
  const auto from = static_cast<std::size_t>(start - 1);
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<std::size_t>(width));
}
inline std::string_view Field(std::string_view line, Columns columns) {
  return Field(line, columns.start, columns.width);
}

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
