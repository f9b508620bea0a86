// Program > Step: a link stepped to its end leaves what GO! leaves, and the trace of a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core_test_support.h"
#include "errors.h"
#include "link_trace.h"
#include "pass1_cases.h"
#include "pass2_cases.h"
#include "stepped_run.h"
#include "text_file.h"
#include "textbook_cases.h"
#include "textbook_program.h"

namespace linkload {
namespace {

using namespace testing;

// One link case: the three files in link order, the box answers and the GO!s made, with the
// memo's text before each GO! after the first when it is given.
struct StepCase {
  std::string name;
  std::array<std::string, 3> linkOrder;
  // One GO! is made for each entry, on the same session. Tests that drive a run themselves leave
  // this empty and set the host's load address by hand.
  std::vector<std::string> loadAddresses;
  std::vector<BoxAnswer> answers;
  // No value leaves the memo as the last GO! left it, while an empty string clears it.
  std::optional<std::string> editedContents;
  // The first flag is Hexadecimal Fields, the second Relocate and Link. With neither on, the plain
  // two-pass link runs instead of the textbook loader.
  LinkMode mode;
  // The files themselves, in link order, in place of `linkOrder`; the memo before the first GO!.
  std::optional<std::array<ObjectFile, 3>> files = std::nullopt;
  // This member and the one before it have defaults, so most cases can be written as a list of the
  // first six values.
  std::optional<std::string> memo = std::nullopt;
};

// Everything a run leaves that the windows or the report show.
struct Outcome {
  // In order: control sections, symbol names, addresses and lengths.
  std::vector<Column> table;
  Column addresses, contents, boxes, failures, trace;
  std::array<std::int32_t, 5> state{};
  std::string problems;  // the textbook loader's box after the run
  std::optional<std::int32_t> executionAddress;
  int closeRequests = 0;
  bool closing = false;
  // Compares member by member, so a field added here counts in the comparison of stepping with GO!
  // as soon as OutcomeOf fills it.
  bool operator==(const Outcome&) const = default;
};

// Flattens the session and the host into plain values, so that two links made on different
// sessions can be compared with one ==. The failures come from the caller because the session is
// not asked for the messages that were thrown.
Outcome OutcomeOf(const LinkSession& session, const FakeHost& host, Column failures) {
  Outcome outcome;
  const SymbolTable& t = session.table;
  outcome.table = {Entries(t.controlSection), Entries(t.symbolName), Entries(t.address),
                   Entries(t.length)};
  outcome.addresses = Entries(session.memoryAddresses);
  // Taken line by line, so that the number of lines is compared along with their text.
  for (int i = 0; i < session.contents.Count(); ++i) {
    outcome.contents.emplace_back(session.contents.Line(i));
  }
  const LinkState& s = session.state;
  outcome.state = {s.ProgAddr, s.CsAddr, s.CsLength, s.DumpLine, s.DumpColumn};
  outcome.boxes = host.shownBoxes;
  outcome.failures = std::move(failures);
  for (const TraceRow& row : BuildTrace(session)) outcome.trace.push_back(TraceLine(row));
  outcome.problems = ProblemsText(session.textbook.problems, {});
  // Copied only after a relocating run; otherwise the field stays empty and a value that no run
  // has set cannot make two outcomes differ.
  if (session.textbook.relocated) outcome.executionAddress = session.textbook.executionAddress;
  outcome.closeRequests = host.closeRequests;
  outcome.closing = session.closing.Closing();
  return outcome;
}

// A file's text given as "@path" is loaded from that file, under its name.
ObjectFile FileOf(const std::string& text) {
  // Text without the mark becomes a program with no file name, which the trace shows as "-". The
  // mark is cut off before loading, so "@x/a.txt" loads x/a.txt.
  if (!text.starts_with('@')) return Program(text);
  ObjectFile file;
  file.LoadFromFile(text.substr(1));
  return file;
}

// `text` as a file called `name` in the test's folder, to be loaded under that name.
std::string Named(const std::string& text, const char* name) {
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  // Binary mode keeps the newlines as given on every platform. The stream is a temporary, so it is
  // flushed and closed at the end of this statement, before the caller can load the file.
  std::ofstream(path, std::ios::binary) << text;
  return "@" + path.string();
}

// Puts the case into the session and the host without starting anything. Link order runs from
// ListBox3 down to ListBox1, so index 0 goes to ListBox3. The load address is left to the caller,
// because it changes from one GO! to the next.
void Prepare(LinkSession& session, FakeHost& host, const StepCase& c) {
  session.objectSlots.ListBox3 = c.files ? (*c.files)[0] : FileOf(c.linkOrder[0]);
  session.objectSlots.ListBox2 = c.files ? (*c.files)[1] : FileOf(c.linkOrder[1]);
  session.objectSlots.ListBox1 = c.files ? (*c.files)[2] : FileOf(c.linkOrder[2]);
  if (c.memo) session.contents.SetText(*c.memo);
  session.textbook.mode = c.mode;
  host.answers = c.answers;
}

// `go(session, host)` for each load address in turn, with the memo edited before the second.
template <typename Go>
Outcome Link(const StepCase& c, Go go) {
  // One session and one host serve the whole case, so that a second GO! meets the table, memo and
  // address column the first one left.
  LinkSession session;
  FakeHost host;
  Prepare(session, host, c);
  Column failures;
  for (std::size_t i = 0; i < c.loadAddresses.size(); ++i) {
    // The edit comes before the GO! and not after it, so the first run sees the memo from Prepare
    // and the last run's listing is not overwritten before it is compared.
    if (i > 0 && c.editedContents) session.contents.SetText(*c.editedContents);
    host.loadAddress = c.loadAddresses[i];
    try {
      go(session, host);
    } catch (const LinkError& error) {
      // A LinkError ends one GO! and not the case: its message is kept and the next load address
      // is still tried, as a user could do. Other exceptions pass through and fail the test.
      failures.push_back(error.what());
    }
  }
  return OutcomeOf(session, host, failures);
}

// Takes the same arguments as linkload::Run, so Link can be given either one. A LinkError thrown
// by a step leaves the loop, ends the run's lifetime and is caught in Link.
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
        // Hands over the finished piece and empties it in one go, ready for the next. Two NULs in
        // a row therefore give an empty piece, which keeps the later fields in their places.
        pieces.push_back(std::exchange(piece, {}));
      } else {
        piece += c;
      }
    }
    // The last piece has no NUL after it, so the loop has not stored it. An empty seed file still
    // gives one empty piece.
    pieces.push_back(piece);
    // Pads a short seed with empty pieces so that indexes 0 to 4 exist: load address, answers and
    // the three files. A longer seed keeps its extra pieces; a seed with "1000", "O" and one file
    // has three pieces and gets two more.
    pieces.resize(std::max<std::size_t>(pieces.size(), 5));
    StepCase c;
    c.name = entry.path().filename().string();
    c.loadAddresses = {pieces[0]};
    // Piece 5 is a second load address and so a second GO!; piece 6 is the memo put in before it.
    if (pieces.size() > 5) c.loadAddresses.push_back(pieces[5]);
    if (pieces.size() > 6) c.editedContents = pieces[6];
    // One character for each box, in order: O is OK and any other character is Cancel, so "OC"
    // answers OK and then Cancel.
    for (const char a : pieces[1])
      c.answers.push_back(a == 'O' ? BoxAnswer::Ok : BoxAnswer::Cancel);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::vector<std::string> lines = SplitLines(pieces[2 + i]);
      // Splitting and joining again gives each line the same ending, whatever the seed used, and a
      // newline after the last one.
      for (const std::string& line : lines) c.linkOrder[i] += line + "\n";
    }
    cases.push_back(std::move(c));
  }
  return cases;
}

