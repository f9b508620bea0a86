// StrToInt on any text: a value that the plain reading of the rules agrees with, or the conversion
// error quoting the text.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "errors.h"
#include "fuzz_check.h"
#include "integer_conversion.h"
#include "reference_conversion.h"

using linkload::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto expected = linkload::fuzz::ReferenceStrToInt(text);
  try {
    const std::int32_t value = linkload::StrToInt(text);
    Check(expected.has_value(), "an invalid text was accepted");
    Check(value == *expected, "the value differs from the reference");

    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", static_cast<int>(value));
    const std::string shown = linkload::IntToStr(value);
    Check(shown == decimal, "IntToStr is not plain decimal");
    Check(linkload::StrToInt(shown) == value, "IntToStr does not convert back");
  } catch (const linkload::ConvertError& error) {
    Check(!expected.has_value(), "a valid text was rejected");
    // what() ends at a NUL byte of the text, so compare the two as C strings.
    const std::string message = "'" + text + "' is not a valid integer value";
    Check(std::strcmp(error.what(), message.c_str()) == 0, "wrong conversion message");
  }
  return 0;
}
