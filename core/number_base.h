#pragma once

// The number base of the object programs' fields, chosen with Program > Hexadecimal Fields, and
// the numbers of that base as the loader reads and shows them. The textbook writes every address,
// length and count of an object program in hexadecimal; linkload's own programs write them in
// decimal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linkload {

enum class NumberBase { Decimal, Hexadecimal };

// One to eight hexadecimal digits in either case and nothing else, as a 32-bit pattern; nothing
// when the text is anything else. Never fails.
inline std::optional<std::uint32_t> HexDigitsValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  // Read for every address of a define record: a plain loop, which std::from_chars was not, and
  // inline, so that the reader's loop over a define record holds it.
  std::uint32_t value = 0;
  for (const char c : digits) {
    const auto digit = static_cast<unsigned char>(c - '0');
    const auto letter = static_cast<unsigned char>((c | 0x20) - 'a');
    if (digit <= 9) {
      value = value << 4 | digit;
    } else if (letter <= 5) {
      value = value << 4 | (letter + 10u);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// The load address typed into the edit box when the fields are hexadecimal: the digits alone
// ("4000"), or with "0x", "$" before or "H" after them ("0x4000", "$4000", "4000H"), blanks
// around them allowed. Fails with "'%s' is not a valid integer value", as a decimal one does.
std::int32_t HexLoadAddress(std::string_view typed);

// A number as the table and the memory address column show it: plain decimal as IntToStr gives
// it, or upper-case hexadecimal of its 32-bit pattern with at least four digits ("0063").
std::string ShownNumber(std::int32_t value, NumberBase base);

// The hexadecimal text ShownNumber gives, written into `room`, which holds at least eight
// characters: upper case, at least four digits.
inline std::string_view HexNumberInto(std::int32_t value, char* room) {
  auto rest = static_cast<std::uint32_t>(value);
  int digits = 4;
  while (digits < 8 && (rest >> (4 * digits)) != 0) ++digits;
  for (int i = digits - 1; i >= 0; --i, rest >>= 4) {
    room[i] = "0123456789ABCDEF"[rest & 15u];
  }
  return {room, static_cast<std::size_t>(digits)};
}

// ShownNumber's text, written into `room` when the base is hexadecimal, so that pass 1 and the
// listing make no string for each of their million addresses; into `decimal` otherwise. The
// view is valid while both are.
inline std::string_view ShownNumberInto(std::int32_t value, NumberBase base, char (&room)[8],
                                        std::string& decimal) {
  if (base == NumberBase::Decimal) {
    decimal = ShownNumber(value, base);
    return decimal;
  }
  return HexNumberInto(value, room);
}

// a - b, wrapping around as the loader's address arithmetic does.
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Exactly `digits` upper-case hexadecimal digits of the low bits of `value`, as a field of that
// many half-bytes holds them.
std::string HexField(std::uint64_t value, int digits);

}  // namespace linkload
