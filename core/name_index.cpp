#include "name_index.h"

#include <algorithm>
#include <bit>

namespace linkload {

namespace {

constexpr std::size_t kFewestSlots = 16;
// Below this many slots (3 MB of them) they stay in the cache, and fetching one ahead of time
// only costs the hash of the name twice.
constexpr std::size_t kSlotsWorthPrefetching = std::size_t{1} << 18;

// The texts are names of six characters or so. Taken eight bytes to a word, each word mixed in
// with one multiplication, they hash in a fraction of what std::hash or a byte-by-byte hash
// costs. Each round folds the high bits of the product, which depend on every bit of the word,
// into the low ones, which alone choose the slot; the last round spreads the final word's bits.
std::uint32_t HashOf(std::string_view text) {
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;  // 2^64 divided by the golden ratio
  const auto mix = [](std::uint64_t value) {
    value *= kOdd;
    return value ^ (value >> 32);
  };
  std::uint64_t hash = text.size();
  for (std::size_t start = 0; start < text.size(); start += 8) {
    const std::size_t end = std::min(text.size(), start + 8);
    std::uint64_t word = 0;
    for (std::size_t i = start; i < end; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - start));
    }
    hash = mix(hash ^ word);
  }
  // The last round has folded the high half into the low one, which alone is kept.
  return static_cast<std::uint32_t>(mix(hash));
}

}  // namespace

int NameIndex::Occurrences(const ShortTextStore& entries, std::string_view text) {
  CountNewEntries(entries);
  if (slots_.empty()) return 0;
  const CountSlot& slot = slots_[SlotOf(entries, text, HashOf(text))];
  return slot.first < 0 ? 0 : slot.count;
}

void NameIndex::Prefetch(std::string_view text) const {
  if (slots_.size() < kSlotsWorthPrefetching) return;
#if defined(__GNUC__)
  __builtin_prefetch(&slots_[HashOf(text) & (slots_.size() - 1)]);
#endif
}

void NameIndex::Clear() {
  slots_.clear();
  counted_ = 0;
  distinct_ = 0;
}

// Adds the entries appended since the last question to the index.
void NameIndex::CountNewEntries(const ShortTextStore& entries) {
  // A section's symbol rows leave a long run of blank cells under Control Section: an entry equal
  // to the one before it adds to that one's slot without being looked up again.
  std::string_view previous;
  bool hasPrevious = false;
  std::size_t previousSlot = 0;
  // The end and the count are kept in locals: the compiler cannot tell that the writes to the
  // slots leave them alone.
  const int end = entries.Count();
  int counted = counted_;
  for (; counted != end; ++counted) {
    const std::string_view entry = entries[static_cast<std::size_t>(counted)];
    if (hasPrevious && entry == previous) {
      ++slots_[previousSlot].count;
      continue;
    }
    if (2 * (static_cast<std::size_t>(distinct_) + 1) > slots_.size()) {
      Rehash(std::max(kFewestSlots, 2 * slots_.size()));
    }
    const std::uint32_t hash = HashOf(entry);
    const std::size_t index = SlotOf(entries, entry, hash);
    CountSlot& slot = slots_[index];
    if (slot.first < 0) {
      slot = CountSlot{hash, counted, 0};
      ++distinct_;
    }
    ++slot.count;
    previous = entry;
    hasPrevious = true;
    previousSlot = index;
  }
  counted_ = counted;
}

// The slot that holds `text`, or the free slot where it would go.
std::size_t NameIndex::SlotOf(const ShortTextStore& entries, std::string_view text,
                              std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const CountSlot& slot = slots_[i];
    if (slot.first < 0) return i;
    if (slot.hash == hash && entries[static_cast<std::size_t>(slot.first)] == text) return i;
  }
}

void NameIndex::Reserve(const ShortTextStore& entries, int more) {
  const std::size_t distinctAtMost = static_cast<std::size_t>(distinct_) +
                                     static_cast<std::size_t>(entries.Count() - counted_) +
                                     static_cast<std::size_t>(std::max(more, 0));
  if (2 * distinctAtMost > slots_.size()) {
    Rehash(std::max(kFewestSlots, std::bit_ceil(2 * distinctAtMost)));
  }
}

// Moves every taken slot into a new index of `slots` slots, a power of two.
void NameIndex::Rehash(std::size_t slots) {
  std::vector<CountSlot> old(slots);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const CountSlot& slot : old) {
    if (slot.first < 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].first >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace linkload
