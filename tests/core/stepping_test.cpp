// Program > Step: a link stepped to its end leaves what GO! leaves, and the trace of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core_test_support.h"
#include "errors.h"
#include "link_trace.h"
#include "stepped_run.h"
#include "text_file.h"
#include "textbook_program.h"

namespace linkload {
namespace {

using namespace testing;

// One link case: the three files in link order, the box answers and the GO!s made, with the
// memo's text before each GO! after the first when it is given.
struct StepCase {
  std::string name;
  std::array<std::string, 3> linkOrder;
  std::vector<std::string> loadAddresses;
  std::vector<BoxAnswer> answers;
  std::optional<std::string> editedContents;
  LinkMode mode;
};

// Everything a run leaves that the windows or the report show.
struct Outcome {
  std::vector<Column> table;
  Column addresses, contents, boxes, failures, trace;
  std::array<std::int32_t, 5> state{};
  int closeRequests = 0;
  bool closing = false;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const LinkSession& session, const FakeHost& host, Column failures) {
  Outcome outcome;
  const SymbolTable& t = session.table;
  outcome.table = {Entries(t.controlSection), Entries(t.symbolName), Entries(t.address),
                   Entries(t.length)};
  outcome.addresses = Entries(session.memoryAddresses);
  for (int i = 0; i < session.contents.Count(); ++i) {
    outcome.contents.emplace_back(session.contents.Line(i));
  }
  const LinkState& s = session.state;
  outcome.state = {s.ProgAddr, s.CsAddr, s.CsLength, s.DumpLine, s.DumpColumn};
  outcome.boxes = host.shownBoxes;
  outcome.failures = std::move(failures);
  for (const TraceRow& row : BuildTrace(session)) outcome.trace.push_back(TraceLine(row));
  outcome.closeRequests = host.closeRequests;
  outcome.closing = session.closing.Closing();
  return outcome;
}

// A file's text given as "@path" is loaded from that file, under its name.
ObjectFile FileOf(const std::string& text) {
  if (!text.starts_with('@')) return Program(text);
  ObjectFile file;
  file.LoadFromFile(text.substr(1));
  return file;
}

// `text` as a file called `name` in the test's folder, to be loaded under that name.
std::string Named(const std::string& text, const char* name) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  std::ofstream(path, std::ios::binary) << text;
  return "@" + path.string();
}

void Prepare(LinkSession& session, FakeHost& host, const StepCase& c) {
  session.objectSlots.ListBox3 = FileOf(c.linkOrder[0]);
  session.objectSlots.ListBox2 = FileOf(c.linkOrder[1]);
  session.objectSlots.ListBox1 = FileOf(c.linkOrder[2]);
  session.textbook.mode = c.mode;
  host.answers = c.answers;
}

// `go(session, host)` for each load address in turn, with the memo edited before the second.
template <typename Go>
Outcome Link(const StepCase& c, Go go) {
  LinkSession session;
  FakeHost host;
  Prepare(session, host, c);
  Column failures;
  for (std::size_t i = 0; i < c.loadAddresses.size(); ++i) {
    if (i > 0 && c.editedContents) session.contents.SetText(*c.editedContents);
    host.loadAddress = c.loadAddresses[i];
    try {
      go(session, host);
    } catch (const LinkError& error) {
      failures.push_back(error.what());
    }
  }
  return OutcomeOf(session, host, failures);
}

void StepToTheEnd(LinkSession& session, FakeHost& host) {
  SteppedRun run(session);
  while (!run.Finished()) run.Step(host);
}

// The seeds of the link run fuzzer: load address NUL answers NUL three files NUL ...
std::vector<StepCase> FuzzSeeds() {
  std::vector<StepCase> cases;
  const std::filesystem::path folder = LINKLOAD_SOURCE_DIR "/fuzz/corpus/link_run";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : bytes.str()) {
      if (c == '\0') {
        pieces.push_back(std::exchange(piece, {}));
      } else {
        piece += c;
      }
    }
    pieces.push_back(piece);
    pieces.resize(std::max<std::size_t>(pieces.size(), 5));
    StepCase c;
    c.name = entry.path().filename().string();
    c.loadAddresses = {pieces[0]};
    if (pieces.size() > 5) c.loadAddresses.push_back(pieces[5]);
    if (pieces.size() > 6) c.editedContents = pieces[6];
    for (const char a : pieces[1])
      c.answers.push_back(a == 'O' ? BoxAnswer::Ok : BoxAnswer::Cancel);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::vector<std::string> lines = SplitLines(pieces[2 + i]);
      for (const std::string& line : lines) c.linkOrder[i] += line + "\n";
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string Example(const char* name) {
  return std::string("@" LINKLOAD_SOURCE_DIR "/examples/") + name;
}

std::array<std::string, 3> Examples() {
  return {Example("3-main.txt"), Example("2-sum.txt"), Example("1-table.txt")};
}

// The examples loaded and the load address 1000 typed.
void PrepareExamples(LinkSession& session, FakeHost& host) {
  Prepare(session, host, {"examples", Examples(), {}, {}, {}, {}});
  host.loadAddress = "1000";
}

constexpr const char* kDuplicates = R"(
HSAME  000000000004
DSAME  000000SAME  000001
R
T00000002AABB
M)";

