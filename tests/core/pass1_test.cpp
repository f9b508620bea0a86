/*
 * Enters sections into a session's symbol table and checks the rows, addresses, lengths and
 * duplicate reports that result. EnterSection reads the header and then a define line, and
 * compares each name with those already in its own column, asking for an error box on a match. It
 * leaves the section's length in CsLength, and the caller advances CsAddr for the next section. An
 * OK answer asks the window to close and ends further questions, but names are still entered.
 */
#include "pass1.h"

#include <gtest/gtest.h>

#include "core_test_support.h"

namespace linkload {
namespace {

using namespace testing;

// The name is passed with its column padding, so PROGA and a blank give "PROGA , exiting".
std::string Report(const std::string& name) {
  return " Duplicate external symbol " + name + ", exiting";
}

// The session and the windows after entering sections.
struct Entered {
  LinkSession session;
  FakeHost host;
};

// Enters each program as a section, one after another, as the link run does.
Entered EnterAll(std::initializer_list<ObjectFile> programs, std::vector<BoxAnswer> answers = {}) {
  Entered entered;
  entered.host.answers = std::move(answers);
  LinkState& state = entered.session.state;
  for (const ObjectFile& program : programs) {
    EnterSection(program, entered.session, entered.host);
    // The last section's length is added too, whereas Run leaves CsAddr at the start of its last
    // section.
    state.CsAddr += state.CsLength;
  }
  return entered;
}

TEST(EnterSection, ReadsEveryDefineEntryThatStartsInsideTheLine) {
  struct Case {
    // Entries are 12 columns wide and start at columns 2, 14, 26 and so on. A further entry is
    // read only if it starts before the line's last column: the 37-character line yields entries
    // at 2, 14 and 26, and column 38 ends it.
    const char* define;
    Column symbols;
  } cases[] = {
      {"DLISTA 000040ENDA  000054", {" ", "LISTA ", "ENDA  "}},   // 25 long: column 26 is not read
      {"DLISTA 000040ENDA  000054 ", {" ", "LISTA ", "ENDA  "}},  // 26 long: still not read
      {"DLISTA 000040", {" ", "LISTA "}},
      {"DA     000001B     000002C     000003", {" ", "A     ", "B     ", "C     "}},
      {"RLISTA", {" "}},
      {"dLISTA 000040", {" "}},
      {"", {" "}},
  };
  for (const auto& c : cases) {
    const Entered entered = EnterAll({ObjectFile{"HPROGA 000000000010", c.define}});
    const SymbolTable& table = entered.session.table;
    EXPECT_EQ(Entries(table.symbolName), c.symbols) << c.define;
    // A row adds one entry to every column.
    EXPECT_EQ(table.controlSection.Count(), static_cast<int>(c.symbols.size()));
    EXPECT_EQ(table.address.Count(), static_cast<int>(c.symbols.size()));
    EXPECT_EQ(table.length.Count(), static_cast<int>(c.symbols.size()));
  }
}

TEST(EnterSection, SymbolAddressesAreRelativeToTheSection) {
  LinkSession session;
  FakeHost host;
  // NEG gives 1000 - 10, and $00010 is hexadecimal, so HEX gives 1000 + 16.
  session.state.CsAddr = 1000;
  EnterSection(Program("HPROGA 000000000010\nDZERO  000000NEG   -00010HEX   $00010"), session,
               host);
  EXPECT_EQ(Entries(session.table.address), (Column{"1000", "1000", "990", "1016"}));
}

TEST(EnterSection, TheLengthColumnShowsTheTextWhileTheNumberAdvances) {
  LinkSession session;
  FakeHost host;
  EnterSection(Program("HPROGA 000000990042\nR"), session, host);
  EXPECT_EQ(Entries(session.table.length), Column{"0042"});  // columns 14-15 are ignored
  EXPECT_EQ(session.state.CsLength, 42);

  // CsLength is replaced, not summed, so it becomes 7 rather than 49. The row lands at index 1
  // because EnterSection adds no separator.
  EnterSection(Program("HPROGB 00000000   7\nR"), session, host);  // blanks lead the field
  EXPECT_EQ(session.table.length.Get(1), "   7");
  EXPECT_EQ(session.state.CsLength, 7);
}

TEST(CheckDuplicateName, ReportsEachEqualEntry) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  // The third section's SHARED meets the entries of both earlier ones, so the three sections give
  // 0 + 1 + 2 reports.
  const ObjectFile b = Program("HPROGB 000000000010\nDSHARED000002");
  const ObjectFile c = Program("HPROGC 000000000010\nDSHARED000003");
  struct Case {
    const char* name;
    // In the trailing blanks case the second header has one blank fewer, so its columns 2-7 read
    // PROG, a blank and 0, which differs in the last character from PROG and two blanks.
    std::vector<ObjectFile> sections;
    Column reports;
  } cases[] = {
      {"same section name twice", {a, Program("HPROGA 000000000010\nR")}, {Report("PROGA ")}},
      {"symbol in all three: one in the second, two in the third",
       {a, b, c},
       {Report("SHARED"), Report("SHARED"), Report("SHARED")}},
      {"case counts", {a, Program("HproGA 000000000010\nDshared000001")}, {}},
      {"trailing blanks inside the columns count",
       {Program("HPROG  000000000010\nDLIST  000001"), Program("HPROG 0000000000010\nR")},
       {}},
      {"a symbol may share a section's name",
       {a, Program("HPROGD 000000000010\nDPROGA 000001")},
       {}},
      {"a name meets separator-like entries only through the column it is compared with",
       {Program("HPROGA 000000000010\nD" + std::string(6, '-') + "000001"),
        Program("H------000000000010\nR")},
       {}},
  };
  for (const auto& c : cases) {
    LinkSession session;
    FakeHost host;
    for (const ObjectFile& section : c.sections) EnterSection(section, session, host);
    EXPECT_EQ(host.shownBoxes, c.reports) << c.name;
    EXPECT_EQ(host.closeRequests, 0) << c.name;
  }
}

TEST(CheckDuplicateName, OkAsksTheWindowToCloseAndTheSectionIsStillEntered) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  const Entered entered = EnterAll({a, a, a}, {BoxAnswer::Ok});
  // The first box answered OK; every later box of the run answers Cancel without showing.
  EXPECT_EQ(entered.host.shownBoxes, (Column{Report("PROGA ")}));
  EXPECT_EQ(entered.host.closeRequests, 1);
  EXPECT_EQ(entered.session.table.controlSection.Count(), 6);
  EXPECT_EQ(Entries(entered.session.table.symbolName),
            (Column{" ", "SHARED", " ", "SHARED", " ", "SHARED"}));
}

