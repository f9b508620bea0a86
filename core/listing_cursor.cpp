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
    : contents_(contents),
      line_(state.DumpLine),
      position_(state.DumpColumn + 1),
      batchLine_(state.DumpLine) {}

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
    if (position_ == 1 && count - first >= kItemsPerLine) {
      const std::string_view line = text(first, kItemsPerLine);
      if (line.size() == 2 * kItemsPerLine) {  // none of the sixteen is cut short
        PlaceWholeLine(line.data());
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
    if (position_ == kLineEnd) EndLine();  // the line has its sixteenth item
  }
  Flush();
}

// Sixteen items of two characters onto a line from its start.
void ListingCursor::PlaceWholeLine(const char* items) {
  if (text_.size() - gathered_ < kLineChars) Flush();
  char* const line = text_.data() + gathered_;
  for (std::size_t group = 0; group < kGroupsPerLine; ++group) {
    char* const to = line + group * (kGroupChars + 1);
    if (group > 0) to[-1] = ' ';
    // A copy of constant size is a single move, not a call.
    std::memcpy(to, items + group * kGroupChars, kGroupChars);
  }
  gathered_ += kLineChars;
  EndLine();
}

// Items that still fit before the next group blank or the end of the line, at most a group's
// four. A cursor stored past place 19 never reaches either and goes on four at a time.
std::int32_t ListingCursor::RoomInGroup() const {
  for (const std::int32_t end : kGroupEnds) {
    if (position_ < end) return std::min(end - position_, kItemsPerGroup);
  }
  return kItemsPerGroup;
}

// A run is at most a group's eight characters. A line that runs past place 19 never ends, so
// the buffer may fill up in the middle of it: what it holds is then handed over on the way.
void ListingCursor::Gather(std::string_view text) {
  if (text.size() > text_.size() - gathered_) Flush();
  char* const end = text_.data() + gathered_;
  // Nearly every run is a whole group: copied at its constant size, it is one move, not a call.
  if (text.size() == kGroupChars) {
    std::memcpy(end, text.data(), kGroupChars);
  } else {
    text.copy(end, text.size());
  }
  gathered_ += text.size();
}

void ListingCursor::Gather(char c) {
  if (gathered_ == text_.size()) Flush();
  text_[gathered_++] = c;
}

// The line is full: the listing goes on at the start of the next.
void ListingCursor::EndLine() {
  partEnds_[endedLines_++] = gathered_;
  position_ = 1;
  ++line_;
  if (endedLines_ == kBatchLines) Flush();
}

void ListingCursor::Flush() {
  if (gathered_ == 0 && endedLines_ == 0) return;
  partEnds_[endedLines_] = gathered_;
  contents_.AppendListing(batchLine_, std::string_view(text_.data(), gathered_),
                          std::span<const std::size_t>(partEnds_.data(), endedLines_ + 1));
  gathered_ = 0;
  endedLines_ = 0;
  batchLine_ = line_;
}

}  // namespace linkload
