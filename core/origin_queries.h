#pragma once

// Questions asked of the records the runs kept (core/origins.h): which block a table entry
// belongs to, which run added a memory address, which section and text record placed a contents
// item. Asked only when an explanation is, so they search rather than index.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "object_program.h"
#include "origins.h"
#include "record_layout.h"
#include "table_column.h"

namespace linkload {

// Line `index` of `file`, if it has one.
std::optional<std::string_view> LineOf(const ObjectFile* file, int index);

const TableColumn& ColumnOf(const SymbolTable& table, TableColumnId column);

// The table block that entry `index` of `column` belongs to, or -1.
int BlockOf(const Origins& origins, TableColumnId column, int index);

// The section entered before block `b` in the same run, or -1 for the run's first.
int PreviousSection(const Origins& origins, int b);

// The address at which run `run` entered the section of `slot` in pass 1, if it did.
std::optional<std::int32_t> SectionAddressOf(const Origins& origins, std::size_t run, int slot);

// Entry `index` of the memory address column: the run that added it and its line of that run's
// listing (from 0).
struct AddressEntryOrigin {
  std::size_t run = 0;
  int line = 0;
};
std::optional<AddressEntryOrigin> AddressEntryOf(const Origins& origins, int index);

// The listing of one run, item by item.
class RunListing {
 public:
  RunListing(const Origins& origins, const ObjectSlots& slots, std::size_t run);

  std::size_t Run() const { return run_; }
  std::uint32_t Items() const { return origins_.Runs()[run_].items; }

  // The section that placed item `item`.
  std::size_t SectionOf(std::uint32_t item) const;
  // Whether item `item` of `section` is one of its unloaded markers.
  bool IsMarker(std::size_t section, std::uint32_t item) const;
  // The text record that placed byte item `item` of `section`.
  std::size_t RecordOf(std::size_t section, std::uint32_t item) const;
  // The object file line of `record`, empty when the file has no such line.
  std::string_view RecordLine(std::size_t section, std::size_t record) const;
  // The characters item `item` put on its contents line.
  std::string_view ItemText(std::uint32_t item) const;

  // The characters this run put on contents line `line`, walked item by item: `visit(item,
  // place, offset, width)` for each, with its place on the line (0 to 15) and the offset of its
  // characters from the first of them. Returns their number.
  template <typename Visit>
  int WalkLine(int line, Visit visit) const;

 private:
  const Origins& origins_;
  const ObjectSlots& slots_;
  std::size_t run_;
  std::size_t firstSection_, endSection_;
};

template <typename Visit>
int RunListing::WalkLine(int line, Visit visit) const {
  const std::uint64_t first = static_cast<std::uint64_t>(line) * kItemsPerLine;
  int offset = 0;
  for (std::uint64_t item = first; item < first + kItemsPerLine && item < Items(); ++item) {
    const auto place = static_cast<int>(item - first);
    if (place > 0 && place % kItemsPerGroup == 0) ++offset;  // the group blank before it
    const int width = static_cast<int>(ItemText(static_cast<std::uint32_t>(item)).size());
    visit(static_cast<std::uint32_t>(item), place, offset, width);
    offset += width;
  }
  return offset;
}

}  // namespace linkload
