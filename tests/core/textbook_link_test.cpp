#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "core_test_support.h"
#include "errors.h"
#include "explanations.h"
#include "link_run.h"
#include "random_textbook.h"
#include "textbook_cases.h"
#include "textbook_forms.h"
#include "textbook_program.h"

namespace linkload {
namespace {

using namespace testing;

// GO! with the textbook's commands chosen, on programs given in link order.
struct TextbookRun {
  LinkSession session;
  FakeHost host;
};

std::unique_ptr<TextbookRun> LinkTextbook(const std::array<std::string, 3>& linkOrder,
                                          LinkMode mode, const char* loadAddress = "4000") {
  auto run = std::make_unique<TextbookRun>();
  run->session.objectSlots.ListBox3 = Program(linkOrder[0]);
  run->session.objectSlots.ListBox2 = Program(linkOrder[1]);
  run->session.objectSlots.ListBox1 = Program(linkOrder[2]);
  run->session.textbook.mode = mode;
  run->host.loadAddress = loadAddress;
  Run(run->session, run->host);
  return run;
}

constexpr LinkMode kBoth{true, true};

// Memory as the contents listing shows it, one line of sixteen bytes per address entry.
class ListedMemory {
 public:
  explicit ListedMemory(const LinkSession& session) {
    for (int line = 0; line < session.memoryAddresses.Count(); ++line) {
      const std::uint32_t address = static_cast<std::uint32_t>(
          std::stoul(std::string(session.memoryAddresses.Get(line)), nullptr, 16));
      std::string items(session.contents.Line(line));
      std::erase(items, ' ');
      for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i] != '?') bytes_[address + i / 2] = std::stoi(items.substr(i, 2), nullptr, 16);
      }
    }
  }
  // `size` bytes from `address` as one big-endian number; -1 where one was not loaded.
  long long Word(std::uint32_t address, int size = 3) const {
    long long value = 0;
    for (int i = 0; i < size; ++i) {
      const auto found = bytes_.find(address + static_cast<std::uint32_t>(i));
      if (found == bytes_.end()) return -1;
      value = value << 8 | found->second;
    }
    return value;
  }

 private:
  std::map<std::uint32_t, int> bytes_;
};

// The address the table gives `name`, in the Address entry of its row.
std::int32_t TableAddress(const LinkSession& session, std::string_view name) {
  const SymbolTable& table = session.table;
  for (int row = 0; row < table.address.Count(); ++row) {
    if (table.controlSection.Get(row) == name || table.symbolName.Get(row) == name) {
      return static_cast<std::int32_t>(std::stol(std::string(table.address.Get(row)), nullptr, 16));
    }
  }
  ADD_FAILURE() << name << " is not in the table";
  return 0;
}

class TextbookExample : public ::testing::TestWithParam<int> {
 protected:
  static std::array<std::string, 3> Programs(int form) { return TextbookExampleInForm(form); }
};

TEST_P(TextbookExample, GivesTheBooksLoadMap) {
  const auto run = LinkTextbook(Programs(GetParam()), kBoth);
  const SymbolTable& table = run->session.table;
  EXPECT_EQ(Entries(table.controlSection),
            (Column{"PROGA", " ", " ", "----------------------", "PROGB", " ", " ",
                    "-----------------------", "PROGC", " ", " "}));
  EXPECT_EQ(Entries(table.symbolName),
            (Column{" ", "LISTA", "ENDA", "-----------------------", " ", "LISTB", "ENDB",
                    "----------------------", " ", "LISTC", "ENDC"}));
  EXPECT_EQ(Entries(table.address),
            (Column{"4000", "4040", "4054", "------------------", "4063", "40C3", "40D3",
                    "-------------------", "40E2", "4112", "4124"}));
  EXPECT_EQ(Entries(table.length), (Column{"0063", " ", " ", "-------------------", "007F", " ",
                                           " ", "----------------------", "0051", " ", " "}));
  EXPECT_TRUE(run->session.textbook.problems.Empty())
      << ProblemsText(run->session.textbook.problems, {});
  EXPECT_EQ(run->session.textbook.executionAddress, 0x4020);  // PROGA's END REF1
  // From 4000 to 4133, the end of PROGC: twenty lines.
  EXPECT_EQ(run->session.memoryAddresses.Count(), 20);
  EXPECT_EQ(run->session.memoryAddresses.Get(19), "4130");
}

