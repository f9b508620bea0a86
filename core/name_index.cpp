#include "name_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace linkload {

namespace {

// A count that does not fit a slot's five bits is kept apart, the slot holding kCountedApart.
constexpr int kCountedApart = 31;
// A batch is split into parts only when it brings each part this many names on average: fewer
// meet each part's slots too seldom to pay for writing the batch out.
constexpr std::size_t kNamesPerPart = 8;
// How far ahead of its turn a name's slot is fetched in an index of one part: about the
// memory's latency in names. Below this many slots (1 MB of them) they stay in the cache and
// fetching costs more than it saves.
constexpr std::size_t kFetchAhead = 16;
constexpr std::size_t kSlotsWorthFetching = std::size_t{1} << 17;

// Slots for `count` words counted beside a part, at most a quarter of them taken: most words
// are new there and were looked up in the part first, so the second look-up should end at once
// (half taken measured 2 % to 4 % slower at 660,000 symbols a section). 40 KB at that size.
std::size_t SlotsBeside(std::size_t count) { return 4 * count + 16; }

// Fetches a part's slots into the cache in order, a few lines at each step, so that the whole
// part has come in after `steps` steps.
class SlotFetcher {
 public:
  SlotFetcher(const NameParts::Part& part, std::size_t steps)
      : next_(reinterpret_cast<const char*>(part.table.data())),
        end_(next_ + part.table.size() * sizeof(NameSlot)) {
    const auto lines = static_cast<std::size_t>(end_ - next_) / kLine + 1;
    perStep_ = (lines + steps - 1) / std::max<std::size_t>(steps, 1);
  }
  void Step() {
    for (std::size_t i = 0; i < perStep_ && next_ < end_; ++i, next_ += kLine) {
#if defined(__GNUC__)
      __builtin_prefetch(next_, 1);
#endif
    }
  }

 private:
  static constexpr std::size_t kLine = 64;
  const char* next_;
  const char* end_;
  std::size_t perStep_ = 0;
};

}  // namespace

void DuplicateCounts::Set(int k, int count, int names) {
  if (counts_.empty()) counts_.assign(static_cast<std::size_t>(names), 0);
  counts_[static_cast<std::size_t>(k)] = count;
}

// A batch's texts in the order they are appended: the first name, `afterFirst`, then the other
// names; `afterFirst` alone when there are no names.
struct NameIndex::Batch {
  const NamesInText& names;
  std::uint64_t afterFirst;

  int Size() const { return names.count + 1; }
  int AfterFirstAt() const { return names.count == 0 ? 0 : 1; }
  int NameAt(int i) const { return i == 0 ? 0 : i - 1; }  // for every i but AfterFirstAt()
  std::uint64_t WordAt(int i) const {
    return i == AfterFirstAt() ? afterFirst : ShortTextWord(names[NameAt(i)]);
  }
};

// A batch's words grouped by part, in the batch's order within each part: part p's words from
// words[starts[p]] up to words[ends[p]].
struct NameIndex::WrittenOut {
  std::unique_ptr<std::uint64_t[]> words;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> ends;
  std::size_t afterFirstAt = 0;  // where `afterFirst` went
};

template <typename WordAt, typename Met, typename Step>
void NameIndex::TakeInto(NameParts::Part& part, std::size_t count, WordAt wordAt, Met met,
                         Step step, std::span<NameSlot> beside) {
  // Kept in locals, which the slots' stores cannot change.
  NameSlot* table = part.table.data();
  std::size_t size = part.table.size();
  const std::size_t takenBefore = part.taken;
  std::size_t taken = takenBefore;
  // A word met again and again, as in a flood of one name: its count is kept here and written
  // to its slot once another word is met.
  std::uint64_t runWord = 0;
  NameSlot* runSlot = nullptr;
  int runCount = -1;  // no run
  const auto endRun = [&] {
    if (runCount >= 0) *runSlot = SlotOf(runWord, runCount);
    runCount = -1;
  };
  for (std::size_t j = 0; j < count; ++j) {
    step(j);
    const std::uint64_t word = wordAt(j);
    if (runCount >= 0 && word == runWord) {
      met(j, runCount++);
      continue;
    }
    const std::uint64_t hash = NameParts::HashOf(word);
    std::size_t at = parts_.FindIn(table, size, word, hash);
    NameSlot* slot = &table[at];
    if (*slot == 0 && !beside.empty()) {
      // Counted beside the part, which never grows then.
      slot = &beside[parts_.FindIn(beside.data(), beside.size(), word, hash)];
      if (*slot == 0) {
        *slot = SlotOf(word, 1);
        continue;
      }
    } else if (*slot == 0) {
      if (10 * (taken + 1) > 7 * size) {
        endRun();
        part.taken = taken;
        at = parts_.Grow(part, word, hash);
        table = part.table.data();
        size = part.table.size();
      }
      table[at] = SlotOf(word, 1);
      ++taken;
      continue;
    }
    endRun();
    runWord = word;
    runSlot = slot;
    runCount = CountIn(*slot);
    met(j, runCount++);
  }
  endRun();
  part.taken = taken;
  parts_.Took(taken - takenBefore);
}

