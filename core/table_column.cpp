/*
 * Reads and empties a column whose entries stand in one of two stores, picked by a flag set at
 * construction.
 */
#include "table_column.h"

#include "errors.h"

namespace linkload {

std::string_view TableColumn::Get(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  if (numbers_) return numberEntries_[static_cast<std::size_t>(index)];
  return entries_[static_cast<std::size_t>(index)];
}

void TableColumn::Clear() {
  entries_.Clear();
  numberEntries_.Clear();
  // Appends leave this number alone; clearing raises it.
  ++generation_;
  index_.Clear();
}

void SymbolTable::Clear() {
  controlSection.Clear();
  symbolName.Clear();
  address.Clear();
  length.Clear();
}

}  // namespace linkload
