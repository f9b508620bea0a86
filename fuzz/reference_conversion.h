#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace linkload::fuzz {

// The integer conversion written out plainly from its rules, as the fuzzers' yardstick for
// StrToInt: leading spaces only; then a sign and decimal digits within the 32-bit range, or one of
// the prefixes "$", "x", "X", "0x", "0X" and one to eight significant hexadecimal digits taken as
// a signed 32-bit pattern; nothing after. Empty when the text is invalid.
std::optional<std::int32_t> ReferenceStrToInt(std::string_view text);

}  // namespace linkload::fuzz
