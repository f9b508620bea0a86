/*
 * Appends texts to the column, and shortens or empties it. A text that reads as a decimal number
 * becomes a number entry; another goes to textEntries_, its cell keeping its place there and its
 * bit in texts_ telling the two apart. Chunks and bit groups are cut to match count_.
 */
#include "number_cells.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace linkload {

namespace {

// The number `text` is IntToStr of, if any.
std::optional<std::int32_t> DecimalNumber(std::string_view text) {
  if (text.empty() || text.size() > std::tuple_size_v<DecimalDigits>) return std::nullopt;
  std::int64_t value = 0;
  const bool negative = text.front() == '-';
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = 10 * value + (text[i] - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  DecimalDigits digits;
  // Refuses "007", "-0" and "-", which would read back as other texts.
  if (IntToStr(static_cast<std::int32_t>(value), digits) != text) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

void NumberCells::AppendText(std::string_view text) {
  // An address written as text by another rule is kept as its number all the same.
  if (const std::optional<std::int32_t> number = DecimalNumber(text)) {
    AppendNumber(*number);
    return;
  }
  if (count_ % kEntriesPerGroup == 0) BeginGroup();
  // Set before Place(), which moves count_ on.
  texts_.back() |= std::uint64_t{1} << (static_cast<std::size_t>(count_) % kEntriesPerGroup);
  Place() = textEntries_.Count();
  textEntries_.Append(text);
}

void NumberCells::TakeBackNumbers(int count) {
  if (count >= count_) return;
  count_ = count;
  const auto entries = static_cast<std::size_t>(count);
  // Rounded up: 2,049 entries keep two chunks. The last group's bits need no clearing, since
  // decimal numbers set none.
  chunks_.resize((entries + kChunkCells - 1) / kChunkCells);
  const std::size_t groups = (entries + kEntriesPerGroup - 1) / kEntriesPerGroup;
  texts_.resize(groups);
  hexadecimal_.resize(groups);
}

void NumberCells::Clear() {
  chunks_.clear();
  texts_.clear();
  hexadecimal_.clear();
  textEntries_.Clear();
  count_ = 0;
}

}  // namespace linkload
