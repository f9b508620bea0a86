/*
 * Checks how text is cut into lines and how its breaks are rewritten, then how a list reports a
 * bad index and marks a clear. The three text functions share one rule: CR LF together is a single
 * break, and a CR or LF on its own is one too.
 */
#include "string_list.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"
#include "text_file.h"

namespace linkload {
namespace {

using Lines = std::vector<std::string>;
using testing::FailureOf;

TEST(SplitLines, CutsAtEveryKindOfBreak) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
      {"a\r\n", {"a"}},            // a final break adds no empty line
      {"a\n\n", {"a", ""}},
      {"\r\n", {""}},
      {"\r\r\n\n", {"", "", ""}},
      {" \tT 1\x01\xff \r\n", {" \tT 1\x01\xff "}},  // tabs, blanks and any byte stay
      {std::string(5000, 'x') + "\nb", {std::string(5000, 'x'), "b"}},
  };
  // PrintToString escapes control characters, so a failure message shows which breaks the text
  // held.
  for (const auto& c : cases)
    EXPECT_EQ(SplitLines(c.text), c.lines) << ::testing::PrintToString(c.text);
}

TEST(ToCrLf, MakesEveryBreakCrLf) {
  EXPECT_EQ(ToCrLf("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(ToCrLf(""), "");
}

TEST(WithBreaks, WritesEveryBreakOneWay) {
  EXPECT_EQ(WithBreaks("a\nb\rc\r\nd\n\r", "\n"), "a\nb\nc\nd\n\n");
  // The first CR stands alone and the second pairs with the LF, so three characters make two
  // breaks.
  EXPECT_EQ(WithBreaks("\r\r\n", "\r\n"), "\r\n\r\n");
}

TEST(StringList, GetOutsideTheListFailsWithTheIndex) {
  StringList list{"a", "b"};
  EXPECT_EQ(list.Get(1), "b");
  // 2 equals the count, so it is the first index past the end; -1 must appear in the message still
  // signed.
  for (int index : {2, -1, 7}) {
    EXPECT_EQ(FailureOf<ListIndexError>([&] { list.Get(index); }),
              "List index out of bounds (" + std::to_string(index) + ")")
        << index;
  }
}

TEST(StringList, GenerationChangesOnClearButNotOnAppend) {
  StringList list;
  const auto start = list.Generation();
  list.Append("a");
  EXPECT_EQ(list.Generation(), start);
  list.Clear();
  // Only a difference is required, not a direction or step.
  EXPECT_NE(list.Generation(), start);
}

}  // namespace
}  // namespace linkload
