/*
 * Picks columns and first letters out of a line as views, which last only as long as the line's
 * own bytes.
 */
#include "object_program.h"

namespace linkload {

std::string_view Field(std::string_view line, int start, int width) {
  if (start < 1 || width <= 0) return {};
  const std::size_t from = static_cast<std::size_t>(start - 1);
  // Without this check substr would throw once `from` is past the end.
  if (from >= line.size()) return {};
  return line.substr(from, static_cast<std::size_t>(width));
}

bool BeginsWith(std::string_view line, char letter) {
  return !line.empty() && line.front() == letter;
}

}  // namespace linkload
