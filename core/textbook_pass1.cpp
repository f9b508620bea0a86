#include "textbook_pass1.h"

#include <vector>

#include "integer_conversion.h"
#include "pass1.h"
#include "textbook_steps.h"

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
  table.address.AppendNumber(sectionAddress, base);
  const std::string_view sectionName = TrimmedName(header.name.text);
  CheckDuplicateName(sectionName, table.controlSection, session.closing, host);
  table.controlSection.Append(sectionName);
  link.asked.Enter(sectionName, sectionAddress);
  ++link.enteredSymbols;

  session.state.CsLength = header.length;
  table.length.Append(ShownNumber(header.length, base));

  if (program.definitions.empty()) {
    table.symbolName.Append(kEmptyCell);
    return;
  }
  // The names counted against the Symbol Name column in one batch, as EnterSection counts a
  // define record's (name_index.h), when each fits the index's words; one by one otherwise. A
  // single define record whose names fill their columns is counted at its columns, as
  // EnterSection counts one; the names are listed one by one otherwise.
  const ReadDefinitions& definitions = program.definitions;
  const std::vector<ReadDefinitions::Record>& records = definitions.Records();
  const std::size_t count = definitions.size();
  NamesInText batch;
  batch.count = static_cast<int>(count);
  std::vector<std::string_view> listed;
  bool short_ = true;
  if (records.size() == 1 && records.front().wholeNames) {
    batch.text = records.front().text;
    batch.first = ReadDefinitions::kNameOffset;
    batch.stride = ReadDefinitions::kStride;
    batch.width = ReadDefinitions::kNameWidth;
  } else {
    listed.reserve(count);
    for (const ReadDefinitions::Record& record : records) {
      for (std::size_t e = 0; e < record.count; ++e) {
        listed.push_back(definitions.NameIn(record, e));
        short_ = short_ && listed.back().size() <= kShortNameBytes;
      }
    }
    batch.listed = listed.data();
  }
  DuplicateCounts counted;
  if (short_) counted = table.symbolName.CountBeforeEach(batch, kEmptyCell);
  StepGate* const gate = session.stepGate;  // held apart: the appends below may alias it
  std::size_t k = 0;
  for (const ReadDefinitions::Record& record : records) {
    for (std::size_t e = 0; e < record.count; ++e, ++k) {
      ReachStep(gate, [&definitions, k, slot] {
        const ReadDefinition definition = definitions[k];
        return StepPlace{StepKind::Symbol, slot, definition.line, SymbolFields(definition)};
      });
      table.controlSection.Append(kEmptyCell);
      table.length.Append(kEmptyCell);
      const std::string_view name = definitions.NameIn(record, e);
      if (short_) {
        ReportDuplicates(name, counted.At(static_cast<int>(k)), session.closing, host);
      } else {
        CheckDuplicateName(name, table.symbolName, session.closing, host);
      }
      if (k == 0) table.symbolName.Append(kEmptyCell);  // the section row's cell
      table.symbolName.Append(name);
      const std::int32_t address =
          WrapAdd(sectionAddress, WrapSub(definitions.Address(k), header.start));
      table.address.AppendNumber(address, base);
      link.asked.Enter(name, address);
      ++link.enteredSymbols;
    }
  }
}

}  // namespace linkload
