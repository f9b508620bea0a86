#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "readable_list.h"

namespace linkload {

// One column of the external symbol table. Besides its entries it keeps how often each text
// stands in it, so the duplicate check costs the same whatever the column's length. That count
// index is brought up to date only when it is asked, so a column that is never checked (Address,
// Length) never pays for one.
class TableColumn : public ReadableList {
 public:
  int Count() const override { return static_cast<int>(entries_.size()); }
  // Fails with "List index out of bounds (%d)" for an index outside the column.
  const std::string& Get(int index) const override;
  std::uint64_t Generation() const override { return generation_; }

  void Append(std::string_view entry);
  void Clear();
  // How many entries are equal to `text`, byte for byte.
  int Occurrences(std::string_view text) const;
  // Readies the count index for `entries` more entries, all distinct at worst, so that it is
  // sized once rather than rebuilt again and again while they come. Changes no result.
  void ReserveIndex(int entries) const;

 private:
  // One distinct text of the column: its hash, the index of its first entry, how often it stands.
  struct CountSlot {
    std::uint64_t hash = 0;
    std::int32_t first = -1;  // -1: the slot is free
    std::int32_t count = 0;
  };

  void CountNewEntries() const;
  std::size_t SlotOf(std::string_view text, std::uint64_t hash) const;
  void Rehash(std::size_t slots) const;

  // A deque, not a vector: growing never moves the entries already there, which for short
  // strings would copy each one's bytes again.
  std::deque<std::string> entries_;
  std::uint64_t generation_ = 0;
  // The count index: open addressing with linear probing, a power of two of slots, at most half
  // of them taken. It refers to the entries by index, so it holds no copies of their text.
  mutable std::vector<CountSlot> slots_;
  mutable int counted_ = 0;   // the entries from 0 up to here are in the index
  mutable int distinct_ = 0;  // taken slots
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