int NameIndex::Occurrences(const ShortTextStore& entries, std::string_view text) {
  CountNewEntries(entries);
  if (text.size() > ShortTextStore::kInlineBytes) {
    const auto found = longTexts_.find(std::string(text));
    return found == longTexts_.end() ? 0 : found->second;
  }
  if (parts_.Empty()) return 0;
  const std::uint64_t word = ShortTextWord(text);
  const std::uint64_t hash = NameParts::HashOf(word);
  const NameParts::Part& part = parts_.PartAt(parts_.PartOf(hash));
  return CountIn(part.table[parts_.Find(part, word, hash)]);
}

DuplicateCounts NameIndex::CountBeforeEach(const ShortTextStore& entries, const NamesInText& names,
                                           std::string_view afterFirst, IndexAfter after) {
  CountNewEntries(entries);
  const Batch batch{names, ShortTextWord(afterFirst)};
  parts_.Plan(static_cast<std::size_t>(batch.Size()));
  DuplicateCounts counts;
  if (parts_.PartCount() > 1 &&
      static_cast<std::size_t>(batch.Size()) >= kNamesPerPart * parts_.PartCount()) {
    CountByParts(batch, counts, after);
  } else {
    CountInOrder(batch, counts);
  }
  counted_ += batch.Size();
  if (after == IndexAfter::Released) Clear();
  return counts;
}

void NameIndex::CountInOrder(const Batch& batch, DuplicateCounts& counts) {
  const auto met = [&batch, &counts](std::size_t i, int before) {
    const int at = static_cast<int>(i);
    if (at != batch.AfterFirstAt()) counts.Set(batch.NameAt(at), before, batch.names.count);
  };
  const auto noStep = [](std::size_t) {};
  if (parts_.PartCount() > 1) {
    // A batch too small to split, against an index that is: one word at a time.
    for (int i = 0; i < batch.Size(); ++i) {
      const std::uint64_t word = batch.WordAt(i);
      TakeInto(
          parts_.PartAt(parts_.PartOf(NameParts::HashOf(word))), 1,
          [word](std::size_t) { return word; },
          [&met, i](std::size_t, int before) { met(static_cast<std::size_t>(i), before); }, noStep);
    }
    return;
  }
  CountWhole(batch, counts);
}

// The index in one part: the batch's names in their order, each word's home slot fetched
// kFetchAhead names before its turn once the slots outgrow the second-level cache.
void NameIndex::CountWhole(const Batch& batch, DuplicateCounts& counts) {
  NameParts::Part& whole = parts_.PartAt(0);
  const NamesInText& names = batch.names;
  std::uint64_t runWord = 0;
  std::size_t runSlot = 0;
  int runCount = -1;  // no run yet
  int runStored = 0;  // the count the run's slot holds
  std::size_t claimed = 0;
  const auto endRun = [&] {
    if (runCount != runStored) whole.table[runSlot] = SlotOf(runWord, runCount);
  };
  const auto take = [&](std::uint64_t word, std::size_t home) {
    if (runCount >= 0 && word == runWord) return runCount++;
    if (runCount >= 0) endRun();
    runWord = word;
    runSlot = parts_.FindFrom(whole, home, word);
    runCount = CountIn(whole.table[runSlot]);
    runStored = runCount;
    if (runCount == 0) {
      // Claimed at once, so that the next words probing past it find it taken.
      // Plan made room for the whole batch, so the part never grows here and the homes
      // worked out ahead stay right.
      whole.table[runSlot] = SlotOf(word, 1);
      ++claimed;
      runStored = 1;
    }
    return runCount++;
  };
  struct Ahead {
    std::uint64_t word;
    std::size_t home;
  };
  std::array<Ahead, kFetchAhead> ahead{};
  const bool fetching = whole.table.size() >= kSlotsWorthFetching;
  const auto homeOf = [&](std::uint64_t word) {
    return parts_.HomeIn(whole.table.size(), NameParts::HashOf(word));
  };
  const auto prepare = [&](int k) {
    const std::uint64_t word = ShortTextWord(names[k]);
    const std::size_t home = homeOf(word);
#if defined(__GNUC__)
    if (fetching) __builtin_prefetch(&whole.table[home], 1);
#endif
    ahead[static_cast<std::size_t>(k) % kFetchAhead] = Ahead{word, home};
  };
  const int fetchAhead = static_cast<int>(kFetchAhead);
  for (int k = 0; k < std::min(names.count, fetchAhead); ++k) prepare(k);
  for (int k = 0; k < names.count; ++k) {
    const Ahead name = ahead[static_cast<std::size_t>(k) % kFetchAhead];
    if (k + fetchAhead < names.count) prepare(k + fetchAhead);
    const int before = take(name.word, name.home);
    if (before != 0) counts.Set(k, before, names.count);
    if (k == 0) take(batch.afterFirst, homeOf(batch.afterFirst));
  }
  if (names.count == 0) take(batch.afterFirst, homeOf(batch.afterFirst));
  if (runCount >= 0) endRun();
  whole.taken += claimed;
  parts_.Took(claimed);
}

