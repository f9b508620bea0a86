#include "integer_conversion.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using testing::FailureOf;

struct ValidCase {
  const char* text;
  std::int32_t value;
};

const ValidCase kValid[] = {
    {"0", 0},
    {"42", 42},
    {"+42", 42},
    {"-42", -42},
    {"-0", 0},
    {"   17", 17},
    {"000000000000000000123", 123},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$10", 16},
    {"x1f", 31},
    {"X1F", 31},
    {"0x7fffffff", 2147483647},
    {"0XFFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"$0000000001", 1},  // leading zeros are not significant digits
    {"  $A", 10},
    {"004096", 4096},
};

const char* const kInvalid[] = {
    "",           "   ",         "\t5",
    "5 ",         "5\t",         " 5 ",
    "2147483648", "-2147483649", "99999999999999999999",
    "+",          "-",           "1-",
    "--1",        "+-1",         "-$10",
    "+0x10",      "$",           "0x",
    "x",          "$123456789",  "$G",
    "0x1g",       "1e3",         "12a",
    "00x10",      "0 x10",       "5\r",
};

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
  for (const auto& c : kValid) {
    EXPECT_EQ(StrToInt(c.text), c.value) << "text: '" << c.text << "'";
  }
}

TEST(StrToInt, RejectsEverythingElseQuotingTheWholeText) {
  for (const char* text : kInvalid) {
    EXPECT_EQ(FailureOf<ConvertError>([&] { StrToInt(text); }),
              "'" + std::string(text) + "' is not a valid integer value")
        << text;
  }
}

TEST(TryStrToInt, GivesStrToIntsValueOrNothingWithoutThrowing) {
  for (const auto& c : kValid) EXPECT_EQ(TryStrToInt(c.text), c.value) << c.text;
  for (const char* text : kInvalid) EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
}

TEST(StrToInt, QuotesBytesAboveAsciiUnchanged) {
  const std::string text = "\xe9\xff";
  EXPECT_EQ(FailureOf<ConvertError>([&] { StrToInt(text); }),
            "'\xe9\xff' is not a valid integer value");
}

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(4096), "4096");
  EXPECT_EQ(IntToStr(-7), "-7");
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

TEST(WrapAdd, WrapsAroundWithoutOverflow) {
  EXPECT_EQ(WrapAdd(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(WrapAdd(-2147483647 - 1, -1), 2147483647);
  EXPECT_EQ(WrapAdd(100, -150), -50);
}

}  // namespace
}  // namespace linkload
