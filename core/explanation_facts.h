#pragma once

// What an explanation says, before it is put into words (core/explanation_wording.h): the file,
// the line, the columns and the numbers behind a table entry, a memory address or a contents
// item, with a status saying which kind of explanation it is. Lines count from 0 here, as the
// object files do; the words count them from 1, as an editor shows them.

#include <cstdint>
#include <optional>
#include <string>

#include "record_layout.h"

namespace linkload {

// An object file by its slot (1 to 3 for ListBox1 to ListBox3, anything else for none of them)
// and the name the user chose it by, empty when none is known.
struct FileFacts {
  int slot = 0;
  std::string name;
};

// A section's name as its header record has it, trailing blanks and all; empty when its file has
// no header line.
using SectionNameFacts = std::optional<std::string>;

// A record field exactly as read, and the columns it was read from.
struct FieldFacts {
  std::string text;
  Columns columns{0, 0};
};

// Which GO! since Load Files did it (from 0), and whether there were others to tell it from.
struct RunFacts {
  std::int32_t run = 0;
  bool severalRuns = false;
};

// ---- A table entry ----

enum class TableEntryStatus {
  Unknown,    // nothing is known of it
  Separator,  // a separator row after `section`
  NoHeader,   // a section of `file`, which has no header line
  Section,    // a section row
  Symbol,     // a symbol row
};

// How a section's address came about.
enum class SectionAddressBasis {
  LoadAddress,       // the first section: the typed program load address
  LengthNotANumber,  // after `previous`, whose length is not a number
  PreviousLength,    // `previousAddress` + `previousLength`
};

struct TableEntryFacts {
  TableEntryStatus status = TableEntryStatus::Unknown;
  FileFacts file;
  int line = 0;              // the header or the define record
  SectionNameFacts section;  // the section of the row; for a separator, the one before it
  FieldFacts name;           // the section's or the symbol's name
  FieldFacts number;         // the section's length, or the symbol's relative address
  std::int32_t sectionAddress = 0;
  // Section: how its address came about.
  SectionAddressBasis basis = SectionAddressBasis::LoadAddress;
  SectionNameFacts previous;
  std::int32_t previousAddress = 0;
  std::int32_t previousLength = 0;
  // Symbol: its relative address converted; empty when it is not a number (the run stopped).
  std::optional<std::int32_t> relative;
  RunFacts entered;
};

// ---- An entry of the memory address column ----

enum class MemoryAddressStatus {
  Unknown,
  FirstLine,  // line 1 of a listing: the symbol table's first Address entry
  LaterLine,  // the load address plus sixteen for each line before it
};

struct MemoryAddressFacts {
  MemoryAddressStatus status = MemoryAddressStatus::Unknown;
  std::string entry;             // the entry as it stands
  int index = 0;                 // the entry's place in the column, beside that contents line
  int listingLine = 0;           // the line of its run's listing it stands for
  std::int32_t loadAddress = 0;  // LaterLine: its run's program load address
  // FirstLine: the section the first Address entry belongs to, when it is known, and the run
  // that entered it.
  bool firstSectionKnown = false;
  SectionNameFacts firstSection;
  std::int32_t firstSectionRun = 0;
  RunFacts added;
};

// ---- An item of the contents ----

enum class ContentsItemStatus {
  Unknown,     // a group blank, no item at all, or nothing known
  EditedLine,  // its line was edited after the run listed it
  Marker,      // an unloaded marker "??"
  Byte,        // a byte of a text record
};

// Where the listing put an item, from the address beside its line.
enum class ListedStatus {
  Listed,             // at `lineAddress` + `place`
  NoAddressEntry,     // its line has no entry in the address column
  AddressNotANumber,  // the entry beside its line is not a number
};

struct ListedAtFacts {
  ListedStatus status = ListedStatus::AddressNotANumber;
  std::int32_t lineAddress = 0;
  int place = 0;  // 0 to 15
};

// Where a byte went against where its record says it belongs.
enum class BytePlacement {
  AsRecorded,       // where its record puts it
  StartNotANumber,  // its record's start address is not a number, and never read
  NegativeStart,    // the first record starts below 0, for which no markers stand
  BackToBack,       // a later record claims another start, but follows the one before it
};

struct ByteFacts {
  FieldFacts byte;        // its characters, and the columns they take (fewer when cut short)
  int byteNumber = 0;     // in its record, from 0
  FieldFacts start;       // the record's start address field
  FieldFacts count;       // the record's byte count field
  bool cutShort = false;  // the record's line ends inside the byte's two columns
  int lineLength = 0;     // the record line's characters
  // The count, when it promises more bytes than the line holds: `heldCharacters` columns hold
  // bytes.
  bool countBeyondLine = false;
  std::int32_t countValue = 0;
  int heldCharacters = 0;
  BytePlacement placement = BytePlacement::AsRecorded;
  std::int32_t recordStart = 0;       // the start field converted
  std::int32_t recordedRelative = 0;  // where its record puts it: recordStart + byteNumber
  std::int32_t listedRelative = 0;    // where the listing put it in its section
  std::int32_t relative = 0;          // where it belongs: the record's place when that is known
  // The section's address in pass 1, when the item's address by it is not where it is listed.
  bool elsewhereBySection = false;
  std::int32_t sectionAddress = 0;
};

struct MarkerFacts {
  std::int32_t marker = 0;     // from 0, among the section's markers
  std::int32_t start = 0;      // the first text record's start address: the number of markers
  Columns startColumns{0, 0};  // where that record has it
};

struct ContentsItemFacts {
  ContentsItemStatus status = ContentsItemStatus::Unknown;
  int line = 0;    // the contents line, from 0
  int column = 0;  // the characters it takes on its line: from `column` (from 0), `width` of them
  int width = 0;
  FileFacts file;
  int recordLine = 0;  // the text record's line in its file (for a marker, the first record's)
  SectionNameFacts section;
  MarkerFacts marker;
  ByteFacts byte;
  ListedAtFacts listedAt;
  RunFacts listed;
};

}  // namespace linkload
