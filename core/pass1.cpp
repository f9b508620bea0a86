#include "pass1.h"

#include "field_place.h"
#include "integer_conversion.h"
#include "record_layout.h"

namespace linkload {

namespace {

constexpr std::string_view kEmptyCell = " ";

}  // namespace

void CheckDuplicateName(std::string_view name, const TableColumn& column, ClosingState& closing,
                        LinkHost& host) {
  // Every equal entry is reported on its own, as a scan of the column would meet it. Once the
  // program is closing, the boxes still due would answer Cancel unshown and change nothing, so
  // they are not walked: a flood of equal names costs no more after OK than a run without them.
  const int matches = column.Occurrences(name);
  if (matches == 0 || closing.Closing()) return;
  const std::string message = " Duplicate external symbol " + std::string(name) + ", exiting";
  for (int i = 0; i < matches && !closing.Closing(); ++i) {
    if (closing.Ask([&] { return host.ShowErrorBox(message); }) == BoxAnswer::Ok) {
      closing.SetClosing(true);
      host.CloseMainWindow();
    }
  }
}

void EnterSection(const ObjectFile& file, LinkSession& session, LinkHost& host) {
  SymbolTable& table = session.table;
  const std::int32_t sectionAddress = session.state.CsAddr;
  const int slot = SlotNumber(session.objectSlots, file);
  session.origins.EnterSection(slot, sectionAddress, CountsOf(table));
  // Where each field is read, for a failure to say.
  auto at = [&file, slot](int line, Columns columns) {
    return FieldPlace{file, slot, line, columns};
  };

  // The order of the appends matters: a name meets only the entries made before it, and a
  // failure leaves the later columns one entry short.
  table.address.Append(IntToStr(sectionAddress));

  const std::string_view header = RecordLine(at(kHeaderLine, kSectionName));
  const std::string_view sectionName = Field(header, kSectionName);
  CheckDuplicateName(sectionName, table.controlSection, session.closing, host);
  table.controlSection.Append(sectionName);

  const std::string_view lengthText = Field(header, kSectionLength);
  session.state.CsLength = FieldNumber(header, at(kHeaderLine, kSectionLength));
  table.length.Append(lengthText);

  const std::string_view define = RecordLine(at(kDefineLine, kRecordLetter));
  if (!BeginsWith(define, kDefineLetter)) {
    table.symbolName.Append(kEmptyCell);
    return;
  }
  const int entries = DefineEntries(static_cast<int>(define.size()));
  table.symbolName.ReserveIndex(entries);  // a hint: the names are about to come
  constexpr int kPrefetchAhead = 8;        // names: about the memory's latency
  for (int entry = 0; entry < entries; ++entry) {
    if (entry + kPrefetchAhead < entries) {
      table.symbolName.PrefetchIndex(Field(define, SymbolName(entry + kPrefetchAhead)));
    }
    table.controlSection.Append(kEmptyCell);
    table.length.Append(kEmptyCell);

    const std::string_view symbolName = Field(define, SymbolName(entry));
    CheckDuplicateName(symbolName, table.symbolName, session.closing, host);
    if (entry == 0) table.symbolName.Append(kEmptyCell);  // the section row's cell
    table.symbolName.Append(symbolName);

    const std::int32_t relative = FieldNumber(define, at(kDefineLine, SymbolAddress(entry)));
    table.address.Append(IntToStr(WrapAdd(sectionAddress, relative)));
  }
}

}  // namespace linkload
