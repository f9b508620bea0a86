#include "name_index.h"

#include <algorithm>
#include <array>

namespace linkload {

namespace {

constexpr std::size_t kFewestSlots = 16;
// A slot: the text's word in the low 59 bits (its top five are always clear), the count in the
// top five. A count that does not fit is kept apart, the slot holding kCountedApart.
constexpr int kCountShift = 59;
constexpr std::uint64_t kWordBits = (std::uint64_t{1} << kCountShift) - 1;
constexpr int kCountedApart = 31;
// How far ahead of its turn a name's slot is fetched: about the memory's latency in names. Below
// this many slots (1 MB of them) they stay in the cache and fetching costs more than it saves.
constexpr int kFetchAhead = 16;  // a power of two
constexpr std::size_t kSlotsWorthFetching = std::size_t{1} << 17;

bool TooFull(std::size_t taken, std::size_t slots) { return 10 * taken > 7 * slots; }

}  // namespace

void DuplicateCounts::Set(int k, int count, int names) {
  if (counts_.empty()) counts_.assign(static_cast<std::size_t>(names), 0);
  counts_[static_cast<std::size_t>(k)] = count;
}

int NameIndex::Occurrences(const ShortTextStore& entries, std::string_view text) {
  CountNewEntries(entries);
  if (text.size() > ShortTextStore::kInlineBytes) {
    const auto found = longTexts_.find(std::string(text));
    return found == longTexts_.end() ? 0 : found->second;
  }
  if (slots_.empty()) return 0;
  return CountIn(slots_[Find(ShortTextWord(text))]);
}

DuplicateCounts NameIndex::CountBeforeEach(const ShortTextStore& entries, const NamesInText& names,
                                           std::string_view afterFirst) {
  CountNewEntries(entries);
  Reserve(static_cast<std::size_t>(names.count) + 1);
  DuplicateCounts counts;
  // Equal names that follow one another, as in a flood of one name, are counted in one run and
  // the slot is written when the run ends.
  std::uint64_t runWord = 0;
  std::size_t runSlot = 0;
  int runCount = -1;  // no run yet
  int runStored = 0;  // the count the run's slot holds
  const auto endRun = [&] {
    if (runCount != runStored) SetCount(runSlot, runWord, runCount);
  };
  const auto take = [&](std::uint64_t word, std::size_t home) {
    if (runCount >= 0 && word == runWord) return runCount++;
    if (runCount >= 0) endRun();
    runWord = word;
    runSlot = FindFrom(home, word);
    runCount = CountIn(slots_[runSlot]);
    runStored = runCount;
    if (runCount == 0) {
      // Claimed at once, so that the next words probing past it find it taken.
      slots_[runSlot] = word | std::uint64_t{1} << kCountShift;
      ++taken_;
      runStored = 1;
    }
    return runCount++;
  };
  // Each name's word and home slot are worked out kFetchAhead names before its turn, when its
  // slot starts being fetched.
  struct Ahead {
    std::uint64_t word;
    std::size_t home;
  };
  std::array<Ahead, kFetchAhead> ahead{};
  const bool fetching = slots_.size() >= kSlotsWorthFetching;
  const auto prepare = [&](int k) {
    const std::uint64_t word = ShortTextWord(names[k]);
    const std::size_t home = HomeOf(word);
#if defined(__GNUC__)
    if (fetching) __builtin_prefetch(&slots_[home], 1);
#endif
    ahead[static_cast<std::size_t>(k) % kFetchAhead] = Ahead{word, home};
  };
  for (int k = 0; k < std::min(names.count, kFetchAhead); ++k) prepare(k);
  for (int k = 0; k < names.count; ++k) {
    const Ahead name = ahead[static_cast<std::size_t>(k) % kFetchAhead];
    if (k + kFetchAhead < names.count) prepare(k + kFetchAhead);
    const int before = take(name.word, name.home);
    if (before != 0) counts.Set(k, before, names.count);
    if (k == 0) take(ShortTextWord(afterFirst), HomeOf(ShortTextWord(afterFirst)));
  }
  if (names.count == 0) take(ShortTextWord(afterFirst), HomeOf(ShortTextWord(afterFirst)));
  if (runCount >= 0) endRun();
  counted_ += names.count + 1;  // the names and `afterFirst`
  return counts;
}

void NameIndex::Clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  taken_ = 0;
  countsApart_.clear();
  longTexts_.clear();
  counted_ = 0;
}

// Adds the entries appended since the last question to the index.
void NameIndex::CountNewEntries(const ShortTextStore& entries) {
  if (counted_ >= entries.Count()) return;
  // Taking in a whole list at once, sized for its cells rather than grown on the way.
  if (counted_ == 0) Reserve(entries.CellCount());
  // A section's symbol rows leave a long run of blank cells under Control Section: a run of
  // entries that share a cell is added at once.
  entries.VisitRunsFrom(static_cast<std::size_t>(counted_),
                        [this](std::string_view text, std::size_t run) {
                          const int more = static_cast<int>(run);
                          if (text.size() > ShortTextStore::kInlineBytes) {
                            longTexts_[std::string(text)] += more;
                            return;
                          }
                          if (slots_.empty() || TooFull(taken_ + 1, slots_.size())) {
                            Rehash(std::max(kFewestSlots, 2 * slots_.size()));
                          }
                          const std::uint64_t word = ShortTextWord(text);
                          const std::size_t index = Find(word);
                          SetCount(index, word, CountIn(slots_[index]) + more);
                        });
  counted_ = entries.Count();
}

void NameIndex::Reserve(const ShortTextStore& entries, int more) {
  CountNewEntries(entries);
  Reserve(static_cast<std::size_t>(std::max(more, 0)));
}

void NameIndex::Reserve(std::size_t more) {
  const std::size_t atMost = taken_ + more;
  if (slots_.empty() || TooFull(atMost, slots_.size())) {
    Rehash(std::max(kFewestSlots, atMost * 10 / 7 + 1));
  }
}

std::size_t NameIndex::FindFrom(std::size_t home, std::uint64_t word) const {
  for (std::size_t i = home;; i = i + 1 == slots_.size() ? 0 : i + 1) {
    const Slot slot = slots_[i];
    if (slot == 0 || (slot & kWordBits) == word) return i;
  }
}

int NameIndex::CountIn(Slot slot) const {
  const auto count = static_cast<int>(slot >> kCountShift);
  return count == kCountedApart ? countsApart_.at(slot & kWordBits) : count;
}

void NameIndex::SetCount(std::size_t index, std::uint64_t word, int count) {
  Slot& slot = slots_[index];
  if (slot == 0) ++taken_;
  if (count >= kCountedApart) {
    countsApart_[word] = count;
    count = kCountedApart;
  }
  slot = word | static_cast<std::uint64_t>(count) << kCountShift;
}

// Moves every taken slot into a new index of `slots` slots.
void NameIndex::Rehash(std::size_t slots) {
  std::vector<Slot> old(slots, 0);
  old.swap(slots_);
  for (const Slot slot : old) {
    if (slot == 0) continue;
    std::size_t i = HomeOf(slot & kWordBits);
    while (slots_[i] != 0) i = i + 1 == slots_.size() ? 0 : i + 1;
    slots_[i] = slot;
  }
}

}  // namespace linkload
