/*
 * Turns the screen and the run's outcome into JSON, with one JsonWriter passed by reference from
 * helper to helper, so the order of the calls is the order of the output. WriteJsonReport opens
 * the outer object and sets the order of its members. Table, TraceRows and Failure write a value
 * alone and need their key written just before the call, while Textbook writes its own keys and
 * needs the outer object still open.
 */
#include "json_report.h"

#include <algorithm>
#include <string_view>

#include "json_writer.h"
#include "table_rows.h"

namespace linkload::report {

namespace {

void Cell(JsonWriter& json, const TableColumn& column, int row) {
  // Rows run to the longest column's count, so a shorter column must be tested here before Get is
  // called.
  if (row < column.Count()) {
    json.Latin1(column.Get(row));
  } else {
    json.Null();
  }
}

// Writes exactly one value either way, so the key before it is never left without one; `write`
// runs only when there is a value to pass.
template <typename T, typename Write>
void Optional(JsonWriter& json, const std::optional<T>& value, Write write) {
  if (value) {
    write(*value);
  } else {
    json.Null();
  }
}

// Each row: what a script reads without stripping padding, then the cells as the window shows
// them.
void Table(JsonWriter& json, const ScreenView& screen) {
  const SymbolTable& table = screen.table;
  // Columns of 5, 5, 4 and 3 entries give five rows, the last with null in its address and length
  // cells.
  const int count = std::max({table.controlSection.Count(), table.symbolName.Count(),
                              table.address.Count(), table.length.Count()});
  RowReader rows(table, screen.origins,
                 screen.textbook != nullptr ? screen.textbook->base : NumberBase::Decimal);
  const auto number = [&json](std::int32_t value) { json.Int(value); };
  json.BeginArray();
  for (int row = 0; row < count; ++row) {
    const RowValues values = rows.Read(row);
    json.BeginObject();
    json.Key("kind");
    Optional(json, values.kind, [&json](RowKind kind) { json.Latin1(RowKindName(kind)); });
    json.Key("name");
    Optional(json, values.name, [&json](std::string_view name) { json.Latin1(name); });
    json.Key("addressValue");
    Optional(json, values.address, number);
    json.Key("lengthValue");
    Optional(json, values.length, number);
    json.Key("controlSection");
    Cell(json, table.controlSection, row);
    json.Key("symbolName");
    Cell(json, table.symbolName, row);
    json.Key("address");
    Cell(json, table.address, row);
    json.Key("length");
    Cell(json, table.length, row);
    json.EndObject();
  }
  json.EndArray();
}

void Failure(JsonWriter& json, const RunOutcome& outcome) {
  if (!outcome.failure) {
    json.Null();
    return;
  }
  // The file name it holds is in the file system's encoding, the rest bytes as the files hold
  // them.
  const std::string& text = *outcome.failure;
  // Without an offset the whole text counts as Latin-1 and the file name part is empty. The outer
  // min keeps an offset past the end from making substr throw.
  const std::size_t fileNameAt =
      std::min(outcome.failureFileNameAt.value_or(text.size()), text.size());
  // Only the part before the name is converted: in "Cannot open file a.txt" with offset 17, that
  // is the first 17 bytes. Converting a UTF-8 name as well would encode its non-ASCII bytes twice.
  json.Utf8(Latin1ToUtf8(std::string_view(text).substr(0, fileNameAt)) + text.substr(fileNameAt));
}

// After --hex or --link: where the program begins, and every problem the run went on past.
void Textbook(JsonWriter& json, const TextbookLink& link, const RunOutcome& outcome) {
  // Both address members hang on this one test, so they are null together or hold the same
  // address, once as shown text and once as a number.
  const bool known = link.relocated && link.executionAddress.has_value();
  json.Key("executionAddress");
  if (known) {
    json.Latin1(ShownNumber(*link.executionAddress, link.base));
  } else {
    json.Null();
  }
  json.Key("executionAddressValue");
  if (known) {
    json.Int(*link.executionAddress);
  } else {
    json.Null();
  }
  json.Key("problems");
  json.BeginArray();
  for (const LinkProblem& problem : link.problems.Items()) {
    json.BeginObject();
    json.Key("file");
    // Slot 3 is first in link order: slot 3 gives index 0 and slot 1 gives index 2. Other slots
    // give an index outside the three files, so it is used only behind the range test below, which
    // writes an empty name for them.
    const std::size_t inLinkOrder = static_cast<std::size_t>(3 - problem.slot);
    json.Utf8(problem.slot >= 1 && problem.slot <= 3 ? outcome.files[inLinkOrder] : "");
    json.Key("line");
    // Problem lines count from 0 and the report's from 1.
    json.Int(problem.line + 1);
    json.Key("text");
    json.Latin1(problem.text);
    json.EndObject();
  }
  json.EndArray();
}

// Each step: its pass (null for none), section, file and line (null for none), the record's
// letter, what it did and the columns it read as [first, last] pairs.
void TraceRows(JsonWriter& json, const std::vector<TraceRow>& rows) {
  json.BeginArray();
  for (const TraceRow& row : rows) {
    json.BeginObject();
    json.Key("pass");
    row.pass == 0 ? json.Null() : json.Int(row.pass);
    json.Key("section");
    json.Latin1(row.section);
    json.Key("file");
    json.Utf8(row.file);
    json.Key("line");
    row.line == 0 ? json.Null() : json.Int(row.line);
    json.Key("record");
    row.letter == 0 ? json.Null() : json.Latin1(std::string(1, row.letter));
    json.Key("step");
    json.Latin1(row.text);
    json.Key("columns");
    json.BeginArray();
    for (const Columns& field : row.fields) {
      json.BeginArray();
      json.Int(field.start);
      // The last column is inclusive, hence the 1 taken off: start 2 with width 6 gives [2, 7].
      json.Int(field.start + field.width - 1);
      json.EndArray();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

void WriteJsonReport(const ScreenView& screen, const RunOutcome& outcome, OutputBuffer& out,
                     const std::vector<TraceRow>* trace) {
  JsonWriter json(out);
  json.BeginObject();
  // A null pointer leaves the member out, while an empty trace still writes it as an empty array.
  if (trace != nullptr) {
    json.Key("trace");
    TraceRows(json, *trace);
  }
  json.Key("files");
  json.BeginArray();
  for (const std::string& file : outcome.files) json.Utf8(file);
  json.EndArray();
  json.Key("loadAddress");
  Optional(json, outcome.loadAddress, [&json](const std::string& text) { json.Latin1(text); });
  json.Key("table");
  Table(json, screen);
  json.Key("memoryAddresses");
  json.BeginArray();
  for (int entry = 0; entry < screen.memoryAddresses.Count(); ++entry) {
    json.Latin1(screen.memoryAddresses.Get(entry));
  }
  json.EndArray();
  json.Key("contents");
  json.BeginArray();
  for (int line = 0; line < screen.contents.Count(); ++line) {
    json.Latin1(screen.contents.Line(line));
  }
  json.EndArray();
  if (screen.textbook != nullptr) Textbook(json, *screen.textbook, outcome);
  json.Key("boxes");
  json.BeginArray();
  // The count goes to the writer along with the text, so a long stretch is never expanded into
  // separate strings here.
  outcome.boxes.ForEachStretch(
      [&json](std::string_view text, std::uint64_t times) { json.RepeatedLatin1(text, times); });
  json.EndArray();
  json.Key("programEnded");
  json.Bool(outcome.programEnded);
  json.Key("failure");
  Failure(json, outcome);
  json.Key("exitStatus");
  json.Int(outcome.ExitStatus());
  json.EndObject();
  // Goes straight to the buffer, not through the writer, so it must stay after the outer object is
  // closed.
  out.Append("\n");
}

}  // namespace linkload::report
