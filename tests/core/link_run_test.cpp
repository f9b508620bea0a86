#include "link_run.h"

#include <gtest/gtest.h>

#include "errors.h"
#include "fake_screen.h"

namespace linkload {
namespace {

using testing::Entries;
using testing::FakeScreen;
using testing::Program;
using Column = std::vector<std::string>;

// Three sections that link cleanly: PROGA is linked first (slot 3), PROGC last (slot 1).
ObjectSlots ThreeSections() {
  ObjectSlots slots;
  slots.ListBox3 = Program(R"(
HPROGA 000000000063
DLISTA 000040ENDA  000054
RLISTB ENDB
T0000000301020304
M000024
E000000)");
  slots.ListBox2 = Program(R"(
HPROGB 000000000127
DLISTB 000060
RLISTA
T000000020A0B
M000000
E)");
  slots.ListBox1 = Program(R"(
HPROGC 000000000051
R
R
T0000000199
M000000)");
  return slots;
}

TEST(Run, FillsTheTableWithSeparatorsAndAdvancingSectionAddresses) {
  FakeScreen screen;
  screen.loadAddress = "4000";
  LinkState state;
  linkload::Run(state, ThreeSections(), screen);

  // PROGA at 4000 (length 63), PROGB at 4063 (length 127), PROGC at 4190; 51 is added nowhere.
  EXPECT_EQ(Entries(screen.table.controlSection),
            (Column{"PROGA ", " ", " ", std::string(22, '-'), "PROGB ", " ",
                    std::string(23, '-'), "PROGC "}));
  EXPECT_EQ(Entries(screen.table.symbolName),
            (Column{" ", "LISTA ", "ENDA  ", std::string(23, '-'), " ", "LISTB ",
                    std::string(22, '-'), " "}));
  EXPECT_EQ(Entries(screen.table.address),
            (Column{"4000", "4040", "4054", std::string(18, '-'), "4063", "4123",
                    std::string(19, '-'), "4190"}));
  EXPECT_EQ(Entries(screen.table.length),
            (Column{"0063", " ", " ", std::string(19, '-'), "0127", " ",
                    std::string(22, '-'), "0051"}));
  EXPECT_EQ(state.ProgAddr, 4000);
  EXPECT_EQ(state.CsAddr, 4190);
  EXPECT_EQ(state.CsLength, 51);
  EXPECT_TRUE(screen.shownBoxes.empty());
}

TEST(Run, SectionAddressesFollowTheLoadAddress) {
  struct Case {
    const char* loadAddress;
    Column sectionAddresses;
  } cases[] = {
      {"0", {"0", "63", "190"}},
      {"-100", {"-100", "-37", "90"}},
      {"$10", {"16", "79", "206"}},
      // + 63 and + 190 pass the top of the 32-bit range and wrap around.
      {"2147483600", {"2147483600", "-2147483633", "-2147483506"}},
  };
  for (const auto& c : cases) {
    FakeScreen screen;
    screen.loadAddress = c.loadAddress;
    LinkState state;
    linkload::Run(state, ThreeSections(), screen);
    const Column address = Entries(screen.table.address);
    EXPECT_EQ((Column{address[0], address[4], address[7]}), c.sectionAddresses) << c.loadAddress;
  }
}

TEST(Run, ABadLoadAddressFailsBeforeAnythingIsAdded) {
  for (const char* text : {"", "100 ", "abc", "\t100"}) {
    FakeScreen screen;
    screen.loadAddress = text;
    LinkState state;
    state.CsLength = 9;
    try {
      linkload::Run(state, ThreeSections(), screen);
      ADD_FAILURE() << text;
    } catch (const ConvertError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
    EXPECT_EQ(screen.table.address.Count(), 0);
    EXPECT_EQ(screen.memoryAddresses.Count(), 0);
    EXPECT_EQ(state.CsLength, 0);
  }
}

// What a failing section leaves: the columns it reached and the message.
TEST(Run, FailuresInPassOneLeaveWhatWasAdded) {
  struct Case {
    const char* name;
    ObjectFile firstSection;
    const char* message;
    Column controlSection, symbolName, address, length;
  } cases[] = {
      {"empty file", {}, "List index out of bounds (0)", {}, {}, {"100"}, {}},
      {"one-line file",
       Program("HPROGA 000000000063"),
       "List index out of bounds (1)",
       {"PROGA "},
       {},
       {"100"},
       {"0063"}},
      {"bad length field",
       Program("HPROGA 0000000006 3\nD"),
       "'06 3' is not a valid integer value",
       {"PROGA "},
       {},
       {"100"},
       {}},
      {"hexadecimal length without prefix",
       Program("HPROGA 00000000003F\nD"),
       "'003F' is not a valid integer value",
       {"PROGA "},
       {},
       {"100"},
       {}},
      {"blank symbol address",
       Program("HPROGA 000000000063\nDLISTA 000040            "),
       "'      ' is not a valid integer value",
       {"PROGA ", " ", " "},
       {" ", "LISTA ", "      "},
       {"100", "140"},
       {"0063", " ", " "}},
      {"define line of one character",
       Program("HPROGA 000000000063\nD"),
       "'' is not a valid integer value",
       {"PROGA ", " "},
       {" ", ""},
       {"100"},
       {"0063", " "}},
  };
  for (auto& c : cases) {
    ObjectSlots slots = ThreeSections();
    slots.ListBox3 = c.firstSection;
    FakeScreen screen;
    screen.loadAddress = "100";
    LinkState state;
    try {
      linkload::Run(state, slots, screen);
      ADD_FAILURE() << c.name;
    } catch (const LinkError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
    EXPECT_EQ(Entries(screen.table.controlSection), c.controlSection) << c.name;
    EXPECT_EQ(Entries(screen.table.symbolName), c.symbolName) << c.name;
    EXPECT_EQ(Entries(screen.table.address), c.address) << c.name;
    EXPECT_EQ(Entries(screen.table.length), c.length) << c.name;
    EXPECT_EQ(screen.memoryAddresses.Count(), 0) << c.name;
  }
}

TEST(Run, AFailureInALaterSectionKeepsTheStateReached) {
  ObjectSlots slots = ThreeSections();
  slots.ListBox2 = {};
  FakeScreen screen;
  screen.loadAddress = "10";
  LinkState state;
  EXPECT_THROW(linkload::Run(state, slots, screen), ListIndexError);
  EXPECT_EQ(state.CsAddr, 73);
  EXPECT_EQ(state.CsLength, 63);
  EXPECT_EQ(screen.table.address.Count(), 5);  // PROGA's three rows, a separator, PROGB's address
}

TEST(Run, ASecondRunWithoutResetAppendsAndMeetsTheFirstRunsNames) {
  FakeScreen screen;
  LinkState state;
  screen.loadAddress = "0";
  linkload::Run(state, ThreeSections(), screen);
  screen.loadAddress = "500";
  linkload::Run(state, ThreeSections(), screen);

  EXPECT_EQ(screen.table.controlSection.Count(), 16);
  EXPECT_EQ(screen.table.address.Get(8), "500");
  // Every section name and symbol name meets its own entry from the first run, once each.
  EXPECT_EQ(screen.shownBoxes,
            (Column{" Duplicate external symbol PROGA , exiting",
                    " Duplicate external symbol LISTA , exiting",
                    " Duplicate external symbol ENDA  , exiting",
                    " Duplicate external symbol PROGB , exiting",
                    " Duplicate external symbol LISTB , exiting",
                    " Duplicate external symbol PROGC , exiting"}));
  EXPECT_EQ(screen.closeRequests, 0);  // every box answered Cancel
}

}  // namespace
}  // namespace linkload