std::vector<StepCase> Cases() {
  std::vector<StepCase> cases = FuzzSeeds();
  const std::array<std::string, 3> textbook = {kTextbookColumns[0], kTextbookColumns[1],
                                               kTextbookColumns[2]};
  cases.push_back({"examples", Examples(), {"1000"}, {}, {}, {}});
  cases.push_back({"examples twice", Examples(), {"1000", "2000"}, {}, {}, {}});
  cases.push_back({"examples after an edit", Examples(), {"1000", "0"}, {}, "typed\n\nx", {}});
  cases.push_back({"bad load address", Examples(), {"10 "}, {}, {}, {}});
  cases.push_back({"empty files", {"", "", ""}, {"0"}, {}, {}, {}});
  cases.push_back(
      {"bad count", {"HA     000000000010\nD\nR\nT000000xx", "", ""}, {"0"}, {}, {}, {}});
  cases.push_back(
      {"duplicates, Cancel", {kDuplicates, kDuplicates, kDuplicates}, {"0"}, {}, {}, {}});
  cases.push_back({"duplicates, OK",
                   {kDuplicates, kDuplicates, kDuplicates},
                   {"0"},
                   {BoxAnswer::Cancel, BoxAnswer::Ok},
                   {},
                   {}});
  cases.push_back({"textbook, relocate", textbook, {"4000"}, {}, {}, {true, true}});
  cases.push_back({"textbook, hexadecimal fields", textbook, {"4000"}, {}, {}, {true, false}});
  cases.push_back({"textbook, bad address", textbook, {"G"}, {}, {}, {true, true}});
  return cases;
}

TEST(SteppedRun, SteppedToItsEndLeavesWhatGoLeaves) {
  for (const StepCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Outcome go = Link(c, [](LinkSession& s, FakeHost& h) { linkload::Run(s, h); });
    EXPECT_EQ(Link(c, StepToTheEnd), go);
    EXPECT_EQ(Link(c, [](LinkSession& s, FakeHost& h) { SteppedRun(s).RunToEnd(h); }), go);
    // Run to End after a few steps.
    EXPECT_EQ(Link(c,
                   [](LinkSession& s, FakeHost& h) {
                     SteppedRun run(s);
                     for (int i = 0; i < 4 && !run.Finished(); ++i) run.Step(h);
                     run.RunToEnd(h);
                   }),
              go);
  }
}

TEST(SteppedRun, ShowsWhatTheRunProducedSoFarAndWhatComesNext) {
  LinkSession session;
  FakeHost host;
  PrepareExamples(session, host);
  SteppedRun run(session);
  run.Step(host);
  ASSERT_TRUE(run.Next());
  EXPECT_EQ(run.Next()->kind, StepKind::LoadAddress);
  EXPECT_EQ(session.table.address.Count(), 0);
  run.Step(host);  // the load address read
  EXPECT_EQ(run.Next()->kind, StepKind::Section);
  EXPECT_EQ(run.Next()->slot, 3);
  EXPECT_EQ(BuildTrace(session).size(), 1u);
  run.Step(host);  // MAIN's header
  EXPECT_EQ(Entries(session.table.controlSection), (Column{"MAIN  "}));
  EXPECT_EQ(run.Next()->kind, StepKind::Symbol);
  EXPECT_EQ(TraceLine(NextRow(session, *run.Next())),
            "pass 1 | MAIN | 3-main.txt:2 | D | Next: reads an entry of the define record");
  EXPECT_EQ(run.StepsTaken(), 2);
}

