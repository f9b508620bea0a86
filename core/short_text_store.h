#pragma once

// Replaces an std::deque<std::string> per table column, 32 bytes an entry: at 2.5 million symbols
// the four columns alone took about 320 MB. The entries are names, blank cells and addresses of
// seven characters at most, so each is held in an eight-byte cell of its own; and since a
// section's symbol rows leave long runs of one blank cell under Control Section and Length, an
// entry equal to the one before it takes no cell at all, only a bit.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace linkload {

// A text of at most seven bytes as one word: byte i of the text in bits 8i to 8i + 7, the length
// in the top byte, as a cell holds them in memory on a little-endian machine. Put together in a
// register and stored whole, a cell is never read back while its byte-wide writes are still on
// their way, which stalled every append; and comparing two such texts is one comparison of words.
// The top five bits are always clear.
inline std::uint64_t ShortTextWord(std::string_view text) {
  const std::size_t size = text.size();
  const char* bytes = text.data();
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads that may overlap cover every byte without reading past the text: where they
    // overlap they hold the same bytes.
    const auto load = [bytes](std::size_t at, auto width) {
      decltype(width) value = 0;
      std::memcpy(&value, bytes + at, sizeof value);
      return std::uint64_t{value};
    };
    if (size >= 4) {
      word = load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{}) << (8 * (size - 4));
    } else if (size >= 2) {
      word = load(0, std::uint16_t{}) | load(size - 2, std::uint16_t{}) << (8 * (size - 2));
    } else if (size == 1) {
      word = static_cast<unsigned char>(bytes[0]);
    }
    return word | std::uint64_t{size} << 56;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return word | std::uint64_t{size} << 56;
  }
}

// A list of texts that only grows until it is cleared. A text of up to seven bytes is held in
// its cell; a longer one on its own, its cell naming it; a text equal to the entry before it
// shares that entry's cell. Cells never move, so the view of an entry stays valid until the list
// is cleared.
class ShortTextStore {
 public:
  int Count() const { return count_; }
  // How many cells the entries take: at most the number of distinct entries in a row.
  std::size_t CellCount() const { return cells_.size(); }
  // The entry at `index`, which must be inside the list.
  std::string_view operator[](std::size_t index) const;
  void Append(std::string_view text) {
    if (text.size() > kInlineBytes) {
      AppendLong(text);
      return;
    }
    const std::uint64_t word = ShortTextWord(text);
    // The entry before it again, inside the same group: only counted. The blank cells of a
    // section's symbol rows come this way, two for every symbol.
    if (word == lastWord_ && count_ % kEntriesPerGroup != 0) {
      ++count_;
      return;
    }
    AppendWord(word);
  }
  // Appends `text` `count` times, as that many Append calls would: after the first, a group of
  // 64 entries at a time, since the others share its cell (the blank cells of a section's symbol
  // rows, two for every symbol).
  void AppendRepeated(std::string_view text, std::size_t count);
  // Appends the texts of wordAt(0) to wordAt(count - 1) in order, each a ShortTextWord, as Append
  // of each would: the names of a define record.
  template <typename WordAt>
  void AppendWords(std::size_t count, WordAt wordAt);
  void Clear();
  // Calls visit(text, entries) for every run of entries that share a cell, from entry `first`
  // to the end, in order: the first run from `first` on. A run of 64 entries or more costs one
  // step per group of 64, so the blank cells of a section's symbol rows are passed over whole.
  template <typename Visit>
  void VisitRunsFrom(std::size_t first, Visit&& visit) const;

  // The longest text a cell holds itself; a word (ShortTextWord) holds as much.
  static constexpr std::size_t kInlineBytes = 7;

 private:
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

  // The cells in chunks of a fixed size that never move, as a deque keeps them, without its
  // cost on every append.
  class Cells {
   public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Cell& operator[](std::size_t i) { return chunks_[i / kChunkCells][i % kChunkCells]; }
    const Cell& operator[](std::size_t i) const {
      return chunks_[i / kChunkCells][i % kChunkCells];
    }
    Cell& back() { return (*this)[size_ - 1]; }
    Cell& emplace_back() {
      if (size_ % kChunkCells == 0) AddChunk();
      ++size_;
      return *next_++;
    }
    // Where the next cells go, and in `room` how many more the last chunk takes (a chunk is
    // added when it is full); the caller fills some of them and says how many with Added.
    Cell* Room(std::size_t& room) {
      if (size_ % kChunkCells == 0) AddChunk();
      room = kChunkCells - size_ % kChunkCells;
      return next_;
    }
    void Added(std::size_t cells) {
      size_ += cells;
      next_ += cells;
    }
    void AddChunk() {
      chunks_.push_back(std::make_unique<Cell[]>(kChunkCells));
      next_ = chunks_.back().get();
    }
    void clear() {
      chunks_.clear();
      size_ = 0;
      next_ = nullptr;
    }

