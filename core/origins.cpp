/*
 * Notes a link run as it goes, in small records that hold the sizes and counts reached so far.
 * BeginRun opens a run, EnterSection and Separator add its table blocks, and BeginListing must
 * come before ListSection and ListRecord, which are ignored until then. All of them note nothing
 * while keeping is off.
 */
#include "origins.h"

#include <algorithm>

#include "record_layout.h"

namespace linkload {

TableCounts CountsOf(const SymbolTable& table) {
  // The order must match TableColumnId, whose values index the result.
  return {table.controlSection.Count(), table.symbolName.Count(), table.address.Count(),
          table.length.Count()};
}

int SlotNumber(const ObjectSlots& slots, const ObjectFile& file) {
  // Compared by address, so a copy of a slot's file gives 0.
  if (&file == &slots.ListBox1) return 1;
  if (&file == &slots.ListBox2) return 2;
  if (&file == &slots.ListBox3) return 3;
  return 0;
}

const ObjectFile* SlotFile(const ObjectSlots& slots, int slot) {
  switch (slot) {
    case 1:
      return &slots.ListBox1;
    case 2:
      return &slots.ListBox2;
    case 3:
      return &slots.ListBox3;
    default:
      return nullptr;
  }
}

void Origins::Forget() {
  runs_.clear();
  blocks_.clear();
  sections_.clear();
  records_.clear();
}

void Origins::BeginRun(std::int32_t progAddr) {
  if (!keeping_) return;
  Run run;
  run.progAddr = progAddr;
  run.firstBlock = static_cast<std::int32_t>(blocks_.size());
  // Set here as well as in BeginListing, so that a run that is never listed still marks where the
  // previous run's sections end.
  run.firstSection = static_cast<std::int32_t>(sections_.size());
  runs_.push_back(run);
}

void Origins::EnterSection(int slot, std::int32_t address, const TableCounts& at) {
  if (!Noting()) return;
  // `at` must be counted before the section's own entries are appended, as it gives their first
  // indexes.
  blocks_.push_back(TableBlock{at, static_cast<std::int32_t>(runs_.size() - 1), address,
                               static_cast<std::uint8_t>(slot)});
}

void Origins::Separator(const TableCounts& at) {
  if (!Noting()) return;
  blocks_.push_back(TableBlock{at, static_cast<std::int32_t>(runs_.size() - 1), 0, 0});
}

void Origins::BeginListing(std::int32_t addressEntries, std::uint64_t editCount) {
  if (!Noting()) return;
  Run& run = runs_.back();
  run.listed = true;
  run.firstAddressEntry = addressEntries;
  run.editCount = editCount;
  run.firstSection = static_cast<std::int32_t>(sections_.size());
  run.items = 0;
}

void Origins::ListSection(int slot, std::int32_t start) {
  if (!Noting() || !runs_.back().listed) return;
  Run& run = runs_.back();
  // Stored before the markers are counted: at 20 items, a start of 3 gives firstItem 20 and leaves
  // 23. A negative start is kept but adds none.
  sections_.push_back(ListedSection{run.items, static_cast<std::int32_t>(records_.size()), start,
                                    static_cast<std::uint8_t>(slot)});
  run.items += static_cast<std::uint32_t>(std::max(start, 0));
}

void Origins::ListRecord(std::int32_t count) {
  if (!Noting() || !runs_.back().listed) return;
  Run& run = runs_.back();
  // A record belongs to a section: every item is known by the section that placed it.
  if (sections_.size() <= static_cast<std::size_t>(run.firstSection)) return;
  records_.push_back(ListedRecord{run.items});
  run.items += static_cast<std::uint32_t>(std::max(count, 0));
}

std::int32_t Origins::RecordLine(std::size_t section, std::size_t record) const {
  // With firstRecord 10, record 12 is the section's third, at kFirstTextLine + 2.
  return kFirstTextLine + static_cast<std::int32_t>(record) - sections_[section].firstRecord;
}

}  // namespace linkload
