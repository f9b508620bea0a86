/*
 * Tests ContentsLines, a store of text lines, from single edits up to long edit sessions. The
 * small tests and tables give an operation a short text and state the exact result: the text, its
 * size, the first longest line, the revision or the marks that tell edited lines from listed ones.
 * The larger tests build one text both in ContentsLines and in PlainLines, a simple model, send
 * each LinesEdit to both through its two On methods and let SameLines compare them. Each edit has
 * to reach both before a comparison, since neither knows of the other.
 */
#include "contents_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using testing::FailureOf;

// A store that was never given a text counts one line, not none, so the first append needs no
// AppendEmptyLine before it.
TEST(ContentsLines, AnEmptyTextStillHasLineZero) {
  ContentsLines lines;
  EXPECT_EQ(lines.Count(), 1);
  lines.AppendToLine(0, "AB");
  EXPECT_EQ(lines.Text(), "AB");
}

// Two lines have the indexes 0 and 1, so 2 is the nearest index past the end and -1 the nearest
// before the start. Both appends are dropped without a failure.
TEST(ContentsLines, AppendingToAMissingLineAddsNothing) {
  ContentsLines lines;
  lines.SetText("one\ntwo");
  lines.AppendToLine(2, "XX");
  lines.AppendToLine(-1, "XX");
  EXPECT_EQ(lines.Text(), "one\ntwo");
}

// Unlike AppendToLine, Lengthen hands its caller room to write into, so for a missing line it
// throws instead of passing the call over. Size and revision are compared too, to show that the
// failure comes before any bookkeeping changes.
TEST(ContentsLines, LengtheningAMissingLineFailsAndChangesNothing) {
  ContentsLines lines;
  lines.SetText("one\ntwo");
  const std::uint64_t revision = lines.Revision();
  for (const int index : {2, -1}) {
    EXPECT_EQ(FailureOf<ListIndexError>([&] { lines.Lengthen(index, 2); }),
              "List index out of bounds (" + std::to_string(index) + ")");
  }
  EXPECT_EQ(lines.Text(), "one\ntwo");
  // Three characters, the break and three characters: breaks count in the size.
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

// Lines number one more than breaks: the three breaks here give "a", "", "b" and "". Text() must
// give back the final break as well.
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
  // A plain function pointer, so the lambdas in the table can't capture anything and each edit
  // spells out its own places.
  void (*edit)(ContentsLines&);
  const char* after;
};

// Columns beyond a line's end count as its end: "!" inserted at column 9 of "abc" lands at column
// 3, and erasing 5 characters from column 2 takes only the "c" and leaves the break. The later
// rows are chosen for the longest line, where a tie goes to the earlier line.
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
       // The text before the place joins the first inserted piece and the text after it joins the
       // last: "ab" + "1", then "2", then "3" + "cd".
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
       // The end lies before the start, which counts as an empty range; the places are not
       // swapped.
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
    // The strict comparison leaves a tie with the earlier line, which is the rule LongestLine is
    // held to.
    if (lines.Line(line).size() > lines.Line(longest).size()) longest = line;
  }
  return longest;
}

class ContentsLinesEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ContentsLinesEdit, ChangesTheTextInPlace) {
  const EditCase& edit = GetParam();
  ContentsLines lines;
  lines.SetText(edit.before);
  // Asked before the edit as well as after it, so an answer remembered from the first call would
  // show as wrong once the edit has changed the longest line.
  EXPECT_EQ(lines.LongestLine(), FirstLongestLine(lines));
  const std::uint64_t revision = lines.Revision();
  edit.edit(lines);
  EXPECT_EQ(lines.Text(), edit.after);
  EXPECT_EQ(lines.Size(), std::string_view(edit.after).size());
  EXPECT_EQ(lines.LongestLine(), FirstLongestLine(lines));
  // Rows such as "join the last line" leave the text as it was; for those nothing is asked of the
  // revision, which may change or stay.
  if (lines.Text() != edit.before) {
    EXPECT_NE(lines.Revision(), revision);
  }
}

