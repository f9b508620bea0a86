/*
 * Reads a typed hexadecimal load address and writes numbers out as text, both by the 32-bit
 * pattern, so "FFFFFFFF" is read as -1 and -1 is shown as "FFFFFFFF".
 */
#include "number_base.h"

#include "errors.h"
#include "integer_conversion.h"

namespace linkload {

namespace {

constexpr std::string_view kUpperDigits = "0123456789ABCDEF";

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int32_t HexLoadAddress(std::string_view typed) {
  // One mark at most comes off: "0x4000H" leaves "4000H", which HexDigitsValue refuses, as it does
  // the nothing left of "$".
  std::string_view digits = TrimmedBlanks(typed);
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
  } else if (digits.starts_with('$')) {
    digits.remove_prefix(1);
  } else if (digits.ends_with('H') || digits.ends_with('h')) {
    digits.remove_suffix(1);
  }
  const std::optional<std::uint32_t> value = HexDigitsValue(digits);
  if (!value) throw ConvertError(std::string(typed));
  return static_cast<std::int32_t>(*value);
}

std::string ShownNumber(std::int32_t value, NumberBase base) {
  if (base == NumberBase::Decimal) return IntToStr(value);
  std::uint32_t rest = static_cast<std::uint32_t>(value);
  // 0x12345 takes five digits; stopping at eight keeps the shift below 32, beyond which it is
  // undefined.
  int digits = 4;
  while (digits < 8 && (rest >> (4 * digits)) != 0) ++digits;
  return HexField(rest, digits);
}

std::string HexField(std::uint64_t value, int digits) {
  std::string text(static_cast<std::size_t>(digits), '0');
  // Filled from the right, so bits beyond `digits` are dropped.
  for (int i = digits - 1; i >= 0; --i, value >>= 4) {
    text[static_cast<std::size_t>(i)] = kUpperDigits[value & 15u];
  }
  return text;
}

}  // namespace linkload
