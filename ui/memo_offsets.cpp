#include "memo_offsets.h"

#include <algorithm>

using linkload::TextPlace;

int TextOffsets::OffsetOf(TextPlace place) const {
  place = lines_.Clamp(place);
  if (revision_ != lines_.Revision() || line_ >= lines_.Count()) {
    line_ = 0;
    start_ = 0;
    revision_ = lines_.Revision();
  }
  if (place.line < line_ / 2) {  // nearer the start than the kept line
    line_ = 0;
    start_ = 0;
  }
  while (line_ < place.line) {
    start_ += static_cast<int>(lines_.Line(line_).size()) + 1;
    ++line_;
  }
  while (line_ > place.line) {
    --line_;
    start_ -= static_cast<int>(lines_.Line(line_).size()) + 1;
  }
  return start_ + place.column;
}

TextPlace TextOffsets::PlaceOf(int offset) const {
  offset = std::clamp(offset, 0, static_cast<int>(lines_.Size()));
  // From the kept line, forwards or backwards, to the line holding the offset.
  int line = std::min(line_, lines_.Count() - 1);
  int start = OffsetOf({line, 0});
  while (offset < start) {
    --line;
    start -= static_cast<int>(lines_.Line(line).size()) + 1;
  }
  // An offset just past a line's last character stays on that line: with "ab" and "c", 2 gives {0,
  // 2} and 3 gives {1, 0}.
  while (offset > start + static_cast<int>(lines_.Line(line).size()) && line + 1 < lines_.Count()) {
    start += static_cast<int>(lines_.Line(line).size()) + 1;
    ++line;
  }
  return {line, offset - start};
}

void TextOffsets::Edited(TextPlace place, std::uint64_t revisionBefore) {
  if (revision_ == revisionBefore && line_ <= place.line) revision_ = lines_.Revision();
}
