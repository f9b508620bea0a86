#pragma once

// What a script wants of a table row besides the cells the window shows: which kind of row it
// is, its name without the padding of its six columns, and its address and length as numbers.

#include <cstdint>
#include <optional>
#include <string_view>

#include "number_base.h"
#include "origins.h"
#include "table_column.h"

namespace linkload::report {

enum class RowKind { Section, Symbol, Separator };

std::string_view RowKindName(RowKind kind);

// A table row read for a script. Cells a failed run did not reach are none.
struct RowValues {
  std::optional<RowKind> kind;
  std::optional<std::string_view> name;  // the section's or the symbol's, blanks trimmed
  std::optional<std::int32_t> address;
  std::optional<std::int32_t> length;  // a section row's
};

// Reads the rows of a run's table in order, their kinds from the blocks the run noted (a
// section's rows start with its own, a separator row is a block of its own). Without the
// records of the run, no row has a kind.
class RowReader {
 public:
  // `base` is the base the table shows its numbers in (hexadecimal after --hex).
  RowReader(const SymbolTable& table, const Origins* origins, NumberBase base = NumberBase::Decimal)
      : table_(table), origins_(origins), base_(base) {}
  // Row `row`, asked for in increasing order.
  RowValues Read(int row);

 private:
  std::optional<RowKind> KindOf(int row);

  const SymbolTable& table_;
  const Origins* origins_;
  NumberBase base_;
  std::size_t block_ = 0;
};

}  // namespace linkload::report