// The leading @ makes FileOf load the file itself, so that its name appears in the trace, as in
// "3-main.txt:2".
std::string Example(const char* name) {
  return std::string("@" LINKLOAD_SOURCE_DIR "/examples/") + name;
}

// Link order goes down the numbers in the file names: MAIN for ListBox3, SUM for ListBox2 and
// TABLE for ListBox1.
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
  // Copied into strings because a StepCase holds its three files as std::string.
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
  // Differs from the case before it only in its answers: the first box is cancelled and the second
  // gets OK.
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
    // GO! gives the reference outcome. The same case is then linked three more ways, each on a new
    // session: step by step, by Run to End from the start, and by a few steps followed by Run to
    // End.
    const Outcome go = Link(c, [](LinkSession& s, FakeHost& h) { linkload::Run(s, h); });
    EXPECT_EQ(Link(c, StepToTheEnd), go);
    EXPECT_EQ(Link(c, [](LinkSession& s, FakeHost& h) { SteppedRun(s).RunToEnd(h); }), go);
    // Run to End after a few steps.
    EXPECT_EQ(Link(c,
                   [](LinkSession& s, FakeHost& h) {
                     SteppedRun run(s);
                     // The check for the end matters for short runs, which may be over in fewer
                     // than four steps.
                     for (int i = 0; i < 4 && !run.Finished(); ++i) run.Step(h);
                     run.RunToEnd(h);
                   }),
              go);
  }
}

