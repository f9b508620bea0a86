/*
 * Finishes failure messages for display.
 */
#include "failure_text.h"

namespace linkload {

std::string FailureText(std::string_view message) {
  std::string text(message);
  // The empty test must come first: back() is undefined on empty text.
  if (!text.empty() && TakesFullStop(static_cast<unsigned char>(text.back()))) text += '.';
  return text;
}

}  // namespace linkload