TEST(CheckDuplicateName, CancelGoesOnWithoutClosing) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  const Entered entered = EnterAll({a, a}, {BoxAnswer::Cancel, BoxAnswer::Ok});
  EXPECT_EQ(entered.host.shownBoxes, (Column{Report("PROGA "), Report("SHARED")}));
  // The one request comes from the OK on the SHARED box; the Cancel on PROGA added none.
  EXPECT_EQ(entered.host.closeRequests, 1);
}

// A define record of `names` entries, every one named FLOOD.
std::string FloodOfEqualNames(int names) {
  std::string define = "D";
  // Each entry is FLOOD, a blank and a six-digit address, 12 characters, so 83333 names make a
  // line of 999997.
  for (int i = 0; i < names; ++i) define += "FLOOD 000000";
  return define;
}

TEST(CheckDuplicateName, AFloodOfEqualNamesEndsOnceTheProgramIsClosing) {
  // Asking about each match would take 83333 * 83332 / 2 boxes, about 3.5 billion, so the test
  // ends in reasonable time only if the checks stop at the OK.
  const ObjectFile flood{"HFLOODS000000000010", FloodOfEqualNames(83333)};
  const ObjectFile floodNamedPROGA{"HPROGA 000000000010", FloodOfEqualNames(83333)};
  const ObjectFile a = Program("HPROGA 000000000010\nR");
  const BoxAnswer cancel = BoxAnswer::Cancel, ok = BoxAnswer::Ok;
  struct Case {
    const char* name;
    std::vector<ObjectFile> sections;
    std::vector<BoxAnswer> answers;
    Column shown;
    long long asked;  // boxes asked for, shown or not
  } cases[] = {
      // The second name meets one entry, the third two, the fourth three: the OK comes while
      // the fourth is checked, and nothing more is asked.
      {"OK on the first box", {flood}, {ok}, Column(1, Report("FLOOD ")), 1},
      {"three boxes cancelled, OK on the fourth",
       {flood},
       {cancel, cancel, cancel, ok},
       Column(4, Report("FLOOD ")),
       4},
      {"closing already when the flood starts", {a, floodNamedPROGA}, {ok}, {Report("PROGA ")}, 1},
  };
  for (const auto& c : cases) {
    Entered entered;
    entered.host.answers = c.answers;
    for (const ObjectFile& section : c.sections) {
      EnterSection(section, entered.session, entered.host);
    }
    EXPECT_EQ(entered.host.shownBoxes, c.shown) << c.name;
    EXPECT_EQ(entered.host.closeRequests, 1) << c.name;
    // The shown boxes alone would not reveal questions asked after the close, since those are
    // answered without showing; this count does.
    EXPECT_EQ(entered.host.boxRequests, c.asked) << c.name;
    // The section is entered whole all the same.
    const SymbolTable& table = entered.session.table;
    EXPECT_EQ(table.symbolName.Occurrences("FLOOD "), 83333) << c.name;
    EXPECT_EQ(table.address.Count(), table.symbolName.Count()) << c.name;
  }
}

}  // namespace
}  // namespace linkload
