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

// The helpers below fail by throwing, with the whole `text` the caller was given, rather than
// returning an optional: packing and unpacking one on every call was a measurable part of
// converting a short field. `place`, when there is one, says where a field's text came from.
[[noreturn]] void Invalid(std::string_view text, const FieldPlace* place) {
  if (place != nullptr) throw ConvertError(std::string(text), LocationOf(*place));
  throw ConvertError(std::string(text));
}

// The hexadecimal digits after a prefix: at least one, at most eight once leading zeros are
// dropped, and nothing else.
std::int32_t HexValue(std::string_view digits, std::string_view text, const FieldPlace* place) {
  if (digits.empty()) Invalid(text, place);
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) Invalid(text, place);
    if (significant > 0 || digit != 0) ++significant;
    if (significant > 8) Invalid(text, place);
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return static_cast<std::int32_t>(value);
}

// An optional sign and decimal digits, range-checked without wrapping.
std::int32_t DecimalValue(std::string_view number, std::string_view text, const FieldPlace* place) {
  bool negative = false;
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    negative = number[0] == '-';
    number.remove_prefix(1);
  }
  if (number.empty()) Invalid(text, place);
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : number) {
    if (!IsDecimalDigit(c)) Invalid(text, place);
    value = value * 10 + (c - '0');
    if (value > limit) Invalid(text, place);
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t Convert(std::string_view text, const FieldPlace* place) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) Invalid(text, place);
  const std::string_view rest = text.substr(first);
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')
    return HexValue(rest.substr(1), text, place);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    return HexValue(rest.substr(2), text, place);
  }
  return DecimalValue(rest, text, place);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) { return Convert(text, nullptr); }

std::int32_t StrToInt(std::string_view text, const FieldPlace& place) {
  return Convert(text, &place);
}

std::string IntToStr(std::int32_t value) {
  // std::to_string first fills the string with a placeholder character; this writes the digits
  // once.
  char digits[11];  // "-2147483648"
  const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace linkload