TEST(SteppedRun, AnEditOfTheMemoBetweenStepsIsWhatTheRestOfTheRunAppendsTo) {
  const StepCase c{"examples", Examples(), {}, {}, {}, {}};
  LinkSession stepped, go;
  FakeHost host;
  Prepare(stepped, host, c);
  Prepare(go, host, c);
  host.loadAddress = "1000";
  SteppedRun run(stepped);
  while (!run.Finished() && !(run.Next() && run.Next()->kind == StepKind::TextRecord)) {
    run.Step(host);
  }
  run.Step(host);  // MAIN's first text record listed
  const std::string typed = stepped.contents.Text() + "XY\nnew line";
  stepped.contents.SetText(typed);
  run.RunToEnd(host);

  // The rest is appended to the lines as they now stand, as a GO! appends to them.
  EXPECT_EQ(stepped.contents.Line(1), "D91E3F72 1FCB1971XY 174494D6 493C9D5C");
  EXPECT_EQ(stepped.contents.Line(2), "new line3460BE31 201E69FE ???????? DAA0EEE8");
  EXPECT_EQ(stepped.state.DumpLine, 5);
}

TEST(SteppedRun, StopEndsTheRunWhereItStandsAsAFailureWould) {
  LinkSession session;
  FakeHost host;
  PrepareExamples(session, host);
  {
    SteppedRun run(session);
    for (int i = 0; i < 5; ++i)
      run.Step(host);  // to the first step, then the address, MAIN and its two symbols
    run.Stop();
    EXPECT_TRUE(run.Finished());
  }
  EXPECT_EQ(Entries(session.table.symbolName), (Column{" ", "START ", "LOOP  "}));
  EXPECT_EQ(session.memoryAddresses.Count(), 0);
  const std::vector<TraceRow> trace = BuildTrace(session);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back().kind, TraceRowKind::Stopped);
  // A run left at a step ends the same way when it goes.
  { SteppedRun(session).Step(host); }
  EXPECT_EQ(BuildTrace(session).back().kind, TraceRowKind::Stopped);
}

TEST(SteppedRun, BoxesComeAtTheStepThatMeetsThem) {
  LinkSession session;
  FakeHost host;
  Prepare(session, host, {"", {kDuplicates, kDuplicates, kDuplicates}, {}, {}, {}, {}});
  host.loadAddress = "0";
  SteppedRun run(session);
  std::vector<std::size_t> boxesAfter;
  while (!run.Finished()) {
    run.Step(host);
    boxesAfter.push_back(host.shownBoxes.size());
  }
  // Next: load address, SAME, its two symbols (the second meets the first), separator, ...
  EXPECT_EQ(boxesAfter[0], 0u);
  EXPECT_EQ(boxesAfter[3], 0u);
  EXPECT_EQ(boxesAfter[4], 1u);
}

struct TraceCase {
  const char* name;
  std::array<std::string, 3> linkOrder;
  const char* loadAddress;
  LinkMode mode;
  Column rows;
};

