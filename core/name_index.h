#pragma once

// Replaces an std::unordered_map<std::string, int> of counts that every table column kept up to
// date on every append, Address and Length included, which are never checked: a copy of each
// text and an allocation per entry. Then an index of entry places and hashes, which had to read
// the entry back to compare a name and outgrew the cache at 660,000 symbols a section (about
// 120 ns a symbol there). Now a slot holds the whole name: the names are six columns wide, so a
// name and its count are one 64-bit word, and a define record's names are counted in one batch,
// part by part of the index (name_parts.h), so that its slots are met in the cache at any size
// (pass 1 at 660,000 symbols a section: see docs/performance.md). The last batch before the
// index is given back is counted beside the parts, which give their memory back one by one.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "name_parts.h"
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

// Whether the index is asked again after a batch, or given back (Clear) once it is counted.
enum class IndexAfter { Kept, Released };

// How often each text stands in a list of entries that only grows until it is cleared, so that
// counting costs the same whatever the list's length. The index holds the texts of up to seven
// bytes itself and counts the longer ones apart; it takes in the entries appended since it was
// last asked only when it is asked again.
class NameIndex {
 public:
  explicit NameIndex(NamePartSizes sizes = {}) : parts_(sizes) {}

  // How many of `entries` are equal to `text`, byte for byte.
  int Occurrences(const ShortTextStore& entries, std::string_view text);
  // For a batch about to be appended to `entries` in this order: the first of `names`, then
  // `afterFirst`, then the other names. Gives for each name how many entries equal to it will
  // stand before it once the entries before it in the batch are appended, which is what
  // Occurrences would answer just before it is appended, and takes the whole batch into the
  // index: the caller appends exactly those entries, in that order, before asking again. Names
  // and `afterFirst` hold at most seven bytes.
  // With IndexAfter::Released the index is asked nothing more until the list is taken in again:
  // it ends as Clear leaves it, and a split index takes the batch a part at a time beside each
  // part, giving the part back after its turn, so that the batch never stands beside the whole
  // index with room for it.
  DuplicateCounts CountBeforeEach(const ShortTextStore& entries, const NamesInText& names,
                                  std::string_view afterFirst, IndexAfter after = IndexAfter::Kept);
  // Readies the index for `more` entries beyond `entries`, all distinct at worst, so that it is
  // sized once rather than rebuilt again and again while they come. The last `last` of them come
  // in a batch counted with IndexAfter::Released, for which a split index keeps no room. Changes
  // no result.
  void Reserve(const ShortTextStore& entries, int more, int last = 0);
  // Forgets every entry, for a list that has been emptied, or to give back the memory of one
  // that is not asked about for a while: the entries are then taken in again when it is.
  void Clear();
  // Whether the index holds nothing, as Clear leaves it.
  bool Cleared() const {
    return parts_.PartCount() == 0 && counted_ == 0 && longTexts_.empty() && countsApart_.empty();
  }

 private:
  struct Batch;  // name_index.cpp
  struct WrittenOut;

  void CountNewEntries(const ShortTextStore& entries);
  int CountIn(NameSlot slot) const;
  NameSlot SlotOf(std::uint64_t word, int count);
  // Takes `count` words of one part, wordAt(0) first, into it; met(j, before) for each word that
  // meets `before` equal entries, step() before each word. With slots `beside` (free, more
  // than `count` of them), the words the part does not hold go there instead and the part never
  // grows, for a part that is given back after the batch.
  template <typename WordAt, typename Met, typename Step>
  void TakeInto(NameParts::Part& part, std::size_t count, WordAt wordAt, Met met, Step step,
                std::span<NameSlot> beside = {});
  // Counts the batch's texts in the order they are appended: one by one against their parts
  // for a batch too small to split, or written out part by part and taken a part at a time.
  void CountInOrder(const Batch& batch, DuplicateCounts& counts);
  void CountWhole(const Batch& batch, DuplicateCounts& counts);
  void CountByParts(const Batch& batch, DuplicateCounts& counts, IndexAfter after);
  WrittenOut WriteOut(const Batch& batch, bool exact) const;
  WrittenOut WriteOutCounted(const Batch& batch) const;

  NameParts parts_;
  std::unordered_map<std::uint64_t, int> countsApart_;  // by word: counts too large for a slot
  std::unordered_map<std::string, int> longTexts_;      // texts of more than seven bytes
  int counted_ = 0;  // the entries from 0 up to here are in the index
};

}  // namespace linkload
