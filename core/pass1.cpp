#include "pass1.h"

#include <algorithm>

#include "integer_conversion.h"

namespace linkload {

namespace {

constexpr std::string_view kEmptyCell = " ";

// Define record entries: a 6-column name, then its 6-column relative address; the next entry
// starts 12 columns on.
constexpr int kFirstSymbolColumn = 2;
constexpr int kSymbolStride = 12;
constexpr int kNameWidth = 6;

}  // namespace

void CheckDuplicateName(std::string_view name, const TableColumn& column, LinkHost& host) {
  // Every equal entry is reported on its own, as a scan of the column would meet it.
  const int matches = column.Occurrences(name);
  for (int i = 0; i < matches; ++i) {
    const std::string message = " Duplicate external symbol " + std::string(name) + ", exiting";
    if (host.ShowErrorBox(message) == BoxAnswer::Ok) {
      host.CloseMainWindow();
    }
  }
}

void EnterSection(const ObjectFile& file, LinkSession& session, LinkHost& host) {
  LinkState& state = session.state;
  SymbolTable& table = session.table;
  const std::int32_t sectionAddress = state.CsAddr;

  // The order of the appends matters: a name meets only the entries made before it, and a
  // failure leaves the later columns one entry short.
  table.address.Append(IntToStr(sectionAddress));

  const std::string& header = file.Get(0);
  const std::string_view sectionName = Field(header, 2, 6);
  CheckDuplicateName(sectionName, table.controlSection, host);
  table.controlSection.Append(sectionName);

  const std::string_view lengthText = Field(header, 16, 4);
  state.CsLength = StrToInt(lengthText);
  table.length.Append(lengthText);

  const std::string& define = file.Get(1);
  if (!BeginsWith(define, 'D')) {
    table.symbolName.Append(kEmptyCell);
    return;
  }
  // The first entry is read however short the line; the others while they start inside it.
  const int defineLength = static_cast<int>(define.size());
  // The duplicate index is sized for all of them at once rather than grown step by step.
  const int entries = 1 + std::max(0, defineLength - kFirstSymbolColumn - 1) / kSymbolStride;
  table.symbolName.ReserveIndex(entries);
  int column = kFirstSymbolColumn;
  do {
    table.controlSection.Append(kEmptyCell);
    table.length.Append(kEmptyCell);

    const std::string_view symbolName = Field(define, column, kNameWidth);
    CheckDuplicateName(symbolName, table.symbolName, host);
    if (column == kFirstSymbolColumn) table.symbolName.Append(kEmptyCell);  // the section row's cell
    table.symbolName.Append(symbolName);

    const std::int32_t relative = StrToInt(Field(define, column + kNameWidth, kNameWidth));
    table.address.Append(IntToStr(WrapAdd(sectionAddress, relative)));
    column += kSymbolStride;
  } while (column < defineLength);
}

}  // namespace linkload
