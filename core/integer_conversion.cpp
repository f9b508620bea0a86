#include "integer_conversion.h"

#include <charconv>

#include "errors.h"
#include "field_place.h"

namespace linkload {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The helpers below say whether the text converts and leave the value in `result`, rather than
// returning an optional: packing and unpacking one on every call was a measurable part of
// converting a short field.

// The hexadecimal digits after a prefix: at least one, at most eight once leading zeros are
// dropped, and nothing else.
bool HexValue(std::string_view digits, std::int32_t& result) {
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > 8) return false;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  result = static_cast<std::int32_t>(value);
  return true;
}

// An optional sign and decimal digits, range-checked without wrapping.
bool DecimalValue(std::string_view number, std::int32_t& result) {
  bool negative = false;
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  if (number.empty()) return false;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : number) {
    if (!IsDecimalDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  result = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

bool Convert(std::string_view text, std::int32_t& result) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::string_view rest = text.substr(first);
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') return HexValue(rest.substr(1), result);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    return HexValue(rest.substr(2), result);
  }
  return DecimalValue(rest, result);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!Convert(text, value)) throw ConvertError(std::string(text));
  return value;
}

std::int32_t StrToInt(std::string_view text, const FieldPlace& place) {
  std::int32_t value = 0;
  if (!Convert(text, value)) throw ConvertError(std::string(text), LocationOf(place));
  return value;
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!Convert(text, value)) return std::nullopt;
  return value;
}

std::string IntToStr(std::int32_t value) {
  // std::to_string first fills the string with a placeholder character; this writes the digits
  // once.
  char digits[11];  // "-2147483648"
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace linkload