// Every case of the core's tables of pass 1, pass 2 and the textbook's loader, as a link: the
// case's sections in link order (the slots it leaves empty stay empty), its answers, its memo.
std::vector<StepCase> CuratedCases() {
  // Gathers the tables of the other tests into one list. The order matters within a program:
  // CuratedCase tests are given an index into this list, and each builds the list again to find
  // its case.
  std::vector<StepCase> cases;
  const auto add = [&cases](std::string name, std::vector<ObjectFile> files,
                            std::vector<std::string> loadAddresses, LinkMode mode = {},
                            std::vector<BoxAnswer> answers = {},
                            std::optional<std::string> memo = std::nullopt) {
    StepCase c;
    c.name = std::move(name);
    // Pads the list with empty files, so a case may name one section and the three indexes below
    // still exist.
    files.resize(3);
    c.files = std::array<ObjectFile, 3>{files[0], files[1], files[2]};
    c.loadAddresses = std::move(loadAddresses);
    c.mode = mode;
    c.answers = std::move(answers);
    c.memo = std::move(memo);
    cases.push_back(std::move(c));
  };
  // Pass 1.
  for (const DefineEntryCase& c : kDefineEntryCases) {
    // The define record alone is under test, so one file is given and the other two slots stay
    // empty.
    add(std::string("define ") + c.define, {ObjectFile{kDefineEntryHeader, c.define}}, {"0"});
  }
  for (const DuplicateCase& c : DuplicateCases()) add(c.name, c.sections, {"1000"});
  for (const FloodCase& c : FloodCases()) add(c.name, c.sections, {"0"}, {}, c.answers);
  for (const AnsweredFloodCase& c : AnsweredFloodCases()) {
    add(c.name, AnsweredFloodSections(c), {"0"}, {}, c.answers);
  }
  // Pass 2: a section's records linked first, before two sections of no bytes.
  const auto listedFirst = [](const std::string& records) {
    return std::vector<ObjectFile>{Section("PROGA ", records), Section("PROGB ", "M000000"),
                                   Section("PROGC ", "M000000")};
  };
  for (const DumpCase& c : kDumpCases) add(c.name, listedFirst(c.records), {"0"});
  for (const StoredCursorCase& c : kStoredCursorCases) {
    add(c.name, listedFirst(c.records), {"0"}, {}, {}, c.memo);
  }
  const auto filesOf = [](const ObjectSlots& slots) {
    // The reverse of what Prepare does: slots 3, 2, 1 become indexes 0, 1, 2, so the files return
    // to the slots they came from.
    return std::vector<ObjectFile>{slots.ListBox3, slots.ListBox2, slots.ListBox1};
  };
  add("listed sections", filesOf(ListedSections()), {"1000"});
  add("listed sections twice", filesOf(ListedSections()), {"1000", "5000"});
  for (const WrappingAddressCase& c : kWrappingAddressCases) {
    add(std::string("wrapping at ") + c.loadAddress, filesOf(LongListedSections()),
        {c.loadAddress});
  }
  for (const UserMemoCase& c : kUserMemoCases) {
    add(std::string("memo ") + c.memo, filesOf(ListedSections()), {"0"}, {}, {}, c.memo);
  }
  for (const SecondSectionFailureCase& c : SecondSectionFailureCases()) {
    // A fresh copy of the listed sections for each case, with the second in link order replaced by
    // the one that fails.
    ObjectSlots slots = ListedSections();
    slots.ListBox2 = c.secondSection;
    add(c.name, filesOf(slots), {"1000"});
  }
  // The textbook's loader, with Relocate and Link on, and the book's example with Hexadecimal
  // Fields alone too.
  const auto programs = [](const std::array<std::string, 3>& texts) {
    return std::vector<ObjectFile>{Program(texts[0]), Program(texts[1]), Program(texts[2])};
  };
  const LinkMode both{true, true};
  // Each form of the book's example is added twice, once with both flags on and once with
  // Hexadecimal Fields alone, because the two take different paths through pass 2.
  for (int form = 0; form < 4; ++form) {
    add(std::string("textbook in ") + kTextbookExampleForms[form],
        programs(TextbookExampleInForm(form)), {"4000"}, both);
    add(std::string("textbook in ") + kTextbookExampleForms[form] + ", hexadecimal fields",
        programs(TextbookExampleInForm(form)), {"4000"}, {true, false});
  }
  add("textbook twice", programs(kTextbookColumns), {"4000", "0"}, both);
  for (const TextbookDuplicateCase& c : kTextbookDuplicateCases) {
    add(c.name, programs(c.programs), {"4000"}, both);
  }
  const auto beforeTwoEmpty = [](const std::string& first) {
    // Both following programs have start 000000 and length 000000, so they add no bytes and what
    // the run leaves comes from the first program.
    return std::vector<ObjectFile>{Program(first), Program("HB     000000000000"),
                                   Program("HC     000000000000")};
  };
  for (const RecordFormCase& c : kRecordFormCases) {
    add(c.name, beforeTwoEmpty(std::string(c.header) + "\n" + c.record), {"4000"},
        {c.base == kHex, true});
  }
  for (const FieldFailureCase& c : kFieldFailureCases) {
    // With a decimal base the first flag is off, so the second is turned on to keep at least one
    // of them set; otherwise the plain link would read the case.
    add(c.name, beforeTwoEmpty(c.text), {"4000"},
        {c.base == kHex, c.bytesAreNumbers || c.base == kDecimal});
  }
  for (const ProblemCase& c : kProblemCases) add(c.name, beforeTwoEmpty(c.first), {"4000"}, both);
  for (const LoadAddressCase& c : kLoadAddressCases) {
    add(std::string("load address ") + c.typed, programs(kTextbookColumns), {c.typed}, both);
  }
  return cases;
}