   private:
    static constexpr std::size_t kChunkCells = 1024;  // 8 KB
    std::vector<std::unique_ptr<Cell[]>> chunks_;
    std::size_t size_ = 0;
    Cell* next_ = nullptr;  // where the next cell goes in the last chunk
  };

  // Begins entry count_ and says whether it begins a cell; the caller fills that cell.
  void BeginEntry(bool ownsCell);
  void AppendWord(std::uint64_t word) {
    const unsigned bit = static_cast<unsigned>(count_) % kEntriesPerGroup;
    if (bit == 0) BeginGroup();
    ++count_;
    if (word == lastWord_) return;  // the entry before it again: it shares that cell
    groups_.back().ownCell |= std::uint64_t{1} << bit;
    lastWord_ = word;
    StoreWord(cells_.emplace_back(), word);
  }
  void BeginGroup();
  static void StoreWord(Cell& cell, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(cell.data(), &word, sizeof word);
    } else {
      for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = static_cast<char>(word >> (8 * i));
    }
  }
  void AppendLong(std::string_view text);

  std::string_view View(const Cell& cell) const;
  bool OwnsCell(std::size_t index) const {
    return (groups_[index / kEntriesPerGroup].ownCell >> (index % kEntriesPerGroup) & 1) != 0;
  }
  std::size_t CellOf(std::size_t index) const;

  // A word no short text has (its top byte is above seven): the last cell names a long text,
  // or there is none.
  static constexpr std::uint64_t kNoWord = ~std::uint64_t{0};

  Cells cells_;
  std::deque<std::string> longTexts_;
  std::vector<Group> groups_;
  std::uint64_t lastWord_ = kNoWord;  // the last cell's word
  int count_ = 0;
};

template <typename WordAt>
void ShortTextStore::AppendWords(std::size_t count, WordAt wordAt) {
  // The group's bits, the last word and the place of the next cell are held in locals until a
  // group or a chunk is done: a cell is stored as bytes, which may alias any member, so the
  // compiler would read every member back after each cell (about a third of an append's
  // instructions, and a store forwarded to a load each time).
  std::size_t done = 0;
  while (done < count) {
    const unsigned bit = static_cast<unsigned>(count_) % kEntriesPerGroup;
    if (bit == 0) BeginGroup();
    std::size_t room = 0;
    Cell* const next = cells_.Room(room);
    // Each entry takes a cell at most, so this step fills neither more than its group nor more
    // than its chunk.
    const std::size_t step = std::min({count - done, kEntriesPerGroup - bit, room});
    std::uint64_t owners = 0;
    std::uint64_t last = lastWord_;
    std::size_t cells = 0;
    for (std::size_t k = 0; k < step; ++k) {
      const std::uint64_t word = wordAt(done + k);
      if (word == last) continue;  // the entry before it again: it shares that cell
      owners |= std::uint64_t{1} << (bit + k);
      last = word;
      StoreWord(next[cells++], word);
    }
    cells_.Added(cells);
    groups_.back().ownCell |= owners;
    lastWord_ = last;
    count_ += static_cast<int>(step);
    done += step;
  }
}

template <typename Visit>
void ShortTextStore::VisitRunsFrom(std::size_t first, Visit&& visit) const {
  const auto end = static_cast<std::size_t>(count_);
  if (first >= end) return;
  std::size_t cell = CellOf(first);
  std::size_t runStart = first;
  for (std::size_t index = first + 1; index < end;) {
    // The next entry from `index` on that begins a cell, a group at a time.
    const std::uint64_t owners =
        groups_[index / kEntriesPerGroup].ownCell >> (index % kEntriesPerGroup);
    if (owners == 0) {
      index = (index / kEntriesPerGroup + 1) * kEntriesPerGroup;
      continue;
    }
    const std::size_t next = index + static_cast<std::size_t>(std::countr_zero(owners));
    if (next >= end) break;
    visit(View(cells_[cell]), next - runStart);
    ++cell;
    runStart = next;
    index = next + 1;
  }
  visit(View(cells_[cell]), end - runStart);
}

}  // namespace linkload
