/*
 * Gathers the facts that explain one table row, one listed address or one byte of the contents,
 * from what the last run left in the link and from the lists on show. Each of the three lookups
 * starts with facts whose status is Unknown and hands them back so when the position, or the run
 * itself, gives nothing to explain. Slots count from 1 while the arrays they pick from count from
 * 0, so each access subtracts one. The sources are only read.
 */
#include "textbook_explanations.h"

#include <algorithm>

#include "integer_conversion.h"
#include "record_layout.h"

namespace linkload {

namespace {

// The slots in the order their sections lie in memory, slot 3 lowest. The section before a row's
// and the section around a byte are both found by walking this, so it has to agree with the order
// the run linked in.
constexpr int kLinkOrder[3] = {3, 2, 1};

const ReadProgram& ProgramOf(const TextbookLink& link, int slot) {
  return link.programs[static_cast<std::size_t>(slot - 1)];
}

FileFacts FileOf(const TextbookSources& sources, int slot) {
  return {slot, sources.fileNames[static_cast<std::size_t>(slot - 1)]};
}

FieldFacts FieldOf(const ReadField& field) { return {std::string(field.text), field.columns}; }

std::string SectionName(const TextbookLink& link, int slot) {
  return std::string(TrimmedName(ProgramOf(link, slot).header.name.text));
}

}  // namespace

LinkedRowFacts LinkedRowFactsOf(const TextbookSources& sources, int row) {
  const TextbookLink& link = sources.link;
  LinkedRowFacts facts;
  if (!link.ran) return facts;
  facts.base = link.base;
  for (int i = 0; i < 3; ++i) {
    const int slot = kLinkOrder[i];
    const ReadProgram& program = ProgramOf(link, slot);
    const int first = link.firstTableRow[static_cast<std::size_t>(slot - 1)];
    // The header's row gives -1 and the definitions follow from 0: with first = 4, row 4 is the
    // section itself and row 6 is definitions[1].
    const int symbol = row - first - 1;
    // The cast keeps the comparison signed. Against an unsigned size, -1 would turn into a huge
    // number and every header row would be skipped.
    if (row < first || symbol >= static_cast<int>(program.definitions.size())) continue;
    const ReadHeader& header = program.header;
    facts.file = FileOf(sources, slot);
    facts.section = SectionName(link, slot);
    facts.sectionAddress = link.sectionAddress[static_cast<std::size_t>(slot - 1)];
    facts.start = FieldOf(header.startField);
    facts.startValue = header.start;
    if (symbol < 0) {
      facts.status = LinkedRowStatus::Section;
      facts.line = header.line;
      facts.name = FieldOf(header.name);
      facts.number = FieldOf(header.lengthField);
      facts.value = header.length;
      facts.first = i == 0;
      if (i > 0) {
        const int before = kLinkOrder[i - 1];
        facts.previous = SectionName(link, before);
        facts.previousAddress = link.sectionAddress[static_cast<std::size_t>(before - 1)];
        facts.previousLength = ProgramOf(link, before).header.length;
      }
      return facts;
    }
    const ReadDefinition& definition = program.definitions[static_cast<std::size_t>(symbol)];
    facts.status = LinkedRowStatus::Symbol;
    facts.line = definition.line;
    facts.name = FieldOf(definition.name);
    facts.number = FieldOf(definition.addressField);
    facts.value = definition.address;
    return facts;
  }
  return facts;
}

LinkedAddressFacts LinkedAddressFactsOf(const TextbookSources& sources, int index) {
  const TextbookLink& link = sources.link;
  LinkedAddressFacts facts;
  const int line = index - link.firstAddressEntry;
  if (!link.ran || line < 0 || index >= sources.memoryAddresses.Count()) return facts;
  facts.base = link.base;
  facts.relocated = link.relocated;
  facts.listingLine = line;
  facts.loadAddress = link.progAddr;
  facts.address = WrapAdd(link.progAddr, static_cast<std::int32_t>(kItemsPerLine) * line);
  // The described listing's first address is the table's first, which may be an earlier run's.
  facts.status = line == 0 && !link.relocated ? LinkedAddressStatus::FirstOfListing
                                              : LinkedAddressStatus::Line;
  return facts;
}

LinkedByteFacts LinkedByteFactsOf(const TextbookSources& sources, int line, int column) {
  const TextbookLink& link = sources.link;
  LinkedByteFacts facts;
  if (!link.relocated || line < 0 || line >= sources.contents.Count() || column < 0) return facts;
  // Sixteen items a line, in groups of four two-character items with one blank between groups.
  constexpr int kGroupWidth = 2 * kItemsPerGroup + 1;
  const int group = column / kGroupWidth, inGroup = column % kGroupWidth;
  if (group >= kItemsPerLine / kItemsPerGroup || inGroup >= 2 * kItemsPerGroup) return facts;
  const std::uint32_t offset =
      static_cast<std::uint32_t>(line) * kItemsPerLine + group * kItemsPerGroup + inGroup / 2;
  if (offset >= link.memoryBytes) return facts;
  facts.base = link.base;
  // Halving and doubling steps back to the item's first character, so columns 20 and 21 both give
  // 20.
  facts.column = group * kGroupWidth + inGroup / 2 * 2;
  facts.width = 2;
  const std::string_view shown = sources.contents.Line(line);
  // A line edited since the run no longer shows what the run wrote, so the whole line is reported
  // instead of a byte. The length test also keeps the substr below within the line.
  if (sources.contents.LastEdit(line) > link.editCount ||
      static_cast<std::size_t>(facts.column) + 2 > shown.size()) {
    facts.status = LinkedByteStatus::EditedLine;
    facts.column = 0;
    facts.width = static_cast<int>(shown.size());
    return facts;
  }
  facts.address = WrapAdd(link.progAddr, static_cast<std::int32_t>(offset));
  facts.value = std::string(shown.substr(static_cast<std::size_t>(facts.column), 2));
  // The section it lies in: they follow one another from the load address.
  std::uint32_t end = 0;
  for (const int slot : kLinkOrder) {
    end += static_cast<std::uint32_t>(ProgramOf(link, slot).header.length);
    // The end is exclusive: with lengths 32 and 16, offset 32 falls in the second section. A
    // section of length zero is never chosen.
    if (offset < end) {
      facts.section = SectionName(link, slot);
      break;
    }
  }
  // The last text record that wrote it; a later one wins.
  const auto placed = std::find_if(
      link.placedTexts.rbegin(), link.placedTexts.rend(),
      [offset](const PlacedText& p) { return offset >= p.offset && offset - p.offset < p.count; });
  if (placed == link.placedTexts.rend()) {
    facts.status = LinkedByteStatus::Unwritten;
    return facts;
  }
  const ReadText& text =
      ProgramOf(link, placed->slot).texts[static_cast<std::size_t>(placed->text)];
  facts.status = LinkedByteStatus::Written;
  facts.file = FileOf(sources, placed->slot);
  facts.recordLine = text.line;
  facts.start = FieldOf(text.startField);
  // Counted from the record's own first byte, so the bytes skipped ahead of the placed part are
  // added back: offset 11 in a part placed at 8 with 2 skipped is byte 5.
  facts.byteNumber = static_cast<int>(offset - placed->offset + placed->skipped);
  if (text.firstByteColumn > 0)
    facts.byteColumns = {text.firstByteColumn + 2 * facts.byteNumber, 2};
  for (const AppliedModification& applied : link.applied) {
    const ReadModification& mod =
        ProgramOf(link, applied.slot).modifications[static_cast<std::size_t>(applied.modification)];
    // An odd count of half bytes still touches a whole byte at its end, so 5 half bytes cover 3
    // bytes, as 6 do.
    const std::uint32_t bytes = static_cast<std::uint32_t>(mod.halfBytes + 1) / 2;
    if (offset < applied.offset || offset - applied.offset >= bytes) continue;
    facts.modifications.push_back(
        {FileOf(sources, applied.slot), mod.line,
         WrapAdd(link.progAddr, static_cast<std::int32_t>(applied.offset)), mod.halfBytes,
         mod.sign == 0 ? '+' : mod.sign, applied.symbol, applied.value, applied.before,
         applied.after});
  }
  return facts;
}

}  // namespace linkload
