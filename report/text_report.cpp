/*
 * Lays out the screen as plain text: the symbol table, a blank line, the memory listing and, for a
 * relocating run, the execution address. Columns are measured over their full length before the
 * first row is written, then rows go through WriteRow into the output buffer one at a time.
 * Flushing what remains is left to the caller.
 */
#include "text_report.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace linkload::report {

namespace {

constexpr std::string_view kColumnGap = "  ";

// Writes one row of cells, each but the last padded to its column's width. Blanks that only pad
// before empty cells are left off, so no row ends in padding.
template <std::size_t N>
void WriteRow(const std::array<std::string_view, N>& cells,
              const std::array<std::size_t, N>& widths, OutputBuffer& output) {
  std::string& out = output.Text();
  // The buffer may still hold earlier rows, so positions are counted from here.
  const std::size_t rowStart = out.size();
  std::size_t contentEnd = rowStart;
  for (std::size_t i = 0; i < N; ++i) {
    out += cells[i];
    if (!cells[i].empty()) contentEnd = out.size();
    if (i + 1 < N) {
      // The min keeps the unsigned subtraction from wrapping when a cell is wider than its column;
      // it then gets no padding.
      out.append(widths[i] - std::min(widths[i], cells[i].size()), ' ');
      out += kColumnGap;
    }
  }
  // Cuts back to the end of the last cell with text: with only the second cell filled, the blanks
  // before it stay and those after it go. A row of empty cells becomes an empty line.
  out.resize(contentEnd);
  out += '\n';
  output.PieceDone();
}

std::string_view CellOf(const ReadableList& column, int row) {
  // Columns may differ in length, as after a failed run; the shorter ones are filled up with empty
  // cells.
  return row < column.Count() ? std::string_view(column.Get(row)) : std::string_view();
}

std::size_t WidestEntry(const ReadableList& column, std::size_t heading) {
  std::size_t width = heading;
  for (int row = 0; row < column.Count(); ++row) width = std::max(width, column.Get(row).size());
  return width;
}

void WriteTable(const SymbolTable& table, OutputBuffer& out) {
  const std::array<const TableColumn*, 4> columns = {&table.controlSection, &table.symbolName,
                                                     &table.address, &table.length};
  const std::array<std::string_view, 4> headings = {"Control Section", "Symbol Name", "Address",
                                                    "Length"};
  std::array<std::size_t, 4> widths{};
  int rows = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    widths[i] = WidestEntry(*columns[i], headings[i].size());
    rows = std::max(rows, columns[i]->Count());
  }
  WriteRow(headings, widths, out);
  for (int row = 0; row < rows; ++row) {
    WriteRow<4>({CellOf(*columns[0], row), CellOf(*columns[1], row), CellOf(*columns[2], row),
                 CellOf(*columns[3], row)},
                widths, out);
  }
}

void WriteListing(const ReadableList& addresses, const ContentsLines& contents, OutputBuffer& out) {
  const std::array<std::string_view, 2> headings = {"Memory Address", "Contents"};
  // The last column is not padded, so its width of 0 is never used.
  const std::array<std::size_t, 2> widths = {WidestEntry(addresses, headings[0].size()), 0};
  int rows = std::max(addresses.Count(), contents.Count());
  // Drops one empty last line that has no address beside it: 3 addresses and 4 lines, the last
  // empty, give 3 rows. When rows exceeds the address count it equals the contents count, so the
  // index is valid.
  if (rows > addresses.Count() && contents.Line(rows - 1).empty()) --rows;
  WriteRow(headings, widths, out);
  for (int row = 0; row < rows; ++row) {
    const std::string_view line = row < contents.Count() ? contents.Line(row) : std::string_view();
    WriteRow<2>({CellOf(addresses, row), line}, widths, out);
  }
}

}  // namespace

void WriteTextReport(const ScreenView& screen, OutputBuffer& out) {
  WriteTable(screen.table, out);
  out.Append("\n");
  WriteListing(screen.memoryAddresses, screen.contents, out);
  // Where a relocating run's program begins, as the window shows it beside GO!.
  if (screen.textbook != nullptr && screen.textbook->relocated &&
      screen.textbook->executionAddress) {
    out.Append("\nExecution Address  " +
               ShownNumber(*screen.textbook->executionAddress, screen.textbook->base) + "\n");
  }
}

void AppendTextReport(const ScreenView& screen, std::string& out) {
  // A buffer over a string has no file, so the text stays in out and needs no flush.
  OutputBuffer whole(out);
  WriteTextReport(screen, whole);
}

}  // namespace linkload::report
