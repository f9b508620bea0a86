#pragma once

#include <cstdint>

#include "contents_lines.h"

// Offsets into the memo's whole text, for screen readers and input methods, found from the lines
// without building the text: offset 0 is the start of line 0 and each line break counts as one
// character. The start of the line asked for last is kept, so a reader asking near the caret
// again walks a few lines, not the whole text.
class TextOffsets {
 public:
  explicit TextOffsets(const linkload::ContentsLines& lines) : lines_(lines) {}

  int OffsetOf(linkload::TextPlace place) const;
  linkload::TextPlace PlaceOf(int offset) const;
  // The lines were edited from `place` on, which changes the offsets after it only: the kept
  // line's start stays good if it lies at or before that place's line. `revisionBefore` is the
  // lines' revision before the edit.
  void Edited(linkload::TextPlace place, std::uint64_t revisionBefore);

 private:
  const linkload::ContentsLines& lines_;
  mutable int line_ = 0;
  mutable int start_ = 0;  // the offset of line_'s start
  mutable std::uint64_t revision_ = 0;
};
