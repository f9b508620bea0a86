/*
 * Checks how an edited text is taken back into ContentsLines. SetText gives the starting lines,
 * TakeEditedText receives the whole text after the edit, and each line's LastEdit is then compared
 * with an EditCount noted along the way.
 */
#include "memo_edits.h"

#include <gtest/gtest.h>

#include <vector>

namespace linkload {
namespace {

TEST(MemoEdits, OnlyTheLinesTheUserChangedOrMovedCountAsEdited) {
  // Lines are compared by position: joining a and b moves c from index 2 to 1, so it counts as
  // edited though its text is the same.
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    std::vector<bool> edited;  // for each line after the edit
  } cases[] = {
      {"nothing changed", "a\nb\nc", "a\nb\nc", {false, false, false}},
      {"one line changed in place", "a\nb\nc", "a\nB\nc", {false, true, false}},
      {"two lines apart: the ones between too",
       "a\nb\nc\nd",
       "A\nb\nc\nD",
       {true, true, true, true}},
      {"a break typed: every line from it on moved",
       "a\nb\nc",
       "a\nb\n\nc",
       {false, false, true, true}},
      {"a break removed", "a\nb\nc", "ab\nc", {true, true}},
      {"a line added at the end", "a\nb", "a\nb\nc", {false, false, true}},
      {"the last line emptied", "a\nb", "a\n", {false, true}},
      {"everything gone", "a\nb", "", {true}},
  };
  for (const Case& c : cases) {
    ContentsLines lines;
    lines.SetText(c.before);
    // A line counts as edited when its LastEdit is above this mark, so the mark must be taken
    // after SetText and before the edit.
    const std::uint64_t listed = lines.EditCount();
    TakeEditedText(lines, c.after);
    EXPECT_EQ(lines.Text(), c.after) << c.name;
    ASSERT_EQ(lines.Count(), static_cast<int>(c.edited.size())) << c.name;
    for (int line = 0; line < lines.Count(); ++line) {
      EXPECT_EQ(lines.LastEdit(line) > listed, c.edited[static_cast<std::size_t>(line)])
          << c.name << ", line " << line;
    }
  }
}

TEST(MemoEdits, AppendsOfARunAreNoEdits) {
  ContentsLines lines;
  lines.SetText("a\nb");
  TakeEditedText(lines, "a\nB");
  const std::uint64_t listed = lines.EditCount();
  lines.AppendToLine(0, "??");
  lines.AppendEmptyLine();
  for (int line = 0; line < lines.Count(); ++line) EXPECT_LE(lines.LastEdit(line), listed);
  EXPECT_EQ(lines.Text(), "a??\nB\n");
}

}  // namespace
}  // namespace linkload
