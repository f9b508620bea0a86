#include "pass1.h"

#include <algorithm>
#include <optional>

#include "field_place.h"
#include "integer_conversion.h"
#include "record_layout.h"

namespace linkload {

namespace {

constexpr std::string_view kEmptyCell = " ";

// The symbol names of the first `entries` entries of a define record, at their columns.
NamesInText SymbolNames(std::string_view define, int entries) {
  return {define, entries, static_cast<std::size_t>(kFirstSymbolColumn - 1),
          static_cast<std::size_t>(kSymbolStride), static_cast<std::size_t>(kSymbolFieldWidth)};
}

// How many of a define record's first `entries` entries have a relative address that converts:
// every one, or those before the first that does not, where the run fails. Only counted, so that
// no list of a record's addresses is held beside the table (2.6 MB for a section of 655,000
// symbols); the loop converts each again, in a few instructions for six digits.
int ConvertingAddresses(std::string_view define, int entries) {
  for (int entry = 0; entry < entries; ++entry) {
    const std::string_view field = Field(define, SymbolAddress(entry));
    std::int32_t relative = 0;
    if (!SixDigits(field, relative) && !TryStrToInt(field)) return entry;
  }
  return entries;
}

}  // namespace

// Shows the report once for each of `matches` equal entries; OK sets the program closing and
// asks the main window to close. Once the program is closing, the boxes still due would answer
// Cancel unshown and change nothing, so they are not walked: a flood of equal names costs no
// more after OK than a run without them.
void ReportDuplicates(std::string_view name, int matches, ClosingState& closing, LinkHost& host) {
  if (matches == 0 || closing.Closing()) return;
  const std::string message = " Duplicate external symbol " + std::string(name) + ", exiting";
  for (int i = 0; i < matches && !closing.Closing(); ++i) {
    if (closing.Ask([&] { return host.ShowErrorBox(message); }) == BoxAnswer::Ok) {
      closing.SetClosing(true);
      host.CloseMainWindow();
    }
  }
}

void CheckDuplicateName(std::string_view name, const TableColumn& column, ClosingState& closing,
                        LinkHost& host) {
  // Every equal entry is reported on its own, as a scan of the column would meet it.
  ReportDuplicates(name, column.Occurrences(name), closing, host);
}

void ReserveSymbolNames(const ObjectSlots& slots, SymbolTable& table) {
  int names = 0;
  for (const ObjectFile* file : slots.LinkOrder()) {
    if (file->Count() <= kDefineLine) continue;
    const std::string_view define = file->Get(kDefineLine);
    if (BeginsWith(define, kDefineLetter)) {
      names += DefineEntries(static_cast<int>(define.size())) + 1;  // and the section row's cell
    }
  }
  table.symbolName.ReserveIndex(names);
}

void EnterSection(const ObjectFile& file, LinkSession& session, LinkHost& host) {
  SymbolTable& table = session.table;
  const std::int32_t sectionAddress = session.state.CsAddr;
  const int slot = SlotNumber(session.objectSlots, file);
  ReachStep(session.stepGate, [slot] {
    return StepPlace{StepKind::Section, slot, kHeaderLine, {kSectionName, kSectionLength}};
  });
  session.origins.EnterSection(slot, sectionAddress, CountsOf(table));
  // Where each field is read, for a failure to say.
  auto at = [&file, slot](int line, Columns columns) {
    return FieldPlace{file, slot, line, columns};
  };

  // The order of the appends matters: a name meets only the entries made before it, and a
  // failure leaves the later columns one entry short.
  table.address.AppendNumber(sectionAddress);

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
  // Counted ahead of the loop below, which meets them in the same order. A run reaches the first
  // entry whose address does not convert, and fails there.
  const int defined = DefineEntries(static_cast<int>(define.size()));
  const int entries = std::min(defined, ConvertingAddresses(define, defined) + 1);
  // Each name is checked against the Symbol Name column as it stands when its turn comes: the
  // entries before the section, then the section row's cell, entered after the first name's
  // check, and the names before it. Asked for the whole record at once, which is what keeps the
  // check's cost per name the same at any length of the column (name_index.h).
  const DuplicateCounts duplicates =
      table.symbolName.CountBeforeEach(SymbolNames(define, entries), kEmptyCell);
  // The last section's names are the last the run checks: the index's memory goes before they are
  // entered, so that it never stands beside the whole table (a hint, changing no result; a later
  // question takes the entries in again).
  if (&file == session.objectSlots.LinkOrder().back()) table.symbolName.ReleaseIndex();
  StepGate* const gate = session.stepGate;  // held apart: the appends below may alias it
  for (int entry = 0; entry < entries; ++entry) {
    ReachStep(gate, [slot, entry] {
      return StepPlace{
          StepKind::Symbol, slot, kDefineLine, {SymbolName(entry), SymbolAddress(entry)}};
    });
    table.controlSection.Append(kEmptyCell);
    table.length.Append(kEmptyCell);

    const std::string_view symbolName = Field(define, SymbolName(entry));
    ReportDuplicates(symbolName, duplicates.At(entry), session.closing, host);
    if (entry == 0) table.symbolName.Append(kEmptyCell);  // the section row's cell
    table.symbolName.Append(symbolName);

    std::int32_t relative = 0;
    if (!SixDigits(Field(define, SymbolAddress(entry)), relative)) {
      relative = FieldNumber(define, at(kDefineLine, SymbolAddress(entry)));
    }
    table.address.AppendNumber(WrapAdd(sectionAddress, relative));
  }
}

}  // namespace linkload
