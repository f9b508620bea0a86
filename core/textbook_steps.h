#pragma once

// The fields each step of the textbook's loader reads from its record, for the step point that
// stops before it and for the trace row that tells of it afterwards: one list, so that the
// columns marked before a step are the columns its row names.

#include <vector>

#include "record_layout.h"
#include "textbook_records.h"

namespace linkload {

inline std::vector<Columns> SectionFields(const ReadHeader& header) {
  return {header.name.columns, header.lengthField.columns};
}

inline std::vector<Columns> SymbolFields(const ReadDefinition& definition) {
  return {definition.name.columns, definition.addressField.columns};
}

// The start and the count, and the bytes where they stand in columns.
inline std::vector<Columns> TextFields(const ReadText& text) {
  std::vector<Columns> fields{text.startField.columns, text.countField.columns};
  if (text.firstByteColumn > 0 && !text.bytes.empty()) {
    fields.push_back({text.firstByteColumn, static_cast<int>(text.bytes.size())});
  }
  return fields;
}

inline std::vector<Columns> ModificationFields(const ReadModification& mod) {
  return {mod.addressField.columns, mod.lengthField.columns, mod.name.columns};
}

inline std::vector<Columns> EndFields(const ReadEnd& end) { return {end.addressField.columns}; }

}  // namespace linkload
