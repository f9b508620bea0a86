/*
 * Appends a box's text to one shared string unless it equals the newest stretch's text, when that
 * stretch's count alone grows.
 */
#include "box_log.h"

namespace linkload::report {

std::string_view BoxLog::TextOf(std::size_t stretch) const {
  // With ends 3 and 8, stretch 1 is bytes 3 to 7.
  const std::size_t start = stretch == 0 ? 0 : stretches_[stretch - 1].textEnd;
  return std::string_view(texts_).substr(start, stretches_[stretch].textEnd - start);
}

void BoxLog::Add(std::string_view text) {
  if (!stretches_.empty() && TextOf(stretches_.size() - 1) == text) {
    ++stretches_.back().times;
    return;
  }
  texts_.append(text);
  stretches_.push_back({texts_.size(), 1});
}

}  // namespace linkload::report
