#include "textbook_pass1.h"

#include <vector>

#include "integer_conversion.h"
#include "pass1.h"

namespace linkload {

namespace {

constexpr std::string_view kEmptyCell = " ";
constexpr std::size_t kShortNameBytes = 7;  // the longest name the batch count takes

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
  // The names counted against the Symbol Name column in one batch, as EnterSection counts a
  // define record's (name_index.h), when each fits the index's words; one by one otherwise.
  std::vector<std::string_view> names;
  names.reserve(program.definitions.size());
  bool short_ = true;
  for (const ReadDefinition& definition : program.definitions) {
    names.push_back(TrimmedName(definition.name.text));
    short_ = short_ && names.back().size() <= kShortNameBytes;
  }
  DuplicateCounts counted;
  if (short_) {
    NamesInText batch;
    batch.count = static_cast<int>(names.size());
    batch.listed = names.data();
    counted = table.symbolName.CountBeforeEach(batch, kEmptyCell);
  }
  char room[8];
  std::string decimal;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const ReadDefinition& definition = program.definitions[k];
    table.controlSection.Append(kEmptyCell);
    table.length.Append(kEmptyCell);
    const std::string_view name = names[k];
    if (short_) {
      ReportDuplicates(name, counted.At(static_cast<int>(k)), session.closing, host);
    } else {
      CheckDuplicateName(name, table.symbolName, session.closing, host);
    }
    if (k == 0) table.symbolName.Append(kEmptyCell);  // the section row's cell
    table.symbolName.Append(name);
    const std::int32_t address = WrapAdd(sectionAddress, WrapSub(definition.address, header.start));
    table.address.Append(ShownNumberInto(address, base, room, decimal));
    link.symbols.push_back({name, address});
  }
}

}  // namespace linkload
