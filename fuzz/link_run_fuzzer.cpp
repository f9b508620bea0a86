// A whole link run, pass 1 and the memory phase, over three object programs cut from one input,
// compared with a plain model of the run and checked for what every run must leave behind.
//
// The input is cut at NUL bytes, which no loaded line can hold (a file's text ends at its first
// NUL):
//
//   load address NUL box answers NUL first file NUL second file NUL third file
//   [NUL load address [NUL contents text]]
//
// The files come in link order: the first is the one linked first (ListBox3). Each answer byte
// answers one error box: "O" is OK, any other byte Cancel; once they run out the next box answers
// OK, so a flood of equal names shows at most one box for every answer byte. A sixth piece is the
// load address of a second GO! without Load Files in between, and a seventh the text the user
// typed into the contents memo before pressing GO! again (lines cut at LF). A seed is written with
// printf, for example:
//
//   printf '4000\0\0HA     000000000010\nD\nR\nT00000001AB\nM\0...'

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "explanations.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "fuzz_pieces.h"
#include "link_run.h"
#include "object_program.h"
#include "origins.h"
#include "reference_run.h"
#include "text_file.h"

namespace {

using linkload::fuzz::Check;
using linkload::testing::FakeHost;
using Lines = linkload::fuzz::ReferenceRun::Lines;

constexpr int kAddressesPerRun = 26;

struct Input {
  std::vector<std::string> loadAddresses;
  std::optional<std::string> editedContents;  // the memo's text before the second run
  std::string answers;
  std::array<std::string, 3> files;  // in link order, as loaded
  std::array<Lines, 3> linkOrder;    // their lines, as the plain model cuts them
};

Input Cut(std::string_view bytes) {
  const std::vector<std::string> pieces = linkload::fuzz::PiecesBetweenNuls(bytes);
  Input input;
  input.loadAddresses.push_back(pieces[0]);
  if (pieces.size() > 5) input.loadAddresses.push_back(pieces[5]);
  if (pieces.size() > 6) input.editedContents = pieces[6];
  input.answers = pieces[1];
  for (std::size_t i = 0; i < 3; ++i) {
    input.files[i] = pieces[2 + i];
    input.linkOrder[i] = linkload::SplitLines(pieces[2 + i]);
  }
  return input;
}

// The memo's lines: the text cut at every LF, with a line after the last LF even when it is
// empty.
Lines MemoLines(std::string_view text) {
  Lines lines(1);
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// The place of an offset into the lines' text, each break counting as one character.
linkload::TextPlace PlaceOf(const linkload::ContentsLines& lines, std::size_t offset) {
  int line = 0;
  while (line + 1 < lines.Count() && offset > lines.Line(line).size()) {
    offset -= lines.Line(line).size() + 1;
    ++line;
  }
  return {line, static_cast<int>(offset)};
}

// Edits the memo's lines into `text` as its user would: the part between the common start and
// the common end erased and the new part inserted in its place, so the edit marks what it must.
void EditInto(linkload::ContentsLines& lines, std::string_view text) {
  const std::string old = lines.Text();
  std::size_t start = 0;
  while (start < old.size() && start < text.size() && old[start] == text[start]) ++start;
  std::size_t end = 0;
  while (end < old.size() - start && end < text.size() - start &&
         old[old.size() - 1 - end] == text[text.size() - 1 - end]) {
    ++end;
  }
  const linkload::TextPlace from = PlaceOf(lines, start);
  lines.Erase(from, PlaceOf(lines, old.size() - end));
  lines.Insert(from, text.substr(start, text.size() - start - end));
}

// The answer bytes as box answers: "O" is OK, any other byte Cancel; then OK for the box after
// them, which ends the program, so that the host never runs out of answers.
std::vector<linkload::BoxAnswer> BoxAnswers(std::string_view bytes) {
  std::vector<linkload::BoxAnswer> answers;
  for (char c : bytes) {
    answers.push_back(c == 'O' ? linkload::BoxAnswer::Ok : linkload::BoxAnswer::Cancel);
  }
  answers.push_back(linkload::BoxAnswer::Ok);
  return answers;
}

bool IsListIndexMessage(std::string_view message) {
  constexpr std::string_view kOpen = "List index out of bounds (";
  if (!message.starts_with(kOpen) || !message.ends_with(")")) return false;
  const std::string_view index = message.substr(kOpen.size(), message.size() - kOpen.size() - 1);
  return !index.empty() && index.find_first_not_of("0123456789") == std::string_view::npos;
}

// The quoted text is the load address or a record field, which is at most six columns wide.
bool IsConvertMessage(std::string_view message, std::string_view loadAddress) {
  constexpr std::string_view kClose = "' is not a valid integer value";
  if (!message.starts_with("'") || !message.ends_with(kClose)) return false;
  const std::string_view text = message.substr(1, message.size() - 1 - kClose.size());
  return text == loadAddress || text.size() <= 6;
}

// Where a failure says it happened: every failure but the load address's happens reading a
// record, and its place must hold what the message says: the field quoted, or a line past the
// file's end, numbered as the message numbers it from 0.
void CheckLocation(const linkload::LinkError& error, const linkload::LinkSession& session,
                   const FakeHost& host, bool listIndex) {
  const std::string_view message = error.what();
  const auto& location = error.Location();
  if (!location) {
    Check(!listIndex && message == "'" + host.loadAddress + "' is not a valid integer value",
          "a failure inside a record that does not say where");
    return;
  }
  const linkload::ObjectFile* file = linkload::SlotFile(session.objectSlots, location->slot);
  Check(file != nullptr && location->line >= 1 && location->firstColumn >= 1 &&
            location->lastColumn >= location->firstColumn,
        "a failure located outside the object files");
  const int index = location->line - 1;
  if (listIndex) {
    Check(index >= file->Count() &&
              message == "List index out of bounds (" + std::to_string(index) + ")",
          "a missing line located elsewhere");
    return;
  }
  Check(index < file->Count(), "a field located on a missing line");
  const std::string_view field = linkload::Field(file->Get(index), location->firstColumn,
                                                 location->lastColumn - location->firstColumn + 1);
  Check(message == "'" + std::string(field) + "' is not a valid integer value",
        "a field that did not convert located elsewhere");
}

// GO!: the failure message, if the run failed; any failure other than the two a run can meet
// stops the fuzzer.
std::optional<std::string> RunCore(linkload::LinkSession& session, FakeHost& host) {
  try {
    linkload::Run(session, host);
    return std::nullopt;
  } catch (const linkload::ListIndexError& error) {
    Check(IsListIndexMessage(error.what()), "a list index failure of another form");
    CheckLocation(error, session, host, true);
    return error.what();
  } catch (const linkload::ConvertError& error) {
    Check(IsConvertMessage(error.what(), host.loadAddress), "a conversion failure of another form");
    CheckLocation(error, session, host, false);
    return error.what();
  } catch (const std::exception& error) {
    linkload::fuzz::Fail(std::string("unexpected failure: ") + error.what());
  }
}

bool Same(const linkload::ReadableList& list, const Lines& expected) {
  if (list.Count() != static_cast<int>(expected.size())) return false;
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Get(i) != expected[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

bool Same(const linkload::ContentsLines& contents, const Lines& expected) {
  if (contents.Count() != static_cast<int>(expected.size())) return false;
  for (int i = 0; i < contents.Count(); ++i) {
    if (contents.Line(i) != expected[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

std::array<int, 4> ColumnLengths(const linkload::SymbolTable& table) {
  return {table.controlSection.Count(), table.symbolName.Count(), table.address.Count(),
          table.length.Count()};
}

// A row gains one entry in each column, one column after the other, so a run that stops inside a
// row leaves the entries it added at most one apart between the columns, and a finished run adds
// the same number to each.
void CheckColumns(const linkload::SymbolTable& table, const std::array<int, 4>& before,
                  bool failed) {
  const std::array<int, 4> after = ColumnLengths(table);
  std::array<int, 4> added{};
  for (std::size_t i = 0; i < added.size(); ++i) added[i] = after[i] - before[i];
  const auto [fewest, most] = std::minmax_element(added.begin(), added.end());
  Check(*fewest >= 0, "a column shrank");
  Check(*most - *fewest <= 1, "a run added entries more than one apart to the table columns");
  Check(failed || *most == *fewest, "a finished run added uneven entries to the table columns");
}

void CheckSameAsReference(const linkload::LinkSession& session, const FakeHost& host,
                          const linkload::fuzz::ReferenceRun& reference) {
  const linkload::LinkState& state = session.state;
  Check(state.ProgAddr == reference.progAddr, "ProgAddr differs");
  Check(state.CsAddr == reference.csAddr, "CsAddr differs");
  Check(state.CsLength == reference.csLength, "CsLength differs");
  Check(state.DumpLine == reference.dumpLine, "DumpLine differs");
  Check(state.DumpColumn == reference.dumpColumn, "DumpColumn differs");
  Check(Same(session.table.controlSection, reference.controlSection), "Control Section differs");
  Check(Same(session.table.symbolName, reference.symbolName), "Symbol Name differs");
  Check(Same(session.table.address, reference.address), "Address differs");
  Check(Same(session.table.length, reference.length), "Length differs");
  Check(Same(session.memoryAddresses, reference.memoryAddresses), "memory addresses differ");
  Check(Same(session.contents, reference.contents), "contents lines differ");
  Check(host.shownBoxes == reference.shownBoxes, "the error boxes differ");
  Check(host.closeRequests == reference.closeRequests, "the close requests differ");
}

// Every entry the runs made is explained, and an explained contents item is the one at the
// place asked about, with the characters the explanation names. Only the first lines and entries
// are asked about, so that a listing of a million markers does not stall the fuzzer.
void CheckExplanations(const linkload::LinkSession& session) {
  const linkload::ExplainSources sources{session.origins,  session.objectSlots,
                                         session.table,    session.memoryAddresses,
                                         session.contents, {"a", "b", "c"}};
  using linkload::TableColumnId;
  const std::array<std::pair<TableColumnId, const linkload::TableColumn*>, 4> columns{
      {{TableColumnId::ControlSection, &session.table.controlSection},
       {TableColumnId::SymbolName, &session.table.symbolName},
       {TableColumnId::Address, &session.table.address},
       {TableColumnId::Length, &session.table.length}}};
  for (const auto& [id, column] : columns) {
    for (int i = 0; i < std::min(column->Count(), 64); ++i) {
      Check(!linkload::ExplainTableEntry(sources, id, i).empty(), "a table entry not explained");
    }
  }
  for (int i = 0; i < std::min(session.memoryAddresses.Count(), 64); ++i) {
    Check(!linkload::ExplainMemoryAddress(sources, i).empty(), "a memory address not explained");
  }
  for (int line = 0; line < std::min(session.contents.Count(), 40); ++line) {
    const std::string_view text = session.contents.Line(line);
    for (int column = 0; column < std::min(static_cast<int>(text.size()), 80); ++column) {
      const linkload::ItemExplanation item = linkload::ExplainContentsItem(sources, line, column);
      if (item.text.empty()) continue;
      Check(item.column <= column && column < item.column + item.width &&
                static_cast<std::size_t>(item.column + item.width) <= text.size(),
            "an explanation of characters other than the ones asked about");
      if (item.text.starts_with("Line ")) {
        Check(item.column == 0 && item.width == static_cast<int>(text.size()),
              "an edited line's note not over the whole line");
        continue;
      }
      const std::string_view shown =
          text.substr(static_cast<std::size_t>(item.column), static_cast<std::size_t>(item.width));
      if (item.text.starts_with("?? unloaded")) {
        Check(shown == "??", "an unloaded marker explained over other characters");
        continue;
      }
      const std::string named = "Byte " + std::string(shown) + ": ";
      const std::string quoted = "Byte \"" + std::string(shown) + "\": ";
      Check(item.text.starts_with(named) || item.text.starts_with(quoted),
            "a byte explained over other characters");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = Cut(std::string_view(reinterpret_cast<const char*>(data), size));
  linkload::LinkSession session;
  session.objectSlots.ListBox3.Assign(input.files[0]);
  session.objectSlots.ListBox2.Assign(input.files[1]);
  session.objectSlots.ListBox1.Assign(input.files[2]);

  FakeHost host;
  host.answers = BoxAnswers(input.answers);
  linkload::fuzz::ReferenceRun reference(input.answers);
  int runsInMemoryPhase = 0;
  for (const std::string& loadAddress : input.loadAddresses) {
    if (&loadAddress != &input.loadAddresses.front() && input.editedContents) {
      EditInto(session.contents, *input.editedContents);
      reference.contents = MemoLines(*input.editedContents);
    }
    host.loadAddress = loadAddress;
    const std::array<int, 4> before = ColumnLengths(session.table);
    const std::optional<std::string> failure = RunCore(session, host);
    const auto expected = reference.Run(loadAddress, input.linkOrder);
    Check(failure == expected.failure, "the run's failure differs from the reference");

    CheckColumns(session.table, before, failure.has_value());
    if (expected.reachedMemoryPhase) ++runsInMemoryPhase;
    Check(session.memoryAddresses.Count() == kAddressesPerRun * runsInMemoryPhase,
          "not 26 memory addresses for each run that reached the memory phase");
    Check(host.closeRequests <= 1, "the main window was closed twice");
    for (const std::string& box : host.shownBoxes) {
      Check(box.starts_with(" Duplicate external symbol ") && box.ends_with(", exiting"),
            "an error box of another text");
    }
    CheckSameAsReference(session, host, reference);
    CheckExplanations(session);
  }
  return 0;
}
