/*
 * Drives whole link runs over three small object programs and inspects the table columns, the
 * session state and the error boxes left behind. A run converts the load address, then enters the
 * sections from ListBox3 to ListBox1, with a separator row between them. Table and state belong to
 * the session, so a failure leaves the rows reached so far, and a further run on the same session
 * adds below them.
 */
#include "link_run.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using namespace testing;

// Three sections that link cleanly: PROGA is linked first (slot 3), PROGC last (slot 1).
ObjectSlots LinkingSections() {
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
  const auto [session, host] = RunWith(LinkingSections(), {"4000"});

  // PROGA at 4000 (length 63), PROGB at 4063 (length 127), PROGC at 4190; 51 is added nowhere.
  EXPECT_EQ(Entries(session.table.controlSection),
            (Column{"PROGA ", " ", " ", std::string(22, '-'), "PROGB ", " ", std::string(23, '-'),
                    "PROGC "}));
  // Separator widths depend on both the column and the gap: here 23 dashes then 22, in the section
  // column 22 then 23.
  EXPECT_EQ(Entries(session.table.symbolName),
            (Column{" ", "LISTA ", "ENDA  ", std::string(23, '-'), " ", "LISTB ",
                    std::string(22, '-'), " "}));
  // Define addresses are relative to their own section: LISTA is 4000 + 40 and LISTB is 4063 + 60.
  EXPECT_EQ(Entries(session.table.address), (Column{"4000", "4040", "4054", std::string(18, '-'),
                                                    "4063", "4123", std::string(19, '-'), "4190"}));
  EXPECT_EQ(Entries(session.table.length), (Column{"0063", " ", " ", std::string(19, '-'), "0127",
                                                   " ", std::string(22, '-'), "0051"}));
  EXPECT_EQ(session.state.ProgAddr, 4000);
  EXPECT_EQ(session.state.CsAddr, 4190);
  EXPECT_EQ(session.state.CsLength, 51);
  EXPECT_TRUE(host.shownBoxes.empty());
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
    LinkSession session;
    session.objectSlots = LinkingSections();
    FakeHost host;
    host.loadAddress = c.loadAddress;
    // The qualifier is needed: inside a TEST body plain Run names a member function of the gtest
    // base class.
    linkload::Run(session, host);
    const Column address = Entries(session.table.address);
    // PROGA fills rows 0 to 2, PROGB rows 4 and 5 and PROGC row 7, with separators at 3 and 6, so
    // these indexes pick the section rows.
    EXPECT_EQ((Column{address[0], address[4], address[7]}), c.sectionAddresses) << c.loadAddress;
  }
}

TEST(Run, ABadLoadAddressFailsBeforeAnythingIsAdded) {
  for (const char* text : {"", "100 ", "abc", "\t100"}) {
    LinkSession session;
    session.objectSlots = LinkingSections();
    FakeHost host;
    host.loadAddress = text;
    // This stale length must read 0 afterwards, which shows that the run clears it before
    // converting the load address, the step that fails.
    session.state.CsLength = 9;
    EXPECT_EQ(FailureOf<ConvertError>([&] { linkload::Run(session, host); }),
              "'" + std::string(text) + "' is not a valid integer value")
        << text;
    EXPECT_EQ(session.table.address.Count(), 0);
    EXPECT_EQ(session.memoryAddresses.Count(), 0);
    EXPECT_EQ(session.state.CsLength, 0);
  }
}

// What a failing section leaves: the columns it reached and the message.
TEST(Run, FailuresInPassOneLeaveWhatWasAdded) {
  // The columns show the order of work in a section: the address is added first, then the name,
  // then the length once it has converted. In a define entry the name is added before its address
  // converts, so the blank address case has three names but two addresses, 100 and 100 + 40. A
  // lone D still yields one entry, with an empty name.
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
    LinkSession session;
    session.objectSlots = LinkingSections();
    // ListBox3 is linked first, so the failing section's rows stand alone, and the two sections
    // after it must add nothing.
    session.objectSlots.ListBox3 = c.firstSection;
    FakeHost host;
    host.loadAddress = "100";
    EXPECT_EQ(FailureOf<LinkError>([&] { linkload::Run(session, host); }), c.message) << c.name;
    EXPECT_EQ(Entries(session.table.controlSection), c.controlSection) << c.name;
    EXPECT_EQ(Entries(session.table.symbolName), c.symbolName) << c.name;
    EXPECT_EQ(Entries(session.table.address), c.address) << c.name;
    EXPECT_EQ(Entries(session.table.length), c.length) << c.name;
    EXPECT_EQ(session.memoryAddresses.Count(), 0) << c.name;
  }
}

TEST(Run, AFailureInALaterSectionKeepsTheStateReached) {
  LinkSession session;
  session.objectSlots = LinkingSections();
  session.objectSlots.ListBox2 = {};
  FakeHost host;
  host.loadAddress = "10";
  EXPECT_THROW(linkload::Run(session, host), ListIndexError);
  // CsAddr has already moved to 10 + 63 while CsLength still holds PROGA's 63, because the empty
  // section fails before a length of its own is read.
  EXPECT_EQ(session.state.CsAddr, 73);
  EXPECT_EQ(session.state.CsLength, 63);
  EXPECT_EQ(session.table.address.Count(), 5);  // PROGA's three rows, a separator, PROGB's address
}

TEST(Run, ASecondRunWithoutResetAppendsAndMeetsTheFirstRunsNames) {
  const auto [session, host] = RunWith(LinkingSections(), {"0", "500"});

  EXPECT_EQ(session.table.controlSection.Count(), 16);
  // Each run adds eight rows and no separator parts the runs, so the second load address stands at
  // index 8.
  EXPECT_EQ(session.table.address.Get(8), "500");
  // Every section name and symbol name meets its own entry from the first run, once each.
  EXPECT_EQ(host.shownBoxes, (Column{" Duplicate external symbol PROGA , exiting",
                                     " Duplicate external symbol LISTA , exiting",
                                     " Duplicate external symbol ENDA  , exiting",
                                     " Duplicate external symbol PROGB , exiting",
                                     " Duplicate external symbol LISTB , exiting",
                                     " Duplicate external symbol PROGC , exiting"}));
  EXPECT_EQ(host.closeRequests, 0);  // every box answered Cancel
}

}  // namespace
}  // namespace linkload
