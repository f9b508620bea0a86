#include "textbook_pass1.h"

#include "integer_conversion.h"
#include "pass1.h"

namespace linkload {

namespace {

constexpr std::string_view kEmptyCell = " ";

}  // namespace

void EnterReadSection(const ReadProgram& program, int slot, LinkSession& session, LinkHost& host) {
  SymbolTable& table = session.table;
  TextbookLink& link = session.textbook;
  const NumberBase base = link.base;
  const ReadHeader& header = program.header;
  const std::int32_t sectionAddress = session.state.CsAddr;
  link.sectionAddress[static_cast<std::size_t>(slot - 1)] = sectionAddress;
  link.firstTableRow[static_cast<std::size_t>(slot - 1)] = table.controlSection.Count();
  session.origins.EnterSection(slot, sectionAddress, CountsOf(table));

  // The appends come in the order EnterSection makes them, so the duplicate check meets the same
  // entries.
  table.address.Append(ShownNumber(sectionAddress, base));
  const std::string_view sectionName = TrimmedName(header.name.text);
  CheckDuplicateName(sectionName, table.controlSection, session.closing, host);
  table.controlSection.Append(sectionName);
  link.symbols.push_back({sectionName, sectionAddress});

  session.state.CsLength = header.length;
  table.length.Append(ShownNumber(header.length, base));

  if (program.definitions.empty()) {
    table.symbolName.Append(kEmptyCell);
    return;
  }
  table.symbolName.ReserveIndex(static_cast<int>(program.definitions.size()));
  bool first = true;
  for (const ReadDefinition& definition : program.definitions) {
    table.controlSection.Append(kEmptyCell);
    table.length.Append(kEmptyCell);
    const std::string_view name = TrimmedName(definition.name.text);
    CheckDuplicateName(name, table.symbolName, session.closing, host);
    if (first) table.symbolName.Append(kEmptyCell);  // the section row's cell
    first = false;
    table.symbolName.Append(name);
    const std::int32_t address = WrapAdd(sectionAddress, WrapSub(definition.address, header.start));
    table.address.Append(ShownNumber(address, base));
    link.symbols.push_back({name, address});
  }
}

}  // namespace linkload
