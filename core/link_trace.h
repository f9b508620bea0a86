#pragma once

// The trace of the last link run: one row per step it took, in its order, with the boxes it
// showed and the failure that ended it as rows of their own. Made from the records the run kept
// for the explanations (core/origins.h, the textbook loader's in core/textbook_link.h) and from
// what it met (core/run_events.h), only when asked for: a GO! makes no row.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link_session.h"
#include "link_steps.h"
#include "record_layout.h"

namespace linkload {

enum class TraceRowKind {
  LoadAddress,
  ReadProgram,
  Section,
  Symbol,
  Separator,
  AddressColumn,
  ListSection,
  TextRecord,
  Modification,
  EndRecord,
  MemoryPhase,
  Box,
  Failure,
  Stopped,
  Next,  // the step a stepped run waits before
};

// What a step produced on screen: rows of the table (indexes of the Control Section column, the
// other columns alike), entries of the memory address column, items of the run's listing.
struct TraceTarget {
  int firstRow = -1, rows = 0;
  int firstAddress = -1, addresses = 0;
  std::int64_t firstItem = -1, items = 0;
  bool Any() const { return rows > 0 || addresses > 0 || items > 0; }
};

struct TraceRow {
  TraceRowKind kind = TraceRowKind::LoadAddress;
  int pass = 0;                 // 1 or 2; 0 for none
  std::string section;          // the section's name as read, without trailing blanks
  int slot = 0;                 // the object file's slot, 1 to 3; 0 for none
  std::string file;             // the object file's name, without its folder
  int line = 0;                 // counted from 1; 0 for none
  char letter = 0;              // column 1 of that line, 0 for none
  std::string text;             // what the step did, in words
  std::vector<Columns> fields;  // the columns it read on that line
  TraceTarget target;
};

// The rows of the last run since Load Files; none before one.
std::vector<TraceRow> BuildTrace(const LinkSession& session);

// Rows `from` to `from + count - 1` of the same, and how many there are: the trace window's rows
// in view, made without the others.
struct TracePage {
  std::size_t total = 0;
  std::vector<TraceRow> rows;
};
TracePage TraceRows(const LinkSession& session, std::size_t from, std::size_t count);

// The row of the step a stepped run waits before, from what it is about to read.
TraceRow NextRow(const LinkSession& session, const StepPlace& place);

// The trace as text, one row to a line: "pass | section | file:line | letter | what", for the
// report and for a teacher's diff.
std::string TraceLine(const TraceRow& row);

// Where a row's contents items stand now in the contents lines: the first and the last
// character (from 0) of each end, or nothing when the lines they stood on were edited since.
struct ContentsSpan {
  int firstLine = 0, firstColumn = 0;
  int lastLine = 0, endColumn = 0;  // one past the last character
};
enum class SpanStatus { None, Shown, Edited };
struct SpanResult {
  SpanStatus status = SpanStatus::None;
  ContentsSpan span;
};
SpanResult ContentsSpanOf(const LinkSession& session, const TraceTarget& target);

}  // namespace linkload
