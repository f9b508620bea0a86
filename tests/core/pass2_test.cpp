#include "pass2.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"
#include "link_run.h"

namespace linkload {
namespace {

using namespace testing;

// A section of length 10 whose text records start at line 3, after a header, a define and a
// refer record that pass 2 never reads. `name` is the six columns of the section name.
ObjectFile Section(const std::string& name, const std::string& records) {
  return Program("H" + name + "000000000010\nR\nR\n" + records);
}

// Three sections whose listings run into one another: PROGA (slot 3) is linked first and starts
// at relative address 2, PROGB at 3, PROGC at 1.
ObjectSlots ListedSections() {
  ObjectSlots slots;
  slots.ListBox3 = Section("PROGA ", "T000002030A0B0C\nM000000\nE000000");
  slots.ListBox2 = Section("PROGB ", "T00000302AABB\nM000000\nE000000");
  slots.ListBox1 = Section("PROGC ", "T00000109C1C2C3C4C5C6C7C8C9\nM000000\nE000000");
  return slots;
}

// What ListedSections() lists on an empty memo: sixteen items on line 0, four on line 1.
const std::string kListedSectionsLine0 = "????0A0B 0C?????? AABB??C1 C2C3C4C5";
const std::string kListedSectionsLine1 = "C6C7C8C9";

TEST(Pass2DumpSection, PlacesMarkersAndBytesInFourGroupsOfFour) {
  struct Case {
    const char* name;
    std::string records;  // from line 3 on
    std::string text;
    int dumpLine, dumpColumn;
  } cases[] = {
      {"start 0: the first byte lands at the cursor", "T000000030A0B0C\nM000000", "0A0B0C", 0, 3},
      {"start 3: a group blank once a fifth item follows", "T000003030A0B0C\nM000000",
       "??????0A 0B0C", 0, 7},
      {"start 20: a full line of markers, four more, then the bytes after a group blank",
       "T000020030A0B0C\nM000000", "???????? ???????? ???????? ????????\n???????? 0A0B0C", 1, 8},
      {"a negative start places no markers", "T-00002020A0B\nM000000", "0A0B", 0, 2},
      {"a start with leading blanks converts", "T     1010A\nM000000", "??0A", 0, 2},
      {"sixteen bytes: one full line and an empty one",
       "T00000016000102030405060708090A0B0C0D0E0F\nM000000",
       "00010203 04050607 08090A0B 0C0D0E0F\n", 1, 0},
      // The second record says 99, but its bytes follow the first record's with no gap.
      {"sixteen items from markers and two records",
       "T00000405AABBCCDDEE\nT00009907F1F2F3F4F5F6F7\nM000000",
       "???????? AABBCCDD EEF1F2F3 F4F5F6F7\n", 1, 0},
      {"a byte count of 0 places nothing, bytes or not",
       "T00000200\nT00000000AABB\nT00000001CC\nM000000", "????CC", 0, 3},
      {"missing bytes are empty items that still take their places",
       "T000000050102\nT00000002AABB\nM000000", "0102 AABB", 0, 8},
      {"empty items keep the group blanks and still end the line", "T00000020AABB\nM000000",
       "AABB   \n", 1, 4},
      {"a byte field cut short by the end of the line", "T0000000401020\nM000000", "01020", 0, 4},
      {"bytes are copied as they stand", "T00000003zz 9-!\nM000000", "zz 9-!", 0, 3},
      // Nothing after the modification record is read, not even a text record.
      {"line 3 begins with M: only its markers", "M000005\nT00000002AABB", "???????? ??", 0, 6},
  };
  for (const auto& c : cases) {
    LinkSession session;
    DumpSection(Section("PROGA ", c.records), session);
    EXPECT_EQ(session.contents.Text(), c.text) << c.name;
    EXPECT_EQ(session.state.DumpLine, c.dumpLine) << c.name;
    EXPECT_EQ(session.state.DumpColumn, c.dumpColumn) << c.name;
  }
}

TEST(Pass2DumpSection, ASixteenthItemEndsTheLineEvenWhenNothingFollows) {
  LinkSession session;
  // Four markers and twelve bytes: sixteen items in all.
  DumpSection(Section("PROGA ", "T00000412AABBCCDDEEFF001122334455\nM000000"), session);
  ASSERT_EQ(session.contents.Count(), 2);
  EXPECT_EQ(session.contents.Line(0), "???????? AABBCCDD EEFF0011 22334455");
  EXPECT_EQ(session.contents.Line(0).size(), 35u);
  EXPECT_EQ(session.contents.Line(1), "");
  EXPECT_EQ(session.state.DumpLine, 1);
  EXPECT_EQ(session.state.DumpColumn, 0);
}

TEST(Pass2DumpSection, GoesOnWhereTheStoredCursorLeftOff) {
  struct Case {
    const char* name;
    const char* memo;
    int dumpLine, dumpColumn;
    std::string records;
    const char* text;
    int dumpLineAfter, dumpColumnAfter;
  } cases[] = {
      {"a group blank before the first item", "01020304", 0, 4, "T000000010A\nM000000",
       "01020304 0A", 0, 6},
      {"the last place of a line", "01020304 05060708 090A0B0C 0D0E0F", 0, 18,
       "T000000021011\nM000000", "01020304 05060708 090A0B0C 0D0E0F10\n11", 1, 1},
      {"a later line", "X\nY", 1, 0, "T00000001AA\nM000000", "X\nYAA", 1, 1},
      {"a line past the end gains nothing", "X", 3, 0, "T00000002AABB\nM000000", "X", 3, 2},
      // The sixteenth place still adds a line break at the end of the text.
      {"a line past the end still ends after sixteen places", "X", 3, 0, "T00001502AABB\nM000000",
       "X\n", 4, 1},
  };
  for (const auto& c : cases) {
    LinkSession session;
    session.contents.SetText(c.memo);
    session.state.DumpLine = c.dumpLine;
    session.state.DumpColumn = c.dumpColumn;
    DumpSection(Section("PROGA ", c.records), session);
    EXPECT_EQ(session.contents.Text(), c.text) << c.name;
    EXPECT_EQ(session.state.DumpLine, c.dumpLineAfter) << c.name;
    EXPECT_EQ(session.state.DumpColumn, c.dumpColumnAfter) << c.name;
  }
}

TEST(Pass2DumpSection, EachSectionFollowsTheLastByteOfThePreviousOne) {
  const ObjectSlots slots = ListedSections();
  struct Step {
    const ObjectFile& section;
    std::string text;
    int dumpLine, dumpColumn;
  } steps[] = {
      {slots.ListBox3, "????0A0B 0C", 0, 6},
      {slots.ListBox2, "????0A0B 0C?????? AABB", 0, 12},
      {slots.ListBox1, kListedSectionsLine0 + "\n" + kListedSectionsLine1, 1, 4},
  };
  LinkSession session;
  for (const auto& step : steps) {
    DumpSection(step.section, session);
    EXPECT_EQ(session.contents.Text(), step.text);
    EXPECT_EQ(session.state.DumpLine, step.dumpLine);
    EXPECT_EQ(session.state.DumpColumn, step.dumpColumn);
  }
}

TEST(Pass2MemoryPhase, ListsTheSectionsInLinkOrderAfterTheTable) {
  LinkSession session;
  session.objectSlots = ListedSections();
  FakeHost host;
  host.loadAddress = "1000";
  session.state.DumpLine = 7;  // left from an earlier run: the memory phase starts again at line 0
  session.state.DumpColumn = 9;
  linkload::Run(session, host);
  EXPECT_EQ(session.contents.Text(), kListedSectionsLine0 + "\n" + kListedSectionsLine1);
  EXPECT_EQ(session.state.DumpLine, 1);
  EXPECT_EQ(session.state.DumpColumn, 4);
  const Column addresses = Entries(session.memoryAddresses);
  ASSERT_EQ(addresses.size(), 26u);
  EXPECT_EQ((Column{addresses[0], addresses[1], addresses[2], addresses[25]}),
            (Column{"1000", "1016", "1032", "1400"}));
}

TEST(Pass2MemoryPhase, TheAddressColumnGainsTwentySixWrappingEntries) {
  struct Case {
    const char* loadAddress;
    std::vector<std::pair<int, const char*>> entries;  // index, text
  } cases[] = {
      {"0", {{0, "0"}, {1, "16"}, {24, "384"}, {25, "400"}}},
      {"-100", {{0, "-100"}, {6, "-4"}, {7, "12"}, {25, "300"}}},
      {"2147483300",
       {{0, "2147483300"}, {21, "2147483636"}, {22, "-2147483644"}, {25, "-2147483596"}}},
      {"2147483647", {{0, "2147483647"}, {1, "-2147483633"}, {25, "-2147483249"}}},
  };
  for (const auto& c : cases) {
    LinkSession session;
    session.objectSlots = ListedSections();
    // 500 markers: the listing runs to 33 lines, far past the 26 that have an address.
    session.objectSlots.ListBox3 = Section("PROGA ", "T000500030A0B0C\nM000000");
    FakeHost host;
    host.loadAddress = c.loadAddress;
    linkload::Run(session, host);
    EXPECT_EQ(session.contents.Count(), 33) << c.loadAddress;
    ASSERT_EQ(session.memoryAddresses.Count(), 26) << c.loadAddress;
    for (const auto& [index, text] : c.entries) {
      EXPECT_EQ(session.memoryAddresses.Get(index), text) << c.loadAddress << " #" << index;
    }
  }
}

TEST(Pass2MemoryPhase, ASecondRunAppendsToTheFirstRunsListing) {
  const auto [session, host] = RunWith(ListedSections(), {"1000", "5000"});

  // Line 0 takes sixteen more items; the break after them goes to the end of the text, and line
  // 1 takes the last four.
  EXPECT_EQ(session.contents.Text(), kListedSectionsLine0 + kListedSectionsLine0 + "\n" +
                                         kListedSectionsLine1 + kListedSectionsLine1 + "\n");
  EXPECT_EQ(session.state.DumpLine, 1);
  EXPECT_EQ(session.state.DumpColumn, 4);
  // The second set starts with the table's first Address entry, still the first run's 1000.
  const Column addresses = Entries(session.memoryAddresses);
  ASSERT_EQ(addresses.size(), 52u);
  EXPECT_EQ((Column{addresses[0], addresses[25], addresses[26], addresses[27], addresses[28],
                    addresses[51]}),
            (Column{"1000", "1400", "1000", "5016", "5032", "5400"}));
}

TEST(Pass2MemoryPhase, WorksOnTheMemoAsTheUserLeftIt) {
  struct Case {
    const char* memo;
    std::string text;
  } cases[] = {
      {" ", " " + kListedSectionsLine0 + "\n" + kListedSectionsLine1},
      {"typed\nby hand",
       "typed" + kListedSectionsLine0 + "\nby hand" + kListedSectionsLine1 + "\n"},
      {"a\n\n\nd", "a" + kListedSectionsLine0 + "\n" + kListedSectionsLine1 + "\n\nd\n"},
  };
  for (const auto& c : cases) {
    LinkSession session;
    session.objectSlots = ListedSections();
    session.contents.SetText(c.memo);
    FakeHost host;
    host.loadAddress = "0";
    linkload::Run(session, host);
    EXPECT_EQ(session.contents.Text(), c.text) << c.memo;
  }
}

// A failure in the second section: what PROGA placed stays, and so do the items PROGB placed
// before it failed; the stored cursor is still the one after PROGA.
TEST(Pass2MemoryPhase, AFailureKeepsThePlacedItemsAndTheLastStoredCursor) {
  struct Case {
    const char* name;
    ObjectFile secondSection;
    const char* message;
    const char* text;
  } cases[] = {
      {"two lines", Program("HPROGB 000000000010\nR"), "List index out of bounds (3)",
       "????0A0B 0C"},
      {"three lines", Program("HPROGB 000000000010\nR\nR"), "List index out of bounds (3)",
       "????0A0B 0C"},
      {"line 3 is an M alone", Section("PROGB ", "M"), "'' is not a valid integer value",
       "????0A0B 0C"},
      {"bad start address", Section("PROGB ", "T00 00302AABB\nM000000"),
       "'00 003' is not a valid integer value", "????0A0B 0C"},
      {"hexadecimal byte count without prefix",
       Section("PROGB ", "T00000302AABB\nT0000000AAABBCCDDEEFF00112233\nM000000"),
       "'0A' is not a valid integer value", "????0A0B 0C?????? AABB"},
      // Without a modification record the end record is read as a text record.
      {"end record of seven characters", Section("PROGB ", "T00000302AABB\nE000000"),
       "'' is not a valid integer value", "????0A0B 0C?????? AABB"},
      {"end record of one character", Section("PROGB ", "T00000302AABB\nE"),
       "'' is not a valid integer value", "????0A0B 0C?????? AABB"},
      {"end record with a count in columns 8-9", Section("PROGB ", "T00000302AABB\nE00000002"),
       "List index out of bounds (5)", "????0A0B 0C?????? AABB"},
      {"no end record", Section("PROGB ", "T00000302AABB"), "List index out of bounds (4)",
       "????0A0B 0C?????? AABB"},
  };
  for (const auto& c : cases) {
    LinkSession session;
    session.objectSlots = ListedSections();
    session.objectSlots.ListBox2 = c.secondSection;
    FakeHost host;
    host.loadAddress = "1000";
    EXPECT_EQ(FailureOf<LinkError>([&] { linkload::Run(session, host); }), c.message) << c.name;
    EXPECT_EQ(session.contents.Text(), c.text) << c.name;
    EXPECT_EQ(session.state.DumpLine, 0) << c.name;
    EXPECT_EQ(session.state.DumpColumn, 6) << c.name;
    EXPECT_EQ(session.memoryAddresses.Count(), 26) << c.name;
  }
}

}  // namespace
}  // namespace linkload
