#pragma once

// Replaces placing the listing one item at a time: every byte and every group blank used to be
// appended to its contents line on its own, two calls into ContentsLines per item, about 155
// instructions per byte of code in the memory phase. Gathering a run of lines' text in a buffer
// of the cursor's and handing it to the contents lines in one call (ContentsLines::AppendListing)
// leaves the listing a copy of the record's digit pairs and the group blanks and, per line, one
// line record. With the count index and the chunked contents lines beside it, this is what keeps
// the link run within twice the time of loading its files, where a plain
// std::vector/std::unordered_map version of the core measured about 10 times.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "contents_lines.h"
#include "link_state.h"

namespace linkload {

// Where the next listed item goes: line L and place P (1 to 19) on it, as record_layout.h counts
// them. The contents lines end up exactly as if every item had been placed and appended on its
// own, a failure part way included: what was placed stays.
//
// Items come in runs: a section's unloaded markers, or the bytes of one text record, which stand
// side by side in their record so that the text of several is one substring of it. Sixteen full
// items at the start of a line, the common case, are copied in four pieces of a group each.
// Otherwise the cursor takes as many as the current group has room for in one go. The text of
// up to kBatchLines lines is gathered and handed over when the run ends or the buffer is full:
// when a call returns, everything it placed stands in the lines, so a failure before the next
// leaves nothing behind in the cursor.
class ListingCursor {
 public:
  ListingCursor(ContentsLines& contents, const LinkState& state);
  ListingCursor(const ListingCursor&) = delete;
  ListingCursor& operator=(const ListingCursor&) = delete;

  // Places `count` unloaded markers, "??" each.
  void PlaceUnloaded(std::int32_t count);
  // Places `count` items of two characters from `bytes`; an item past the end of `bytes` is cut
  // short or empty and still takes its place.
  void PlaceBytes(std::int32_t count, std::string_view bytes);
  // Stores where the listing goes on into state.DumpLine and state.DumpColumn.
  void Store(LinkState& state);

 private:
  template <typename ItemsText>
  void Place(std::int32_t count, ItemsText text);
  void PlaceWholeLine(const char* items);
  std::int32_t RoomInGroup() const;
  void Gather(std::string_view text);
  void Gather(char c);
  void EndLine();
  void Flush();

  // Four groups of four two-character items and the three blanks between them.
  static constexpr std::size_t kLineChars = 35;
  static constexpr std::size_t kBatchLines = 64;

  ContentsLines& contents_;
  std::int32_t line_;
  std::int32_t position_;
  // The text gathered for lines batchLine_ to line_, each but the last ended (partEnds_).
  std::array<char, kBatchLines * kLineChars> text_;
  std::size_t gathered_ = 0;
  std::array<std::size_t, kBatchLines + 1> partEnds_;
  std::size_t endedLines_ = 0;
  std::int32_t batchLine_;
};

}  // namespace linkload
