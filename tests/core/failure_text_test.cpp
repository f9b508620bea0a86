/*
 * Runs messages through FailureText: a full stop is added only when the last byte is greater than
 * '.' (0x2E), so '/' (0x2F) gains one while '-' (0x2D) and ')' (0x29) do not, and an empty message
 * stays empty.
 */
#include "failure_text.h"

#include <gtest/gtest.h>

namespace linkload {
namespace {

TEST(FailureText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
  struct Case {
    std::string message, text;
  } cases[] = {
      {"'x' is not a valid integer value", "'x' is not a valid integer value."},
      {"List index out of bounds (3)", "List index out of bounds (3)"},
      {"", ""},
      {"ends in a full stop.", "ends in a full stop."},
      {"ends in a hyphen -", "ends in a hyphen -"},
      {"ends in a slash/", "ends in a slash/."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"Cannot open file caf\xC3\xA9",
       "Cannot open file caf\xC3\xA9."},  // high bytes sort after "."
  };
  for (const auto& c : cases) EXPECT_EQ(FailureText(c.message), c.text) << c.message;
}

}  // namespace
}  // namespace linkload
