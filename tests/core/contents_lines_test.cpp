#include "contents_lines.h"

#include <gtest/gtest.h>

namespace linkload {
namespace {

TEST(ContentsLines, AnEmptyTextStillHasLineZero) {
  ContentsLines lines;
  EXPECT_EQ(lines.Count(), 1);
  lines.AppendToLine(0, "AB");
  EXPECT_EQ(lines.Text(), "AB");
}

TEST(ContentsLines, AppendingToAMissingLineAddsNothing) {
  ContentsLines lines;
  lines.SetText("one\ntwo");
  lines.AppendToLine(2, "XX");
  lines.AppendToLine(-1, "XX");
  EXPECT_EQ(lines.Text(), "one\ntwo");
}

TEST(ContentsLines, AnEmptyLineIsABreakAtTheEnd) {
  ContentsLines lines;
  lines.SetText(" ");
  lines.AppendEmptyLine();
  EXPECT_EQ(lines.Text(), " \n");
  EXPECT_EQ(lines.Count(), 2);
  lines.AppendToLine(1, "CD");
  EXPECT_EQ(lines.Text(), " \nCD");
}

TEST(ContentsLines, ATextEndingInABreakHasAnEmptyLastLine) {
  ContentsLines lines;
  lines.SetText("a\n\nb\n");
  EXPECT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines.Line(1), "");
  EXPECT_EQ(lines.Line(3), "");
  EXPECT_EQ(lines.Text(), "a\n\nb\n");
}

}  // namespace
}  // namespace linkload
