#pragma once

// Replaces an eight-byte cell of decimal text for every Address entry: at 2 million symbols the
// column took 16 MB, as much as the names. An address is a number, so it is kept as one, in four
// bytes, and written out in decimal when read (in hexadecimal for one appended so, as the
// textbook's loader shows its addresses); the few other entries (a separator row's dashes, an
// address written by another rule) are kept as texts, the number's place naming the text.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "integer_conversion.h"
#include "number_base.h"
#include "short_text_store.h"

namespace linkload {

// A list of entries, each a number shown in decimal or a text, that only grows until cleared.
class NumberCells {
 public:
  int Count() const { return count_; }
  // Entry `index`, which must be inside the list. A number is written out into one of a few
  // buffers of the list's, taken in turn: its view stays valid until the list has been read
  // kShownBuffers more times; a text's until the list is cleared.
  std::string_view operator[](std::size_t index) const {
    const std::int32_t cell = chunks_[index / kChunkCells][index % kChunkCells];
    const std::size_t group = index / kEntriesPerGroup, bit = index % kEntriesPerGroup;
    if ((texts_[group] >> bit & 1) != 0) return textEntries_[static_cast<std::size_t>(cell)];
    DecimalDigits& shown = shown_[nextShown_++ % kShownBuffers];
    if ((hexadecimal_[group] >> bit & 1) != 0) return HexNumberInto(cell, shown.data());
    return IntToStr(cell, shown);
  }
  // Appends the number `value`, read back as IntToStr(value).
  void AppendNumber(std::int32_t value) {
    if (count_ % kEntriesPerGroup == 0) BeginGroup();
    Place() = value;
  }
  // Appends the number `value`, read back as ShownNumber(value, NumberBase::Hexadecimal).
  void AppendHexadecimal(std::int32_t value) {
    if (count_ % kEntriesPerGroup == 0) BeginGroup();
    hexadecimal_.back() |= std::uint64_t{1}
                           << (static_cast<std::size_t>(count_) % kEntriesPerGroup);
    Place() = value;
  }
  // Appends ShownNumber(value, base): AppendNumber or AppendHexadecimal.
  void AppendShown(std::int32_t value, NumberBase base) {
    if (base == NumberBase::Hexadecimal) {
      AppendHexadecimal(value);
    } else {
      AppendNumber(value);
    }
  }
  // Appends the numbers valueAt(0) to valueAt(count - 1) in order, as AppendNumber of each
  // would: the addresses of a define record.
  template <typename ValueAt>
  void AppendNumbers(std::size_t count, ValueAt valueAt) {
    AppendNumbersWhile(count, [&valueAt](std::size_t i, std::int32_t& value) {
      value = valueAt(i);
      return true;
    });
  }
  // The same while tryValueAt(i, value) gives true and a number in `value`, up to `count`
  // numbers: how many it appended.
  template <typename TryValueAt>
  std::size_t AppendNumbersWhile(std::size_t count, TryValueAt tryValueAt);
  // Takes back the entries from `count` on, all decimal numbers (appended by AppendNumber or
  // AppendNumbers): the list is then as it was when it held `count` entries.
  void TakeBackNumbers(int count);
  void AppendText(std::string_view text);
  void Clear();

  // Views of numbers alive at once.
  static constexpr unsigned kShownBuffers = 4;

 private:
  static constexpr std::size_t kChunkCells = 2048;  // 8 KB
  static constexpr std::size_t kEntriesPerGroup = 64;

  void BeginGroup() {
    texts_.push_back(0);
    hexadecimal_.push_back(0);
  }
  // The cell of a new entry.
  std::int32_t& Place() {
    const auto at = static_cast<std::size_t>(count_++) % kChunkCells;
    if (at == 0) chunks_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(kChunkCells));
    return chunks_.back()[at];
  }

  std::vector<std::unique_ptr<std::int32_t[]>> chunks_;
  // For every 64 entries, which of them are texts (bit i for entry i of the group); a text's
  // cell holds its number in textEntries_.
  std::vector<std::uint64_t> texts_;
  std::vector<std::uint64_t> hexadecimal_;  // and which numbers are shown in hexadecimal
  ShortTextStore textEntries_;
  int count_ = 0;
  mutable std::array<DecimalDigits, kShownBuffers> shown_{};
  mutable unsigned nextShown_ = 0;
};

template <typename TryValueAt>
std::size_t NumberCells::AppendNumbersWhile(std::size_t count, TryValueAt tryValueAt) {
  // A chunk at a time through a pointer of its own: each store of a number could alias count_
  // (an int), which Place() would then read back for every entry.
  std::size_t done = 0;
  while (done < count) {
    const auto at = static_cast<std::size_t>(count_) % kChunkCells;
    if (at == 0) chunks_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(kChunkCells));
    std::size_t step = std::min(count - done, kChunkCells - at);
    std::int32_t* const cells = chunks_.back().get() + at;
    bool stopped = false;
    for (std::size_t k = 0; k < step; ++k) {
      if (!tryValueAt(done + k, cells[k])) {
        step = k;
        stopped = true;
        break;
      }
    }
    count_ += static_cast<int>(step);
    done += step;
    // A group of 64 entries, neither texts nor hexadecimal, begun for each the step reached.
    const std::size_t groups =
        (static_cast<std::size_t>(count_) + kEntriesPerGroup - 1) / kEntriesPerGroup;
    texts_.resize(groups, 0);
    hexadecimal_.resize(groups, 0);
    if (stopped) break;
  }
  return done;
}

}  // namespace linkload
