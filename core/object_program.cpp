/*
 * Tests a line's first letter, ruling out emptiness before front() is read.
 */
#include "object_program.h"

namespace linkload {

bool BeginsWith(std::string_view line, char letter) {
  return !line.empty() && line.front() == letter;
}

}  // namespace linkload
