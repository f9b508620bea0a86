#include "short_text_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace linkload {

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

void ShortTextStore::BeginGroup() {
  groups_.push_back(Group{0, static_cast<std::uint32_t>(cells_.size())});
}

void ShortTextStore::BeginEntry(bool ownsCell) {
  const unsigned bit = static_cast<unsigned>(count_) % kEntriesPerGroup;
  if (bit == 0) BeginGroup();
  ++count_;
  if (ownsCell) groups_.back().ownCell |= std::uint64_t{1} << bit;
}

void ShortTextStore::AppendLong(std::string_view text) {
  if (lastWord_ == kNoWord && !cells_.empty() && longTexts_.back() == text) {
    BeginEntry(false);
    return;
  }
  BeginEntry(true);
  lastWord_ = kNoWord;
  const auto number = static_cast<std::uint32_t>(longTexts_.size());
  longTexts_.emplace_back(text);
  Cell& cell = cells_.emplace_back();
  std::memcpy(cell.data(), &number, sizeof number);
  cell[kInlineBytes] = static_cast<char>(kLongText);
}

void ShortTextStore::AppendRepeated(std::string_view text, std::size_t count) {
  if (count == 0) return;
  Append(text);
  if (text.size() > kInlineBytes) {
    for (std::size_t i = 1; i < count; ++i) AppendLong(text);
    return;
  }
  // The rest are the entry before them again: only counted, in a group of their own from each
  // 64th entry on, as Append counts them.
  for (std::size_t rest = count - 1; rest > 0;) {
    const unsigned bit = static_cast<unsigned>(count_) % kEntriesPerGroup;
    if (bit == 0) BeginGroup();
    const std::size_t step = std::min(rest, kEntriesPerGroup - bit);
    count_ += static_cast<int>(step);
    rest -= step;
  }
}

void ShortTextStore::Clear() {
  cells_.clear();
  longTexts_.clear();
  groups_.clear();
  lastWord_ = kNoWord;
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
