#include "link_run.h"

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
  session.origins.Separator(CountsOf(table));
  table.controlSection.Append(std::string(row.controlSection, '-'));
  table.symbolName.Append(std::string(row.symbolName, '-'));
  table.address.Append(std::string(row.address, '-'));
  table.length.Append(std::string(row.length, '-'));
}

}  // namespace

void AppendSeparator(LinkSession& session, int sectionsBefore) {
  AppendSeparatorRow(session, sectionsBefore == 1 ? kAfterFirstSection : kAfterSecondSection);
}

void Run(LinkSession& session, LinkHost& host) {
  LinkState& state = session.state;
  const ObjectSlots& slots = session.objectSlots;
  // Either command of the textbook's loader chosen: its own run.
  if (session.textbook.mode.Any()) return RunTextbook(session, host);
  session.textbook.ran = false;  // from here on the described run explains the screen
  state.CsLength = 0;

  // The load address, chosen by the user in place of the operating system.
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

}  // namespace linkload
