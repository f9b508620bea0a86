#pragma once

// Where everything a link run puts on screen came from, kept so that the windows can explain any
// table entry, memory address or contents item when the user asks.
//
// Kept small and cheap on purpose: a run notes one record per section, per separator row and per
// text record, a few stores each, and nothing else. Which file line, which columns and which
// arithmetic gave an entry is worked out again from these records and the loaded object files
// only when an explanation is asked for (core/explanations.h). That holds because the object
// files do not change between Load Files, which forgets every record, and the next Load Files.
//
// The listing of every run starts at line 0, position 1 and places its items one after another,
// sixteen to a line, so item i of a run stands on line i / 16 at place i % 16: the records need
// to say only where each run of items begins.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "object_program.h"
#include "table_column.h"

namespace linkload {

// How many entries each table column holds at one moment: Control Section, Symbol Name, Address,
// Length.
using TableCounts = std::array<std::int32_t, 4>;
// The columns in that order, to index a TableCounts.
enum class TableColumnId { ControlSection, SymbolName, Address, Length };
TableCounts CountsOf(const SymbolTable& table);

// 1, 2 or 3 for the holder's ListBox1 to ListBox3, 0 for a file that is none of the slots.
int SlotNumber(const ObjectSlots& slots, const ObjectFile& file);
const ObjectFile* SlotFile(const ObjectSlots& slots, int slot);

class Origins {
 public:
  // One GO! that got past the load address.
  struct Run {
    std::int32_t progAddr = 0;
    std::int32_t firstBlock = 0;         // its first TableBlock
    bool listed = false;                 // it reached the memory phase
    std::int32_t firstAddressEntry = 0;  // its first entry of the memory address column
    std::uint64_t editCount = 0;         // the contents' EditCount() when its listing began
    std::int32_t firstSection = 0;       // its first ListedSection
    std::uint32_t items = 0;             // the items its listing placed
  };
  // The entries one section added to the table columns, or one separator row.
  struct TableBlock {
    TableCounts first{};  // the index of its first entry in each column
    std::int32_t run = 0;
    std::int32_t address = 0;  // the section address it was entered at
    std::uint8_t slot = 0;     // the section's slot; 0 for a separator row
  };
  // One section's listing: its unloaded markers, then the bytes of its text records.
  struct ListedSection {
    std::uint32_t firstItem = 0;   // among its run's items
    std::int32_t firstRecord = 0;  // its first ListedRecord
    std::int32_t start = 0;        // its first text record's start address, as converted
    std::uint8_t slot = 0;
  };
  // The bytes of one text record. A section's records are the lines of its object file from the
  // first text record on, one after the other, so a record's line is known by its place
  // (RecordLine) and not kept: four bytes a record.
  struct ListedRecord {
    std::uint32_t firstItem = 0;  // among its run's items
  };

  // Off, the run notes nothing: the figure against which keeping them is measured.
  void SetKeeping(bool keep) { keeping_ = keep; }
  bool Keeping() const { return keeping_; }
  // Load Files: every record goes.
  void Forget();

  // Noted by the link run as it goes.
  void BeginRun(std::int32_t progAddr);
  void EnterSection(int slot, std::int32_t address, const TableCounts& at);
  void Separator(const TableCounts& at);
  void BeginListing(std::int32_t addressEntries, std::uint64_t editCount);
  void ListSection(int slot, std::int32_t start);
  // The next text record of the section listed last, which holds `count` bytes.
  void ListRecord(std::int32_t count);

  std::span<const Run> Runs() const { return runs_; }
  std::span<const TableBlock> Blocks() const { return blocks_; }
  std::span<const ListedSection> Sections() const { return sections_; }
  std::span<const ListedRecord> Records() const { return records_; }
  // The line in its object file of record `record`, one of section `section`'s.
  std::int32_t RecordLine(std::size_t section, std::size_t record) const;

 private:
  bool Noting() const { return keeping_ && !runs_.empty(); }

  bool keeping_ = true;
  std::vector<Run> runs_;
  std::vector<TableBlock> blocks_;
  std::vector<ListedSection> sections_;
  std::vector<ListedRecord> records_;
};

}  // namespace linkload
