#pragma once

// Replaces an std::unordered_map<std::string, int> of counts that every table column kept up to
// date on every append, Address and Length included, which are never checked: a copy of each
// text and an allocation per entry. Built only when asked, with no copies and a cheap hash, it
// took pass 1 from about 2,300 to about 975 instructions per symbol. With the listing cursor and
// the chunked contents lines beside it, this is what keeps the link run within twice the time of
// loading its files, where a plain std::vector/std::unordered_map version of the core measured
// about 10 times.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "short_text_store.h"

namespace linkload {

// How often each text stands in a list of entries that only grows until it is cleared, so that
// counting costs the same whatever the list's length. The index refers to the entries by their
// place in the list, holds no copies of their text, and takes in the entries appended since it
// was last asked only when it is asked again.
class NameIndex {
 public:
  // How many of `entries` are equal to `text`, byte for byte.
  int Occurrences(const ShortTextStore& entries, std::string_view text);
  // Readies the index for `more` entries beyond `entries`, all distinct at worst, so that it is
  // sized once rather than rebuilt again and again while they come. Changes no result.
  void Reserve(const ShortTextStore& entries, int more);
  // Starts fetching the slot `text` would be looked up in, for a question that comes soon: at
  // millions of names the slots no longer fit in the cache. Changes no result.
  void Prefetch(std::string_view text) const;
  // Forgets every entry, for a list that has been emptied.
  void Clear();

 private:
  // One distinct text: the place of its first entry and its hash. Eight bytes: at 2.5 million
  // names the slots are the largest thing the run keeps besides the table. Most texts stand
  // once; the count of one that stands more often is kept apart, and the lowest bit of the hash,
  // which the hash does without, says so.
  struct CountSlot {
    std::int32_t first = -1;  // -1: the slot is free
    std::uint32_t hash = 0;
  };
  static constexpr std::uint32_t kCountedApart = 1;

  void CountNewEntries(const ShortTextStore& entries);
  std::size_t HomeOf(std::uint32_t hash) const;
  std::size_t SlotOf(const ShortTextStore& entries, std::string_view text,
                     std::uint32_t hash) const;
  int CountOf(const CountSlot& slot) const;
  void AddToCount(CountSlot& slot, int more);
  void Rehash(std::size_t slots);

  // Open addressing with linear probing over any number of slots, at most six in ten taken. A
  // hash picks its home slot by its high bits (multiplied by the number of slots, then shifted),
  // so the index is sized to what it holds rather than to a power of two.
  std::vector<CountSlot> slots_;
  std::unordered_map<std::int32_t, int> countsApart_;  // by the slot's first entry
  int counted_ = 0;   // the entries from 0 up to here are in the index
  int distinct_ = 0;  // taken slots
};

}  // namespace linkload
