/*
 * Converts text to a 32-bit integer, with an empty result for text it rejects. ReferenceStrToInt
 * drops leading spaces, then picks Hexadecimal or Decimal by prefix. Each of them checks its
 * digits itself before from_chars reads them, and no state is kept between calls.
 */
#include "reference_conversion.h"

#include <algorithm>
#include <charconv>

namespace linkload::fuzz {

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }

bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::optional<std::int32_t> Hexadecimal(std::string_view digits) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsHex)) return std::nullopt;
  // Leading zeros do not count toward the limit of eight digits, so "$0000000001" is 1.
  const std::size_t significant = digits.find_first_not_of('0');
  if (significant == std::string_view::npos) return 0;
  digits.remove_prefix(significant);
  if (digits.size() > 8) return std::nullopt;
  std::uint32_t pattern = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
  // Patterns from 80000000 up come out negative: "$FFFFFFFF" is -1.
  return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> Decimal(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  // With its plus dropped, "+-5" would reach from_chars as "-5" and pass; checking what follows
  // the sign rejects it.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDecimal)) return std::nullopt;
  // from_chars takes "-" but not "+", and reports a value out of range instead of wrapping it.
  if (text[0] == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ReferenceStrToInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) return Hexadecimal(text.substr(prefix.size()));
  }
  return Decimal(text);
}

}  // namespace linkload::fuzz
