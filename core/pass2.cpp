#include "pass2.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "integer_conversion.h"

namespace linkload {

namespace {

constexpr int kAddressEntries = 26;  // one for each of the first 26 contents lines
constexpr int kBytesPerLine = 16;
constexpr int kFirstTextRecord = 3;
constexpr std::int32_t kItemsPerGroup = 4;
constexpr std::int32_t kItemsPerLine = 16;
constexpr std::size_t kGroupsPerLine = 4;
constexpr std::size_t kGroupChars = 8;  // four items of two characters
constexpr std::size_t kLineChars = 35;  // four groups and the three blanks between them
// The marker of an unloaded byte is "??"; here a line's worth of them.
constexpr std::string_view kUnloadedLine = "????????????????????????????????";

// The text of `items` two-character items from item `first` on, cut short where `text` ends.
std::string_view ItemsOf(std::string_view text, std::int32_t first, std::int32_t items) {
  const std::size_t from = std::min(2 * static_cast<std::size_t>(first), text.size());
  return text.substr(from, 2 * static_cast<std::size_t>(items));
}

// Where the next item goes: line L and position P (1 to 19) on it. Positions 5, 10 and 15 hold
// the blanks between the four groups of four items.
//
// Items come in runs: a section's unloaded markers, or the bytes of one text record, which stand
// side by side in their record so that the text of several is one substring of it. Sixteen full
// items at the start of a line, the common case, are written into the line in one piece.
// Otherwise the cursor takes as many as the current group has room for in one go, and gathers a
// line's text before appending it to the line when the line is full or the cursor goes away, a
// failure included. The lines end up exactly as if every item had been placed and appended on
// its own.
class ListingCursor {
 public:
  ListingCursor(ContentsLines& contents, const LinkState& state)
      : contents_(contents), line_(state.DumpLine), position_(state.DumpColumn + 1) {}
  ~ListingCursor() { Flush(); }
  ListingCursor(const ListingCursor&) = delete;
  ListingCursor& operator=(const ListingCursor&) = delete;

  // Places `count` items of two characters or fewer; `text(first, n)` is the text of items
  // `first` to `first + n - 1` together.
  template <typename ItemsText>
  void Place(std::int32_t count, ItemsText text) {
    for (std::int32_t first = 0; first < count;) {
      // A line the cursor has only just begun.
      if (position_ == 1 && gathered_ == 0 && count - first >= kItemsPerLine) {
        const std::string_view line = text(first, kItemsPerLine);
        if (line.size() == 2 * kItemsPerLine) {  // none of the sixteen is cut short
          PlaceWholeLine(line);
          first += kItemsPerLine;
          continue;
        }
      }
      // The group blank is written only now that an item follows it on the same line.
      if (position_ == 5 || position_ == 10 || position_ == 15) {
        Gather(' ');
        ++position_;
      }
      const std::int32_t items = std::min(RoomInGroup(), count - first);
      Gather(text(first, items));
      position_ += items;
      first += items;
      if (position_ == 20) {  // the line has its sixteenth item
        Flush();
        position_ = 1;
        ++line_;
        contents_.AppendEmptyLine();
      }
    }
  }

  void Store(LinkState& state) {
    Flush();
    state.DumpLine = line_;
    state.DumpColumn = position_ - 1;
  }

 private:
  // Sixteen items of two characters onto a line from its start, written where they stay: a
  // fraction of the cost of four groups gathered and then copied.
  void PlaceWholeLine(std::string_view items) {
    const std::span<char> line = contents_.Lengthen(line_, kLineChars);
    if (!line.empty()) {
      for (std::size_t group = 0; group < kGroupsPerLine; ++group) {
        char* const to = line.data() + group * (kGroupChars + 1);
        if (group > 0) to[-1] = ' ';
        // A copy of constant size is a single move, not a call.
        std::memcpy(to, items.data() + group * kGroupChars, kGroupChars);
      }
    }
    ++line_;
    contents_.AppendEmptyLine();
  }

  // Items that still fit before the next group blank or the end of the line, at most a group's
  // four. A cursor stored past position 19 never reaches either and goes on four at a time.
  std::int32_t RoomInGroup() const {
    for (const std::int32_t end : {5, 10, 15, 20}) {
      if (position_ < end) return std::min(end - position_, kItemsPerGroup);
    }
    return kItemsPerGroup;
  }

  // A run is at most a group's eight characters and the buffer holds a whole line, so it fills
  // up only on a line that runs past position 19; it is then emptied on the way.
  void Gather(std::string_view text) {
    if (text.size() > pending_.size() - gathered_) Flush();
    char* const end = pending_.data() + gathered_;
    // Nearly every run is a whole group: copied at its constant size, it is one move, not a call.
    if (text.size() == kGroupChars) {
      std::memcpy(end, text.data(), kGroupChars);
    } else {
      text.copy(end, text.size());
    }
    gathered_ += text.size();
  }

  void Gather(char c) {
    if (gathered_ == pending_.size()) Flush();
    pending_[gathered_++] = c;
  }

  void Flush() {
    if (gathered_ == 0) return;
    contents_.AppendToLine(line_, std::string_view(pending_.data(), gathered_));
    gathered_ = 0;
  }

  ContentsLines& contents_;
  std::int32_t line_;
  std::int32_t position_;
  // What line L still has to receive: up to a full line, sixteen two-character items and the
  // three group blanks.
  std::array<char, kLineChars> pending_;
  std::size_t gathered_ = 0;
};

}  // namespace

void MemoryPhase(LinkSession& session, LinkHost& /*host*/) {
  LinkState& state = session.state;
  StringList& addresses = session.memoryAddresses;
  // The first line's address is the table's first Address entry, which after a second run
  // without Load Files is still the first run's load address.
  addresses.Append(IntToStr(StrToInt(session.table.address.Get(0))));
  for (std::int32_t k = 1; k < kAddressEntries; ++k) {
    addresses.Append(IntToStr(WrapAdd(state.ProgAddr, kBytesPerLine * k)));
  }

  state.DumpLine = 0;
  state.DumpColumn = 0;
  for (const ObjectFile* file : session.objectSlots.LinkOrder()) DumpSection(*file, session);
}

void DumpSection(const ObjectFile& file, LinkSession& session) {
  ListingCursor cursor(session.contents, session.state);

  // Only the first text record's start address counts; later records follow with no gap.
  const std::int32_t start = StrToInt(Field(file.Get(kFirstTextRecord), 2, 6));
  cursor.Place(start,
               [](std::int32_t, std::int32_t items) { return ItemsOf(kUnloadedLine, 0, items); });

  for (int index = kFirstTextRecord;; ++index) {
    const std::string& record = file.Get(index);
    if (BeginsWith(record, 'M')) break;  // modification records end the text; none is applied
    // Byte k (from 1) stands at columns 8 + 2k and 9 + 2k.
    const std::int32_t count = StrToInt(Field(record, 8, 2));
    const std::string_view bytes = Field(record, 10, 2 * count);
    cursor.Place(count, [bytes](std::int32_t first, std::int32_t items) {
      return ItemsOf(bytes, first, items);
    });
  }
  cursor.Store(session.state);
}

}  // namespace linkload
