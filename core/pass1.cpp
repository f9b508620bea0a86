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

// A define record's address fields, read where they stand: every entry's but perhaps the last's
// is whole, six columns inside the line, and is taken as a view of six bytes in place, so that
// its digits are tested in a few instructions with no bounds to check (cutting each field took
// about 30 instructions a symbol before). The others are cut as Field cuts them.
class AddressFields {
 public:
  explicit AddressFields(std::string_view define)
      : define_(define),
        first_(define.data() + (kFirstSymbolColumn - 1 + kSymbolFieldWidth)),
        whole_(define.size() > 0 ? static_cast<int>((define.size() - 1) / kSymbolStride) : 0) {}

  // Entry `entry`'s relative address in `relative`, or false if it does not convert.
  bool TryRelative(int entry, std::int32_t& relative) const {
    if (entry < whole_) return TryRelative(Whole(entry), relative);
    return TryRelative(Field(define_, SymbolAddress(entry)), relative);
  }
  // The relative address of entry `entry`, which converts.
  std::int32_t Relative(int entry) const {
    std::int32_t relative = 0;
    TryRelative(entry, relative);
    return relative;
  }

 private:
  std::string_view Whole(int entry) const {
    return {first_ + static_cast<std::size_t>(kSymbolStride) * static_cast<std::size_t>(entry),
            kSymbolFieldWidth};
  }
  static bool TryRelative(std::string_view field, std::int32_t& relative) {
    if (SixDigits(field, relative)) return true;
    const std::optional<std::int32_t> converted = TryStrToInt(field);
    if (converted) relative = *converted;
    return converted.has_value();
  }

  std::string_view define_;
  const char* first_;  // the first entry's address field
  int whole_;          // the entries whose address field is whole
};

// How many of a define record's first `entries` entries have a relative address that converts:
// every one, or those before the first that does not, where the run fails. Only tested (a run
// that steps converts each again as it enters it), so that no list of a record's addresses is
// held beside the table (2.6 MB for a section of 655,000 symbols).
int ConvertingAddresses(const AddressFields& addresses, int entries) {
  for (int entry = 0; entry < entries; ++entry) {
    std::int32_t relative = 0;
    if (!addresses.TryRelative(entry, relative)) return entry;
  }
  return entries;
}

// The first entry from `entry` on, below `converting`, that shows a box (none once the program is
// closing), or `converting`.
int NextLoudEntry(int entry, int converting, const DuplicateCounts& duplicates,
                  const ClosingState& closing) {
  if (closing.Closing()) return converting;
  while (entry < converting && duplicates.At(entry) == 0) ++entry;
  return entry;
}

// The Address cells of a define record's first `entries` entries, appended up to the first whose
// address does not convert: how many. Converted once, as they are appended.
int AppendConvertingAddresses(const AddressFields& addresses, int entries,
                              std::int32_t sectionAddress, TableColumn& column) {
  return static_cast<int>(
      column.AppendNumbersWhile(static_cast<std::size_t>(entries),
                                [&addresses, sectionAddress](std::size_t k, std::int32_t& address) {
                                  std::int32_t relative = 0;
                                  if (!addresses.TryRelative(static_cast<int>(k), relative))
                                    return false;
                                  address = WrapAdd(sectionAddress, relative);
                                  return true;
                                }));
}

// Entries `first` to `end` of a define record, all with an address that converts: their blank
// cells and names appended a column at a time. The table then holds what entering them one by
// one leaves, once their Address cells are appended too.
void AppendQuietCells(std::string_view define, int first, int end, SymbolTable& table) {
  if (end == first) return;  // none: not even the section row's cell, which comes with entry 0
  const auto count = static_cast<std::size_t>(end - first);
  table.controlSection.AppendRepeated(kEmptyCell, count);
  table.length.AppendRepeated(kEmptyCell, count);
  if (first == 0) table.symbolName.Append(kEmptyCell);  // the section row's cell
  // An entry whose address converts has at least one column of it after its name (an empty
  // field converts to nothing), so its name is whole: six bytes.
  const char* const names = define.data() + (kFirstSymbolColumn - 1);
  table.symbolName.AppendTexts(count, [names, first](std::size_t k) {
    return std::string_view(names + kSymbolStride * (static_cast<std::size_t>(first) + k),
                            kSymbolFieldWidth);
  });
}

