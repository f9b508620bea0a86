#include "link_run.h"

#include "errors.h"
#include "integer_conversion.h"
#include "pass1.h"
#include "pass2.h"
#include "textbook_run.h"

namespace linkload {

namespace {

// The rows between sections are plain entries of hyphens, one count per column.
struct SeparatorRow {
  int controlSection, symbolName, address, length;
};
constexpr SeparatorRow kAfterFirstSection{22, 23, 18, 19};
constexpr SeparatorRow kAfterSecondSection{23, 22, 19, 22};

void AppendSeparatorRow(LinkSession& session, const SeparatorRow& row) {
  SymbolTable& table = session.table;
  ReachStep(session.stepGate, [] { return StepPlace{StepKind::Separator}; });
  session.origins.Separator(CountsOf(table));
  table.controlSection.Append(std::string(row.controlSection, '-'));
  table.symbolName.Append(std::string(row.symbolName, '-'));
  table.address.Append(std::string(row.address, '-'));
  table.length.Append(std::string(row.length, '-'));
}

// Passes the host's answers on and notes each box for the trace.
class NotingHost : public LinkHost {
 public:
  NotingHost(LinkSession& session, LinkHost& host) : session_(session), host_(host) {}
  std::string LoadAddressText() override { return host_.LoadAddressText(); }
  BoxAnswer ShowErrorBox(const std::string& text) override {
    const BoxAnswer answer = host_.ShowErrorBox(text);
    RunEvents& events = session_.lastRun;
    if (events.keepBoxes) events.boxes.push_back({text, answer, TableEntries(session_.table)});
    return answer;
  }
  void CloseMainWindow() override { host_.CloseMainWindow(); }

 private:
  LinkSession& session_;
  LinkHost& host_;
};

// The described run, step by step in the order it reads and writes.
void RunSteps(LinkSession& session, LinkHost& host) {
  LinkState& state = session.state;
  const ObjectSlots& slots = session.objectSlots;
  // Either command of the textbook's loader chosen: its own run.
  if (session.textbook.mode.Any()) return RunTextbook(session, host);
  session.textbook.ran = false;  // from here on the described run explains the screen
  state.CsLength = 0;

  // The load address, chosen by the user in place of the operating system.
  ReachStep(session.stepGate, [] { return StepPlace{StepKind::LoadAddress}; });
  state.CsAddr = StrToInt(host.LoadAddressText());
  state.ProgAddr = state.CsAddr;
  session.origins.BeginRun(state.ProgAddr);
  // A hint, changing no result: the duplicate check's index sized once for every symbol name
  // about to come, rather than grown section after section.
  ReserveSymbolNames(slots, session.table);

  // Pass 1, first section; the next starts where its length ends.
  EnterSection(slots.ListBox3, session, host);
  state.CsAddr = WrapAdd(state.CsAddr, state.CsLength);
  AppendSeparator(session, 1);

  // Pass 1, second section.
  EnterSection(slots.ListBox2, session, host);
  state.CsAddr = WrapAdd(state.CsAddr, state.CsLength);
  AppendSeparator(session, 2);

  // Pass 1, third section; nothing follows it in the table.
  EnterSection(slots.ListBox1, session, host);

  // Nothing is checked again until the next run, which takes the names in again: the duplicate
  // index's memory goes to the listing instead (a hint, changing no result).
  session.table.controlSection.ReleaseIndex();
  session.table.symbolName.ReleaseIndex();

  // Pass 2: the memory address column and the contents listing.
  MemoryPhase(session);
}

}  // namespace

std::int64_t TableEntries(const SymbolTable& table) {
  std::int64_t entries = 0;
  for (const std::int32_t count : CountsOf(table)) entries += count;
  return entries;
}

void AppendSeparator(LinkSession& session, int sectionsBefore) {
  AppendSeparatorRow(session, sectionsBefore == 1 ? kAfterFirstSection : kAfterSecondSection);
}

void Run(LinkSession& session, LinkHost& host) {
  session.lastRun.Begin(session.textbook.mode.Any(), session.origins.Runs().size());
  NotingHost noting(session, host);
  try {
    RunSteps(session, noting);
  } catch (const LinkError& error) {
    // Noted for the trace on its way out, and passed on unchanged.
    session.lastRun.failure =
        RunFailure{error.what(), error.Location(), TableEntries(session.table),
                   dynamic_cast<const StepStopped*>(&error) != nullptr};
    throw;
  }
}

}  // namespace linkload