TEST(LinkTrace, RowsOfARun) {
  const std::array<std::string, 3> textbook = {Named(kTextbookColumns[0], "proga.txt"),
                                               Named(kTextbookColumns[1], "progb.txt"),
                                               Named(kTextbookColumns[2], "progc.txt")};
  const TraceCase cases[] = {
      {"examples",
       Examples(),
       "1000",
       {},
       {"pass 1 | - | - | - | Load address 1000",
        "pass 1 | MAIN | 3-main.txt:1 | H | Section MAIN at 1000, length 40",
        "pass 1 | MAIN | 3-main.txt:2 | D | Symbol START at 1000 + 0 = 1000",
        "pass 1 | MAIN | 3-main.txt:2 | D | Symbol LOOP at 1000 + 12 = 1012",
        "pass 1 | - | - | - | Separator rows",
        "pass 1 | SUM | 2-sum.txt:1 | H | Section SUM at 1040, length 30",
        "pass 1 | SUM | 2-sum.txt:2 | D | Symbol SUM at 1040 + 4 = 1044",
        "pass 1 | SUM | 2-sum.txt:2 | D | Symbol TOTAL at 1040 + 26 = 1066",
        "pass 1 | - | - | - | Separator rows",
        "pass 1 | TABLE | 1-table.txt:1 | H | Section TABLE at 1070, length 24",
        "pass 1 | TABLE | 1-table.txt:2 | D | Symbol TABLE at 1070 + 0 = 1070",
        "pass 1 | TABLE | 1-table.txt:2 | D | Symbol COUNT at 1070 + 20 = 1090",
        "pass 2 | - | - | - | Address column: 26 addresses from 1000",
        "pass 2 | MAIN | 3-main.txt:4 | T | Text of MAIN starts at 0: no bytes before it",
        "pass 2 | MAIN | 3-main.txt:4 | T | Text record: bytes 1000-1023 listed on lines 1-2",
        "pass 2 | MAIN | 3-main.txt:5 | T | Text record: bytes 1024-1039 listed on lines 2-3",
        "pass 2 | SUM | 2-sum.txt:4 | T | Text of SUM starts at 4: 4 bytes not loaded, ?? at "
        "1040-1043 on line 3",
        "pass 2 | SUM | 2-sum.txt:4 | T | Text record: bytes 1044-1063 listed on lines 3-4",
        "pass 2 | SUM | 2-sum.txt:5 | T | Text record: bytes 1064-1069 listed on line 5",
        "pass 2 | TABLE | 1-table.txt:4 | T | Text of TABLE starts at 0: no bytes before it",
        "pass 2 | TABLE | 1-table.txt:4 | T | Text record: bytes 1070-1093 listed on lines 5-6"}},
      {"a failing run",
       {Named("HA     000000000010\nDX     00001Y", "fails.txt"), "", ""},
       "0",
       {},
       {"pass 1 | - | - | - | Load address 0",
        "pass 1 | A | fails.txt:1 | H | Section A at 0, length 10",
        "pass 1 | A | fails.txt:2 | D | Symbol X",
        "pass 1 | A | fails.txt:2 | D | Failed: '00001Y' is not a valid integer value (fails.txt, "
        "line 2, columns 8-13)"}},
      {"duplicates",
       {Named(kDuplicates + 1, "a.txt"), Named("HB     000000000000", "b.txt"), ""},
       "0",
       {},
       {"pass 1 | - | - | - | Load address 0",
        "pass 1 | SAME | a.txt:1 | H | Section SAME at 0, length 4",
        "pass 1 | SAME | a.txt:2 | D | Symbol SAME at 0 + 0 = 0",
        "pass 1 | SAME | a.txt:2 | D | Symbol SAME at 0 + 1 = 1",
        "pass 1 | - | - | - | Error box \" Duplicate external symbol SAME  , exiting\": closed, "
        "the run goes on",
        "pass 1 | - | - | - | Separator rows",
        "pass 1 | B | b.txt:1 | H | Section B at 4, length 0",
        "pass 1 | B | b.txt:2 | - | Failed: List index out of bounds (1) (b.txt, line 2, column "
        "1)"}},
      {"textbook",
       textbook,
       "4000",
       {true, true},
       {"pass 1 | - | - | - | Load address 4000",
        "pass 1 | PROGA | proga.txt | - | Read proga.txt: 2 text records, 11 modification records",
        "pass 1 | PROGB | progb.txt | - | Read progb.txt: 2 text records, 15 modification records",
        "pass 1 | PROGC | progc.txt | - | Read progc.txt: 2 text records, 14 modification records",
        "pass 1 | PROGA | proga.txt:1 | H | Section PROGA at 4000, length 0063",
        "pass 1 | PROGA | proga.txt:2 | D | Symbol LISTA at 4000 + 0040 = 4040",
        "pass 1 | PROGA | proga.txt:2 | D | Symbol ENDA at 4000 + 0054 = 4054",
        "pass 1 | - | - | - | Separator rows",
        "pass 1 | PROGB | progb.txt:1 | H | Section PROGB at 4063, length 007F",
        "pass 1 | PROGB | progb.txt:2 | D | Symbol LISTB at 4063 + 0060 = 40C3",
        "pass 1 | PROGB | progb.txt:2 | D | Symbol ENDB at 4063 + 0070 = 40D3",
        "pass 1 | - | - | - | Separator rows",
        "pass 1 | PROGC | progc.txt:1 | H | Section PROGC at 40E2, length 0051",
        "pass 1 | PROGC | progc.txt:2 | D | Symbol LISTC at 40E2 + 0030 = 4112",
        "pass 1 | PROGC | progc.txt:2 | D | Symbol ENDC at 40E2 + 0042 = 4124",
        "pass 2 | - | - | - | Memory: 307 bytes from 4000",
        "pass 2 | PROGA | proga.txt:4 | T | T record: bytes 4020-4029"}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    LinkSession session;
    FakeHost host;
    Prepare(session, host, {c.name, c.linkOrder, {}, {}, {}, c.mode});
    host.loadAddress = c.loadAddress;
    try {
      linkload::Run(session, host);
    } catch (const LinkError&) {
    }
    Column rows;
    for (const TraceRow& row : BuildTrace(session)) rows.push_back(TraceLine(row));
    // The textbook's run: its first rows, and the modification record the book works through.
    if (c.mode.Any()) {
      EXPECT_NE(std::find(rows.begin(), rows.end(),
                          "pass 2 | PROGA | proga.txt:7 | M | M record: 000014 + LISTC (4112) = "
                          "004126 at 4054"),
                rows.end());
      rows.resize(std::min<std::size_t>(rows.size(), c.rows.size()));
    }
    EXPECT_EQ(rows, c.rows);
  }
}

}  // namespace
}  // namespace linkload
