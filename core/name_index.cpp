#include "name_index.h"

#include <algorithm>

namespace linkload {

namespace {

constexpr std::size_t kFewestSlots = 16;
// Below this many slots (2 MB of them) they stay in the cache, and fetching one ahead of time
// only costs the hash of the name twice.
constexpr std::size_t kSlotsWorthPrefetching = std::size_t{1} << 18;

// The texts are names of six characters or so. Taken eight bytes to a word, each word mixed in
// with one multiplication, they hash in a fraction of what std::hash or a byte-by-byte hash
// costs. Each round folds the high bits of the product, which depend on every bit of the word,
// into the low ones, which alone are kept; the last round spreads the final word's bits.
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

// The hash a slot keeps: its lowest bit is the slot's own (kCountedApart).
std::uint32_t SlotHashOf(std::string_view text) { return HashOf(text) & ~std::uint32_t{1}; }

bool TooFull(std::size_t taken, std::size_t slots) { return 10 * taken > 6 * slots; }

}  // namespace

int NameIndex::Occurrences(const ShortTextStore& entries, std::string_view text) {
  CountNewEntries(entries);
  if (slots_.empty()) return 0;
  const CountSlot& slot = slots_[SlotOf(entries, text, SlotHashOf(text))];
  return slot.first < 0 ? 0 : CountOf(slot);
}

void NameIndex::Prefetch(std::string_view text) const {
  if (slots_.size() < kSlotsWorthPrefetching) return;
#if defined(__GNUC__)
  __builtin_prefetch(&slots_[HomeOf(SlotHashOf(text))]);
#endif
}

void NameIndex::Clear() {
  slots_.clear();
  countsApart_.clear();
  counted_ = 0;
  distinct_ = 0;
}

// Adds the entries appended since the last question to the index.
void NameIndex::CountNewEntries(const ShortTextStore& entries) {
  // A section's symbol rows leave a long run of blank cells under Control Section: an entry that
  // repeats the one before it is only counted, and the run is added to that one's slot when it
  // ends. The first entry of a question is looked up whatever it is.
  bool first = true;
  std::size_t previousSlot = 0;
  int run = 0;
  int counted = counted_;
  entries.VisitFrom(static_cast<std::size_t>(counted), [&](std::string_view entry, bool repeats) {
    const int place = counted++;
    if (repeats && !first) {
      ++run;
      return;
    }
    first = false;
    if (run != 0) {
      AddToCount(slots_[previousSlot], run);
      run = 0;
    }
    if (TooFull(static_cast<std::size_t>(distinct_) + 1, slots_.size())) {
      Rehash(std::max(kFewestSlots, 2 * slots_.size()));
    }
    const std::uint32_t hash = SlotHashOf(entry);
    const std::size_t index = SlotOf(entries, entry, hash);
    CountSlot& slot = slots_[index];
    if (slot.first < 0) {
      slot = CountSlot{place, hash};
      ++distinct_;
    } else {
      AddToCount(slot, 1);
    }
    previousSlot = index;
  });
  if (run != 0) AddToCount(slots_[previousSlot], run);
  counted_ = counted;
}

std::size_t NameIndex::HomeOf(std::uint32_t hash) const {
  return static_cast<std::size_t>((std::uint64_t{hash} * slots_.size()) >> 32);
}

// The slot that holds `text`, or the free slot where it would go.
std::size_t NameIndex::SlotOf(const ShortTextStore& entries, std::string_view text,
                              std::uint32_t hash) const {
  for (std::size_t i = HomeOf(hash);; i = i + 1 == slots_.size() ? 0 : i + 1) {
    const CountSlot& slot = slots_[i];
    if (slot.first < 0) return i;
    if ((slot.hash & ~kCountedApart) == hash &&
        entries[static_cast<std::size_t>(slot.first)] == text) {
      return i;
    }
  }
}

int NameIndex::CountOf(const CountSlot& slot) const {
  return (slot.hash & kCountedApart) != 0 ? countsApart_.at(slot.first) : 1;
}

void NameIndex::AddToCount(CountSlot& slot, int more) {
  if ((slot.hash & kCountedApart) == 0) {
    slot.hash |= kCountedApart;
    countsApart_[slot.first] = 1 + more;
  } else {
    countsApart_[slot.first] += more;
  }
}

void NameIndex::Reserve(const ShortTextStore& entries, int more) {
  const std::size_t distinctAtMost = static_cast<std::size_t>(distinct_) +
                                     static_cast<std::size_t>(entries.Count() - counted_) +
                                     static_cast<std::size_t>(std::max(more, 0));
  if (slots_.empty() || TooFull(distinctAtMost, slots_.size())) {
    Rehash(std::max(kFewestSlots, distinctAtMost * 10 / 6 + 1));
  }
}

// Moves every taken slot into a new index of `slots` slots.
void NameIndex::Rehash(std::size_t slots) {
  std::vector<CountSlot> old(slots);
  old.swap(slots_);
  for (const CountSlot& slot : old) {
    if (slot.first < 0) continue;
    std::size_t i = HomeOf(slot.hash & ~kCountedApart);
    while (slots_[i].first >= 0) i = i + 1 == slots_.size() ? 0 : i + 1;
    slots_[i] = slot;
  }
}

}  // namespace linkload
