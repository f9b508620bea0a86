#include "pass2.h"

#include <string_view>

#include "integer_conversion.h"

namespace linkload {

namespace {

constexpr int kAddressEntries = 26;  // one for each of the first 26 contents lines
constexpr int kBytesPerLine = 16;
constexpr int kFirstTextRecord = 3;
constexpr std::string_view kUnloaded = "??";

// Where the next item goes: line L and position P (1 to 19) on it. Positions 5, 10 and 15 hold
// the blanks between the four groups of four items.
class ListingCursor {
 public:
  ListingCursor(ContentsLines& contents, const LinkState& state)
      : contents_(contents), line_(state.DumpLine), position_(state.DumpColumn + 1) {}

  void Place(std::string_view item) {
    // The group blank is written only now that an item follows it on the same line.
    if (position_ == 5 || position_ == 10 || position_ == 15) {
      contents_.AppendToLine(line_, " ");
      ++position_;
    }
    contents_.AppendToLine(line_, item);
    ++position_;
    if (position_ == 20) {  // the line has its sixteenth item
      position_ = 1;
      ++line_;
      contents_.AppendEmptyLine();
    }
  }

  void Store(LinkState& state) const {
    state.DumpLine = line_;
    state.DumpColumn = position_ - 1;
  }

 private:
  ContentsLines& contents_;
  std::int32_t line_;
  std::int32_t position_;
};

}  // namespace

void MemoryPhase(const ObjectSlots& slots, LinkState& state, LinkScreen& screen) {
  StringList& addresses = screen.MemoryAddresses();
  // The first line's address is the table's first Address entry, which after a second run
  // without Load Files is still the first run's load address.
  addresses.Append(IntToStr(StrToInt(screen.Table().address.Get(0))));
  for (std::int32_t k = 1; k < kAddressEntries; ++k) {
    addresses.Append(IntToStr(WrapAdd(state.ProgAddr, kBytesPerLine * k)));
  }

  state.DumpLine = 0;
  state.DumpColumn = 0;
  for (const ObjectFile* file : slots.LinkOrder()) DumpSection(*file, state, screen);
}

void DumpSection(const ObjectFile& file, LinkState& state, LinkScreen& screen) {
  ListingCursor cursor(screen.Contents(), state);

  // Only the first text record's start address counts; later records follow with no gap.
  const std::int32_t start = StrToInt(Field(file.Get(kFirstTextRecord), 2, 6));
  for (std::int32_t i = 0; i < start; ++i) cursor.Place(kUnloaded);

  for (int index = kFirstTextRecord;; ++index) {
    const std::string& record = file.Get(index);
    if (BeginsWith(record, 'M')) break;  // modification records end the text; none is applied
    const std::int32_t count = StrToInt(Field(record, 8, 2));
    for (std::int32_t k = 1; k <= count; ++k) cursor.Place(Field(record, 8 + 2 * k, 2));
  }
  cursor.Store(state);
}

}  // namespace linkload
