#include "name_parts.h"

#include <algorithm>
#include <cmath>

namespace linkload {

namespace {

constexpr std::size_t kFewestSlots = 16;
constexpr int kMostBits = 12;  // 4,096 parts: as many streams as writing a batch out keeps fast

// Parts that keep no room for the last batch are sized at six slots in ten taken, with no margin
// for how far a part's share strays from its mean: a share three standard deviations above it
// still leaves the part below seven in ten, where it would grow. The emptier the parts, the
// faster the batches before the last and the last's look-ups, which miss in the part before
// they are counted beside it; 55 in 100 took 1.6 MB more at 30 MB, above 2.5x the input there,
// and 65 in 100 made the duplicate check 4 % to 10 % slower again (docs/performance.md).
constexpr std::size_t kRoomPercent = 60;

bool TooFull(std::size_t taken, std::size_t slots) { return 10 * taken > 7 * slots; }
std::size_t SlotsFor(std::size_t taken) { return std::max(kFewestSlots, taken * 10 / 7 + 1); }

}  // namespace

std::size_t NameParts::Grow(Part& part, std::uint64_t word, std::uint64_t hash) {
  Rehash(part, std::max(kFewestSlots, part.table.size() * 3 / 2));
  return Find(part, word, hash);
}

int NameParts::BitsFor(std::size_t texts) const {
  const std::size_t bytes = SlotsFor(texts) * sizeof(NameSlot);
  int bits = 0;
  if (bytes <= sizes_.wholeBytes) return bits;
  while (bits < kMostBits && (sizes_.partBytes << bits) < bytes) ++bits;
  return bits;
}

void NameParts::Reserve(std::size_t more, std::size_t last) {
  Split(BitsFor(taken_ + more));
  if (bits_ > 0 && last > 0) {
    const std::size_t share = (more - std::min(last, more)) >> bits_;
    for (Part& part : parts_) {
      const std::size_t slots =
          std::max(kFewestSlots, (part.taken + share) * 100 / kRoomPercent + 1);
      if (slots > part.table.size()) Rehash(part, slots);
    }
    return;
  }
  // Each part's share of the new texts, and room for how far a share strays from its mean.
  const std::size_t share = more >> bits_;
  const auto margin = static_cast<std::size_t>(3 * std::sqrt(static_cast<double>(share))) + 4;
  for (Part& part : parts_) {
    const std::size_t atMost = part.taken + std::min(more, share + margin);
    if (TooFull(atMost, part.table.size())) Rehash(part, SlotsFor(atMost));
  }
}

void NameParts::Plan(std::size_t more) {
  Split(BitsFor(taken_ + more));
  if (parts_.size() == 1 && !HasRoom(parts_[0], more)) {
    Rehash(parts_[0], SlotsFor(parts_[0].taken + more));
  }
}

void NameParts::Clear() {
  parts_.clear();
  parts_.shrink_to_fit();
  bits_ = 0;
  taken_ = 0;
}

void NameParts::Split(int bits) {
  if (!parts_.empty() && bits <= bits_) return;
  std::vector<Part> old(std::size_t{1} << bits);
  old.swap(parts_);
  bits_ = bits;
  std::vector<std::size_t> counts(parts_.size(), 0);
  for (const Part& part : old) {
    for (const NameSlot slot : part.table) {
      if (slot != 0) ++counts[PartOf(HashOf(slot & kNameWordBits))];
    }
  }
  for (std::size_t p = 0; p < parts_.size(); ++p) parts_[p].table.assign(SlotsFor(counts[p]), 0);
  for (Part& part : old) {
    for (const NameSlot slot : part.table) {
      if (slot == 0) continue;
      const std::uint64_t word = slot & kNameWordBits;
      const std::uint64_t hash = HashOf(word);
      Part& into = parts_[PartOf(hash)];
      into.table[Find(into, word, hash)] = slot;
      ++into.taken;
    }
    std::vector<NameSlot>().swap(part.table);  // given back as it is emptied
  }
}

// Moves every taken slot of `part` into `size` new ones.
void NameParts::Rehash(Part& part, std::size_t size) {
  std::vector<NameSlot> old(size, 0);
  old.swap(part.table);
  for (const NameSlot slot : old) {
    if (slot == 0) continue;
    const std::uint64_t word = slot & kNameWordBits;
    part.table[Find(part, word, HashOf(word))] = slot;
  }
}

}  // namespace linkload
