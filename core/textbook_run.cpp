#include "textbook_run.h"

#include "errors.h"
#include "failure_location.h"
#include "integer_conversion.h"
#include "link_run.h"
#include "listing_cursor.h"
#include "relocating_pass.h"
#include "textbook_pass1.h"
#include "textbook_steps.h"

namespace linkload {

namespace {

constexpr int kLinkOrder[3] = {3, 2, 1};
constexpr std::int32_t kMaxSectionLength = 0xFFFFFF;  // 24-bit addresses, as the book's machine
constexpr int kAddressEntries = 26;

// Where `field`, read from line `line` (from 0) of `file`, stands, for a failure to name.
FailureLocation LocationOf(const ObjectFile& file, int slot, int line, const ReadField& field) {
  const Columns c = field.columns;
  return {file.Name(), slot, line + 1, c.start, c.start + std::max(c.width, 1) - 1};
}

[[noreturn]] void FailAt(const ReadField& field, const std::string& what,
                         const FailureLocation& location) {
  throw LinkError(
      "'" + std::string(field.text) + "' is not a " + what + ": " + LocationText(location),
      location);
}

// The listing back to back places as many items as the fields say, whatever the records hold:
// a first start far past the header's, or a count far beyond its record's bytes, would list
// millions of lines for a line of a few characters ("T 0 7FFFFFFF", 134 million). A section so
// listed is held to the FFFFFF bytes a relocated section may have; a field that takes it further
// fails before anything changes.
void CheckListedLength(const ReadProgram& program, const ObjectFile& file, int slot,
                       NumberBase base) {
  if (program.texts.empty()) return;
  const ReadText& first = program.texts.front();
  const std::int32_t unloaded = WrapSub(first.start, program.header.start);
  if (unloaded > kMaxSectionLength) {
    FailAt(first.startField,
           "start address up to " + ShownNumber(kMaxSectionLength, base) + " past the header's " +
               std::string(program.header.startField.text),
           LocationOf(file, slot, first.line, first.startField));
  }
  std::int32_t listed = std::max(unloaded, 0);
  for (const ReadText& text : program.texts) {
    const std::int32_t room = kMaxSectionLength - listed;
    if (text.count > room) {
      FailAt(text.countField,
             "byte count up to " + ShownNumber(room, base) + ", what is left of the section's " +
                 ShownNumber(kMaxSectionLength, base) + " bytes",
             LocationOf(file, slot, text.line, text.countField));
    }
    listed += std::max(text.count, 0);
  }
}

// Before the listing of a section (`text` < 0) or of its text record `text`, in a stepped run.
// Kept out of line, off GO!'s path.
[[gnu::noinline, gnu::cold]] void ReachListed(StepGate& gate, TextbookLink& link, int slot,
                                              int text) {
  const ReadProgram& program = link.programs[static_cast<std::size_t>(slot - 1)];
  if (text >= 0) {
    const ReadText& record = program.texts[static_cast<std::size_t>(text)];
    gate.Before(StepPlace{StepKind::TextRecord, slot, record.line, TextFields(record)});
  } else if (program.texts.empty()) {
    gate.Before(StepPlace{StepKind::ListSection, slot});
  } else {
    const ReadText& first = program.texts.front();
    gate.Before(StepPlace{StepKind::ListSection, slot, first.line, {first.startField.columns}});
  }
  ++link.pass2Taken;
}

// The described listing with the fields of the chosen base: 26 addresses, then each section's
// unloaded markers and the bytes of all its text records back to back, where the last run left
// off.
void ListBackToBack(LinkSession& session) {
  TextbookLink& link = session.textbook;
  LinkState& state = session.state;
  StepGate* const gate = session.stepGate;  // held apart: the listing may alias it
  ReachStep(gate, [] { return StepPlace{StepKind::AddressColumn}; });
  link.pass2Taken = 0;
  link.firstAddressEntry = session.memoryAddresses.Count();
  link.editCount = session.contents.EditCount();
  const std::string_view first = session.table.address.Get(0);
  const std::int32_t firstAddress =
      link.base == NumberBase::Hexadecimal ? HexLoadAddress(first) : StrToInt(first);
  session.memoryAddresses.Append(ShownNumber(firstAddress, link.base));
  for (std::int32_t k = 1; k < kAddressEntries; ++k) {
    session.memoryAddresses.Append(
        ShownNumber(WrapAdd(state.ProgAddr, kItemsPerLine * k), link.base));
  }
  state.DumpLine = 0;
  state.DumpColumn = 0;
  for (const int slot : kLinkOrder) {
    const ReadProgram& program = link.programs[static_cast<std::size_t>(slot - 1)];
    if (gate != nullptr) [[unlikely]]
      ReachListed(*gate, link, slot, -1);
    ListingCursor cursor(session.contents, state);
    if (!program.texts.empty()) {
      cursor.PlaceUnloaded(WrapSub(program.texts.front().start, program.header.start));
    }
    for (std::size_t t = 0; t < program.texts.size(); ++t) {
      if (gate != nullptr) [[unlikely]]
        ReachListed(*gate, link, slot, static_cast<int>(t));
      cursor.PlaceBytes(program.texts[t].count, program.texts[t].bytes);
    }
    cursor.Store(state);
  }
  link.pass2Taken = kAllTaken;
}

}  // namespace

void RunTextbook(LinkSession& session, LinkHost& host) {
  TextbookLink& link = session.textbook;
  LinkState& state = session.state;
  const NumberBase base = link.mode.Base();

  // The load address, in the chosen base.
  ReachStep(session.stepGate, [] { return StepPlace{StepKind::LoadAddress}; });
  const std::string typed = host.LoadAddressText();
  const std::int32_t progAddr =
      base == NumberBase::Hexadecimal ? HexLoadAddress(typed) : StrToInt(typed);
  RunEvents& events = session.lastRun;
  events.loadAddress = ShownNumber(progAddr, base);

  // The three programs, read in link order before anything changes.
  LinkProblems problems;
  std::array<ReadProgram, 3> programs;
  for (const int slot : kLinkOrder) {
    ReachStep(session.stepGate, [slot] { return StepPlace{StepKind::ReadProgram, slot}; });
    const ObjectFile& file = *SlotFile(session.objectSlots, slot);
    ReadProgram& program = programs[static_cast<std::size_t>(slot - 1)];
    program = ReadObjectProgram(file, {base, slot, link.mode.relocate}, problems);
    const std::int32_t length = program.header.length;
    if (link.mode.relocate && (length < 0 || length > kMaxSectionLength)) {
      FailAt(program.header.lengthField,
             "section length from 0 to " + ShownNumber(kMaxSectionLength, base),
             LocationOf(file, slot, program.header.line, program.header.lengthField));
    }
    if (!link.mode.relocate) CheckListedLength(program, file, slot, base);
    events.programsRead.push_back({std::string(TrimmedName(program.header.name.text)),
                                   program.texts.size(), program.modifications.size()});
  }

  if (link.mode.relocate) {  // a loader builds its table and memory anew each run
    session.table.Clear();
    session.memoryAddresses.Clear();
    session.contents.Clear();
  }
  // The described explanations know nothing of this run; the origins note only where its
  // sections' rows begin, which the report reads for the rows' kinds.
  session.origins.Forget();
  session.origins.BeginRun(progAddr);
  const LinkMode mode = link.mode;
  link.Forget();
  link.ran = true;
  ++link.runs;
  link.base = base;
  link.progAddr = progAddr;
  link.programs = std::move(programs);
  link.problems = std::move(problems);

  // The symbol names' count index sized once for all three sections' names and rows.
  std::size_t names = 0;
  for (const ReadProgram& program : link.programs) names += program.definitions.size() + 1;
  session.table.symbolName.ReserveIndex(static_cast<int>(names));
  // The names the modification records ask for, taken as pass 1 enters them.
  if (mode.relocate) {
    for (const ReadProgram& program : link.programs) {
      for (const ReadModification& mod : program.modifications) {
        if (const auto name = ModificationName(program, mod)) link.asked.Ask(*name);
      }
    }
  }

  // Pass 1, section by section, each starting where the last one's length ends.
  state.CsLength = 0;
  state.CsAddr = progAddr;
  state.ProgAddr = progAddr;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      state.CsAddr = WrapAdd(state.CsAddr, state.CsLength);
      AppendSeparator(session, i);
    }
    const int slot = kLinkOrder[i];
    ReachStep(session.stepGate, [&link, slot] {
      const ReadHeader& header = link.programs[static_cast<std::size_t>(slot - 1)].header;
      return StepPlace{StepKind::Section, slot, header.line, SectionFields(header)};
    });
    EnterReadSection(link.programs[static_cast<std::size_t>(slot - 1)], slot, session, host);
  }

  // Pass 2.
  if (mode.relocate) {
    ReachStep(session.stepGate, [] { return StepPlace{StepKind::LayOutMemory}; });
    link.pass2Taken = 0;
    link.firstAddressEntry = session.memoryAddresses.Count();
    link.editCount = session.contents.EditCount();
    RelocatingMemoryPhase(session);
    link.relocated = true;
  } else {
    ListBackToBack(session);
  }
}

}  // namespace linkload
