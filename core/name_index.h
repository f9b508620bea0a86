#pragma once

// Replaces an std::unordered_map<std::string, int> of counts that every table column kept up to
// date on every append, Address and Length included, which are never checked: a copy of each
// text and an allocation per entry. Then an index of entry places and hashes, which had to read
// the entry back to compare a name and outgrew the cache at 660,000 symbols a section (about
// 120 ns a symbol there). Now a slot holds the whole name: the names are six columns wide, so a
// name and its count are one 64-bit word, and a define record's names are counted in one batch
// that fetches the slots ahead of their turn (pass 1 at 660,000 symbols a section: see
// docs/performance.md).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "short_text_store.h"

namespace linkload {

// Names taken at fixed columns of one text: name k is `width` bytes from byte
// `first + k * stride`, cut short where the text ends (empty beyond it), as a define record holds
// its symbol names.
struct NamesInText {
  std::string_view text;
  int count = 0;
  std::size_t first = 0;
  std::size_t stride = 0;
  std::size_t width = 0;
  // Or the names one by one, when they stand at no fixed columns (the textbook's forms); `count`
  // of them.
  const std::string_view* listed = nullptr;

  std::string_view operator[](int k) const {
    if (listed != nullptr) return listed[k];
    const std::size_t start = first + static_cast<std::size_t>(k) * stride;
    return start < text.size() ? text.substr(start, width) : std::string_view{};
  }
};

// What a batch of names meets: for name k, how many equal entries stand before it when its turn
// comes. Nearly always none, so nothing is stored until one meets some.
class DuplicateCounts {
 public:
  int At(int k) const { return counts_.empty() ? 0 : counts_[static_cast<std::size_t>(k)]; }
  void Set(int k, int count, int names);

 private:
  std::vector<int> counts_;
};

// How often each text stands in a list of entries that only grows until it is cleared, so that
// counting costs the same whatever the list's length. The index holds the texts of up to seven
// bytes itself and counts the longer ones apart; it takes in the entries appended since it was
// last asked only when it is asked again.
class NameIndex {
 public:
  // How many of `entries` are equal to `text`, byte for byte.
  int Occurrences(const ShortTextStore& entries, std::string_view text);
  // For a batch about to be appended to `entries` in this order: the first of `names`, then
  // `afterFirst`, then the other names. Gives for each name how many entries equal to it will
  // stand before it once the entries before it in the batch are appended, which is what
  // Occurrences would answer just before it is appended, and takes the whole batch into the
  // index: the caller appends exactly those entries, in that order, before asking again. Names
  // and `afterFirst` hold at most seven bytes.
  DuplicateCounts CountBeforeEach(const ShortTextStore& entries, const NamesInText& names,
                                  std::string_view afterFirst);
  // Readies the index for `more` entries beyond `entries`, all distinct at worst, so that it is
  // sized once rather than rebuilt again and again while they come. Changes no result.
  void Reserve(const ShortTextStore& entries, int more);
  // Forgets every entry, for a list that has been emptied, or to give back the memory of one
  // that is not asked about for a while: the entries are then taken in again when it is.
  void Clear();

 private:
  using Slot = std::uint64_t;  // a text's word (short_text_store.h) and its count; 0 when free

  void CountNewEntries(const ShortTextStore& entries);
  // Makes room for `more` texts beyond those held, all new at worst.
  void Reserve(std::size_t more);
  std::size_t HomeOf(std::uint64_t word) const {
    return static_cast<std::size_t>((std::uint64_t{HashOf(word)} * slots_.size()) >> 32);
  }
  // The slot that holds `word`, or the free slot where it would go, searched from its home.
  std::size_t FindFrom(std::size_t home, std::uint64_t word) const;
  std::size_t Find(std::uint64_t word) const { return FindFrom(HomeOf(word), word); }
  // The word's bits mixed so that the high ones depend on all of them: a multiplication by an
  // odd constant (2^64 divided by the golden ratio), its high half folded in, and another.
  static std::uint32_t HashOf(std::uint64_t word) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = word * kOdd;
    hash ^= hash >> 29;
    hash *= kOdd;
    return static_cast<std::uint32_t>(hash >> 32);
  }
  int CountIn(Slot slot) const;
  // The slot at `index` now holds `word` `count` times.
  void SetCount(std::size_t index, std::uint64_t word, int count);
  void Rehash(std::size_t slots);

  // Open addressing with linear probing over any number of slots, at most seven in ten taken. A
  // word picks its home slot by the high bits of its hash (multiplied by the number of slots,
  // then shifted), so the index is sized to what it holds rather than to a power of two.
  std::vector<Slot> slots_;
  std::size_t taken_ = 0;
  std::unordered_map<std::uint64_t, int> countsApart_;  // by word: counts too large for a slot
  std::unordered_map<std::string, int> longTexts_;      // texts of more than seven bytes
  int counted_ = 0;  // the entries from 0 up to here are in the index
};

}  // namespace linkload
