#include "pass2.h"

#include "integer_conversion.h"
#include "listing_cursor.h"
#include "record_layout.h"

namespace linkload {

namespace {

constexpr int kAddressEntries = 26;  // one for each of the first 26 contents lines

}  // namespace

void MemoryPhase(LinkSession& session, LinkHost& /*host*/) {
  LinkState& state = session.state;
  StringList& addresses = session.memoryAddresses;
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

  // Only the first text record's start address counts; later records follow with no gap.
  const std::int32_t start = StrToInt(Field(file.Get(kFirstTextLine), kTextStart));
  session.origins.ListSection(SlotNumber(session.objectSlots, file), start);
  cursor.PlaceUnloaded(start);

  for (int index = kFirstTextLine;; ++index) {
    const std::string_view record = file.Get(index);
    // Modification records end the text; none is applied.
    if (BeginsWith(record, kModificationLetter)) break;
    const std::int32_t count = StrToInt(Field(record, kByteCount));
    session.origins.ListRecord(index, count);
    cursor.PlaceBytes(count, Field(record, TextBytes(count)));
  }
  cursor.Store(session.state);
}

}  // namespace linkload
