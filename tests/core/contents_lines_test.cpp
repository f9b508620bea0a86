#include "contents_lines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <vector>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using testing::FailureOf;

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

TEST(ContentsLines, LengtheningAMissingLineFailsAndChangesNothing) {
  ContentsLines lines;
  lines.SetText("one\ntwo");
  const std::uint64_t revision = lines.Revision();
  for (const int index : {2, -1}) {
    EXPECT_EQ(FailureOf<ListIndexError>([&] { lines.Lengthen(index, 2); }),
              "List index out of bounds (" + std::to_string(index) + ")");
  }
  EXPECT_EQ(lines.Text(), "one\ntwo");
  EXPECT_EQ(lines.Size(), 7u);
  EXPECT_EQ(lines.Revision(), revision);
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
    {"insert within a line", "abc\ndef", [](ContentsLines& l) { l.InsertInLine(1, 1, "XY"); },
     "abc\ndXYef"},
    {"insert beyond the line's end", "abc", [](ContentsLines& l) { l.InsertInLine(0, 9, "!"); },
     "abc!"},
    {"erase within a line", "abcdef", [](ContentsLines& l) { l.EraseInLine(0, 1, 3); }, "aef"},
    {"erase past the line's end", "abc\nd", [](ContentsLines& l) { l.EraseInLine(0, 2, 5); },
     "ab\nd"},
    {"split", "abcd", [](ContentsLines& l) { l.SplitLine(0, 1); }, "a\nbcd"},
    {"split at the end", "ab\nc", [](ContentsLines& l) { l.SplitLine(0, 2); }, "ab\n\nc"},
    {"join", "ab\ncd\ne", [](ContentsLines& l) { l.JoinWithNext(0); }, "abcd\ne"},
    {"join the last line", "ab", [](ContentsLines& l) { l.JoinWithNext(0); }, "ab"},
    {"insert lines", "abcd\nz",
     [](ContentsLines& l) {
       l.Insert({0, 2}, "1\n2\n3");
     },
     "ab1\n2\n3cd\nz"},
    {"insert a lone break", "ab",
     [](ContentsLines& l) {
       l.Insert({0, 2}, "\n");
     },
     "ab\n"},
    {"erase across lines", "abc\ndef\nghi",
     [](ContentsLines& l) {
       l.Erase({0, 1}, {2, 2});
     },
     "ai"},
    {"erase a break", "ab\ncd",
     [](ContentsLines& l) {
       l.Erase({0, 2}, {1, 0});
     },
     "abcd"},
    {"erase backwards does nothing", "ab",
     [](ContentsLines& l) {
       l.Erase({0, 2}, {0, 1});
     },
     "ab"},
    {"edits after a listing's appends", "",
     [](ContentsLines& l) {
       l.AppendToLine(0, "0102");
       l.AppendEmptyLine();
       l.AppendToLine(1, "03");
       l.Insert({0, 2}, "\n");
       l.AppendToLine(2, "04");
     },
     "01\n02\n0304"},
    {"an append makes a later line the longest", "ab\nc\nde",
     [](ContentsLines& l) { l.AppendToLine(2, "f"); }, "ab\nc\ndef"},
    {"an append to an equal length keeps the first", "abc\nd\nef",
     [](ContentsLines& l) {
       l.AppendToLine(1, "xy");
       l.AppendToLine(2, "g");
       l.AppendEmptyLine();
     },
     "abc\ndxy\nefg\n"},
    {"an earlier line grown to an equal length is first", "ab\ncde",
     [](ContentsLines& l) { l.AppendToLine(0, "z"); }, "abz\ncde"},
    {"the longest line shortened", "abcd\nab\nabc",
     [](ContentsLines& l) { l.EraseInLine(0, 0, 3); }, "d\nab\nabc"},
};

// The first of the longest lines, read the slow way.
int FirstLongestLine(const ContentsLines& lines) {
  int longest = 0;
  for (int line = 1; line < lines.Count(); ++line) {
    if (lines.Line(line).size() > lines.Line(longest).size()) longest = line;
  }
  return longest;
}

class ContentsLinesEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ContentsLinesEdit, ChangesTheTextInPlace) {
  const EditCase& edit = GetParam();
  ContentsLines lines;
  lines.SetText(edit.before);
  EXPECT_EQ(lines.LongestLine(), FirstLongestLine(lines));
  const std::uint64_t revision = lines.Revision();
  edit.edit(lines);
  EXPECT_EQ(lines.Text(), edit.after);
  EXPECT_EQ(lines.Size(), std::string_view(edit.after).size());
  EXPECT_EQ(lines.LongestLine(), FirstLongestLine(lines));
  if (lines.Text() != edit.before) {
    EXPECT_NE(lines.Revision(), revision);
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, ContentsLinesEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Which lines an edit leaves counted as the user's: the ones it changed, and every line from a
// break it added or removed on, since those now stand at other indexes than where they were listed.
TEST(ContentsLines, AnEditMarksTheLinesItChangesOrMoves) {
  struct Case {
    const char* name;
    const char* before;
    void (*edit)(ContentsLines&);
    std::vector<bool> edited;  // for each line after the edit
  } cases[] = {
      {"a character typed",
       "a\nb\nc",
       [](ContentsLines& l) { l.InsertInLine(1, 1, "x"); },
       {false, true, false}},
      {"a character erased",
       "a\nb\nc",
       [](ContentsLines& l) { l.EraseInLine(2, 0, 1); },
       {false, false, true}},
      {"nothing erased", "a\nb", [](ContentsLines& l) { l.EraseInLine(0, 1, 1); }, {false, false}},
      {"a line split", "ab\nc", [](ContentsLines& l) { l.SplitLine(0, 1); }, {true, true, true}},
      {"a break at a line's end",
       "a\nb\nc",
       [](ContentsLines& l) { l.SplitLine(1, 1); },
       {false, false, true, true}},
      {"a line joined with an empty one",
       "a\n\nc",
       [](ContentsLines& l) { l.JoinWithNext(0); },
       {false, true}},
      {"lines joined", "a\nb\nc", [](ContentsLines& l) { l.JoinWithNext(0); }, {true, true}},
      {"lines pasted",
       "ab\nc",
       [](ContentsLines& l) {
         l.Insert({0, 1}, "1\n2");
       },
       {true, true, true}},
      {"a break pasted at the end",
       "ab\nc",
       [](ContentsLines& l) {
         l.Insert({1, 1}, "\n");
       },
       {false, false, true}},
      {"lines cut",
       "ab\ncd\nef\ng",
       [](ContentsLines& l) {
         l.Erase({0, 1}, {2, 1});
       },
       {true, true}},
      {"a break erased after a line's end",
       "a\nb\nc",
       [](ContentsLines& l) {
         l.Erase({0, 1}, {1, 0});
       },
       {true, true}},
      {"an empty line erased",
       "a\n\nc",
       [](ContentsLines& l) {
         l.Erase({0, 1}, {1, 0});
       },
       {false, true}},
  };
  for (const Case& c : cases) {
    ContentsLines lines;
    lines.SetText(c.before);
    const std::uint64_t listed = lines.EditCount();
    c.edit(lines);
    ASSERT_EQ(lines.Count(), static_cast<int>(c.edited.size())) << c.name;
    for (int line = 0; line < lines.Count(); ++line) {
      EXPECT_EQ(lines.LastEdit(line) > listed, c.edited[static_cast<std::size_t>(line)])
          << c.name << ", line " << line;
    }
  }
}

TEST(ContentsLines, AppendsOfARunAreNoEdits) {
  ContentsLines lines;
  lines.SetText("a\nb");
  lines.InsertInLine(1, 0, "B");
  const std::uint64_t listed = lines.EditCount();
  lines.AppendToLine(0, "??");
  const std::span<char> room = lines.Lengthen(1, 2);
  room[0] = 'x';
  room[1] = 'y';
  lines.AppendEmptyLine();
  for (int line = 0; line < lines.Count(); ++line) EXPECT_LE(lines.LastEdit(line), listed);
  EXPECT_EQ(lines.EditCount(), listed);
}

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