// Each part's share of the batch is about the same, so the words are written into a region of
// that size and a margin for each part, in one pass; where a part's words would overflow its
// region (nearly never, or a flood of one name), they are counted first and the regions sized
// to them. So they are too when `exact`, for a batch that stands at the run's peak.
NameIndex::WrittenOut NameIndex::WriteOut(const Batch& batch, bool exact) const {
  if (exact) return WriteOutCounted(batch);
  const std::size_t partCount = parts_.PartCount();
  const auto size = static_cast<std::size_t>(batch.Size());
  const std::size_t share = size / partCount;
  const std::size_t region = share + 4 * static_cast<std::size_t>(std::sqrt(share)) + 16;
  WrittenOut out;
  out.words.reset(new std::uint64_t[region * partCount]);
  out.starts.resize(partCount);
  for (std::size_t p = 0; p < partCount; ++p) out.starts[p] = p * region;
  out.ends = out.starts;
  for (int i = 0; i < batch.Size(); ++i) {
    const std::uint64_t word = batch.WordAt(i);
    const std::size_t p = parts_.PartOf(NameParts::HashOf(word));
    if (out.ends[p] == out.starts[p] + region) return WriteOutCounted(batch);  // overflowed
    if (i == batch.AfterFirstAt()) out.afterFirstAt = out.ends[p];
    out.words[out.ends[p]++] = word;
  }
  return out;
}

// The batch's words counted by part first, then written out into regions of those sizes.
NameIndex::WrittenOut NameIndex::WriteOutCounted(const Batch& batch) const {
  const std::size_t partCount = parts_.PartCount();
  std::vector<std::size_t> counts(partCount, 0);
  for (int k = 0; k < batch.Size(); ++k) {
    ++counts[parts_.PartOf(NameParts::HashOf(batch.WordAt(k)))];
  }
  WrittenOut out;
  out.words.reset(new std::uint64_t[static_cast<std::size_t>(batch.Size())]);
  out.starts.resize(partCount);
  std::size_t start = 0;
  for (std::size_t q = 0; q < partCount; ++q) {
    out.starts[q] = start;
    start += counts[q];
  }
  out.ends = out.starts;
  for (int k = 0; k < batch.Size(); ++k) {
    const std::uint64_t word = batch.WordAt(k);
    const std::size_t at = out.ends[parts_.PartOf(NameParts::HashOf(word))]++;
    out.words[at] = word;
    if (k == batch.AfterFirstAt()) out.afterFirstAt = at;
  }
  return out;
}

