#include "short_text_store.h"

#include <cstring>

namespace linkload {

void ShortTextStore::Append(std::string_view text) {
  // Written where it stays: a cell put together on the stack and then copied whole is read back
  // before its byte-wide writes have landed, which stalled every append.
  Cell& cell = cells_.emplace_back();
  if (text.size() <= kInlineBytes) {
    if (!text.empty()) std::memcpy(cell.data(), text.data(), text.size());
    cell[kInlineBytes] = static_cast<char>(text.size());
  } else {
    const auto number = static_cast<std::uint32_t>(longTexts_.size());
    longTexts_.emplace_back(text);
    std::memcpy(cell.data(), &number, sizeof number);
    cell[kInlineBytes] = static_cast<char>(kLongText);
  }
}

void ShortTextStore::Clear() {
  cells_.clear();
  longTexts_.clear();
}

std::string_view ShortTextStore::View(const Cell& cell) const {
  const auto tag = static_cast<unsigned char>(cell[kInlineBytes]);
  if (tag != kLongText) return {cell.data(), tag};
  std::uint32_t number = 0;
  std::memcpy(&number, cell.data(), sizeof number);
  return longTexts_[number];
}

}  // namespace linkload