// The trace row a step of each kind makes, by StepKind.
constexpr TraceRowKind kRowOfStep[] = {
    TraceRowKind::LoadAddress,  TraceRowKind::ReadProgram, TraceRowKind::Section,
    TraceRowKind::Symbol,       TraceRowKind::Separator,   TraceRowKind::AddressColumn,
    TraceRowKind::ListSection,  TraceRowKind::TextRecord,  TraceRowKind::MemoryPhase,
    TraceRowKind::Modification, TraceRowKind::EndRecord,
};
// The kind's numeric value is the index, so the table above has to keep the order of StepKind. A
// kind added or moved there needs the same change here, or rows are compared with the wrong kind.
// The compiler does not check this.
TraceRowKind RowKindOf(StepKind kind) { return kRowOfStep[static_cast<int>(kind)]; }

// Turns the fields into text such as "8+6 " for a start of 8 and a width of 6, so that two lists
// compare with one EXPECT_EQ and a mismatch can be read.
std::string FieldsText(const std::vector<Columns>& fields) {
  std::string text;
  for (const Columns& c : fields)
    text += std::to_string(c.start) + "+" + std::to_string(c.width) + " ";
  return text;
}

// Steps the run, and at each step where it waits checks the trace: one row for each step taken
// besides the boxes, the last one telling of the step that was next, with the same file, line
// and fields. After the first few hundred steps, it runs to the end.
void StepWatchingTheTrace(LinkSession& session, FakeHost& host) {
  // The whole trace is built again after each step, so the cost grows with the square of the steps
  // watched. The limit keeps the floods of names affordable.
  constexpr int kWatchedSteps = 400;
  SteppedRun run(session);
  // The step that was next when the run last waited. It is empty until the first Step has brought
  // the run to its first waiting place, which takes no step and makes no row.
  std::optional<StepPlace> next;
  while (!run.Finished()) {
    if (run.StepsTaken() >= kWatchedSteps) {
      run.RunToEnd(host);
      break;
    }
    run.Step(host);
    // Once the run is over there is no waiting place left, so the row counts are compared only
    // while it waits.
    if (run.Finished()) break;
    std::vector<TraceRow> rows;
    for (TraceRow& row : BuildTrace(session)) {
      // A box belongs to the step that showed it and is not a step of its own, so its row would
      // upset the count.
      if (row.kind != TraceRowKind::Box) rows.push_back(std::move(row));
    }
    // Has to be an ASSERT: it returns before rows.back() is read from a list that may be too
    // short. When next is set, at least one step was taken, so a matching count also means the
    // list is not empty.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(run.StepsTaken()));
    if (next) {
      const TraceRow& done = rows.back();
      EXPECT_EQ(done.kind, RowKindOf(next->kind)) << TraceLine(done);
      EXPECT_EQ(done.slot, next->slot) << TraceLine(done);
      EXPECT_EQ(done.line, next->line + 1) << TraceLine(done);
      EXPECT_EQ(FieldsText(done.fields), FieldsText(next->fields)) << TraceLine(done);
    }
    next = run.Next();
  }
}

