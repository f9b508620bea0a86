#pragma once

// The slots of the duplicate index (name_index.h): one table up to 8 MB, beyond that split into
// parts by the high bits of a name's hash, each within the second-level cache, as a partitioned
// hash join splits its tables. One table of 2.9 million slots (23 MB at 660,000 symbols a
// section) made every name a fetch from memory that fetching ahead only partly hid (30 ns a
// symbol there, 23 ns in parts); a define record's names are now taken part by part
// (name_index.cpp), each part in the cache while its names come. The last section's names are
// counted beside each part and the part given back after its turn, so the parts keep no room
// for them (6.7 MB less at the peak of a 30 MB run). See docs/performance.md.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace linkload {

// A slot: a text's word (short_text_store.h) in the low 59 bits, whose top five are always clear,
// and its count in the top five; 0 when free.
using NameSlot = std::uint64_t;
constexpr int kNameCountShift = 59;
constexpr std::uint64_t kNameWordBits = (std::uint64_t{1} << kNameCountShift) - 1;

// How large the index may grow before it is split, and how large a part may grow then; a
// test gives small ones to meet many parts with few names.
struct NamePartSizes {
  // Up to the shared third-level cache, where fetching each name's slot ahead of its turn
  // (name_index.cpp) measured faster than splitting a batch.
  std::size_t wholeBytes = std::size_t{8} << 20;
  // Well within the second-level cache (512 KB to 1 MB on today's processors) beside the
  // define record's names and the table's newest cells; 32 KB to 256 KB measured the same at
  // 660,000 symbols a section.
  std::size_t partBytes = 64 * 1024;
};

class NameParts {
 public:
  explicit NameParts(NamePartSizes sizes = {}) : sizes_(sizes) {}

  // The word's bits mixed so that the high ones depend on all of them: a multiplication by an
  // odd constant (2^64 divided by the golden ratio), its high half folded in, another, and its
  // high half folded in again. The top bits pick the part, the next ones the home slot in it.
  static std::uint64_t HashOf(std::uint64_t word) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = word * kOdd;
    hash ^= hash >> 29;
    hash *= kOdd;
    return hash ^ (hash >> 32);
  }

  // Open addressing with linear probing over any number of slots, at most seven in ten taken.
  struct Part {
    std::vector<NameSlot> table;  // not "slots", which Qt defines
    std::size_t taken = 0;
  };

  bool Empty() const { return taken_ == 0; }
  std::size_t PartCount() const { return parts_.size(); }
  std::size_t PartOf(std::uint64_t hash) const {
    return bits_ == 0 ? 0 : static_cast<std::size_t>(hash >> (64 - bits_));
  }
  Part& PartAt(std::size_t part) { return parts_[part]; }
  const Part& PartAt(std::size_t part) const { return parts_[part]; }

  // The slot of `part` that holds `word`, or the free slot where it would go.
  std::size_t Find(const Part& part, std::uint64_t word, std::uint64_t hash) const {
    return FindIn(part.table.data(), part.table.size(), word, hash);
  }
  // The same in `size` slots from `table`.
  std::size_t FindIn(const NameSlot* table, std::size_t size, std::uint64_t word,
                     std::uint64_t hash) const {
    return FindFrom(table, size, HomeIn(size, hash), word);
  }
  // Searched from the slot `home`.
  static std::size_t FindFrom(const NameSlot* table, std::size_t size, std::size_t home,
                              std::uint64_t word) {
    for (std::size_t i = home;; i = i + 1 == size ? 0 : i + 1) {
      const NameSlot slot = table[i];
      if (slot == 0 || (slot & kNameWordBits) == word) return i;
    }
  }
  static std::size_t FindFrom(const Part& part, std::size_t home, std::uint64_t word) {
    return FindFrom(part.table.data(), part.table.size(), home, word);
  }

  // Puts `slot` (holding `word`) in the free slot `at` that Find gave, growing the part first
  // when it is full; gives the slot's place then.
  std::size_t Claim(Part& part, std::size_t at, std::uint64_t word, std::uint64_t hash,
                    NameSlot slot) {
    if (!HasRoom(part, 1)) at = Grow(part, word, hash);
    part.table[at] = slot;
    ++part.taken;
    ++taken_;
    return at;
  }

  static bool HasRoom(const Part& part, std::size_t more) {
    return 10 * (part.taken + more) <= 7 * part.table.size();
  }
  // Makes the part half as large again; gives the free slot where `word` goes then.
  std::size_t Grow(Part& part, std::uint64_t word, std::uint64_t hash);
  // Counts `more` slots taken in a part directly (the batches of name_index.cpp).
  void Took(std::size_t more) { taken_ += more; }
  // The home slot, by the hash's bits below those that chose the part.
  std::size_t HomeIn(std::size_t size, std::uint64_t hash) const {
    return static_cast<std::size_t>((((hash << bits_) >> 32) * size) >> 32);
  }

  // Readies the parts for `more` texts beyond those held, all new at worst: more parts when the
  // parts would outgrow the cache, and each part sized for its share. The last `last` of them
  // come in the batch after which the index is given back (name_index.h), which is taken beside
  // each part rather than into it: parts among many keep no room for them (one part does).
  void Reserve(std::size_t more, std::size_t last = 0);
  // The same for a batch about to come: more parts if need be, and room in a single part; parts
  // among many grow when they fill, which the hint above makes rare.
  void Plan(std::size_t more);
  // Splits into more parts if the texts held ask for it (after texts were taken in one by one).
  void Replan() { Split(BitsFor(taken_)); }
  void Clear();

 private:
  int BitsFor(std::size_t texts) const;
  // Moves every slot into 2^bits parts, if that is more than now.
  void Split(int bits);
  void Rehash(Part& part, std::size_t size);

  NamePartSizes sizes_;
  std::vector<Part> parts_;
  int bits_ = 0;  // 2^bits_ parts
  std::size_t taken_ = 0;
};

}  // namespace linkload
