#include "pass1.h"

#include <gtest/gtest.h>

#include "fake_screen.h"

namespace linkload {
namespace {

using testing::Entries;
using testing::FakeScreen;
using testing::Program;
using Column = std::vector<std::string>;

std::string Report(const std::string& name) {
  return " Duplicate external symbol " + name + ", exiting";
}

// Enters each program as a section, one after another, as the link run does.
FakeScreen EnterAll(std::initializer_list<ObjectFile> programs,
                    std::vector<BoxAnswer> answers = {}) {
  FakeScreen screen;
  screen.answers = std::move(answers);
  LinkState state;
  for (const ObjectFile& program : programs) {
    EnterSection(program, state, screen);
    state.CsAddr += state.CsLength;
  }
  return screen;
}

TEST(EnterSection, ReadsEveryDefineEntryThatStartsInsideTheLine) {
  struct Case {
    const char* define;
    Column symbols;
  } cases[] = {
      {"DLISTA 000040ENDA  000054", {" ", "LISTA ", "ENDA  "}},  // 25 long: column 26 is not read
      {"DLISTA 000040ENDA  000054 ", {" ", "LISTA ", "ENDA  "}},  // 26 long: still not read
      {"DLISTA 000040", {" ", "LISTA "}},
      {"DA     000001B     000002C     000003", {" ", "A     ", "B     ", "C     "}},
      {"RLISTA", {" "}},
      {"dLISTA 000040", {" "}},
      {"", {" "}},
  };
  for (const auto& c : cases) {
    FakeScreen screen = EnterAll({ObjectFile{"HPROGA 000000000010", c.define}});
    EXPECT_EQ(Entries(screen.table.symbolName), c.symbols) << c.define;
    // A row adds one entry to every column.
    EXPECT_EQ(screen.table.controlSection.Count(), static_cast<int>(c.symbols.size()));
    EXPECT_EQ(screen.table.address.Count(), static_cast<int>(c.symbols.size()));
    EXPECT_EQ(screen.table.length.Count(), static_cast<int>(c.symbols.size()));
  }
}

TEST(EnterSection, SymbolAddressesAreRelativeToTheSection) {
  FakeScreen screen;
  LinkState state;
  state.CsAddr = 1000;
  EnterSection(Program("HPROGA 000000000010\nDZERO  000000NEG   -00010HEX   $00010"), state,
               screen);
  EXPECT_EQ(Entries(screen.table.address), (Column{"1000", "1000", "990", "1016"}));
}

TEST(EnterSection, TheLengthColumnShowsTheTextWhileTheNumberAdvances) {
  FakeScreen screen;
  LinkState state;
  EnterSection(Program("HPROGA 000000990042\nR"), state, screen);
  EXPECT_EQ(Entries(screen.table.length), Column{"0042"});  // columns 14-15 are ignored
  EXPECT_EQ(state.CsLength, 42);

  EnterSection(Program("HPROGB 00000000   7\nR"), state, screen);  // blanks lead the field
  EXPECT_EQ(screen.table.length.Get(1), "   7");
  EXPECT_EQ(state.CsLength, 7);
}

TEST(CheckDuplicateName, ReportsEachEqualEntry) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  const ObjectFile b = Program("HPROGB 000000000010\nDSHARED000002");
  const ObjectFile c = Program("HPROGC 000000000010\nDSHARED000003");
  struct Case {
    const char* name;
    std::vector<ObjectFile> sections;
    Column reports;
  } cases[] = {
      {"same section name twice",
       {a, Program("HPROGA 000000000010\nR")},
       {Report("PROGA ")}},
      {"symbol in all three: one in the second, two in the third",
       {a, b, c},
       {Report("SHARED"), Report("SHARED"), Report("SHARED")}},
      {"case counts",
       {a, Program("HproGA 000000000010\nDshared000001")},
       {}},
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
    FakeScreen screen;
    LinkState state;
    for (const ObjectFile& section : c.sections) EnterSection(section, state, screen);
    EXPECT_EQ(screen.shownBoxes, c.reports) << c.name;
    EXPECT_EQ(screen.closeRequests, 0) << c.name;
  }
}

TEST(CheckDuplicateName, OkAsksTheWindowToCloseAndTheSectionIsStillEntered) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  FakeScreen screen = EnterAll({a, a, a}, {BoxAnswer::Ok});
  // The first box answered OK; every later box of the run answers Cancel without showing.
  EXPECT_EQ(screen.shownBoxes, (Column{Report("PROGA ")}));
  EXPECT_EQ(screen.closeRequests, 1);
  EXPECT_EQ(screen.table.controlSection.Count(), 6);
  EXPECT_EQ(Entries(screen.table.symbolName),
            (Column{" ", "SHARED", " ", "SHARED", " ", "SHARED"}));
}

TEST(CheckDuplicateName, CancelGoesOnWithoutClosing) {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  FakeScreen screen = EnterAll({a, a}, {BoxAnswer::Cancel, BoxAnswer::Ok});
  EXPECT_EQ(screen.shownBoxes, (Column{Report("PROGA "), Report("SHARED")}));
  EXPECT_EQ(screen.closeRequests, 1);
}

}  // namespace
}  // namespace linkload
