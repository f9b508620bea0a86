#include "contents_lines.h"

#include <gtest/gtest.h>

#include <cctype>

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

// One edit on a text: what the text becomes, where an insert ends, and the size kept beside it.
struct EditCase {
  const char* name;
  const char* before;
  void (*edit)(ContentsLines&);
  const char* after;
};

const EditCase kEdits[] = {
    {"insert within a line", "abc\ndef", [](ContentsLines& l) { l.InsertInLine(1, 1, "XY"); }, "abc\ndXYef"},
    {"insert beyond the line's end", "abc", [](ContentsLines& l) { l.InsertInLine(0, 9, "!"); }, "abc!"},
    {"erase within a line", "abcdef", [](ContentsLines& l) { l.EraseInLine(0, 1, 3); }, "aef"},
    {"erase past the line's end", "abc\nd", [](ContentsLines& l) { l.EraseInLine(0, 2, 5); }, "ab\nd"},
    {"split", "abcd", [](ContentsLines& l) { l.SplitLine(0, 1); }, "a\nbcd"},
    {"split at the end", "ab\nc", [](ContentsLines& l) { l.SplitLine(0, 2); }, "ab\n\nc"},
    {"join", "ab\ncd\ne", [](ContentsLines& l) { l.JoinWithNext(0); }, "abcd\ne"},
    {"join the last line", "ab", [](ContentsLines& l) { l.JoinWithNext(0); }, "ab"},
    {"insert lines", "abcd\nz", [](ContentsLines& l) { l.Insert({0, 2}, "1\n2\n3"); }, "ab1\n2\n3cd\nz"},
    {"insert a lone break", "ab", [](ContentsLines& l) { l.Insert({0, 2}, "\n"); }, "ab\n"},
    {"erase across lines", "abc\ndef\nghi", [](ContentsLines& l) { l.Erase({0, 1}, {2, 2}); }, "ai"},
    {"erase a break", "ab\ncd", [](ContentsLines& l) { l.Erase({0, 2}, {1, 0}); }, "abcd"},
    {"erase backwards does nothing", "ab", [](ContentsLines& l) { l.Erase({0, 2}, {0, 1}); }, "ab"},
    {"edits after a listing's appends", "", [](ContentsLines& l) {
       l.AppendToLine(0, "0102");
       l.AppendEmptyLine();
       l.AppendToLine(1, "03");
       l.Insert({0, 2}, "\n");
       l.AppendToLine(2, "04");
     }, "01\n02\n0304"},
};

class ContentsLinesEdit : public testing::TestWithParam<EditCase> {};

TEST_P(ContentsLinesEdit, ChangesTheTextInPlace) {
  const EditCase& edit = GetParam();
  ContentsLines lines;
  lines.SetText(edit.before);
  const std::uint64_t revision = lines.Revision();
  edit.edit(lines);
  EXPECT_EQ(lines.Text(), edit.after);
  EXPECT_EQ(lines.Size(), std::string_view(edit.after).size());
  if (lines.Text() != edit.before) {
    EXPECT_NE(lines.Revision(), revision);
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, ContentsLinesEdit, testing::ValuesIn(kEdits),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(ContentsLines, AnInsertEndsWhereItsTextEnds) {
  ContentsLines lines;
  lines.SetText("abcd");
  EXPECT_EQ(lines.Insert({0, 1}, "XY"), (TextPlace{0, 3}));
  EXPECT_EQ(lines.Insert({0, 1}, "1\n22\n333"), (TextPlace{2, 3}));
  EXPECT_EQ(lines.TextBetween({0, 0}, {2, 4}), "a1\n22\n333X");
  EXPECT_EQ(lines.Clamp({7, 9}), (TextPlace{2, 8}));
  EXPECT_EQ(lines.Clamp({-1, -1}), (TextPlace{0, 0}));
}

TEST(ContentsLines, ALineTypedIntoKeepsTheOthers) {
  // Every key press lengthens one line; its neighbours' blocks must stay untouched.
  ContentsLines lines;
  lines.SetText("a\nb\nc");
  std::string typed;
  for (int i = 0; i < 300; ++i) {
    lines.InsertInLine(1, 1 + i, "x");
    lines.InsertInLine(0, 0, "y");
    typed += 'x';
  }
  EXPECT_EQ(lines.Line(0), std::string(300, 'y') + "a");
  EXPECT_EQ(lines.Line(1), "b" + typed);
  EXPECT_EQ(lines.Line(2), "c");
}

}  // namespace
}  // namespace linkload
