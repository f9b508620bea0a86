#include "table_column.h"

namespace linkload {

void TableColumn::Append(const std::string& entry) {
  entries_.Append(entry);
  ++occurrences_[entry];
}

void TableColumn::Clear() {
  entries_.Clear();
  occurrences_.clear();
}

int TableColumn::Occurrences(const std::string& text) const {
  const auto found = occurrences_.find(text);
  return found == occurrences_.end() ? 0 : found->second;
}

void SymbolTable::Clear() {
  controlSection.Clear();
  symbolName.Clear();
  address.Clear();
  length.Clear();
}

}  // namespace linkload