// One test for each case, so that the long ones (floods of 83,333 names, a step each) run beside
// the others.
class CuratedCase : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CuratedCase, SteppedToItsEndLeavesWhatGoLeaves) {
  {
    // A copy, because the list is a temporary that is gone after this statement; a reference to
    // its element would dangle.
    const StepCase c = CuratedCases()[GetParam()];
    SCOPED_TRACE(c.name);
    const Outcome go = Link(c, [](LinkSession& s, FakeHost& h) { linkload::Run(s, h); });
    int steps = 0;
    EXPECT_EQ(Link(c,
                   [&steps](LinkSession& s, FakeHost& h) {
                     SteppedRun run(s);
                     while (!run.Finished()) run.Step(h);
                     // Link calls this once for each load address, so the largest count is kept
                     // for the runs below.
                     steps = std::max(steps, run.StepsTaken());
                   }),
              go);
    // Run to End midway.
    EXPECT_EQ(Link(c,
                   [steps](LinkSession& s, FakeHost& h) {
                     SteppedRun run(s);
                     // Half of the longest run's steps. A shorter run of the same case may be over
                     // before that, hence the check for the end.
                     for (int i = 0; i < steps / 2 && !run.Finished(); ++i) run.Step(h);
                     run.RunToEnd(h);
                   }),
              go);
    // Watches the trace on the way and must still end with the same outcome, so building the trace
    // in the middle of a run may not change the run.
    EXPECT_EQ(Link(c, StepWatchingTheTrace), go);
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// The index in front keeps two cases apart when their names become equal, so "bad, x" at index 7
// gives "7_bad__x".
std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name = std::to_string(info.param) + "_" + CuratedCases()[info.param].name;
  for (char& c : name) {
    // The cast matters where char is signed: a negative value other than EOF is undefined for
    // std::isalnum.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}
// The range stops before the list's size, so a case added to one of the tables gets a test without
// a change here.
INSTANTIATE_TEST_SUITE_P(Tables, CuratedCase,
                         ::testing::Range<std::size_t>(0, CuratedCases().size()), CaseName);

TEST(SteppedRun, TheFuzzSeedsAndExamplesShowTheirStepsInTheTrace) {
  for (const StepCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The outcome is not used; the checks are made inside StepWatchingTheTrace.
    Link(c, StepWatchingTheTrace);
  }
}

TEST(SteppedRun, ShowsWhatTheRunProducedSoFarAndWhatComesNext) {
  LinkSession session;
  FakeHost host;
  PrepareExamples(session, host);
  SteppedRun run(session);
  // The first Step only brings the run to its first waiting place, so the load address is still to
  // be read and the table is empty.
  run.Step(host);
  ASSERT_TRUE(run.Next());
  EXPECT_EQ(run.Next()->kind, StepKind::LoadAddress);
  EXPECT_EQ(session.table.address.Count(), 0);
  run.Step(host);  // the load address read
  EXPECT_EQ(run.Next()->kind, StepKind::Section);
  // Slot 3 is ListBox3, the first in link order.
  EXPECT_EQ(run.Next()->slot, 3);
  EXPECT_EQ(BuildTrace(session).size(), 1u);
  run.Step(host);  // MAIN's header
  EXPECT_EQ(Entries(session.table.controlSection), (Column{"MAIN  "}));
  EXPECT_EQ(run.Next()->kind, StepKind::Symbol);
  EXPECT_EQ(TraceLine(NextRow(session, *run.Next())),
            "pass 1 | MAIN | 3-main.txt:2 | D | Next: reads an entry of the define record");
  // Three calls of Step but two steps taken, as the first call took none.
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
  // Next() is empty before the first Step, so it is tested before its kind is read.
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

// The book's example loaded in `mode`, and the load address 4000 typed.
void PrepareTextbook(LinkSession& session, FakeHost& host, LinkMode mode) {
  StepCase c;
  c.mode = mode;
  c.files = {Program(kTextbookColumns[0]), Program(kTextbookColumns[1]),
             Program(kTextbookColumns[2])};
  Prepare(session, host, c);
  host.loadAddress = "4000";
}

// Steps until the step next is one of `kind`, then takes it.
void StepThrough(SteppedRun& run, FakeHost& host, StepKind kind) {
  while (!run.Finished() && !(run.Next() && run.Next()->kind == kind)) run.Step(host);
  // Does not skip a step that is already next: the loop then makes no turn and this call takes it.
  // It stops at the first step of the kind, so a later call goes on to the following one.
  run.Step(host);
}

TEST(SteppedRun, RelocateAndLinkShowsMemoryAsItStandsAfterEachRecord) {
  LinkSession session;
  FakeHost host;
  PrepareTextbook(session, host, {true, true});
  SteppedRun run(session);
  StepThrough(run, host, StepKind::LayOutMemory);
  // Memory laid out from 4000 to PROGC's end, no byte written yet.
  ASSERT_TRUE(run.Next());
  EXPECT_EQ(run.Next()->kind, StepKind::TextRecord);
  EXPECT_EQ(session.memoryAddresses.Count(), 20);
  EXPECT_EQ(session.contents.Line(2), "???????? ???????? ???????? ????????");
  EXPECT_EQ(TraceLine(NextRow(session, *run.Next())),
            "pass 2 | PROGA | -:4 | T | Next: reads a text record");

  run.Step(host);  // PROGA's first text record, at 4020
  EXPECT_EQ(session.contents.Line(2), "03201D77 10000405 0014???? ????????");
  EXPECT_EQ(TraceLine(BuildTrace(session).back()),
            "pass 2 | PROGA | -:4 | T | T record: bytes 4020-4029");

  StepThrough(run, host, StepKind::Modification);  // M00002405+LISTB
  // The field is five half-bytes, so the 1 in front of it stays: 10 00 04 holds 00004, LISTB adds
  // 40C3, and the sum 040C7 gives 10 40 C7.
  EXPECT_EQ(session.contents.Line(2), "03201D77 1040C705 0014???? ????????");
  EXPECT_EQ(TraceLine(BuildTrace(session).back()),
            "pass 2 | PROGA | -:6 | M | M record: 00004 + LISTB (40C3) = 040C7 at 4024");
  EXPECT_EQ(session.memoryAddresses.Count(), 20);

  StepThrough(run, host, StepKind::EndRecord);  // PROGA's E000020
  EXPECT_EQ(TraceLine(BuildTrace(session).back()),
            "pass 2 | PROGA | -:17 | E | End record: execution address 4020");
  run.Stop();  // what was shown stays
  EXPECT_EQ(session.contents.Line(5), "???????? 00412600 00080040 51000004");
  EXPECT_EQ(BuildTrace(session).back().kind, TraceRowKind::Stopped);
}

TEST(LinkTrace, HexadecimalFieldsAloneListEachSectionAndTextRecord) {
  LinkSession session;
  FakeHost host;
  PrepareTextbook(session, host, {true, false});
  linkload::Run(session, host);
  Column rows;
  for (const TraceRow& row : BuildTrace(session)) {
    if (row.pass == 2 && rows.size() < 4) rows.push_back(TraceLine(row));
  }
  // The bytes back to back from PROGA's first text record's start on, whatever the second says.
  EXPECT_EQ(rows,
            (Column{"pass 2 | - | - | - | Address column: 26 addresses from 4000",
                    "pass 2 | PROGA | -:4 | T | Text of PROGA starts at 0020: 32 bytes not "
                    "loaded, ?? at 4000-401F on lines 1-2",
                    "pass 2 | PROGA | -:4 | T | Text record: bytes 4020-4029 listed on line 3",
                    "pass 2 | PROGA | -:5 | T | Text record: bytes 402A-4038 listed on lines "
                    "3-4"}));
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
  // The address column belongs to pass 2, and the run was stopped in pass 1.
  EXPECT_EQ(session.memoryAddresses.Count(), 0);
  const std::vector<TraceRow> trace = BuildTrace(session);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back().kind, TraceRowKind::Stopped);
  // A run left at a step ends the same way when it goes.
  { SteppedRun(session).Step(host); }
  // The temporary run above is destroyed at the end of its statement, and that alone has to leave
  // the Stopped row.
  EXPECT_EQ(BuildTrace(session).back().kind, TraceRowKind::Stopped);
}

TEST(SteppedRun, BoxesComeAtTheStepThatMeetsThem) {
  LinkSession session;
  FakeHost host;
  Prepare(session, host, {"", {kDuplicates, kDuplicates, kDuplicates}, {}, {}, {}, {}});
  host.loadAddress = "0";
  SteppedRun run(session);
  // Entry i is the number of boxes shown after call i + 1 of Step. Since the first call takes no
  // step, entry 3 follows the first symbol and entry 4 the second, where the box appears.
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
  // The whole trace for a plain link; with a mode on, just its first rows.
  Column rows;
};

TEST(LinkTrace, RowsOfARun) {
  // Written to real files because the rows name the file of each record.
  const std::array<std::string, 3> textbook = {Named(kTextbookColumns[0], "proga.txt"),
                                               Named(kTextbookColumns[1], "progb.txt"),
                                               Named(kTextbookColumns[2], "progc.txt")};
  // The plain cases add decimally: SUM starts at 1000 + 40 = 1040. The textbook case adds in
  // hexadecimal: PROGB starts at 4000 + 63 = 4063 and PROGC at 4063 + 7F = 40E2.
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
    // A failure is expected in some cases and needs no check here, because its message is the last
    // row of the trace.
    try {
      linkload::Run(session, host);
    } catch (const LinkError&) {
    }
    Column rows;
    for (const TraceRow& row : BuildTrace(session)) rows.push_back(TraceLine(row));
    // The textbook's run: its first rows, and the modification record the book works through.
    if (c.mode.Any()) {
      // Searched for before the rows are cut, since this record comes after the ones the case
      // lists.
      EXPECT_NE(std::find(rows.begin(), rows.end(),
                          "pass 2 | PROGA | proga.txt:7 | M | M record: 000014 + LISTC (4112) = "
                          "004126 at 4054"),
                rows.end());
      // The smaller size is taken so that a trace that is too short is not filled up with empty
      // rows.
      rows.resize(std::min<std::size_t>(rows.size(), c.rows.size()));
    }
    EXPECT_EQ(rows, c.rows);
  }
}

}  // namespace
}  // namespace linkload
