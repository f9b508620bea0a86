/*
 * Tests the sentences and facts that explain where a table entry, a memory address or an item of
 * the listing came from. Each test fills the object slots, presses GO! through the link run and
 * then asks about one place by index, or by line and column. The answers rest on what the
 * session's origins kept during the run, so the run has to come first, and Reset or switched-off
 * keeping leaves nothing to explain. Most expected texts are compared whole; the odd and failed
 * runs are also checked through their facts.
 */
#include "explanations.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "errors.h"
#include "link_run.h"

namespace linkload {
namespace {

using testing::FakeHost;
using testing::Program;

// Three small sections, in the open dialog's order (the third is linked first).
struct Triple {
  const char* first;  // ListBox1, linked third
  const char* second;
  const char* third;  // ListBox3, linked first
};

// MAIN lists two markers and two text records, the second of which claims relative address 10
// but follows the first's four bytes; SUB has a byte cut short by its line and a record that
// holds fewer bytes than its count. Listed from an empty memo:
//   line 1: "????AABB CCDDEEFF 11A1B2C D1"   (D1 is followed by three empty items)
//   line 2: "FF"
const Triple kMainSubLast{
    "HLAST  000000000010\nR\nR\nT00000001FF\nM",
    "HSUB   000000000020\nR\nR\nT00000003A1B2C\nT00000305D1\nM",
    "HMAIN  000000000040\nDTOTAL 000012\nR\nT00000204AABBCCDD\nT00001003EEFF11\nM000000",
};

// Sections high enough for the 32-bit addresses to wrap around.
const Triple kNearTheTop{
    "HLAST  000000000010\nR\nR\nT00000001FF\nM",
    "HSUB   000000000020\nDTOP   000010\nR\nT00000001A1\nM",
    "HMAIN  000000000040\nR\nR\nT00000001AA\nM",
};

// A length with blanks inside its columns, which converts all the same.
const Triple kBlankLength{
    kMainSubLast.first,
    kMainSubLast.second,
    "HBLANK 00000000  10\nR\nR\nT00000001AA\nM",
};

// The first four name the table column that is asked about; MemoryAddress and Item go to functions
// of their own.
enum class Ask { ControlSection, SymbolName, Address, Length, MemoryAddress, Item };

struct Case {
  const char* name;
  // A reference, so the row depends on a Triple that outlives it; the ones used are constants of
  // this file.
  const Triple& triple;
  const char* loadAddress;
  Ask ask;
  int index;   // the list entry, or the contents line
  // Either character of an item may be asked for. Column 14 of the first line is the second
  // character of "EE", which starts at 13. Table and memory address rows don't use it.
  int column;  // the character on the contents line
  // When set: the user types "X" at the start of contents line `editedLine` after the first GO!,
  // then presses GO! again with this load address.
  const char* secondLoadAddress;
  // Read only when secondLoadAddress is set, so the 0 in rows with a single run edits nothing.
  int editedLine;
  // The whole text, line breaks included. An empty string means that nothing stands at that place
  // to be explained.
  std::string expected;
};

// Loads the three sections and presses GO! with the load address.
void Link(LinkSession& session, const Triple& triple, const char* loadAddress, FakeHost& host) {
  // The last slot is linked first, so it is the section in `third` that gets the load address
  // itself; the others follow it in memory.
  session.objectSlots.ListBox1 = Program(triple.first);
  session.objectSlots.ListBox2 = Program(triple.second);
  session.objectSlots.ListBox3 = Program(triple.third);
  host.loadAddress = loadAddress;
  linkload::Run(session, host);
}

// Builds a new session for every row, so no run or edit carries over from one row to the next.
std::string Explain(const Case& c) {
  LinkSession session;
  FakeHost host;
  Link(session, c.triple, c.loadAddress, host);
  if (c.secondLoadAddress != nullptr) {
    // The "X" has two effects: it marks the line as edited after the first GO!, and it moves that
    // run's items one column to the right.
    session.contents.InsertInLine(c.editedLine, 0, "X");
    host.loadAddress = c.secondLoadAddress;
    linkload::Run(session, host);  // its duplicate names are answered Cancel
  }
  // The file names stand in the order of the list boxes, not in link order, so main.obj is the
  // file in ListBox3.
  const ExplainSources sources{session.origins,  session.objectSlots,
                               session.table,    session.memoryAddresses,
                               session.contents, {"last.obj", "sub.obj", "main.obj"}};
  switch (c.ask) {
    case Ask::ControlSection:
      return ExplainTableEntry(sources, TableColumnId::ControlSection, c.index);
    case Ask::SymbolName:
      return ExplainTableEntry(sources, TableColumnId::SymbolName, c.index);
    case Ask::Address:
      return ExplainTableEntry(sources, TableColumnId::Address, c.index);
    case Ask::Length:
      return ExplainTableEntry(sources, TableColumnId::Length, c.index);
    case Ask::MemoryAddress:
      return ExplainMemoryAddress(sources, c.index);
    case Ask::Item:
      // Only the text is compared here; the item's column and width are checked in
      // LoadFilesForgetsThemAndAnItemKnowsItsCharacters.
      return ExplainContentsItem(sources, c.index, c.column).text;
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return {};
}

TEST(Explanations, SayWhereEachEntryAndItemCameFrom) {
  // One run of kMainSubLast enters six table rows: MAIN, TOTAL, a separator, SUB, a separator and
  // LAST. Index 6 is therefore MAIN of the second run. The first line has 28 characters, 29 with
  // the typed "X", so the second run's items start at column 29. In kNearTheTop, SUB starts at
  // 2147483640, and adding its length 20 passes 2147483647 and gives 2147483660 - 4294967296 =
  // -2147483636. The addresses are added as decimal numbers.
  const Case cases[] = {
      {"the first section's row", kMainSubLast, "1000", Ask::Length, 0, 0, nullptr, 0,
       "Section MAIN: main.obj line 1, the header record: name in columns 2-7, length 0040 in "
       "columns 16-19.\nAddress 1000 = the program load address typed for GO!."},
      {"a symbol row", kMainSubLast, "1000", Ask::SymbolName, 1, 0, nullptr, 0,
       "Symbol TOTAL of section MAIN: main.obj line 2, the define record: name in columns 2-7, "
       "relative address 000012 in columns 8-13.\nAddress 1012 = MAIN 1000 + 12."},
      {"the next section starts where the length of the one before ends", kMainSubLast, "1000",
       Ask::Address, 3, 0, nullptr, 0,
       "Section SUB: sub.obj line 1, the header record: name in columns 2-7, length 0020 in "
       "columns 16-19.\nAddress 1040 = MAIN 1000 + 40, the length of MAIN."},
      {"a field with blanks is quoted", kBlankLength, "1000", Ask::Length, 0, 0, nullptr, 0,
       "Section BLANK: main.obj line 1, the header record: name in columns 2-7, length \"  10\" "
       "in columns 16-19.\nAddress 1000 = the program load address typed for GO!."},
      {"a separator row", kMainSubLast, "1000", Ask::ControlSection, 4, 0, nullptr, 0,
       "Separator row after section SUB, put between two sections by the link run."},
      {"a section address that wrapped around", kNearTheTop, "2147483600", Ask::Address, 5, 0,
       nullptr, 0,
       "Section LAST: last.obj line 1, the header record: name in columns 2-7, length 0010 in "
       "columns 16-19.\nAddress -2147483636 = SUB 2147483640 + 20, wrapped around past "
       "2147483647, the length of SUB."},
      {"a symbol address that wrapped around", kNearTheTop, "2147483600", Ask::Address, 3, 0,
       nullptr, 0,
       "Symbol TOP of section SUB: sub.obj line 2, the define record: name in columns 2-7, "
       "relative address 000010 in columns 8-13.\nAddress -2147483646 = SUB 2147483640 + 10, "
       "wrapped around past 2147483647."},
      {"the first memory address is the table's first", kMainSubLast, "1000", Ask::MemoryAddress, 0,
       0, nullptr, 0,
       "Address 1000, for line 1 of the listing: the symbol table's first Address entry, the "
       "address of section MAIN."},
      {"a memory address that wrapped around", kNearTheTop, "2147483600", Ask::MemoryAddress, 3, 0,
       nullptr, 0,
       "Address -2147483648, for line 4 of the listing: load address 2147483600 + 16 x 3, "
       "wrapped around past 2147483647."},
      {"unloaded markers before the first text record", kMainSubLast, "1000", Ask::Item, 0, 2,
       nullptr, 0,
       "?? unloaded: byte 2 of the 2 before section MAIN's first text record, which starts at "
       "relative address 2 (main.obj line 4, columns 2-7).\nListed at 1001 = 1000 + 1, the "
       "address beside its line and its place on the line."},
      {"a later text record with another start address", kMainSubLast, "1000", Ask::Item, 0, 14,
       nullptr, 0,
       "Byte EE: byte 1 of the text record on main.obj line 5, columns 10-11 of section MAIN. "
       "The record's start address is 000010 (columns 2-7), its byte count 03 (columns 8-9).\n"
       "Its record puts it at relative address 10 (10 + 0), but it is listed as relative "
       "address 6 of MAIN: the listing reads only the first record's start address and puts the "
       "records' bytes back to back.\nBy its section's address it belongs at 1010 = MAIN 1000 + "
       "10.\nListed at 1006 = 1000 + 6, the address beside its line and its place on the line."},
      {"an item cut short by its record", kMainSubLast, "1000", Ask::Item, 0, 24, nullptr, 0,
       "Byte C: byte 3 of the text record on sub.obj line 4, column 14 of section SUB. The "
       "record's start address is 000000 (columns 2-7), its byte count 03 (columns 8-9).\nCut "
       "short: the record's line ends at column 14, inside this byte's two columns.\nThe byte "
       "count 3 is more than the record holds (2 bytes and one character): the missing bytes "
       "take their places in the listing but add nothing to the line.\nBy its section's address "
       "it belongs at 1042 = SUB 1040 + 2.\nListed at 1011 = 1000 + 11, the address beside its "
       "line and its place on the line."},
      {"a byte count larger than the record", kMainSubLast, "1000", Ask::Item, 0, 27, nullptr, 0,
       "Byte D1: byte 1 of the text record on sub.obj line 5, columns 10-11 of section SUB. The "
       "record's start address is 000003 (columns 2-7), its byte count 05 (columns 8-9).\nThe "
       "byte count 5 is more than the record holds (1 byte): the missing bytes take their places "
       "in the listing but add nothing to the line.\nBy its section's address it belongs at 1043 "
       "= SUB 1040 + 3.\nListed at 1012 = 1000 + 12, the address beside its line and its place "
       "on the line."},
      {"the empty items before it still count in the byte's place", kMainSubLast, "1000", Ask::Item,
       1, 0, nullptr, 0,
       "Byte FF: byte 1 of the text record on last.obj line 4, columns 10-11 of section LAST. "
       "The record's start address is 000000 (columns 2-7), its byte count 01 (columns 8-9).\n"
       "By its section's address it belongs at 1060 = LAST 1060 + 0.\nListed at 1017 = 1016 + "
       "1, the address beside its line and its place on the line."},
      {"a group blank is nothing", kMainSubLast, "1000", Ask::Item, 0, 8, nullptr, 0, ""},
      {"past the end of the line is nothing", kMainSubLast, "1000", Ask::Item, 1, 2, nullptr, 0,
       ""},
      // After the second GO!: "X????AABB CCDDEEFF 11A1B2C D1????AABB ..." and "FFFF".
      {"second run: the first run's items on an edited line", kMainSubLast, "1000", Ask::Item, 0, 3,
       "2000", 0, "Line 1 was edited after GO! listed it, so what stands on it is not explained."},
      {"second run: what it appended to an edited line", kMainSubLast, "1000", Ask::Item, 0, 29,
       "2000", 0,
       "?? unloaded: byte 1 of the 2 before section MAIN's first text record, which starts at "
       "relative address 2 (main.obj line 4, columns 2-7).\nListed at 1000 = 1000 + 0, the "
       "address beside its line and its place on the line.\nListed by GO! number 2 since Load "
       "Files."},
      {"second run: the first run's items on an untouched line", kMainSubLast, "1000", Ask::Item, 1,
       1, "2000", 0,
       "Byte FF: byte 1 of the text record on last.obj line 4, columns 10-11 of section LAST. "
       "The record's start address is 000000 (columns 2-7), its byte count 01 (columns 8-9).\n"
       "By its section's address it belongs at 1060 = LAST 1060 + 0.\nListed at 1017 = 1016 + "
       "1, the address beside its line and its place on the line.\nListed by GO! number 1 since "
       "Load Files."},
      {"second run: its own items after them", kMainSubLast, "1000", Ask::Item, 1, 2, "2000", 0,
       "Byte FF: byte 1 of the text record on last.obj line 4, columns 10-11 of section LAST. "
       "The record's start address is 000000 (columns 2-7), its byte count 01 (columns 8-9).\n"
       "By its section's address it belongs at 2060 = LAST 2060 + 0.\nListed at 1017 = 1016 + "
       "1, the address beside its line and its place on the line.\nListed by GO! number 2 since "
       "Load Files."},
      {"second run: a line edited below its items leaves them", kMainSubLast, "1000", Ask::Item, 0,
       0, "2000", 1,
       "?? unloaded: byte 1 of the 2 before section MAIN's first text record, which starts at "
       "relative address 2 (main.obj line 4, columns 2-7).\nListed at 1000 = 1000 + 0, the "
       "address beside its line and its place on the line.\nListed by GO! number 1 since Load "
       "Files."},
      {"second run: its memory addresses below the first run's", kMainSubLast, "1000",
       Ask::MemoryAddress, 26, 0, "2000", 0,
       "Address 1000, for line 1 of the listing: the symbol table's first Address entry, the "
       "address of section MAIN, entered by GO! number 1.\nIt stands beside contents line 27: "
       "every GO! adds 26 entries after the earlier ones, while its listing starts again at line "
       "1.\nAdded by GO! number 2 since Load Files."},
      {"second run: its table rows", kMainSubLast, "1000", Ask::ControlSection, 6, 0, "2000", 0,
       "Section MAIN: main.obj line 1, the header record: name in columns 2-7, length 0040 in "
       "columns 16-19.\nAddress 2000 = the program load address typed for GO!.\nEntered by GO! "
       "number 2 since Load Files."},
  };
  // EXPECT lets the remaining rows run after a failure, and the name tells which row it was.
  for (const Case& c : cases) EXPECT_EQ(Explain(c), c.expected) << c.name;
}

TEST(Explanations, LoadFilesForgetsThemAndAnItemKnowsItsCharacters) {
  LinkSession session;
  FakeHost host;
  Link(session, kMainSubLast, "1000", host);
  // The list of file names is empty, so the text speaks of "object file 2", the number of the list
  // box, instead of sub.obj.
  const ExplainSources sources{session.origins,         session.objectSlots, session.table,
                               session.memoryAddresses, session.contents,    {}};
  const ItemExplanation cutShort = ExplainContentsItem(sources, 0, 24);
  EXPECT_EQ(cutShort.column, 24);
  // The record's line ends inside this byte, so the item is the single character "C" and not the
  // usual two.
  EXPECT_EQ(cutShort.width, 1);
  EXPECT_TRUE(
      cutShort.text.starts_with("Byte C: byte 3 of the text record on object file 2 line 4"));

  // After the reset a text that looks like the listing is put back by hand. It must stay
  // unexplained, because explanations come from the runs kept and not from the look of the
  // characters.
  session.Reset();
  EXPECT_TRUE(session.origins.Runs().empty());
  session.contents.SetText("????AABB");
  EXPECT_EQ(ExplainContentsItem(sources, 0, 0).text, "");
}

TEST(Explanations, KeepingNothingCostsTheRunNothingAndExplainsNothing) {
  LinkSession session;
  // Set before GO!, as the run is what would fill the origins.
  session.origins.SetKeeping(false);
  FakeHost host;
  Link(session, kMainSubLast, "1000", host);
  EXPECT_TRUE(session.origins.Runs().empty());
  // The listing is the same as with keeping on: the setting affects only what is remembered about
  // it.
  EXPECT_EQ(session.contents.Text(), "????AABB CCDDEEFF 11A1B2C D1\nFF");
}

// The facts say which kind of explanation an entry or item has, for the cases whose words only a
// failed or an odd run reaches.
TEST(ExplanationFacts, TellTheKindOfEachOddCase) {
  // `line` and `column` count from 0. The facts are compared here rather than the sentences, so
  // these rows don't depend on the wording.
  struct ItemCase {
    const char* name;
    int line, column;
    ContentsItemStatus status;
    BytePlacement placement;
    ListedStatus listedAt;
  };
  // MAIN's 500 markers run past the 26 lines the address column has entries for; SUB's first
  // record starts below 0 and its second has a start that is no number, which the listing never
  // reads.
  const Triple odd{
      "HLAST  000000000010\nR\nR\nT00000001FF\nM",
      "HSUB   000000000020\nR\nR\nT-0000202A1B2\nT00001X01C3\nM",
      "HMAIN  000000000040\nR\nR\nT00050001AA\nM",
  };
  const ItemCase cases[] = {
      {"a marker below the address column", 30, 0, ContentsItemStatus::Marker,
       BytePlacement::AsRecorded, ListedStatus::NoAddressEntry},
      {"a byte of a record that starts below 0", 31, 11, ContentsItemStatus::Byte,
       BytePlacement::NegativeStart, ListedStatus::NoAddressEntry},
      {"a byte of a record whose start is no number", 31, 15, ContentsItemStatus::Byte,
       BytePlacement::StartNotANumber, ListedStatus::NoAddressEntry},
      {"a marker on a line with an address", 0, 0, ContentsItemStatus::Marker,
       BytePlacement::AsRecorded, ListedStatus::Listed},
  };
  LinkSession session;
  FakeHost host;
  Link(session, odd, "1000", host);
  const ExplainSources sources{session.origins,         session.objectSlots, session.table,
                               session.memoryAddresses, session.contents,    {}};
  for (const ItemCase& c : cases) {
    const ContentsItemFacts facts = ContentsItemFactsOf(sources, c.line, c.column);
    EXPECT_EQ(facts.status, c.status) << c.name;
    EXPECT_EQ(facts.byte.placement, c.placement) << c.name;
    EXPECT_EQ(facts.listedAt.status, c.listedAt) << c.name;
  }
  // One of the rows in words: a start of -2 gets no markers in front of it, so the byte is listed
  // as relative address 0, straight after MAIN's last byte.
  EXPECT_EQ(ExplainContentsItem(sources, 31, 11).text,
            "Byte A1: byte 1 of the text record on object file 2 line 4, columns 10-11 of "
            "section SUB. The record's start address is -00002 (columns 2-7), its byte count 02 "
            "(columns 8-9).\nIts record puts it at relative address -2 (-2 + 0), but it is listed "
            "as relative address 0 of SUB: no markers stand for a negative start.\nIts line has "
            "no entry beside it in the address column.");
}

// Both runs here end in an exception, and what was entered before it must still be explained.
TEST(ExplanationFacts, AFailedRunStillSaysWhatItEntered) {
  LinkSession session;
  FakeHost host;
  // "00001X" can't be converted. The header before it is fine, so MAIN takes row 0 and the failure
  // comes at row 1.
  session.objectSlots.ListBox3 = Program("HMAIN  000000000040\nDTOTAL 00001X\nR\nT00000001AA\nM");
  host.loadAddress = "1000";
  // The name is qualified because in a test's body a plain Run would find the member of
  // GoogleTest's Test class first.
  EXPECT_THROW(linkload::Run(session, host), ConvertError);
  const ExplainSources sources{session.origins,         session.objectSlots, session.table,
                               session.memoryAddresses, session.contents,    {}};
  const TableEntryFacts symbol = TableEntryFactsOf(sources, TableColumnId::SymbolName, 1);
  EXPECT_EQ(symbol.status, TableEntryStatus::Symbol);
  // The symbol's row exists, but its relative address is left without a value instead of holding a
  // 0 that could pass for a real one.
  EXPECT_EQ(symbol.relative, std::nullopt);
  EXPECT_EQ(ExplainTableEntry(sources, TableColumnId::SymbolName, 1),
            "Symbol TOTAL of section MAIN: object file 3 line 2, the define record: name in "
            "columns 2-7, relative address 00001X in columns 8-13.\nIts relative address is not "
            "a number: the run stopped there.");

  // Without the reset, entry 0 would still belong to MAIN of the run before. The host keeps its
  // load address, so only the object file differs in kind.
  session.Reset();
  session.objectSlots.ListBox3 = ObjectFile();
  EXPECT_THROW(linkload::Run(session, host), ListIndexError);
  EXPECT_EQ(TableEntryFactsOf(sources, TableColumnId::Address, 0).status,
            TableEntryStatus::NoHeader);
  EXPECT_EQ(ExplainTableEntry(sources, TableColumnId::Address, 0),
            "A section of object file 3, which has no line 1 for a header record: the run "
            "stopped there.");
}

}  // namespace
}  // namespace linkload
