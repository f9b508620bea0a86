/*
 * Traces a table entry, memory address or contents item back to its source by searching the
 * records kept in Origins. Blocks, sections and text records note only where they begin, so an
 * owner is the last one that starts at or before the index, and a run's range ends where the next
 * run's begins. RunListing chains such searches from item to section, to text record, to file line
 * and columns.
 */
#include "origin_queries.h"

#include <algorithm>

namespace linkload {

std::optional<std::string_view> LineOf(const ObjectFile* file, int index) {
  // SlotFile gives null for a slot outside 1 to 3, so null is tested before the file is asked for
  // its count.
  if (file == nullptr || index < 0 || index >= file->Count()) return std::nullopt;
  return std::string_view(file->Get(index));
}

const TableColumn& ColumnOf(const SymbolTable& table, TableColumnId column) {
  switch (column) {
    case TableColumnId::ControlSection:
      return table.controlSection;
    case TableColumnId::SymbolName:
      return table.symbolName;
    case TableColumnId::Address:
      return table.address;
    case TableColumnId::Length:
      return table.length;
  }
  return table.address;
}

int BlockOf(const Origins& origins, TableColumnId column, int index) {
  const auto blocks = origins.Blocks();
  const auto c = static_cast<std::size_t>(column);
  // A block that added nothing to this column shares its start with the next, and the later one
  // wins: with starts 0, 5, 5, 9, index 5 gives block 2. An index past the column's end still
  // gives the last block.
  const auto after =
      std::upper_bound(blocks.begin(), blocks.end(), index,
                       [c](int i, const Origins::TableBlock& block) { return i < block.first[c]; });
  return after == blocks.begin() ? -1 : static_cast<int>(after - blocks.begin() - 1);
}

int PreviousSection(const Origins& origins, int b) {
  const auto blocks = origins.Blocks();
  const std::int32_t first =
      origins.Runs()[static_cast<std::size_t>(blocks[static_cast<std::size_t>(b)].run)].firstBlock;
  for (int i = b - 1; i >= first; --i) {
    // Slot 0 is a separator row, which is passed over.
    if (blocks[static_cast<std::size_t>(i)].slot != 0) return i;
  }
  return -1;
}

std::optional<std::int32_t> SectionAddressOf(const Origins& origins, std::size_t run, int slot) {
  const auto runs = origins.Runs();
  const auto blocks = origins.Blocks();
  const std::size_t end =
      run + 1 < runs.size() ? static_cast<std::size_t>(runs[run + 1].firstBlock) : blocks.size();
  for (std::size_t b = static_cast<std::size_t>(runs[run].firstBlock); b < end; ++b) {
    if (blocks[b].slot == slot) return blocks[b].address;
  }
  return std::nullopt;
}

std::optional<AddressEntryOrigin> AddressEntryOf(const Origins& origins, int index) {
  const auto runs = origins.Runs();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int line = index - runs[r].firstAddressEntry;
    // A run that never reached its listing keeps firstAddressEntry at 0, so without the `listed`
    // test it would claim the column's first entries.
    if (runs[r].listed && line >= 0 && line < kAddressEntries) return AddressEntryOrigin{r, line};
  }
  return std::nullopt;
}

RunListing::RunListing(const Origins& origins, const ObjectSlots& slots, std::size_t run)
    : origins_(origins), slots_(slots), run_(run) {
  const auto runs = origins.Runs();
  firstSection_ = static_cast<std::size_t>(runs[run].firstSection);
  endSection_ = run + 1 < runs.size() ? static_cast<std::size_t>(runs[run + 1].firstSection)
                                      : origins.Sections().size();
}

std::size_t RunListing::SectionOf(std::uint32_t item) const {
  const auto sections = origins_.Sections();
  // Only this run's sections are searched, because item numbers restart at 0 with each run. The
  // item must be below Items(), which ensures a section starting at or before it.
  const auto after = std::upper_bound(
      sections.begin() + static_cast<std::ptrdiff_t>(firstSection_),
      sections.begin() + static_cast<std::ptrdiff_t>(endSection_), item,
      [](std::uint32_t i, const Origins::ListedSection& section) { return i < section.firstItem; });
  return static_cast<std::size_t>(after - sections.begin()) - 1;
}

bool RunListing::IsMarker(std::size_t section, std::uint32_t item) const {
  const Origins::ListedSection& s = origins_.Sections()[section];
  // With firstItem 20 and start 3, items 20 to 22 are markers and 23 is the first byte. The
  // subtraction is unsigned, so `item` must not lie before the section.
  return item - s.firstItem < static_cast<std::uint32_t>(std::max(s.start, 0));
}

std::size_t RunListing::RecordOf(std::size_t section, std::uint32_t item) const {
  const auto sections = origins_.Sections();
  const auto records = origins_.Records();
  const auto first = records.begin() + sections[section].firstRecord;
  const auto end = section + 1 < sections.size()
                       ? records.begin() + sections[section + 1].firstRecord
                       : records.end();
  // The item must not be a marker: those precede the section's first record, and the search would
  // step back out of the section.
  const auto after = std::upper_bound(
      first, end, item,
      [](std::uint32_t i, const Origins::ListedRecord& record) { return i < record.firstItem; });
  return static_cast<std::size_t>(after - records.begin()) - 1;
}

std::string_view RunListing::RecordLine(std::size_t section, std::size_t record) const {
  const auto line = LineOf(SlotFile(slots_, origins_.Sections()[section].slot),
                           origins_.RecordLine(section, record));
  return line.value_or(std::string_view());
}

std::string_view RunListing::ItemText(std::uint32_t item) const {
  const std::size_t section = SectionOf(item);
  if (IsMarker(section, item)) return "??";
  const std::size_t record = RecordOf(section, item);
  // The byte's place in its record, from 0: item 25 of a record starting at 23 is byte 2.
  const std::uint32_t k = item - origins_.Records()[record].firstItem;
  return Field(RecordLine(section, record), ByteField(static_cast<int>(k)));
}

}  // namespace linkload