// GoogleTest needs names that are unique and free of blanks and punctuation, so "insert within a
// line" becomes insert_within_a_line. Two rows whose names differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Edits, ContentsLinesEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can have.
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
         // Gives "a1", "2b" and "c". The "c" has the same characters as before but moved from
         // index 1 to 2, so it counts as edited too.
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
         // Gives "af" and "g": the first line changed, and "g" moved up from index 3 to 1.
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
    // The count taken after SetText is the dividing mark: a line whose LastEdit is greater was
    // edited since, and one at or below it still counts as listed.
    const std::uint64_t listed = lines.EditCount();
    c.edit(lines);
    // Must end the test on a mismatch, since the loop below uses the store's line numbers to index
    // `edited`.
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
  // A user's edit comes first, so the appends are checked on a store that already carries a mark.
  // They may keep marks up to `listed` but must add none above it.
  lines.InsertInLine(1, 0, "B");
  const std::uint64_t listed = lines.EditCount();
  lines.AppendToLine(0, "??");
  // Lengthen returns room for two characters that the caller fills in itself. This way of
  // appending must not count as an edit either.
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

// The lines kept the plain way, one string each, edited through the whole text: what the chunked
// store must always agree with.
class PlainLines {
 public:
  explicit PlainLines(std::string_view text) { SetText(text); }
  // Starts from one empty line and opens another at each break, so there is always at least one
  // line, which Clamp relies on.
  void SetText(std::string_view text) {
    lines_.assign(1, "");
    for (char c : text) {
      if (c == '\n') {
        lines_.emplace_back();
      } else {
        lines_.back() += c;
      }
    }
  }
  TextPlace Clamp(TextPlace place) const {
    // The line is clamped first because the limit of the column is the length of the line finally
    // chosen.
    place.line = std::clamp(place.line, 0, static_cast<int>(lines_.size()) - 1);
    place.column = std::clamp(place.column, 0, static_cast<int>(Line(place.line).size()));
    return place;
  }
  void Insert(TextPlace at, std::string_view text) {
    at = Clamp(at);
    std::string& line = lines_[static_cast<std::size_t>(at.line)];
    // Splices the text into a copy of the line, lets a second PlainLines cut that at its breaks
    // and puts the pieces in the line's place: "1\n2" at column 2 of "abcd" gives "ab1" and "2cd".
    // The copy must be complete before the erase, after which `line` no longer refers to this
    // string.
    const std::string spliced = line.substr(0, static_cast<std::size_t>(at.column)) +
                                std::string(text) +
                                line.substr(static_cast<std::size_t>(at.column));
    PlainLines pieces(spliced);
    lines_.erase(lines_.begin() + at.line);
    lines_.insert(lines_.begin() + at.line, pieces.lines_.begin(), pieces.lines_.end());
  }
  void Erase(TextPlace from, TextPlace to) {
    from = Clamp(from);
    to = Clamp(to);
    if (to <= from) return;
    lines_[static_cast<std::size_t>(from.line)] =
        Line(from.line).substr(0, static_cast<std::size_t>(from.column)) +
        Line(to.line).substr(static_cast<std::size_t>(to.column));
    // Removes the lines after from.line up to and including to.line, whose tail has already been
    // joined on. For places on one line the range is empty.
    lines_.erase(lines_.begin() + from.line + 1, lines_.begin() + to.line + 1);
  }
  void Append(int line, std::string_view text) {
    if (line >= 0 && line < Count()) lines_[static_cast<std::size_t>(line)] += text;
  }
  void AppendEmptyLine() { lines_.emplace_back(); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int line) const { return lines_[static_cast<std::size_t>(line)]; }
  std::size_t Size() const {
    // One break fewer than there are lines; the lines' own lengths are added to that.
    std::size_t size = lines_.size() - 1;
    for (const std::string& line : lines_) size += line.size();
    return size;
  }

 private:
  std::vector<std::string> lines_;
};

// One edit, made on both.
struct LinesEdit {
  // RandomEditsAgreeWithPlainLines casts the numbers 0 to 7 to a Kind, so the eight values must
  // stay consecutive from 0, and a ninth would need a larger bound there.
  enum Kind { InsertInLine, EraseInLine, Split, Join, Insert, Erase, Append, AppendEmpty } kind;
  TextPlace from, to;  // `to.column` is the count of EraseInLine
  std::string text;

