#pragma once

// The memory address column: entries kept as numbers where they are, four bytes each
// (number_cells.h), as the table's Address column keeps its own. Replaces a list of strings,
// 32 bytes an entry, written for each of the relocating listing's lines (80,000 at 3 MB, a
// tenth of that run). The view Get gives of a number stays valid only for a few more reads of
// the list.

#include <cstdint>
#include <string_view>

#include "number_base.h"
#include "number_cells.h"
#include "readable_list.h"

namespace linkload {

class NumberList : public ReadableList {
 public:
  int Count() const override { return cells_.Count(); }
  // Fails with "List index out of bounds (%d)" for an index outside the list.
  std::string_view Get(int index) const override;
  std::uint64_t Generation() const override { return generation_; }

  void Append(std::string_view entry) { cells_.AppendText(entry); }
  // Appends ShownNumber(value, base).
  void AppendNumber(std::int32_t value, NumberBase base) { cells_.AppendShown(value, base); }
  void Clear() {
    cells_.Clear();
    ++generation_;
  }

 private:
  NumberCells cells_;
  std::uint64_t generation_ = 0;
};

}  // namespace linkload
