#include "listing_cursor.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "record_layout.h"

namespace linkload {

namespace {

constexpr std::size_t kGroupsPerLine = 4;
constexpr std::size_t kGroupChars = 8;  // four items of two characters
// The marker of an unloaded byte is "??"; here a line's worth of them.
constexpr std::string_view kUnloadedLine = "????????????????????????????????";

// The text of `items` two-character items from item `first` on, cut short where `text` ends.
std::string_view ItemsOf(std::string_view text, std::int32_t first, std::int32_t items) {
  const std::size_t from = std::min(2 * static_cast<std::size_t>(first), text.size());
  return text.substr(from, 2 * static_cast<std::size_t>(items));
}

}  // namespace

ListingCursor::ListingCursor(ContentsLines& contents, const LinkState& state)
    : contents_(contents), line_(state.DumpLine), position_(state.DumpColumn + 1) {}

void ListingCursor::PlaceUnloaded(std::int32_t count) {
  Place(count, [](std::int32_t, std::int32_t items) { return ItemsOf(kUnloadedLine, 0, items); });
}

void ListingCursor::PlaceBytes(std::int32_t count, std::string_view bytes) {
  Place(count,
        [bytes](std::int32_t first, std::int32_t items) { return ItemsOf(bytes, first, items); });
}

void ListingCursor::Store(LinkState& state) {
  state.DumpLine = line_;
  state.DumpColumn = position_ - 1;
}

// `text(first, n)` is the text of items `first` to `first + n - 1` together.
template <typename ItemsText>
void ListingCursor::Place(std::int32_t count, ItemsText text) {
  for (std::int32_t first = 0; first < count;) {
    // A line the cursor has only just begun.
    if (position_ == 1 && gathered_ == 0 && count - first >= kItemsPerLine) {
      const std::string_view line = text(first, kItemsPerLine);
      if (line.size() == 2 * kItemsPerLine) {  // none of the sixteen is cut short
        PlaceWholeLine(line);
        first += kItemsPerLine;
        continue;
      }
    }
    // The group blank is written only now that an item follows it on the same line.
    if (IsGroupBlank(position_)) {
      Gather(' ');
      ++position_;
    }
    const std::int32_t items = std::min(RoomInGroup(), count - first);
    Gather(text(first, items));
    position_ += items;
    first += items;
    if (position_ == kLineEnd) {  // the line has its sixteenth item
      Flush();
      position_ = 1;
      ++line_;
      contents_.AppendEmptyLine();
    }
  }
  Flush();  // the part of a line gathered so far
}

// Sixteen items of two characters onto a line from its start, written where they stay: a
// fraction of the cost of four groups gathered and then copied.
void ListingCursor::PlaceWholeLine(std::string_view items) {
  const std::span<char> line = contents_.Lengthen(line_, kLineChars);
  for (std::size_t group = 0; group < kGroupsPerLine; ++group) {
    char* const to = line.data() + group * (kGroupChars + 1);
    if (group > 0) to[-1] = ' ';
    // A copy of constant size is a single move, not a call.
    std::memcpy(to, items.data() + group * kGroupChars, kGroupChars);
  }
  ++line_;
  contents_.AppendEmptyLine();
}

// Items that still fit before the next group blank or the end of the line, at most a group's
// four. A cursor stored past place 19 never reaches either and goes on four at a time.
std::int32_t ListingCursor::RoomInGroup() const {
  for (const std::int32_t end : kGroupEnds) {
    if (position_ < end) return std::min(end - position_, kItemsPerGroup);
  }
  return kItemsPerGroup;
}

// A run is at most a group's eight characters and the buffer holds a whole line, so it fills
// up only on a line that runs past place 19; it is then emptied on the way.
void ListingCursor::Gather(std::string_view text) {
  if (text.size() > pending_.size() - gathered_) Flush();
  char* const end = pending_.data() + gathered_;
  // Nearly every run is a whole group: copied at its constant size, it is one move, not a call.
  if (text.size() == kGroupChars) {
    std::memcpy(end, text.data(), kGroupChars);
  } else {
    text.copy(end, text.size());
  }
  gathered_ += text.size();
}

void ListingCursor::Gather(char c) {
  if (gathered_ == pending_.size()) Flush();
  pending_[gathered_++] = c;
}

void ListingCursor::Flush() {
  if (gathered_ == 0) return;
  contents_.AppendToLine(line_, std::string_view(pending_.data(), gathered_));
  gathered_ = 0;
}

}  // namespace linkload