  void On(ContentsLines& lines) const {
    switch (kind) {
      case InsertInLine:
        return lines.InsertInLine(from.line, from.column, text);
      case EraseInLine:
        return lines.EraseInLine(from.line, from.column, to.column);
      case Split:
        return lines.SplitLine(from.line, from.column);
      case Join:
        return lines.JoinWithNext(from.line);
      case Insert:
        // Insert returns the place where its text ends, which a void function can't pass on, hence
        // the separate return.
        lines.Insert(from, text);
        return;
      case Erase:
        return lines.Erase(from, to);
      case Append:
        return lines.AppendToLine(from.line, text);
      case AppendEmpty:
        return lines.AppendEmptyLine();
    }
  }
  void On(PlainLines& lines) const {
    switch (kind) {
      case InsertInLine:
      case Insert:
        return lines.Insert(from, text);
      case EraseInLine:
        // A count of 0 or less erases nothing. A count beyond the line's end is cut off by the
        // clamping in Erase, so the break stays.
        if (to.column > 0) lines.Erase(from, {from.line, from.column + to.column});
        return;
      case Split:
        return lines.Insert(from, "\n");
      case Join:
        // A join is the erasing of one break, from the line's end to the next line's start. The
        // last line and missing lines are left out first, because Line takes only indexes that
        // exist.
        if (from.line >= 0 && from.line + 1 < lines.Count()) {
          lines.Erase({from.line, static_cast<int>(lines.Line(from.line).size())},
                      {from.line + 1, 0});
        }
        return;
      case Erase:
        return lines.Erase(from, to);
      case Append:
        return lines.Append(from.line, text);
      case AppendEmpty:
        return lines.AppendEmptyLine();
    }
  }
};

// Whether the store holds what the plain lines hold, read every way it can be read.
::testing::AssertionResult SameLines(const ContentsLines& lines, const PlainLines& plain) {
  // The counts are compared first because the loop below reads both sides by the same line
  // numbers.
  if (lines.Count() != plain.Count()) {
    return ::testing::AssertionFailure() << lines.Count() << " lines, not " << plain.Count();
  }
  if (lines.Size() != plain.Size()) {
    return ::testing::AssertionFailure() << "size " << lines.Size() << ", not " << plain.Size();
  }
  std::size_t offset = 0;
  int longest = 0;
  for (int line = 0; line < plain.Count(); ++line) {
    if (lines.Line(line) != plain.Line(line)) {
      return ::testing::AssertionFailure() << "line " << line << " is \"" << lines.Line(line)
                                           << "\", not \"" << plain.Line(line) << '"';
    }
    if (lines.OffsetOfLine(line) != offset) {
      return ::testing::AssertionFailure()
             << "line " << line << " starts at " << lines.OffsetOfLine(line) << ", not " << offset;
    }
    // Asks for the middle of the line, so that both directions are tested: from line to offset and
    // from an offset within the line back to its place.
    const int column = static_cast<int>(plain.Line(line).size() / 2);
    if (lines.PlaceOfOffset(offset + static_cast<std::size_t>(column)) != TextPlace{line, column}) {
      return ::testing::AssertionFailure()
             << "the offset of line " << line << ", column " << column << " is placed elsewhere";
    }
    if (plain.Line(line).size() > plain.Line(longest).size()) longest = line;
    // The extra 1 is the break after the line.
    offset += plain.Line(line).size() + 1;
  }
  if (lines.PlaceOfOffset(plain.Size() + 5) !=
      TextPlace{plain.Count() - 1, static_cast<int>(plain.Line(plain.Count() - 1).size())}) {
    return ::testing::AssertionFailure() << "an offset beyond the text is not placed at its end";
  }
  if (lines.LongestLine() != longest) {
    return ::testing::AssertionFailure()
           << "the longest line is " << lines.LongestLine() << ", not " << longest;
  }
  return ::testing::AssertionSuccess();
}

// A text of `count` lines of different lengths, each naming its line.
std::string NumberedLines(int count) {
  std::string text;
  for (int line = 0; line < count; ++line) {
    if (line != 0) text += '\n';
    text += "L" + std::to_string(line) + std::string(static_cast<std::size_t>(line % 7), '.');
  }
  return text;
}