// Each part's words meet only its own slots, which are in the cache while they come; equal
// words fall in one part, so each still meets those before it in the batch. Where a word meets
// some (nearly never), the batch is walked again to tell which name stands at that place.
// Before a release, the words a part does not hold are counted beside it, in slots of their own,
// and the part is given back after its turn: the index kept no room for them (Reserve's `last`),
// and its parts go one by one rather than all at the end.
void NameIndex::CountByParts(const Batch& batch, DuplicateCounts& counts, IndexAfter after) {
  const std::size_t partCount = parts_.PartCount();
  // The batch before a release stands beside the index at the run's peak: its regions exact.
  const WrittenOut out = WriteOut(batch, after == IndexAfter::Released);
  struct Met {
    std::size_t at;  // the word's place among the written-out words
    int before;
  };
  std::vector<Met> met;
  std::vector<NameSlot> beside;
  if (after == IndexAfter::Released) {
    std::size_t most = 0;
    for (std::size_t p = 0; p < partCount; ++p) most = std::max(most, out.ends[p] - out.starts[p]);
    beside.resize(SlotsBeside(most));
  }
  SlotFetcher(parts_.PartAt(0), 1).Step();
  for (std::size_t p = 0; p < partCount; ++p) {
    // The next part's slots are fetched in order while this part's words are taken, so that
    // they are in the cache when its turn comes.
    const std::size_t start = out.starts[p];
    const std::size_t count = out.ends[p] - start;
    SlotFetcher ahead(parts_.PartAt(p + 1 < partCount ? p + 1 : p), count);
    std::span<NameSlot> slotsBeside;
    if (!beside.empty()) {
      slotsBeside = std::span<NameSlot>(beside).first(SlotsBeside(count));
      std::fill(slotsBeside.begin(), slotsBeside.end(), NameSlot{0});
    }
    TakeInto(
        parts_.PartAt(p), count, [&out, start](std::size_t j) { return out.words[start + j]; },
        [&](std::size_t j, int before) {
          if (start + j != out.afterFirstAt) met.push_back({start + j, before});
        },
        [&ahead](std::size_t) { ahead.Step(); }, slotsBeside);
    if (!beside.empty()) std::vector<NameSlot>().swap(parts_.PartAt(p).table);  // given back
  }
  if (met.empty()) return;

  // Walked again in the batch's order: the place each name's word went to, against the places
  // that met some, which lie in the same order within each part.
  std::vector<std::size_t> nextMet(partCount);
  for (std::size_t p = 0; p < partCount; ++p) {
    nextMet[p] = static_cast<std::size_t>(
        std::lower_bound(met.begin(), met.end(), out.starts[p],
                         [](const Met& m, std::size_t at) { return m.at < at; }) -
        met.begin());
  }
  std::vector<std::size_t> next = out.starts;
  for (int i = 0; i < batch.Size(); ++i) {
    const std::size_t p = parts_.PartOf(NameParts::HashOf(batch.WordAt(i)));
    const std::size_t at = next[p]++;
    if (nextMet[p] < met.size() && met[nextMet[p]].at == at) {
      counts.Set(batch.NameAt(i), met[nextMet[p]].before, batch.names.count);
      ++nextMet[p];
    }
  }
}

void NameIndex::Clear() {
  parts_.Clear();
  countsApart_.clear();
  longTexts_.clear();
  counted_ = 0;
}

// Adds the entries appended since the last question to the index.
void NameIndex::CountNewEntries(const ShortTextStore& entries) {
  if (counted_ >= entries.Count()) return;
  // Taking in a whole list at once, sized for its cells rather than grown on the way.
  parts_.Reserve(counted_ == 0 ? static_cast<std::size_t>(entries.CellCount()) : 0);
  // A section's symbol rows leave a long run of blank cells under Control Section: a run of
  // entries that share a cell is added at once.
  entries.VisitRunsFrom(static_cast<std::size_t>(counted_),
                        [this](std::string_view text, std::size_t run) {
                          const int more = static_cast<int>(run);
                          if (text.size() > ShortTextStore::kInlineBytes) {
                            longTexts_[std::string(text)] += more;
                            return;
                          }
                          const std::uint64_t word = ShortTextWord(text);
                          const std::uint64_t hash = NameParts::HashOf(word);
                          NameParts::Part& part = parts_.PartAt(parts_.PartOf(hash));
                          const std::size_t at = parts_.Find(part, word, hash);
                          if (part.table[at] == 0) {
                            parts_.Claim(part, at, word, hash, SlotOf(word, more));
                          } else {
                            part.table[at] = SlotOf(word, CountIn(part.table[at]) + more);
                          }
                        });
  counted_ = entries.Count();
  parts_.Replan();
}

void NameIndex::Reserve(const ShortTextStore& entries, int more, int last) {
  CountNewEntries(entries);
  parts_.Reserve(static_cast<std::size_t>(std::max(more, 0)),
                 static_cast<std::size_t>(std::max(last, 0)));
}

int NameIndex::CountIn(NameSlot slot) const {
  const auto count = static_cast<int>(slot >> kNameCountShift);
  return count == kCountedApart ? countsApart_.at(slot & kNameWordBits) : count;
}

// The slot for `word` standing `count` times.
NameSlot NameIndex::SlotOf(std::uint64_t word, int count) {
  if (count >= kCountedApart) {
    countsApart_[word] = count;
    count = kCountedApart;
  }
  return word | static_cast<std::uint64_t>(count) << kNameCountShift;
}

}  // namespace linkload
