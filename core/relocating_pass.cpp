#include "relocating_pass.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "integer_conversion.h"
#include "listing_cursor.h"
#include "number_base.h"
#include "record_layout.h"
#include "textbook_steps.h"

namespace linkload {

namespace {

constexpr int kMaxFieldHalfBytes = 16;  // a field is read into 64 bits

constexpr char kUnloaded = '?';

int HexValue(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// A section's place in memory: bytes [begin, end) from the program load address. The sections
// follow one another from 0, so `begin` is the sum of the lengths before.
struct SectionPlace {
  long long begin = 0;
  long long end = 0;
  bool Holds(long long from, long long to) const { return from >= begin && to <= end; }
};

class Relocation {
 public:
  explicit Relocation(LinkSession& session)
      : session_(session), link_(session.textbook), gate_(session.stepGate) {}

  void Run() {
    PlaceSections();
    for (int slot : kLinkOrder) PlaceTexts(slot);
    for (int slot : kLinkOrder) ApplyModifications(slot);
    FindExecutionAddress();
    // A stepped run's view of memory so far gives way to the listing, as GO! writes it.
    if (shown_) {
      Unlist();
      link_.editCount = session_.contents.EditCount();
    }
    List();
  }

 private:
  static constexpr int kLinkOrder[3] = {3, 2, 1};

  const ReadProgram& Program(int slot) const {
    return link_.programs[static_cast<std::size_t>(slot - 1)];
  }
  SectionPlace& Place(int slot) { return places_[static_cast<std::size_t>(slot - 1)]; }
  void Problem(int slot, int line, std::string text) {
    link_.problems.Add(slot, line, std::move(text));
  }
  // `value` in the run's base, as the table shows it.
  std::string Shown(std::int32_t value) const { return ShownNumber(value, link_.base); }

  // Before the record `index` of `kind` in `slot`, in a stepped run: memory so far is listed
  // when the run stops there, since the loader lists it only once it is built. Kept out of
  // line, off GO!'s path.
  [[gnu::noinline, gnu::cold]] void Reach(StepKind kind, int slot, std::size_t index) {
    const ReadProgram& program = Program(slot);
    std::optional<StepPlace> place;
    if (kind == StepKind::TextRecord) {
      place.emplace(kind, slot, program.texts[index].line, TextFields(program.texts[index]));
    } else if (kind == StepKind::Modification) {
      const ReadModification& mod = program.modifications[index];
      place.emplace(kind, slot, mod.line, ModificationFields(mod));
    } else {
      place.emplace(kind, slot, program.ends[index].line, EndFields(program.ends[index]));
    }
    if (gate_->WillStop()) ShowSoFar();
    gate_->Before(*place);
    link_.pass2Taken = ++taken_;
  }
  void ShowSoFar() {
    if (shown_) {
      Unlist();
    } else {
      shownBefore_ = session_.contents.Text();
      shown_ = true;
    }
    List();
  }
  // Back to the contents as they stood before memory was first shown.
  void Unlist() {
    session_.memoryAddresses.Clear();
    session_.contents.SetText(shownBefore_);
  }

  void PlaceSections() {
    long long at = 0;
    for (int slot : kLinkOrder) {
      const long long length = std::max(Program(slot).header.length, 0);
      Place(slot) = {at, at + length};
      at += length;
    }
    link_.progAddr = session_.state.ProgAddr;
    link_.memoryBytes = static_cast<std::uint32_t>(at);
    memory_.assign(2 * static_cast<std::size_t>(at), kUnloaded);
  }

  // Where address `address` of a program, in the frame of its header's start, lies in memory.
  long long OffsetOf(int slot, std::int32_t address) const {
    return places_[static_cast<std::size_t>(slot - 1)].begin +
           (static_cast<long long>(address) - Program(slot).header.start);
  }

  void PlaceTexts(int slot) {
    const ReadProgram& program = Program(slot);
    const SectionPlace place = Place(slot);
    for (std::size_t t = 0; t < program.texts.size(); ++t) {
      if (gate_ != nullptr) [[unlikely]]
        Reach(StepKind::TextRecord, slot, t);
      const ReadText& text = program.texts[t];
      const long long held = static_cast<long long>(text.bytes.size() / 2);
      const long long count = std::max(text.count, 0);
      if (held < count) {
        Problem(slot, text.line,
                "the record holds " + std::to_string(held) + " of the " + std::to_string(count) +
                    " bytes its count says; those it holds are loaded");
      }
      const long long bytes = std::min(held, count);
      const long long first = OffsetOf(slot, text.start);
      const long long from = std::clamp(first, place.begin, place.end);
      const long long to = std::clamp(first + bytes, from, place.end);
      if (to - from < bytes) {
        Problem(slot, text.line,
                "the text record runs outside its section (" + Shown(SectionAddress(slot)) +
                    " to " + Shown(SectionEnd(slot)) + "): " + std::to_string(bytes - (to - from)) +
                    " of its bytes are not loaded");
      }
      // The record's characters go to memory as they are, in upper case (they are hexadecimal
      // digits); a byte written before holds no "?". One pass over them, which the compiler
      // makes many characters at a time.
      const std::size_t chars = 2 * static_cast<std::size_t>(to - from);
      std::uint32_t unloaded = 0;
      if (chars > 0) {  // a record of no bytes may have no text to point into
        char* const placed = memory_.data() + 2 * from;
        const char* const source = text.bytes.data() + 2 * (from - first);
        if (from >= writtenEnd_ && !text.lowerCase) {
          // Above every byte placed before, as records in order are: copied as they stand.
          std::memcpy(placed, source, chars);
          unloaded = static_cast<std::uint32_t>(chars);
        } else {
          for (std::size_t i = 0; i < chars; ++i) {
            unloaded += static_cast<std::uint32_t>(placed[i] == kUnloaded);
            const char c = source[i];
            placed[i] = static_cast<char>(c - ((c >= 'a') << 5));
          }
        }
        writtenEnd_ = std::max(writtenEnd_, to);
      }
      const auto twice = static_cast<long long>(chars - unloaded) / 2;
      if (twice > 0) {
        Problem(slot, text.line,
                "writes " + std::to_string(twice) + (twice == 1 ? " byte" : " bytes") +
                    " that an earlier text record wrote; this one's stand");
      }
      if (to > from) {
        link_.placedTexts.push_back({slot, static_cast<int>(t), static_cast<std::uint32_t>(from),
                                     static_cast<std::uint32_t>(to - from),
                                     static_cast<std::uint32_t>(from - first)});
      }
    }
  }

  std::int32_t SectionAddress(int slot) const {
    return link_.sectionAddress[static_cast<std::size_t>(slot - 1)];
  }
  std::int32_t SectionEnd(int slot) const {
    return WrapAdd(SectionAddress(slot), Program(slot).header.length);
  }

  // The name a modification record adds or subtracts, and its value; nothing when it is not in
  // the table.
  struct Operand {
    std::string shown;
    std::int32_t value = 0;
  };
  std::optional<Operand> OperandOf(int slot, const ReadModification& mod) {
    if (mod.sign == 0) {
      return Operand{std::string(TrimmedName(Program(slot).header.name.text)),
                     SectionAddress(slot)};
    }
    const std::optional<std::string_view> name = ModificationName(Program(slot), mod);
    if (!name) {
      Problem(slot, mod.line,
              "reference number " + std::string(mod.name.text) +
                  " is not in the refer record: the field is left as it was");
      return std::nullopt;
    }
    const std::optional<std::int32_t> address = link_.asked.Find(*name);
    if (!address) {
      Problem(slot, mod.line,
              "no section defines " + std::string(*name) +
                  ", which is not in the external symbol table: the field is left as it was");
      return std::nullopt;
    }
    std::string shown(*name);
    if (mod.number) shown = std::string(mod.name.text) + " " + shown;
    return Operand{shown, *address};
  }

  void ApplyModifications(int slot) {
    const ReadProgram& program = Program(slot);
    for (std::size_t m = 0; m < program.modifications.size(); ++m) {
      if (gate_ != nullptr) [[unlikely]]
        Reach(StepKind::Modification, slot, m);
      const ReadModification& mod = program.modifications[m];
      if (mod.halfBytes < 1 || mod.halfBytes > kMaxFieldHalfBytes) {
        Problem(slot, mod.line,
                "a field of " + std::to_string(mod.halfBytes) +
                    " half-bytes: only 1 to 16 are applied; it is left as it was");
        continue;
      }
      const long long bytes = (mod.halfBytes + 1) / 2;
      const long long first = OffsetOf(slot, mod.address);
      if (!Place(slot).Holds(first, first + bytes)) {
        Problem(slot, mod.line,
                "the field lies outside its section (" + Shown(SectionAddress(slot)) + " to " +
                    Shown(SectionEnd(slot)) + "): it is left as it was");
        continue;
      }
      const auto at = static_cast<std::size_t>(first);
      const std::string_view chars(memory_.data() + 2 * at, 2 * static_cast<std::size_t>(bytes));
      if (chars.find(kUnloaded) != std::string_view::npos) {
        Problem(slot, mod.line,
                "the field holds bytes no text record wrote: it is left as they are");
        continue;
      }
      std::uint64_t field = 0;
      for (const char c : chars) field = field << 4 | static_cast<std::uint64_t>(HexValue(c));
      const std::optional<Operand> operand = OperandOf(slot, mod);
      if (!operand) continue;
      const std::uint64_t mask = mod.halfBytes == kMaxFieldHalfBytes
                                     ? ~std::uint64_t{0}
                                     : (std::uint64_t{1} << (4 * mod.halfBytes)) - 1;
      const std::uint64_t before = field & mask;
      const auto value = static_cast<std::uint64_t>(static_cast<std::int64_t>(operand->value));
      const std::uint64_t after = (mod.sign == '-' ? before - value : before + value) & mask;
      field = (field & ~mask) | after;  // an odd length keeps the first byte's high half
      const std::string digits = HexField(field, static_cast<int>(chars.size()));
      digits.copy(memory_.data() + 2 * at, digits.size());
      link_.applied.push_back({slot, static_cast<int>(m), static_cast<std::uint32_t>(at),
                               operand->shown, operand->value, before, after});
    }
  }

  void FindExecutionAddress() {
    for (int slot : kLinkOrder) {
      const std::vector<ReadEnd>& ends = Program(slot).ends;
      for (std::size_t e = 0; e < ends.size(); ++e) {
        if (gate_ != nullptr) [[unlikely]]
          Reach(StepKind::EndRecord, slot, e);
        const ReadEnd& end = ends[e];
        if (!end.address) continue;
        const std::int32_t address =
            WrapAdd(SectionAddress(slot), WrapSub(*end.address, Program(slot).header.start));
        if (link_.executionAddress) {
          Problem(slot, end.line,
                  "a second end record with an address: the execution address stays " +
                      Shown(*link_.executionAddress));
          continue;
        }
        link_.executionAddress = address;
      }
    }
    if (!link_.executionAddress) link_.executionAddress = link_.progAddr;
  }

  // One address and one contents line for every sixteen bytes, laid out as the described
  // listing lays out its items.
  void List() {
    const std::uint32_t bytes = link_.memoryBytes;
    const std::uint32_t lines = (bytes + kItemsPerLine - 1) / kItemsPerLine;
    for (std::uint32_t line = 0; line < lines; ++line) {
      session_.memoryAddresses.AppendNumber(
          WrapAdd(link_.progAddr, static_cast<std::int32_t>(line * kItemsPerLine)), link_.base);
    }
    session_.state.DumpLine = 0;
    session_.state.DumpColumn = 0;
    ListingCursor cursor(session_.contents, session_.state);
    cursor.PlaceBytes(static_cast<std::int32_t>(bytes), memory_);
    cursor.Store(session_.state);
  }

  LinkSession& session_;
  TextbookLink& link_;
  StepGate* const gate_;  // held apart: the listing may alias it
  std::int64_t taken_ = 0;
  bool shown_ = false;       // a stepped run has shown memory so far
  std::string shownBefore_;  // the contents before that
  std::array<SectionPlace, 3> places_{};
  long long writtenEnd_ = 0;  // the end of the furthest text record placed so far
  // Memory as the loader built it, as the listing shows it: two hexadecimal digits a byte, "??"
  // for one no text record wrote.
  std::string memory_;
};

}  // namespace

void RelocatingMemoryPhase(LinkSession& session) { Relocation(session).Run(); }

}  // namespace linkload
