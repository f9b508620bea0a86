#pragma once

// Replaces an std::deque<std::string> per table column, 32 bytes an entry: at 2.5 million symbols
// the four columns alone took about 320 MB. The entries are names, blank cells and addresses of
// seven characters at most, so each is held in an eight-byte cell of its own; and since a
// section's symbol rows leave long runs of one blank cell under Control Section and Length, an
// entry equal to the one before it takes no cell at all, only a bit.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace linkload {

// A list of texts that only grows until it is cleared. A text of up to seven bytes is held in
// its cell; a longer one on its own, its cell naming it; a text equal to the entry before it
// shares that entry's cell. Cells never move, so the view of an entry stays valid until the list
// is cleared.
class ShortTextStore {
 public:
  int Count() const { return count_; }
  // The entry at `index`, which must be inside the list.
  std::string_view operator[](std::size_t index) const;
  void Append(std::string_view text);
  void Clear();
  // Calls visit(text, repeats) for every entry from `first` to the end, in order; `repeats` says
  // that the entry is the one before it again. Cheaper than reading the entries by place.
  template <typename Visit>
  void VisitFrom(std::size_t first, Visit&& visit) const;

 private:
  static constexpr std::size_t kInlineBytes = 7;
  static constexpr unsigned char kLongText = 0xFF;  // the tag of a cell that names a long text
  // Bytes 0-6: the text, or the number of the long text; byte 7: the text's length or kLongText.
  using Cell = std::array<char, 8>;
  static constexpr std::size_t kEntriesPerGroup = 64;
  // Of 64 entries in a row: which of them began a cell (bit i for entry i of the group), and how
  // many cells the groups before began. Entry j of a group is then held in the cell numbered
  // cellsBefore + (the bits set at or below j) - 1.
  struct Group {
    std::uint64_t ownCell = 0;
    std::uint32_t cellsBefore = 0;
  };

  std::string_view View(const Cell& cell) const;
  bool OwnsCell(std::size_t index) const {
    return (groups_[index / kEntriesPerGroup].ownCell >> (index % kEntriesPerGroup) & 1) != 0;
  }
  std::size_t CellOf(std::size_t index) const;

  std::deque<Cell> cells_;
  std::deque<std::string> longTexts_;
  std::vector<Group> groups_;
  int count_ = 0;
};

template <typename Visit>
void ShortTextStore::VisitFrom(std::size_t first, Visit&& visit) const {
  const auto end = static_cast<std::size_t>(count_);
  if (first >= end) return;
  // The last entry is held in the last cell. A question about the few entries appended since the
  // last one (the common case in pass 1) counts back from there rather than counting the bits of
  // a whole group.
  std::size_t cell = cells_.size() - 1;
  if (end - first <= kEntriesPerGroup) {
    for (std::size_t index = end - 1; index > first; --index) cell -= OwnsCell(index) ? 1 : 0;
  } else {
    cell = CellOf(first);
  }
  visit(View(cells_[cell]), !OwnsCell(first));
  for (std::size_t index = first + 1; index != end; ++index) {
    const bool owns = OwnsCell(index);
    if (owns) ++cell;
    visit(View(cells_[cell]), !owns);
  }
}

}  // namespace linkload
