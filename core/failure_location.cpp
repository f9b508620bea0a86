/*
 * Builds the text from the location alone, without checking its numbers against any file.
 */
#include "failure_location.h"

namespace linkload {

std::string LocationText(const FailureLocation& location) {
  std::string text;
  if (!location.file.empty()) text = location.file + ", ";
  text += "line " + std::to_string(location.line);
  // Equal ends, such as 4 and 4, name one column.
  if (location.lastColumn > location.firstColumn) {
    text += ", columns " + std::to_string(location.firstColumn) + "-" +
            std::to_string(location.lastColumn);
  } else {
    text += ", column " + std::to_string(location.firstColumn);
  }
  return text;
}

}  // namespace linkload
