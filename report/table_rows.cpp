/*
 * Reads table rows as typed values instead of padded cells. RowReader finds a row's kind from the
 * blocks the run noted, and the kind decides which columns Read looks at. Its block_ position only
 * moves forward, so rows must be asked for in increasing order.
 */
#include "table_rows.h"

#include "integer_conversion.h"

namespace linkload::report {

namespace {

std::optional<std::string_view> CellOf(const TableColumn& column, int row) {
  if (row >= column.Count()) return std::nullopt;
  return column.Get(row);
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A cell of blanks alone gives an empty text, not none.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::int32_t> NumberIn(std::optional<std::string_view> cell, NumberBase base) {
  if (!cell) return std::nullopt;
  if (base == NumberBase::Decimal) return TryStrToInt(*cell);
  const std::optional<std::uint32_t> value = HexDigitsValue(*cell);
  if (!value) return std::nullopt;
  // Values above 0x7FFFFFFF wrap to negative: FFFFFFFF reads as -1.
  return static_cast<std::int32_t>(*value);
}

}  // namespace

std::string_view RowKindName(RowKind kind) {
  switch (kind) {
    case RowKind::Section:
      return "section";
    case RowKind::Symbol:
      return "symbol";
    case RowKind::Separator:
      return "separator";
  }
  return {};
}

std::optional<RowKind> RowReader::KindOf(int row) {
  if (origins_ == nullptr) return std::nullopt;
  const auto blocks = origins_->Blocks();
  constexpr auto kRowColumn = static_cast<std::size_t>(TableColumnId::ControlSection);
  while (block_ + 1 < blocks.size() && blocks[block_ + 1].first[kRowColumn] <= row) ++block_;
  // None when there are no blocks or the row lies before the first one.
  if (block_ >= blocks.size() || blocks[block_].first[kRowColumn] > row) return std::nullopt;
  // With blocks starting at rows 0, 3 and 5, row 4 stops at the block of row 3 and is a symbol,
  // while row 3 itself is decided by the slot below.
  if (blocks[block_].first[kRowColumn] < row) return RowKind::Symbol;
  return blocks[block_].slot == 0 ? RowKind::Separator : RowKind::Section;
}

RowValues RowReader::Read(int row) {
  RowValues values;
  values.kind = KindOf(row);
  // Separators and rows of unknown kind carry no name or numbers.
  if (!values.kind || *values.kind == RowKind::Separator) return values;
  const bool section = *values.kind == RowKind::Section;
  const auto name = CellOf(section ? table_.controlSection : table_.symbolName, row);
  if (name) values.name = TrimBlanks(*name);
  values.address = NumberIn(CellOf(table_.address, row), base_);
  if (section) values.length = NumberIn(CellOf(table_.length, row), base_);
  return values;
}

}  // namespace linkload::report