TEST_P(TextbookExample, EveryReferenceHoldsTheValueOfItsExpression) {
  const auto run = LinkTextbook(Programs(GetParam()), kBoth);
  const LinkSession& session = run->session;
  const ListedMemory memory(session);
  const auto at = [&](const char* name) { return TableAddress(session, name); };
  const std::int64_t listA = at("LISTA"), endA = at("ENDA"), listB = at("LISTB"), endB = at("ENDB"),
                     listC = at("LISTC"), endC = at("ENDC");
  constexpr std::int64_t kWord = 1 << 24, kAddress20 = 1 << 20;
  const auto word = [](std::int64_t value) { return ((value % kWord) + kWord) % kWord; };

  // REF4 to REF8, the same five expressions in every section, each a WORD.
  const std::int64_t ref4 = word(endA - listA + listC), ref5 = word(endC - listC - 10),
                     ref6 = word(endC - listC + listA - 1),
                     ref7 = word(endA - listA - (endB - listB)), ref8 = word(listB - listA);
  const struct {
    const char* section;
    std::uint32_t ref4;  // relative address of REF4 in it; REF5 to REF8 follow, 3 bytes apart
  } words[] = {{"PROGA", 0x54}, {"PROGB", 0x70}, {"PROGC", 0x42}};
  for (const auto& section : words) {
    const std::uint32_t base = static_cast<std::uint32_t>(at(section.section)) + section.ref4;
    SCOPED_TRACE(section.section);
    EXPECT_EQ(memory.Word(base), ref4);
    EXPECT_EQ(memory.Word(base + 3), ref5);
    EXPECT_EQ(memory.Word(base + 6), ref6);
    EXPECT_EQ(memory.Word(base + 9), ref7);
    EXPECT_EQ(memory.Word(base + 12), ref8);
  }

  // REF1 to REF3: LISTA, LISTB+4 and #ENDA-LISTA. An extended instruction (4 bytes) holds the
  // address in its last 20 bits; a PC-relative one (3 bytes) holds the distance from the next
  // instruction in its last 12; the immediate one holds the value itself.
  const auto extended = [&](std::uint32_t address) { return memory.Word(address, 4) % kAddress20; };
  const auto pcRelative = [&](std::uint32_t address) {
    return address + 3 + memory.Word(address) % 0x1000;
  };
  const std::uint32_t progA = static_cast<std::uint32_t>(at("PROGA")),
                      progB = static_cast<std::uint32_t>(at("PROGB")),
                      progC = static_cast<std::uint32_t>(at("PROGC"));
  EXPECT_EQ(pcRelative(progA + 0x20), listA);
  EXPECT_EQ(extended(progA + 0x23), listB + 4);
  EXPECT_EQ(memory.Word(progA + 0x27) % 0x1000, endA - listA);
  EXPECT_EQ(extended(progB + 0x36), listA);
  EXPECT_EQ(pcRelative(progB + 0x3A), listB + 4);
  EXPECT_EQ(extended(progB + 0x3D), endA - listA);
  EXPECT_EQ(extended(progC + 0x18), listA);
  EXPECT_EQ(extended(progC + 0x1C), listB + 4);
  EXPECT_EQ(extended(progC + 0x20), endA - listA);
  // And an instruction's first half-byte of its address field is kept: 0x77 1... for +LDT.
  EXPECT_EQ(memory.Word(progA + 0x23, 4) >> 20, 0x771);
}

