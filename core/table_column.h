#pragma once

#include <cstdint>
#include <string_view>

#include "name_index.h"
#include "number_base.h"
#include "number_cells.h"
#include "readable_list.h"
#include "short_text_store.h"

namespace linkload {

// One column of the external symbol table. Besides its entries it keeps how often each text
// stands in it (name_index.h), so the duplicate check costs the same whatever the column's
// length; a column that is never checked (Address, Length) never pays for it.
//
// A column of numbers (Address) keeps its entries as numbers where it can (number_cells.h): the
// view Get gives of a number then stays valid only for a few more reads of the column.
class TableColumn : public ReadableList {
 public:
  enum class Holds { Texts, Numbers };
  explicit TableColumn(Holds holds = Holds::Texts) : numbers_(holds == Holds::Numbers) {}

  int Count() const override { return numbers_ ? numberEntries_.Count() : entries_.Count(); }
  // Fails with "List index out of bounds (%d)" for an index outside the column.
  std::string_view Get(int index) const override;
  std::uint64_t Generation() const override { return generation_; }

  void Append(std::string_view entry) {
    if (numbers_) {
      numberEntries_.AppendText(entry);
    } else {
      entries_.Append(entry);
    }
  }
  // Appends `entry` `count` times.
  void AppendRepeated(std::string_view entry, std::size_t count) {
    if (numbers_) {
      for (std::size_t i = 0; i < count; ++i) numberEntries_.AppendText(entry);
    } else {
      entries_.AppendRepeated(entry, count);
    }
  }
  // Appends textAt(0) to textAt(count - 1) in order, each of at most seven bytes.
  template <typename TextAt>
  void AppendTexts(std::size_t count, TextAt textAt) {
    if (numbers_) {
      for (std::size_t i = 0; i < count; ++i) numberEntries_.AppendText(textAt(i));
    } else {
      entries_.AppendWords(count, [&textAt](std::size_t i) { return ShortTextWord(textAt(i)); });
    }
  }
  // Appends IntToStr(valueAt(0)) to IntToStr(valueAt(count - 1)) in order.
  template <typename ValueAt>
  void AppendNumbers(std::size_t count, ValueAt valueAt) {
    if (numbers_) {
      numberEntries_.AppendNumbers(count, valueAt);
    } else {
      for (std::size_t i = 0; i < count; ++i) AppendNumber(valueAt(i));
    }
  }
  // A column of numbers: appends IntToStr(value) for each number tryValueAt(i, value) gives, up
  // to `count`, until it gives false; how many it appended. TakeBackNumbers(count) then takes
  // back those from `count` on, as if never appended.
  template <typename TryValueAt>
  std::size_t AppendNumbersWhile(std::size_t count, TryValueAt tryValueAt) {
    return numberEntries_.AppendNumbersWhile(count, tryValueAt);
  }
  void TakeBackNumbers(int count) { numberEntries_.TakeBackNumbers(count); }
  // Appends IntToStr(value).
  void AppendNumber(std::int32_t value) {
    if (numbers_) {
      numberEntries_.AppendNumber(value);
    } else {
      DecimalDigits digits;
      entries_.Append(IntToStr(value, digits));
    }
  }
  // Appends ShownNumber(value, base).
  void AppendNumber(std::int32_t value, NumberBase base) {
    if (numbers_) return numberEntries_.AppendShown(value, base);
    if (base == NumberBase::Decimal) return AppendNumber(value);
    char room[8];
    entries_.Append(HexNumberInto(value, room));
  }
  void Clear();
  // How many entries are equal to `text`, byte for byte.
  int Occurrences(std::string_view text) const { return index_.Occurrences(entries_, text); }
  // What Occurrences would answer for each of `names` just before it is appended, when the first
  // of them, then `afterFirst`, then the others are about to be appended in that order; the
  // caller then appends exactly those (name_index.h). Names of at most seven bytes. With
  // IndexAfter::Released the count index is then given back as ReleaseIndex does, taking less
  // memory meanwhile than counting and releasing apart.
  DuplicateCounts CountBeforeEach(const NamesInText& names, std::string_view afterFirst,
                                  IndexAfter after = IndexAfter::Kept) {
    return index_.CountBeforeEach(entries_, names, afterFirst, after);
  }
  // Readies the count index for `entries` more entries, all distinct at worst, so that it is
  // sized once rather than rebuilt again and again while they come; the last `last` of them come
  // in the batch counted with IndexAfter::Released, which needs less room. Changes no result.
  void ReserveIndex(int entries, int last = 0) { index_.Reserve(entries_, entries, last); }
  // Gives back the count index's memory until the next question, which takes the entries in
  // again. Changes no result.
  void ReleaseIndex() { index_.Clear(); }

 private:
  // Growing never moves the entries already there, so a view of a text stays valid.
  ShortTextStore entries_;
  NumberCells numberEntries_;  // those of a column of numbers
  bool numbers_;
  std::uint64_t generation_ = 0;
  // Brought up to date by Occurrences(), a question that changes no entry.
  mutable NameIndex index_;
};

// The four columns of the external symbol table; a row is the entries with the same index.
struct SymbolTable {
  TableColumn controlSection;
  TableColumn symbolName;
  TableColumn address{TableColumn::Holds::Numbers};
  TableColumn length;

  void Clear();
};

}  // namespace linkload
