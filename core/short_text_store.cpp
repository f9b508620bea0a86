#include "short_text_store.h"

#include <bit>
#include <cstring>

namespace linkload {

namespace {

// A short text as the word its cell holds: the bytes in their order, then the length in the last.
// Put together in a register and stored whole, a cell is never read back while its byte-wide
// writes are still on their way, which stalled every append; and comparing two cells is one
// comparison of words.
std::uint64_t CellWordOf(std::string_view text) {
  const std::size_t size = text.size();
  const char* bytes = text.data();
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads that may overlap cover every byte without reading past the text: where they
    // overlap they hold the same bytes.
    const auto load = [bytes](std::size_t at, auto width) {
      decltype(width) value = 0;
      std::memcpy(&value, bytes + at, sizeof value);
      return std::uint64_t{value};
    };
    if (size >= 4) {
      word = load(0, std::uint32_t{}) | load(size - 4, std::uint32_t{}) << (8 * (size - 4));
    } else if (size >= 2) {
      word = load(0, std::uint16_t{}) | load(size - 2, std::uint16_t{}) << (8 * (size - 2));
    } else if (size == 1) {
      word = static_cast<unsigned char>(bytes[0]);
    }
    return word | std::uint64_t{size} << 56;
  } else {
    for (std::size_t i = 0; i < size; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (56 - 8 * i);
    }
    return word | size;
  }
}

}  // namespace

std::string_view ShortTextStore::operator[](std::size_t index) const {
  return View(cells_[CellOf(index)]);
}

// The first entry of a list always begins a cell, so the count of bits is at least one.
std::size_t ShortTextStore::CellOf(std::size_t index) const {
  const Group& group = groups_[index / kEntriesPerGroup];
  const unsigned bit = index % kEntriesPerGroup;
  const std::uint64_t upToHere = group.ownCell & (~std::uint64_t{0} >> (63 - bit));
  return group.cellsBefore + static_cast<std::size_t>(std::popcount(upToHere)) - 1;
}

void ShortTextStore::Append(std::string_view text) {
  const unsigned bit = static_cast<unsigned>(count_) % kEntriesPerGroup;
  if (bit == 0) groups_.push_back(Group{0, static_cast<std::uint32_t>(cells_.size())});
  ++count_;
  if (text.size() <= kInlineBytes) {
    const std::uint64_t word = CellWordOf(text);
    if (!cells_.empty()) {
      std::uint64_t last = 0;
      std::memcpy(&last, cells_.back().data(), sizeof last);
      if (last == word) return;  // the entry before it again: it shares that cell
    }
    std::memcpy(cells_.emplace_back().data(), &word, sizeof word);
  } else {
    if (!cells_.empty() && static_cast<unsigned char>(cells_.back()[kInlineBytes]) == kLongText &&
        longTexts_.back() == text) {
      return;
    }
    const auto number = static_cast<std::uint32_t>(longTexts_.size());
    longTexts_.emplace_back(text);
    Cell& cell = cells_.emplace_back();
    std::memcpy(cell.data(), &number, sizeof number);
    cell[kInlineBytes] = static_cast<char>(kLongText);
  }
  groups_.back().ownCell |= std::uint64_t{1} << bit;
}

void ShortTextStore::Clear() {
  cells_.clear();
  longTexts_.clear();
  groups_.clear();
  count_ = 0;
}

std::string_view ShortTextStore::View(const Cell& cell) const {
  const auto tag = static_cast<unsigned char>(cell[kInlineBytes]);
  if (tag != kLongText) return {cell.data(), tag};
  std::uint32_t number = 0;
  std::memcpy(&number, cell.data(), sizeof number);
  return longTexts_[number];
}

}  // namespace linkload