void AppendQuietAddresses(const AddressFields& addresses, int first, int end,
                          std::int32_t sectionAddress, SymbolTable& table) {
  table.address.AppendNumbers(
      static_cast<std::size_t>(end - first), [&addresses, first, sectionAddress](std::size_t k) {
        return WrapAdd(sectionAddress, addresses.Relative(first + static_cast<int>(k)));
      });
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
  int last = 0;  // those of the last section, counted as the index is given back
  for (const ObjectFile* file : slots.LinkOrder()) {
    last = 0;
    if (file->Count() <= kDefineLine) continue;
    const std::string_view define = file->Get(kDefineLine);
    if (BeginsWith(define, kDefineLetter)) {
      last = DefineEntries(static_cast<int>(define.size())) + 1;  // and the section row's cell
      names += last;
    }
  }
  table.symbolName.ReserveIndex(names, last);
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
  StepGate* const gate = session.stepGate;  // held apart: the appends below may alias it
  const int defined = DefineEntries(static_cast<int>(define.size()));
  const AddressFields addresses(define);
  // GO! appends the Address cells of the entries that convert here, converting each once, and
  // takes them back below if a box is to come in the record, since a box sees the table as it
  // stands at its entry; a run that steps, which shows the table at every entry, only tests them.
  const int addressesBefore = table.address.Count();
  const int converting =
      gate == nullptr ? AppendConvertingAddresses(addresses, defined, sectionAddress, table.address)
                      : ConvertingAddresses(addresses, defined);
  const int entries = std::min(defined, converting + 1);
  // Each name is checked against the Symbol Name column as it stands when its turn comes: the
  // entries before the section, then the section row's cell, entered after the first name's
  // check, and the names before it. Asked for the whole record at once, which is what keeps the
  // check's cost per name the same at any length of the column (name_index.h).
  // The last section's names are the last the run checks: the index's memory goes as they are
  // counted, before they are entered, so that it never stands beside the whole table (a hint,
  // changing no result; a later question takes the entries in again).
  const bool last = &file == session.objectSlots.LinkOrder().back();
  const DuplicateCounts duplicates = table.symbolName.CountBeforeEach(
      SymbolNames(define, entries), kEmptyCell, last ? IndexAfter::Released : IndexAfter::Kept);
  // One entry as the run meets it: its step, its two blank cells, its name's boxes, then its name
  // and its address, each box seeing the table as it stands at that moment.
  const auto enterOne = [&](int entry) {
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
  };
  if (gate == nullptr && NextLoudEntry(0, converting, duplicates, session.closing) == converting) {
    // No box in the record: its Address cells stand, the other cells follow a column at a time,
    // and an entry whose address does not convert fails as it fails entry by entry.
    AppendQuietCells(define, 0, converting, table);
    if (converting < entries) enterOne(converting);
    return;
  }
  if (gate == nullptr) table.address.TakeBackNumbers(addressesBefore);
  for (int entry = 0; entry < entries;) {
    // The entries up to the next that shows a box, stops at a step or fails: nothing sees the
    // table between them, so they are appended a column at a time, which is the same table.
    const int quietEnd =
        gate == nullptr ? NextLoudEntry(entry, converting, duplicates, session.closing) : entry;
    if (quietEnd == entry) {
      enterOne(entry++);
      continue;
    }
    AppendQuietCells(define, entry, quietEnd, table);
    AppendQuietAddresses(addresses, entry, quietEnd, sectionAddress, table);
    entry = quietEnd;
  }
}

}  // namespace linkload
