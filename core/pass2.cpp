#include "pass2.h"

#include <algorithm>
#include <optional>

#include "field_place.h"
#include "integer_conversion.h"
#include "listing_cursor.h"
#include "record_layout.h"

namespace linkload {

namespace {

// Before text record `index` of a gated run: a step, unless the line is the modification record
// that ends the text, whose letter the step before it reads. Kept out of line, off GO!'s path.
[[gnu::noinline, gnu::cold]] void ReachTextRecord(StepGate& gate, const ObjectFile& file, int slot,
                                                  int index) {
  if (index < file.Count() && BeginsWith(file.Get(index), kModificationLetter)) return;
  const std::optional<std::int32_t> count =
      index < file.Count() ? TryStrToInt(Field(file.Get(index), kByteCount)) : std::nullopt;
  gate.Before(StepPlace(StepKind::TextRecord, slot, index,
                        {kRecordLetter, kByteCount, TextBytes(std::max(count.value_or(0), 0))}));
}

}  // namespace

void MemoryPhase(LinkSession& session) {
  LinkState& state = session.state;
  ReachStep(session.stepGate, [] { return StepPlace{StepKind::AddressColumn}; });
  NumberList& addresses = session.memoryAddresses;
  session.origins.BeginListing(addresses.Count(), session.contents.EditCount());
  // The first line's address is the table's first Address entry, which after a second run
  // without Load Files is still the first run's load address.
  addresses.Append(IntToStr(StrToInt(session.table.address.Get(0))));
  // A contents line lists sixteen bytes.
  for (std::int32_t k = 1; k < kAddressEntries; ++k) {
    addresses.Append(IntToStr(WrapAdd(state.ProgAddr, kItemsPerLine * k)));
  }

  state.DumpLine = 0;
  state.DumpColumn = 0;
  for (const ObjectFile* file : session.objectSlots.LinkOrder()) DumpSection(*file, session);
}

void DumpSection(const ObjectFile& file, LinkSession& session) {
  ListingCursor cursor(session.contents, session.state);
  const int slot = SlotNumber(session.objectSlots, file);
  // Where each field is read, for a failure to say.
  auto at = [&file, slot](int line, Columns columns) {
    return FieldPlace{file, slot, line, columns};
  };

  // Only the first text record's start address counts; later records follow with no gap.
  ReachStep(session.stepGate, [slot] {
    return StepPlace{StepKind::ListSection, slot, kFirstTextLine, {kTextStart}};
  });
  const FieldPlace startPlace = at(kFirstTextLine, kTextStart);
  const std::int32_t start = FieldNumber(RecordLine(startPlace), startPlace);
  session.origins.ListSection(slot, start);
  cursor.PlaceUnloaded(start);

  StepGate* const gate = session.stepGate;  // held apart: the listing below may alias it
  for (int index = kFirstTextLine;; ++index) {
    if (gate != nullptr) [[unlikely]]
      ReachTextRecord(*gate, file, slot, index);
    const std::string_view record = RecordLine(at(index, kRecordLetter));
    // Modification records end the text; none is applied.
    if (BeginsWith(record, kModificationLetter)) break;
    const std::int32_t count = FieldNumber(record, at(index, kByteCount));
    session.origins.ListRecord(count);
    cursor.PlaceBytes(count, Field(record, TextBytes(count)));
  }
  cursor.Store(session.state);
}

}  // namespace linkload