// A name entered twice gives a modification record the address of its first entry, in link
// order, whether it is a section's or a symbol's, and however many other names pass 1 enters.
TEST(TextbookLink, AModificationTakesTheFirstEntryOfAName) {
  std::string many = "DMANY00000000";
  for (int k = 1; k < 3000; ++k) many += "N" + Hex(k, 5) + Hex(k % 16, 6);
  const auto run = LinkTextbook(
      {"HA     000000000010\nDTWICE 000004", "HTWICE 000000000010\n" + many + "\nDTWICE 000008",
       "HC     000000000006\nT00000006000000000000\nM00000006+TWICE\nM00000306+N00BB7"},
      kBoth);
  EXPECT_TRUE(run->session.textbook.problems.Empty())
      << ProblemsText(run->session.textbook.problems, {});
  // TWICE is A's symbol at 4004 before it is B's section (4010) and B's symbol (4018); N00BB7,
  // B's 3000th, is at 4010 + 7.
  EXPECT_EQ(ListedMemory(run->session).Word(0x4020), 0x4004);
  EXPECT_EQ(ListedMemory(run->session).Word(0x4023), 0x4017);
}

// Text records in columns in lower case, out of order and over one another: memory as a loader
// leaves it, in upper case, the later record's bytes standing.
TEST(TextbookLink, PlacesTextRecordsInAnyOrderAndCase) {
  const auto run = LinkTextbook({"HA     000000000014\nT00000804aabbccdd\nT00000004a1b2c3d4\n"
                                 "T0000020211EE\nT00001002ffee\nT0000120212AB",
                                 "HB     000000000000", "HC     000000000000"},
                                kBoth);
  const LinkSession& session = run->session;
  ASSERT_EQ(session.contents.Count(), 2);
  EXPECT_EQ(session.contents.Line(0), "A1B211EE ???????? AABBCCDD ????????");
  EXPECT_EQ(session.contents.Line(1), "FFEE12AB");
  EXPECT_EQ(ProblemsText(session.textbook.problems, {"c.obj", "b.obj", "a.obj"}),
            "The link went on past one problem:\na.obj, line 4: writes 2 bytes that an earlier "
            "text record wrote; this one's stand");
}

