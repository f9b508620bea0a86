#include "pass1.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "errors.h"
#include "link_steps.h"
#include "origins.h"
#include "pass1_cases.h"

namespace linkload {
namespace {

using namespace testing;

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
  for (const auto& c : kDefineEntryCases) {
    const Entered entered = EnterAll({ObjectFile{kDefineEntryHeader, c.define}});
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
  for (const auto& c : DuplicateCases()) {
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

TEST(CheckDuplicateName, AFloodOfEqualNamesEndsOnceTheProgramIsClosing) {
  for (const auto& c : FloodCases()) {
    Entered entered;
    entered.host.answers = c.answers;
    for (const ObjectFile& section : c.sections) {
      EnterSection(section, entered.session, entered.host);
    }
    EXPECT_EQ(entered.host.shownBoxes, c.shown) << c.name;
    EXPECT_EQ(entered.host.closeRequests, 1) << c.name;
    EXPECT_EQ(entered.host.boxRequests, c.asked) << c.name;
    // The section is entered whole all the same.
    const SymbolTable& table = entered.session.table;
    EXPECT_EQ(table.symbolName.Occurrences("FLOOD "), 83333) << c.name;
    EXPECT_EQ(table.address.Count(), table.symbolName.Count()) << c.name;
  }
}

// Below: the duplicate check answered a define record at a time (name_index.h) against the
// check as the loader describes it: every name compared with every entry of its column, one box
// for each equal entry, in the order the run meets them. Random sections drawn from a few names,
// so that names meet many equal entries, runs of one name and floods included, with the boxes
// answered OK or Cancel from random scripts.
// The table and the boxes of pass 1 as the loader describes them, column by column, with each
// name compared with every entry of its column before it is entered.
struct PlainPass1 {
  Column controlSection, symbolName, address, length;
  Column shown;
  int closeRequests = 0;
  std::vector<BoxAnswer> answers;
  std::size_t nextAnswer = 0;

  void Check(const std::string& name, const Column& column) {
    for (const std::string& entry : column) {
      if (entry != name || closeRequests > 0) continue;
      shown.push_back(Report(name));
      const BoxAnswer answer =
          nextAnswer < answers.size() ? answers[nextAnswer++] : BoxAnswer::Cancel;
      if (answer == BoxAnswer::Ok) ++closeRequests;
    }
  }

  // Pass 1 on one section of the shape the test writes: a header with a length of 0 and a
  // define record; false when a relative address does not convert and the run stops.
  bool Enter(const std::string& header, const std::string& define) {
    address.push_back("0");
    const std::string name = header.substr(1, 6);
    Check(name, controlSection);
    controlSection.push_back(name);
    length.push_back("0000");
    for (std::size_t column = 1; column == 1 || column + 1 < define.size(); column += 12) {
      controlSection.push_back(" ");
      length.push_back(" ");
      const std::string symbol = column < define.size() ? define.substr(column, 6) : "";
      Check(symbol, symbolName);
      if (column == 1) symbolName.push_back(" ");
      symbolName.push_back(symbol);
      const std::string relative = column + 6 < define.size() ? define.substr(column + 6, 6) : "";
      if (relative != "000000") return false;
      address.push_back("0");
    }
    return true;
  }
};

// Sections drawn at random from a few names, among them names of blanks and names cut short by
// the end of the line, runs of one name, floods of one name, and now and then an address that
// does not convert.
class SectionSource {
 public:
  explicit SectionSource(unsigned seed) : random_(seed) {}

  std::string Header() { return "H" + Pick(kSectionNames) + "000000000000"; }

  std::string Define() {
    // A first name of one blank meets every section row's cell: the run then fails on its
    // address.
    if (random_() % 25 == 0) return "D ";
    std::string define = "D";
    const int entries = 1 + static_cast<int>(random_() % (random_() % 4 == 0 ? 400 : 20));
    const bool flood = random_() % 5 == 0;
    std::string name = Pick(kSymbolNames);
    for (int entry = 0; entry < entries; ++entry) {
      if (!flood && random_() % 3 != 0) name = Pick(kSymbolNames);
      define += name + (random_() % 500 == 0 ? "00000X" : "000000");
    }
    // Cut short now and then, ending with a name cut short or one of two blanks: the run then
    // fails on its address.
    switch (random_() % 6) {
      case 0:
        define.resize(define.size() - 6 - random_() % 5);
        break;
      case 1:
        define += "  ";
        break;
      default:
        break;
    }
    return define;
  }

  std::vector<BoxAnswer> Answers() {
    std::vector<BoxAnswer> answers;
    const int count = static_cast<int>(random_() % 40);
    for (int i = 0; i < count; ++i) {
      answers.push_back(random_() % 8 == 0 ? BoxAnswer::Ok : BoxAnswer::Cancel);
    }
    return answers;
  }

 private:
  static inline const std::vector<std::string> kSectionNames = {"PROGA ", "PROGB ", "ALPHA "};
  static inline const std::vector<std::string> kSymbolNames = {
      "ALPHA ", "BETA  ", "GAMMA ", "ALPHAB", "      ", "A     ", "PROGA ", "ZZZZZZ"};

  const std::string& Pick(const std::vector<std::string>& names) {
    return names[random_() % names.size()];
  }

  std::mt19937 random_;
};

TEST(DuplicateCheck, AgreesWithAPlainScanOnRandomSections) {
  SectionSource source(20270102);
  for (int trial = 0; trial < 400; ++trial) {
    LinkSession session;
    FakeHost host;
    PlainPass1 plain;
    host.answers = plain.answers = source.Answers();
    // One to three GO!s' worth of sections on one table, as a second run without Load Files
    // meets the first run's names.
    const int sections = 1 + static_cast<int>(trial % 9);
    for (int section = 0; section < sections; ++section) {
      const std::string header = source.Header(), define = source.Define();
      const ObjectFile file{header, define};
      const bool entered = plain.Enter(header, define);
      const std::string failure = FailureOf<ConvertError>([&] {
        EnterSection(file, session, host);
        return 0;
      });
      ASSERT_EQ(failure == "(no failure)", entered) << trial << ": " << define;
      if (!entered) break;
    }
    ASSERT_EQ(host.shownBoxes, plain.shown) << trial;
    ASSERT_EQ(host.closeRequests > 0, plain.closeRequests > 0) << trial;
    const SymbolTable& table = session.table;
    ASSERT_EQ(Entries(table.controlSection), plain.controlSection) << trial;
    ASSERT_EQ(Entries(table.symbolName), plain.symbolName) << trial;
    ASSERT_EQ(Entries(table.length), plain.length) << trial;
    ASSERT_EQ(table.address.Count(), static_cast<int>(plain.address.size())) << trial;
  }
}

// A step gate that never stops: the run then enters a define record's entries one by one, each
// step before its entry, where GO! appends the entries between two boxes a column at a time.
class PassingGate : public StepGate {
 public:
  void Before(const StepPlace&) override {}
};

// The windows, noting how many entries each column held when each box was shown.
class CountingHost : public FakeHost {
 public:
  explicit CountingHost(const SymbolTable& table) : table_(table) {}
  BoxAnswer ShowErrorBox(const std::string& text) override {
    countsAtBoxes.push_back(CountsOf(table_));
    return FakeHost::ShowErrorBox(text);
  }
  std::vector<TableCounts> countsAtBoxes;

 private:
  const SymbolTable& table_;
};

// GO! against a run entering every entry on its own, on random sections whose relative addresses
// take the forms the conversion reads (six digits, signs, blanks, hexadecimal, fields cut short)
// and now and then one that does not convert: the same boxes, each seeing as many entries in
// every column, the same table, addresses included, and the same failure.
TEST(EnterSection, AColumnAtATimeLeavesWhatEntryByEntryLeaves) {
  std::mt19937 random(20270104);
  const std::vector<std::string> names = {"ALPHA ", "BETA  ", "GAMMA ", "PROGA ", "      "};
  const std::vector<std::string> addresses = {"000000", "123456", "999999", "-00010",
                                              "+00012", "   $1F", "  -0  ", "0x7FFF"};
  const std::vector<std::string> failing = {"00000X", "      ", "+-0001"};
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<ObjectFile> sections;
    for (int section = 0; section < 3; ++section) {
      std::string define = "D";
      const int entries = 1 + static_cast<int>(random() % (trial % 3 == 0 ? 300 : 12));
      for (int entry = 0; entry < entries; ++entry) {
        // Distinct names in every other trial, a few repeated now and then, so that long runs
        // of entries show no box.
        std::string name = trial % 2 == 0 && random() % 20 != 0
                               ? "S" + std::to_string(10000 + entry * 3 + section)
                               : names[random() % names.size()];
        name.resize(6, ' ');
        const std::string& address = random() % 150 == 0 ? failing[random() % failing.size()]
                                     : random() % 4 == 0 ? addresses[random() % addresses.size()]
                                                         : addresses[random() % 3];
        define += name + address;
      }
      define.resize(define.size() - random() % 8);  // the last field cut short now and then
      sections.emplace_back(
          ObjectFile{"HPROG" + std::to_string(section) + " 000000000100", define});
    }
    std::vector<BoxAnswer> answers;
    for (int i = 0; i < 30; ++i)
      answers.push_back(random() % 10 == 0 ? BoxAnswer::Ok : BoxAnswer::Cancel);

    std::array<LinkSession, 2> sessions;
    PassingGate gate;
    sessions[1].stepGate = &gate;
    std::array<CountingHost, 2> hosts{CountingHost(sessions[0].table),
                                      CountingHost(sessions[1].table)};
    std::array<std::string, 2> failures;
    for (std::size_t run = 0; run < 2; ++run) {
      hosts[run].answers = answers;
      failures[run] = FailureOf<ConvertError>([&] {
        for (const ObjectFile& section : sections) {
          EnterSection(section, sessions[run], hosts[run]);
          sessions[run].state.CsAddr += sessions[run].state.CsLength;
        }
        return 0;
      });
    }
    ASSERT_EQ(failures[0], failures[1]) << trial;
    ASSERT_EQ(hosts[0].shownBoxes, hosts[1].shownBoxes) << trial;
    ASSERT_EQ(hosts[0].countsAtBoxes, hosts[1].countsAtBoxes) << trial;
    ASSERT_EQ(hosts[0].closeRequests, hosts[1].closeRequests) << trial;
    const SymbolTable &go = sessions[0].table, &stepped = sessions[1].table;
    ASSERT_EQ(Entries(go.controlSection), Entries(stepped.controlSection)) << trial;
    ASSERT_EQ(Entries(go.symbolName), Entries(stepped.symbolName)) << trial;
    ASSERT_EQ(Entries(go.address), Entries(stepped.address)) << trial;
    ASSERT_EQ(Entries(go.length), Entries(stepped.length)) << trial;
  }
}

// A flood of one name in the define record of each section, the boxes answered Cancel a few
// times and then OK, or Cancel throughout, against the plain scan: every box before the OK is
// shown, none after it.
TEST(DuplicateCheck, AFloodAnsweredOkOrCancelAgreesWithAPlainScan) {
  for (const auto& c : AnsweredFloodCases()) {
    const std::vector<ObjectFile> sections = AnsweredFloodSections(c);
    const ObjectFile &a = sections[0], &b = sections[1];
    LinkSession session;
    FakeHost host;
    PlainPass1 plain;
    host.answers = plain.answers = c.answers;
    for (const ObjectFile* file : {&a, &b}) {
      EnterSection(*file, session, host);
      plain.Enter(std::string(file->Get(0)), std::string(file->Get(1)));
    }
    EXPECT_EQ(host.shownBoxes, plain.shown) << c.name;
    EXPECT_EQ(host.closeRequests > 0, plain.closeRequests > 0) << c.name;
    EXPECT_EQ(Entries(session.table.symbolName), plain.symbolName) << c.name;
  }
}

// Many distinct names, enough for the index to fetch its slots ahead, and then enough for it to
// be split into parts, a few of them repeated far apart and across three sections, against what
// each name meets in the column the run left: the entries before it (a plain scan would take
// minutes here).
TEST(DuplicateCheck, ManyNamesWithAFewRepeatedAgreeWithTheColumn) {
  for (const int names : {60000, 250000}) {
    std::mt19937 random(20270103);
    const auto name = [](int i) {
      std::string text = "N" + std::to_string(i);
      text.resize(6, ' ');
      return text;
    };
    std::array<std::string, 3> defines;
    Column expected;
    for (std::string& define : defines) {
      define = "D";
      for (int i = 0; i < names; ++i) {
        const int number = random() % 2000 == 0 ? static_cast<int>(random() % 100) : i;
        define += name(number) + "000000";
      }
    }
    ObjectSlots slots;
    slots.ListBox3 = ObjectFile{"HPROGA 000000000000", defines[0], "R", "T00000000", "M"};
    slots.ListBox2 = ObjectFile{"HPROGB 000000000000", defines[1], "R", "T00000000", "M"};
    slots.ListBox1 = ObjectFile{"HPROGC 000000000000", defines[2], "R", "T00000000", "M"};
    LinkRuns runs = RunWith(slots, {"0"});
    // Every entry but the section rows' blank cells and the separators is a checked name.
    const SymbolTable& table = runs.session.table;
    std::map<std::string, int> seen;
    for (int i = 0; i < table.symbolName.Count(); ++i) {
      const std::string entry(table.symbolName.Get(i));
      for (int k = 0; k < seen[entry]; ++k) {
        if (entry != " " && entry.find('-') == std::string::npos) {
          expected.push_back(Report(entry));
        }
      }
      ++seen[entry];
    }
    EXPECT_EQ(runs.host.shownBoxes, expected) << names;
    EXPECT_GT(expected.size(), 50u) << names;
  }
}

}  // namespace
}  // namespace linkload
