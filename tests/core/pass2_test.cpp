#include "pass2.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"
#include "link_run.h"
#include "pass2_cases.h"

namespace linkload {
namespace {

using namespace testing;

TEST(Pass2DumpSection, PlacesMarkersAndBytesInFourGroupsOfFour) {
  for (const auto& c : kDumpCases) {
    // A new session for each row, since DumpSection goes on from whatever memo and cursor the
    // session holds.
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
  // The break comes with the sixteenth item, not with a seventeenth, so an empty second line is
  // already there.
  ASSERT_EQ(session.contents.Count(), 2);
  EXPECT_EQ(session.contents.Line(0), "???????? AABBCCDD EEFF0011 22334455");
  // Sixteen items of two characters and three blanks between the groups make 35, so no blank
  // trails the last group.
  EXPECT_EQ(session.contents.Line(0).size(), 35u);
  EXPECT_EQ(session.contents.Line(1), "");
  EXPECT_EQ(session.state.DumpLine, 1);
  EXPECT_EQ(session.state.DumpColumn, 0);
}

TEST(Pass2DumpSection, GoesOnWhereTheStoredCursorLeftOff) {
  for (const auto& c : kStoredCursorCases) {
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
  // Has to outlive the steps below, whose section members are references into it.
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
  // The addresses rise by a line's sixteen items, so entry 25 is 1000 + 25 * 16 = 1400.
  ASSERT_EQ(addresses.size(), 26u);
  EXPECT_EQ((Column{addresses[0], addresses[1], addresses[2], addresses[25]}),
            (Column{"1000", "1016", "1032", "1400"}));
}

TEST(Pass2MemoryPhase, TheAddressColumnGainsTwentySixWrappingEntries) {
  for (const auto& c : kWrappingAddressCases) {
    LinkSession session;
    session.objectSlots = LongListedSections();
    FakeHost host;
    host.loadAddress = c.loadAddress;
    linkload::Run(session, host);
    // A listing of 33 lines does not lengthen the address column, which still gets 26 entries.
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
  // Two runs of 26 entries. After its first entry the second set follows the new load address:
  // entry 51 is 5000 + 25 * 16 = 5400.
  ASSERT_EQ(addresses.size(), 52u);
  EXPECT_EQ((Column{addresses[0], addresses[25], addresses[26], addresses[27], addresses[28],
                    addresses[51]}),
            (Column{"1000", "1400", "1000", "5016", "5032", "5400"}));
}

TEST(Pass2MemoryPhase, WorksOnTheMemoAsTheUserLeftIt) {
  for (const auto& c : kUserMemoCases) {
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
  for (const auto& c : SecondSectionFailureCases()) {
    LinkSession session;
    session.objectSlots = ListedSections();
    // ListBox2 comes second in link order, after ListBox3, so PROGA is already listed when this
    // section fails.
    session.objectSlots.ListBox2 = c.secondSection;
    FakeHost host;
    host.loadAddress = "1000";
    EXPECT_EQ(FailureOf<LinkError>([&] { linkload::Run(session, host); }), c.message) << c.name;
    EXPECT_EQ(session.contents.Text(), c.text) << c.name;
    EXPECT_EQ(session.state.DumpLine, 0) << c.name;
    EXPECT_EQ(session.state.DumpColumn, 6) << c.name;
    // The address column is complete despite the failure because it is filled before the first
    // section is listed.
    EXPECT_EQ(session.memoryAddresses.Count(), 26) << c.name;
  }
}

}  // namespace
}  // namespace linkload