// Lines are kept in chunks of 1,024; these edits meet the chunks' edges.
TEST(ContentsLines, EditsAcrossTheChunksAgreeWithPlainLines) {
  using E = LinesEdit;
  const std::string many(5000 * 3, 'x');
  std::string pasted;
  // The 5,000 breaks add 5,000 lines; whatever followed the insert place ends up on a line after
  // the last break.
  for (int line = 0; line < 5000; ++line) pasted += "pasted\n";
  const struct Case {
    const char* name;
    int lines;
    std::vector<LinesEdit> edits;
  } cases[] = {
      {"a break in a full chunk's last line", 2048, {{E::Split, {1023, 1}, {}, {}}}},
      {"a break at a full chunk's end", 2048, {{E::Split, {1023, 99}, {}, {}}}},
      {"a break before a chunk's first line", 2048, {{E::Split, {1024, 0}, {}, {}}}},
      {"breaks typed into one chunk until it splits twice", 1024,
       std::vector<LinesEdit>(2100, {E::Split, {500, 1}, {}, {}})},
      {"lines joined across a chunk's edge", 2048, {{E::Join, {1023}, {}, {}}}},
      {"the last line joined", 1500, {{E::Join, {1499}, {}, {}}}},
      {"joins emptying a chunk", 2100, std::vector<LinesEdit>(1100, {E::Join, {1000}, {}, {}})},
      {"an erase over three chunks", 4000, {{E::Erase, {500, 1}, {2600, 2}, {}}}},
      {"a chunk erased whole", 3072, {{E::Erase, {1023, 99}, {2047, 99}, {}}}},
      {"all but a piece of the first line erased", 3000, {{E::Erase, {0, 1}, {2999, 99}, {}}}},
      {"everything erased", 3000, {{E::Erase, {0, 0}, {2999, 99}, {}}}},
      {"an erase leaving a few lines at a chunk's end", 2048, {{E::Erase, {0, 0}, {1020, 0}, {}}}},
      {"5,000 lines pasted into a chunk", 1500, {{E::Insert, {700, 2}, {}, pasted}}},
      {"5,000 lines pasted at the end", 10, {{E::Insert, {9, 99}, {}, pasted}}},
      {"a long line pasted", 10, {{E::Insert, {3, 1}, {}, many}}},
      {"appends beyond a full chunk",
       1024,
       {{E::AppendEmpty, {}, {}, {}},
        {E::Append, {1024}, {}, "0102"},
        {E::AppendEmpty, {}, {}, {}},
        {E::Append, {1023}, {}, "AB"}}},
      {"the longest line shortened in a later chunk",
       3000,
       {{E::Append, {2500}, {}, "longest of all"}, {E::EraseInLine, {2500, 0}, {0, 20}, {}}}},
      {"a line grown to the longest in a later chunk",
       3000,
       {{E::InsertInLine, {2900, 3}, {}, "longest of all"}}},
  };
  for (const Case& c : cases) {
    ContentsLines lines;
    const std::string text = NumberedLines(c.lines);
    lines.SetText(text);
    PlainLines plain(text);
    for (const LinesEdit& edit : c.edits) {
      edit.On(lines);
      edit.On(plain);
    }
    EXPECT_TRUE(SameLines(lines, plain)) << c.name;
    // The store still takes edits at its edges after the case.
    const LinesEdit after[] = {{E::Split, {0, 1}, {}, {}}, {E::Join, {lines.Count() - 2}, {}, {}}};
    // The join's line was worked out before the split, from the count the case left. A case that
    // left a single line gives -1, for which both sides must do nothing.
    for (const LinesEdit& edit : after) {
      edit.On(lines);
      edit.On(plain);
    }
    EXPECT_TRUE(SameLines(lines, plain)) << c.name << ", then edited at both ends";
  }
}