// The address column counts on past every carry of its digits, and wraps around as the
// loader's address arithmetic does.
TEST(TextbookLink, ListsAnAddressEverySixteenBytesAcrossCarriesAndTheWrap) {
  const struct {
    const char* load;
    Column addresses;
  } cases[] = {
      {"40E0", {"40E0", "40F0", "4100", "4110", "4120"}},
      {"9FF0", {"9FF0", "A000", "A010", "A020", "A030"}},
      {"FFFE0", {"FFFE0", "FFFF0", "100000", "100010", "100020"}},
      {"FFFFFFE0", {"FFFFFFE0", "FFFFFFF0", "0000", "0010", "0020"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.load);
    const auto run = LinkTextbook(
        {"HA     000000000050", "HB     000000000000", "HC     000000000000"}, kBoth, c.load);
    EXPECT_EQ(Entries(run->session.memoryAddresses), c.addresses);
  }
}

std::string FormName(const ::testing::TestParamInfo<int>& info) {
  return kTextbookExampleForms[info.param];
}
INSTANTIATE_TEST_SUITE_P(Forms, TextbookExample, ::testing::Values(0, 1, 2, 3), FormName);

TEST(TextbookLink, ListsTheBooksMemoryFrom4000) {
  const auto run = LinkTextbook(kTextbookColumns, kBoth);
  // The book's figure of memory after loading: PROGA's REF1 at 4020, REF4 to REF8 at 4054.
  EXPECT_EQ(run->session.contents.Line(2), "03201D77 1040C705 0014???? ????????");
  EXPECT_EQ(run->session.contents.Line(5), "???????? 00412600 00080040 51000004");
  EXPECT_EQ(run->session.contents.Line(6).substr(0, 6), "000083");
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

// The relocating run against the plain model, on random triples written in random forms.
TEST(TextbookLink, AgreesWithAPlainModelOnRandomTriples) {
  std::mt19937 random(22);
  for (int round = 0; round < 400; ++round) {
    const std::array<RandomProgram, 3> programs = RandomTriple(random);
    std::array<std::string, 3> texts;
    for (std::size_t s = 0; s < 3; ++s) {
      texts[s] = Written(programs[s]);
      const unsigned form = random() % 3;
      if (!programs[s].numbers && form > 0) {
        texts[s] = Rewritten(texts[s], form == 1 ? RecordForm::Carets : RecordForm::Blanks);
      }
    }
    const long long load = random() % 0x10000;
    const std::string typed = Hex(load, 4);
    const auto run = LinkTextbook(texts, kBoth, typed.c_str());
    const ModelLink model = ModelOf(programs, load);
    SCOPED_TRACE(texts[0] + texts[1] + texts[2] + "at " + typed);
    const LinkSession& session = run->session;
    EXPECT_EQ(Entries(session.memoryAddresses), model.addresses);
    std::vector<std::string> lines;
    for (int i = 0; i < session.contents.Count(); ++i) lines.emplace_back(session.contents.Line(i));
    ASSERT_EQ(lines, model.lines);
    EXPECT_EQ(session.textbook.executionAddress, model.execution);
    std::vector<std::string> tableAddresses;
    for (const std::string& entry : Entries(session.table.address)) {
      if (entry[0] != '-') tableAddresses.push_back(entry);
    }
    EXPECT_EQ(tableAddresses, model.tableAddresses);
  }
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

TEST(TextbookLink, ExplainsRowsAddressesAndBytesWithTheirRecords) {
  const auto run = LinkTextbook(kTextbookColumns, kBoth);
  ExplainSources sources = ExplainSourcesOf(run->session);
  sources.fileNames = {"progc.obj", "progb.obj", "proga.obj"};
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"the first section", ExplainTableEntry(sources, TableColumnId::Address, 0),
       "Section PROGA: proga.obj line 1, the header record: name in columns 2-7, start 000000 in "
       "columns 8-13, length 000063 in columns 14-19.\nAddress 4000 = the program load address "
       "typed for GO!."},
      {"a later section", ExplainTableEntry(sources, TableColumnId::ControlSection, 4),
       "Section PROGB: progb.obj line 1, the header record: name in columns 2-7, start 000000 in "
       "columns 8-13, length 00007F in columns 14-19.\nAddress 4063 = PROGA 4000 + 0063, the "
       "length of PROGA."},
      {"a symbol", ExplainTableEntry(sources, TableColumnId::SymbolName, 10),
       "Symbol ENDC of section PROGC: progc.obj line 2, the define record: name in columns 14-19, "
       "address 000042 in columns 20-25.\nAddress 4124 = PROGC 40E2 + 0042."},
      {"a separator", ExplainTableEntry(sources, TableColumnId::Length, 3), ""},
      {"a memory address", ExplainMemoryAddress(sources, 5),
       "Address 4050 = the program load address 4000 + 0050: sixteen bytes for each of the 5 "
       "lines above.\nThe line beside it lists the sixteen bytes from there on."},
      {"a byte changed by two modification records", ExplainContentsItem(sources, 5, 22).text,
       "Byte 405A of section PROGA, now 00: proga.obj line 5, the text record starting 000054 in "
       "columns 2-7, its "
       "byte 7 in columns 22-23.\nThen proga.obj line 10, a modification record of 6 half-bytes at "
       "405A: 00003F + ENDC (4124) = 004163.\nThen proga.obj line 11, a modification record of 6 "
       "half-bytes at 405A: 004163 - LISTC (4112) = 000051.\nThen proga.obj line 12, a "
       "modification record of 6 half-bytes at 405A: 000051 + PROGA (4000) = 004051."},
      {"the issue's own example", ExplainContentsItem(sources, 5, 9).text,
       "Byte 4054 of section PROGA, now 00: proga.obj line 5, the text record starting 000054 in "
       "columns 2-7, its "
       "byte 1 in columns 10-11.\nThen proga.obj line 7, a modification record of 6 half-bytes at "
       "4054: 000014 + LISTC (4112) = 004126."},
      {"a byte of a half-byte field", ExplainContentsItem(sources, 2, 9).text,
       "Byte 4024 of section PROGA, now 10: proga.obj line 4, the text record starting 000020 in "
       "columns 2-7, its "
       "byte 5 in columns 18-19.\nThen proga.obj line 6, a modification record of 5 half-bytes at "
       "4024: 00004 + LISTB (40C3) = 040C7."},
      {"a byte no record wrote", ExplainContentsItem(sources, 0, 0).text,
       "Byte 4000 of section PROGA: no text record wrote it, so the loader left it as memory held "
       "it."},
      {"a group blank", ExplainContentsItem(sources, 0, 8).text, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
  // An edited line is no longer explained as listed.
  run->session.contents.InsertInLine(5, 0, "x");
  EXPECT_EQ(ExplainContentsItem(sources, 5, 10).text,
            "This line was edited after GO! listed it, so what stands on it is not explained.");
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

// The duplicate check of pass 1 as the described run makes it, on the names without their
// padding, written in any form; long names are checked one by one.
TEST(TextbookLink, ReportsDuplicateNamesAsPass1Does) {
  for (const TextbookDuplicateCase& c : kTextbookDuplicateCases) {
    SCOPED_TRACE(c.name);
    const auto run = LinkTextbook(c.programs, kBoth);
    EXPECT_EQ(run->host.shownBoxes, c.boxes);
  }
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

// With Hexadecimal Fields alone the listing's addresses are the run's own, as the column shows
// them.
TEST(TextbookLink, ExplainsTheAddressesOfTheListingBackToBack) {
  const auto run = LinkTextbook(kTextbookColumns, {true, false});
  const ExplainSources sources = ExplainSourcesOf(run->session);
  EXPECT_EQ(run->session.memoryAddresses.Get(1), "4010");
  EXPECT_EQ(ExplainMemoryAddress(sources, 1),
            "Address 4010 = the program load address 4000 + 0010: sixteen bytes for each of the 1 "
            "lines above.");
}

}  // namespace
}  // namespace linkload

namespace linkload {
namespace {

using namespace testing;

// With Hexadecimal Fields alone a section lists as many items as its fields say, whatever its
// records hold; a field that would take the listing past FFFFFF bytes fails before anything
// changes, however short its line ("T 0 7FFFFFFF" listed 134 million items). A relocating run
// loads only the bytes a record holds and is not held so.
TEST(TextbookLink, ASectionListedBackToBackHoldsAtMostFFFFFFBytes) {
  constexpr LinkMode kHexOnly{true, false};
  const struct {
    const char* name;
    const char* first;  // linked first; the other two sections are empty
    LinkMode mode;
    const char* failure;
    int lines;              // of the contents
    const char* firstLine;  // and its line 0
  } cases[] = {
      {"a count far beyond its record's bytes", "H A 0 0\nT 0 7FFFFFFF", kHexOnly,
       "'7FFFFFFF' is not a byte count up to FFFFFF, what is left of the section's FFFFFF "
       "bytes: line 2, columns 5-12",
       1, ""},
      {"a first start far past the header's", "H A F8000000 0\nT 0 1 AB", kHexOnly,
       "'0' is not a start address up to FFFFFF past the header's F8000000: line 2, column 3", 1,
       ""},
      {"records that pass it together", "H A 0 0\nT FFFF00 1 AB\nT^000000^FF", kHexOnly,
       "'FF' is not a byte count up to 00FE, what is left of the section's FFFFFF bytes: line 3, "
       "columns 10-11",
       1, ""},
      {"exactly FFFFFF bytes", "H A 0 0\nT FFFF00 FF", kHexOnly, "(no failure)", 0x100000,
       "???????? ???????? ???????? ????????"},
      {"a count below 0 and a start before the header's list nothing",
       "H A 10 0\nT 0 FFFFFFFF AB\nT 0 2 ABCD", kHexOnly, "(no failure)", 1, "ABCD"},
      {"a relocating run", "H A 0 4\nT 0 7FFFFFFF AB", kBoth, "(no failure)", 1, "AB??????"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextbookRun run;
    run.session.objectSlots.ListBox3 = Program(c.first);
    run.session.objectSlots.ListBox2 = Program("H B 0 0");
    run.session.objectSlots.ListBox1 = Program("H C 0 0");
    run.session.textbook.mode = c.mode;
    run.host.loadAddress = "4000";
    EXPECT_EQ(FailureOf<LinkError>([&] { linkload::Run(run.session, run.host); }), c.failure);
    EXPECT_EQ(run.session.contents.Count(), c.lines);
    EXPECT_EQ(run.session.contents.Line(0), c.firstLine);
    if (c.failure != std::string_view("(no failure)")) {
      EXPECT_EQ(run.session.table.controlSection.Count(), 0);
    }
  }
}

}  // namespace
}  // namespace linkload
