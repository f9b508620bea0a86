#pragma once

#include <string>
#include <unordered_map>

#include "string_list.h"

namespace linkload {

// One column of the external symbol table. Besides its entries it keeps how often each text
// stands in it, so the duplicate check costs the same whatever the column's length.
class TableColumn : public ReadableList {
 public:
  int Count() const override { return entries_.Count(); }
  const std::string& Get(int index) const override { return entries_.Get(index); }
  std::uint64_t Generation() const override { return entries_.Generation(); }

  void Append(const std::string& entry);
  void Clear();
  // How many entries are equal to `text`, byte for byte.
  int Occurrences(const std::string& text) const;

 private:
  StringList entries_;
  std::unordered_map<std::string, int> occurrences_;
};

// The four columns of the external symbol table; a row is the entries with the same index.
struct SymbolTable {
  TableColumn controlSection;
  TableColumn symbolName;
  TableColumn address;
  TableColumn length;

  void Clear();
};

}  // namespace linkload