// The user's marks are kept beside the lines' blocks, chunk by chunk: a chunk that splits, joins
// a neighbour or takes pasted lines carries the marks of the lines before the edit with them.
TEST(ContentsLines, MarksStayWithTheirLinesAsChunksSplitAndJoin) {
  std::string pasted;
  for (int line = 0; line < 3000; ++line) pasted += "pasted\n";
  const struct Case {
    const char* name;
    int editedLine;  // the lines before it keep their marks
    // A std::function and not a function pointer, because the paste captures `pasted`.
    std::function<void(ContentsLines&)> edit;
  } cases[] = {
      {"breaks typed until the chunk splits twice", 900,
       [](ContentsLines& l) {
         for (int i = 0; i < 2100; ++i) l.SplitLine(900, 1);
       }},
      {"joins until the chunk joins its neighbour", 1030,
       [](ContentsLines& l) {
         for (int i = 0; i < 900; ++i) l.JoinWithNext(1030);
       }},
      {"lines pasted into a chunk", 700,
       [&pasted](ContentsLines& l) {
         l.Insert({700, 2}, pasted);
       }},
      {"an erase over three chunks", 500,
       [](ContentsLines& l) {
         l.Erase({500, 1}, {2600, 2});
       }},
  };
  for (const Case& c : cases) {
    ContentsLines lines;
    lines.SetText(NumberedLines(3000));
    // Marking only every seventh line makes neighbours differ, so marks that slipped by one line
    // would be noticed.
    for (int line = 0; line < 3000; line += 7) lines.MarkEdited(line);
    std::vector<std::uint64_t> before;
    for (int line = 0; line < c.editedLine; ++line) before.push_back(lines.LastEdit(line));
    c.edit(lines);
    for (int line = 0; line < c.editedLine; ++line) {
      ASSERT_EQ(lines.LastEdit(line), before[static_cast<std::size_t>(line)])
          << c.name << ", line " << line;
    }
    // The line after the edited one is new or has moved to another index, so its mark must be
    // newer than that of the last line left alone.
    EXPECT_GT(lines.LastEdit(c.editedLine + 1), before.back()) << c.name;
  }
}

// Edits at random places, as many as a long session makes, against the plain lines: any fault in
// keeping the chunks, their numbering, offsets or longest lines shows as a difference.
TEST(ContentsLines, RandomEditsAgreeWithPlainLines) {
  // The fixed seed gives the same edits on every run, so a step named in a failure can be reached
  // again.
  std::mt19937 random(27);
  const auto below = [&](int bound) {
    return static_cast<int>(random() % static_cast<unsigned>(std::max(bound, 1)));
  };
  const auto someText = [&](bool breaks) {
    std::string text;
    // About one text in four may have up to 2499 characters, the others at most 11. A long text
    // with breaks can add hundreds of lines at once and so make chunks outgrow their size.
    const int size = below(4) == 0 ? below(2500) : below(12);
    for (int c = 0; c < size; ++c) {
      text += breaks && below(3) == 0 ? '\n' : static_cast<char>('a' + below(26));
    }
    return text;
  };
  ContentsLines lines;
  const std::string start = NumberedLines(3000);
  lines.SetText(start);
  PlainLines plain(start);
  for (int step = 0; step < 4000; ++step) {
    const auto place = [&] {
      // May give the index just past the last line, to test places that don't exist. The column
      // runs up to and including the line's length, or to 2 on the missing line.
      const int line = below(plain.Count() + 1);
      return TextPlace{
          line, below(line < plain.Count() ? 1 + static_cast<int>(plain.Line(line).size()) : 3)};
    };
    // Braces evaluate their contents from left to right, so the kind and the two places draw their
    // random numbers in a fixed order.
    LinesEdit edit{static_cast<LinesEdit::Kind>(below(8)), place(), place(), {}};
    // For this kind the column is a count, here from -1 to 8, which includes counts that must
    // erase nothing.
    if (edit.kind == LinesEdit::EraseInLine) edit.to.column = below(10) - 1;
    if (edit.kind == LinesEdit::Erase && below(2) == 0) std::swap(edit.from, edit.to);
    // Only Insert gets breaks. The other kinds that use the text work within one line, and a break
    // in it would make the two sides differ.
    edit.text = someText(edit.kind == LinesEdit::Insert);
    edit.On(lines);
    edit.On(plain);
    // Comparing reads every line, so it is done only at every fiftieth step and after the two
    // kinds that can add or remove many lines at once.
    if (step % 50 == 0 || edit.kind == LinesEdit::Erase || edit.kind == LinesEdit::Insert) {
      ASSERT_TRUE(SameLines(lines, plain)) << "after step " << step;
    }
  }
  EXPECT_TRUE(SameLines(lines, plain));
  EXPECT_EQ(lines.Text().size(), plain.Size());
}

}  // namespace
}  // namespace linkload
