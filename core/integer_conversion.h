#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace linkload {

// Converts a text to a signed 32-bit integer, the one conversion for every number the program
// reads: record fields and the typed load address alike.
//   - leading space characters are skipped (only the space; a tab makes the text invalid);
//   - then either an optional "-" or "+" and decimal digits, or one of the hexadecimal prefixes
//     "$", "x", "X", "0x", "0X" and one to eight significant hexadecimal digits, unsigned, taken as
//     a 32-bit pattern (so "$FFFFFFFF" is -1);
//   - nothing may follow the digits, not even a blank;
//   - a decimal value outside the 32-bit range is invalid, never wrapped.
// Fails with "'%s' is not a valid integer value", the whole text quoted as given.
std::int32_t StrToInt(std::string_view text);
// The same conversion for a caller that only asks whether the text is a number: empty when
// StrToInt would fail.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Eight characters in one word, the first in the lowest byte: true when all are decimal digits,
// with their value in `value`. The bytes are tested and the digits paired up all at once: four
// numbers of two digits, then two of four, then one.
inline bool EightDigitsInWord(std::uint64_t word, std::int32_t& value) {
  const std::uint64_t digits = word - 0x3030303030303030u;
  // A byte below '0' wraps around to its top bit, one above '9' reaches it when 0x76 is added.
  if (((digits + 0x7676767676767676u) | digits) & 0x8080808080808080u) return false;
  std::uint64_t number = (digits * (10 * 256 + 1)) >> 8;
  number = ((number & 0x00FF00FF00FF00FFu) * (100 * 65536 + 1)) >> 16;
  number = ((number & 0x0000FFFF0000FFFFu) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  value = static_cast<std::int32_t>(number);
  return true;
}

// True when `text` is six decimal digits and nothing else, as nearly every address field of a
// define record is, with their value in `value`: what StrToInt gives for it, inline in a few
// instructions where the conversion takes a few dozen. Taken as eight digits, two leading zeros.
inline bool SixDigits(std::string_view text, std::int32_t& value) {
  if (text.size() != 6) return false;
  std::uint64_t word = 0x3030u;
  if constexpr (std::endian::native == std::endian::little) {
    // Two loads of four bytes that overlap in the middle two, where they hold the same bytes:
    // three instructions where six loads and shifts took eighteen, for every symbol.
    std::uint32_t low = 0, high = 0;
    std::memcpy(&low, text.data(), sizeof low);
    std::memcpy(&high, text.data() + 2, sizeof high);
    word |= std::uint64_t{low} << 16 | std::uint64_t{high} << 32;
  } else {
    for (std::size_t i = 0; i < 6; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 2));
    }
  }
  return EightDigitsInWord(word, value);
}

// The same conversion of a field read from an object file: the same value or the same failure,
// which also carries where the field stands (failure_location.h).
struct FieldPlace;
std::int32_t StrToInt(std::string_view text, const FieldPlace& place);

// Plain decimal: a "-" for negative values only, no leading zeros, no padding.
std::string IntToStr(std::int32_t value);
// The same digits written into `digits`, for a caller that copies them at once: no string is
// made for them.
using DecimalDigits = std::array<char, 11>;  // "-2147483648"
// Written from the last digit back, two at a time from a table of the hundred pairs: the length
// is never worked out first, as std::to_chars does. Inline, for pass 1 writes one for every
// symbol.
inline std::string_view IntToStr(std::int32_t value, DecimalDigits& digits) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* const end = digits.data() + digits.size();
  char* first = end;
  std::uint32_t rest =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  while (rest >= 100) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * (rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10) {
    first -= 2;
    std::memcpy(first, kPairs + 2 * rest, 2);
  } else {
    *--first = static_cast<char>('0' + rest);
  }
  if (value < 0) *--first = '-';
  return std::string_view(first, static_cast<std::size_t>(end - first));
}

// Two's-complement addition that wraps around, as the loader's address arithmetic does.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace linkload
