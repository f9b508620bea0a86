/*
 * Explains in words where one table entry, one memory address or one listed item came from.
 * Origins supplies the positions and numbers recorded by the runs, while the field texts are read
 * again from the object files in the slots, so an explanation holds as long as those are the files
 * the run read. The three entry points at the end turn an index, or a line and column, into a run
 * and then a block, section or record, mostly by searching for the last one that starts at or
 * before it. An empty result means there is nothing to tell.
 */
#include "explanations.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "errors.h"
#include "integer_conversion.h"
#include "record_layout.h"

namespace linkload {

namespace {

using Run = Origins::Run;
using TableBlock = Origins::TableBlock;
using ListedSection = Origins::ListedSection;
using ListedRecord = Origins::ListedRecord;

// A listed run owns the entries from firstAddressEntry to firstAddressEntry + 25. The note in
// ExplainMemoryAddress about entries of repeated runs spells out 26 in its text, so the two have
// to change together.
constexpr int kAddressEntries = 26;  // a run's entries of the memory address column

// A field read again for display. One that does not convert is said so in the text; the run that
// read it stopped there.
std::optional<std::int32_t> Number(std::string_view text) {
  // Only a conversion failure becomes nullopt; another exception from StrToInt would pass through.
  try {
    return StrToInt(text);
  } catch (const ConvertError&) {
    return std::nullopt;
  }
}

// A null file, a negative index and one at or past the end all give nothing, so a caller tests one
// result before it reads fields.
std::optional<std::string_view> LineOf(const ObjectFile* file, int index) {
  if (file == nullptr || index < 0 || index >= file->Count()) return std::nullopt;
  return std::string_view(file->Get(index));
}

std::string Count(long long n) { return std::to_string(n); }

// A name as the table shows it: trailing blanks count in comparisons but cannot be seen.
std::string Shown(std::string_view name) {
  // In "AB  " the last non-blank is at 1, so two characters stay. An empty name finds none either
  // and also reads "(blank)", which leaves no hole in the sentence.
  const std::size_t end = name.find_last_not_of(' ');
  if (end == std::string_view::npos) return "(blank)";
  return std::string(name.substr(0, end + 1));
}

// A field exactly as read, quoted when blanks in it would otherwise go unseen.
std::string AsRead(std::string_view field) {
  if (field.empty()) return "(nothing)";
  if (field.find(' ') == std::string_view::npos) return std::string(field);
  std::string quoted(1, '"');
  quoted.append(field).push_back('"');
  return quoted;
}

// Columns count from 1 and the last one is included: start 10 with width 6 reads "columns 10-15".
std::string Spanning(Columns field) {
  if (field.width == 1) return "column " + Count(field.start);
  return "columns " + Count(field.start) + "-" + Count(field.start + field.width - 1);
}

// A line of an object file as an editor counts it, from 1.
std::string LineNumber(int index) { return "line " + Count(index + 1); }

// Byte `k` (from 0) of a text record.
Columns ByteField(int k) { return {kFirstByteColumn + 2 * k, 2}; }

// Said after a sum whose exact value the loader's 32-bit addition wrapped around.
std::string WrapNote(long long exact) {
  // The sum arrives in 64 bits: 2147483647 + 1 comes in as 2147483648 and gets the note, though
  // the 32-bit address shown for it is -2147483648. The two limits themselves get none.
  if (exact > std::numeric_limits<std::int32_t>::max()) return ", wrapped around past 2147483647";
  if (exact < std::numeric_limits<std::int32_t>::min()) return ", wrapped around past -2147483648";
  return {};
}

// "a + b", and whether it wrapped around.
std::string Sum(std::int32_t a, std::int32_t b) {
  // One operand is widened before the addition; added in 32 bits, the sum would overflow before
  // WrapNote could see its exact value.
  return IntToStr(a) + " + " + IntToStr(b) + WrapNote(static_cast<long long>(a) + b);
}

std::string FileName(const ExplainSources& sources, int slot) {
  // Slots count from 1, so slot 2 reads fileNames[1]. The range is tested first because the index
  // would otherwise leave the three names.
  if (slot < 1 || slot > 3) return "an object file";
  const std::string& name = sources.fileNames[static_cast<std::size_t>(slot - 1)];
  return name.empty() ? "object file " + Count(slot) : name;
}

std::string SectionName(const ExplainSources& sources, int slot) {
  const auto header = LineOf(SlotFile(sources.objectSlots, slot), kHeaderLine);
  return header ? Shown(Field(*header, kSectionName)) : "(no header)";
}

std::string RunNote(const ExplainSources& sources, std::int32_t run, const char* verb) {
  // With fewer than two runs the number would tell the reader nothing. `run` counts from 0 and is
  // shown from 1.
  if (sources.origins.Runs().size() < 2) return {};
  return std::string("\n") + verb + " by GO! number " + Count(run + 1) + " since Load Files.";
}

const TableColumn& ColumnOf(const SymbolTable& table, TableColumnId column) {
  switch (column) {
    case TableColumnId::ControlSection:
      return table.controlSection;
    case TableColumnId::SymbolName:
      return table.symbolName;
    case TableColumnId::Address:
      return table.address;
    case TableColumnId::Length:
      return table.length;
  }
  // Reached only by a value that has no case above, so that the function still returns a column.
  return table.address;
}

// The table block that entry `index` of `column` belongs to, or -1.
int BlockOf(const Origins& origins, TableColumnId column, int index) {
  const auto blocks = origins.Blocks();
  const auto c = static_cast<std::size_t>(column);
  // Finds the first block that starts past `index`; the one before it holds the entry. With starts
  // 0, 4 and 5, index 4 stops at the 5 and gives block 1. When blocks share a start, the last of
  // them wins. The starts in a column must not decrease from block to block.
  const auto after =
      std::upper_bound(blocks.begin(), blocks.end(), index,
                       [c](int i, const TableBlock& block) { return i < block.first[c]; });
  return after == blocks.begin() ? -1 : static_cast<int>(after - blocks.begin() - 1);
}

// The section entered before block `b` in the same run, or -1 for the run's first.
int PreviousSection(const Origins& origins, int b) {
  const auto blocks = origins.Blocks();
  // The search stops at the run's own first block, because a run's first section stands at its
  // load address and not after the last section of an earlier run. Blocks of slot 0 are separators
  // and are passed over.
  const std::int32_t first =
      origins.Runs()[static_cast<std::size_t>(blocks[static_cast<std::size_t>(b)].run)].firstBlock;
  for (int i = b - 1; i >= first; --i) {
    if (blocks[static_cast<std::size_t>(i)].slot != 0) return i;
  }
  return -1;
}

// Writes the address as a sum the reader can check: after a section at 4096 with length 30 comes
// "Address 4126 = NAME 4096 + 30". The length is read again from the previous section's header;
// when it does not convert, the sum is left out and only that section is named.
std::string SectionAddress(const ExplainSources& sources, int b) {
  const TableBlock& block = sources.origins.Blocks()[static_cast<std::size_t>(b)];
  const int previous = PreviousSection(sources.origins, b);
  std::string text = "Address " + IntToStr(block.address) + " = ";
  if (previous < 0) return text + "the program load address typed for GO!.";
  const TableBlock& before = sources.origins.Blocks()[static_cast<std::size_t>(previous)];
  const std::string name = SectionName(sources, before.slot);
  const auto header = LineOf(SlotFile(sources.objectSlots, before.slot), kHeaderLine);
  const auto length = header ? Number(Field(*header, kSectionLength)) : std::nullopt;
  if (!length) return text + "the address after section " + name + ".";
  return text + name + " " + Sum(before.address, *length) + ", the length of " + name + ".";
}

// The length is quoted as read and not converted, so a field that is no number can still be shown
// here.
std::string SectionRow(const ExplainSources& sources, int b, std::string_view header) {
  const TableBlock& block = sources.origins.Blocks()[static_cast<std::size_t>(b)];
  return "Section " + Shown(Field(header, kSectionName)) + ": " + FileName(sources, block.slot) +
         " " + LineNumber(kHeaderLine) + ", the header record: name in " + Spanning(kSectionName) +
         ", length " + AsRead(Field(header, kSectionLength)) + " in " + Spanning(kSectionLength) +
         ".\n" + SectionAddress(sources, b);
}

// `symbol` is the row within the block and must be at least 1; row 1 shows entry 0 of the define
// record. The address is added up again here and not taken from the table: block address 4096 and
// relative address 30 give 4126.
std::string SymbolRow(const ExplainSources& sources, const TableBlock& block, int symbol,
                      std::string_view header) {
  const auto define = LineOf(SlotFile(sources.objectSlots, block.slot), kDefineLine);
  if (!define) return {};
  const int entry = symbol - 1;  // row 0 is the section's
  const std::string_view relativeText = Field(*define, SymbolAddress(entry));
  const std::string section = Shown(Field(header, kSectionName));
  std::string text = "Symbol " + Shown(Field(*define, SymbolName(entry))) + " of section " +
                     section + ": " + FileName(sources, block.slot) + " " +
                     LineNumber(kDefineLine) + ", the define record: name in " +
                     Spanning(SymbolName(entry)) + ", relative address " + AsRead(relativeText) +
                     " in " + Spanning(SymbolAddress(entry)) + ".\n";
  const auto relative = Number(relativeText);
  if (!relative) return text + "Its relative address is not a number: the run stopped there.";
  return text + "Address " + IntToStr(WrapAdd(block.address, *relative)) + " = " + section + " " +
         Sum(block.address, *relative) + ".";
}

// `row` counts from the block's first entry in the column asked about. A separator is explained
// for row 0 alone, and only when a section precedes it in the same run.
std::string TableRow(const ExplainSources& sources, int b, int row) {
  const TableBlock& block = sources.origins.Blocks()[static_cast<std::size_t>(b)];
  if (block.slot == 0) {
    if (row != 0) return {};
    const int previous = PreviousSection(sources.origins, b);
    if (previous < 0) return {};
    return "Separator row after section " +
           SectionName(sources, sources.origins.Blocks()[static_cast<std::size_t>(previous)].slot) +
           ", put between two sections by the link run.";
  }
  const auto header = LineOf(SlotFile(sources.objectSlots, block.slot), kHeaderLine);
  if (!header) {
    return "A section of " + FileName(sources, block.slot) + ", which has no " +
           LineNumber(kHeaderLine) + " for a header record: the run stopped there.";
  }
  return row == 0 ? SectionRow(sources, b, *header) : SymbolRow(sources, block, row, *header);
}

// The listing of one run, item by item.
class RunListing {
 public:
  // The sections of all runs stand in one list, so a run's part ends where the next run's begins,
  // or at the end of the list for the newest. `run` must be an existing index, and `sources` is
  // kept by reference, so it has to outlive this object.
  RunListing(const ExplainSources& sources, std::size_t run) : sources_(sources), run_(run) {
    const auto runs = sources.origins.Runs();
    const auto sections = sources.origins.Sections();
    firstSection_ = static_cast<std::size_t>(runs[run].firstSection);
    endSection_ = run + 1 < runs.size() ? static_cast<std::size_t>(runs[run + 1].firstSection)
                                        : sections.size();
  }

  std::uint32_t Items() const { return sources_.origins.Runs()[run_].items; }

  // The section that placed item `item`.
  std::size_t SectionOf(std::uint32_t item) const {
    // Item numbers start again at 0 with each run, so the search must stay inside this run's
    // sections. `item` must be below Items(), or there is no section to name. With first items 0,
    // 40 and 40, item 40 belongs to the third section, as the second placed nothing.
    const auto sections = sources_.origins.Sections();
    const auto after = std::upper_bound(
        sections.begin() + static_cast<std::ptrdiff_t>(firstSection_),
        sections.begin() + static_cast<std::ptrdiff_t>(endSection_), item,
        [](std::uint32_t i, const ListedSection& section) { return i < section.firstItem; });
    return static_cast<std::size_t>(after - sections.begin()) - 1;
  }

  bool IsMarker(std::size_t section, std::uint32_t item) const {
    const ListedSection& s = sources_.origins.Sections()[section];
    // A start of 3 makes the section's items 0 to 2 markers and item 3 its first byte. A negative
    // start means no markers; without the clamp it would become a huge unsigned number and turn
    // every byte of the section into a marker.
    return item - s.firstItem < static_cast<std::uint32_t>(std::max(s.start, 0));
  }

  // The text record that placed byte item `item` of `section`.
  std::size_t RecordOf(std::size_t section, std::uint32_t item) const {
    const auto sections = sources_.origins.Sections();
    const auto records = sources_.origins.Records();
    // A section's records end where the next section's begin. The search covers this section
    // alone, yet the result is an index into the whole record list. A marker must not be passed
    // in, since it comes before the section's first record.
    const auto first = records.begin() + sections[section].firstRecord;
    const auto end = section + 1 < sections.size()
                         ? records.begin() + sections[section + 1].firstRecord
                         : records.end();
    const auto after = std::upper_bound(
        first, end, item,
        [](std::uint32_t i, const ListedRecord& record) { return i < record.firstItem; });
    return static_cast<std::size_t>(after - records.begin()) - 1;
  }

  std::string_view RecordLine(std::size_t section, std::size_t record) const {
    const auto line =
        LineOf(SlotFile(sources_.objectSlots, sources_.origins.Sections()[section].slot),
               sources_.origins.Records()[record].line);
    return line.value_or(std::string_view());
  }

  std::string_view ItemText(std::uint32_t item) const {
    const std::size_t section = SectionOf(item);
    // Markers are sorted out first because no record placed them. A byte's text can be shorter
    // than two characters when its record's line ends too early, and WalkLine depends on that real
    // width.
    if (IsMarker(section, item)) return "??";
    const std::size_t record = RecordOf(section, item);
    const std::uint32_t k = item - sources_.origins.Records()[record].firstItem;
    return Field(RecordLine(section, record), ByteField(static_cast<int>(k)));
  }

  // The characters this run put on contents line `line`, walked item by item: `visit(item,
  // place, offset, width)` for each, with its place on the line (0 to 15) and the offset of its
  // characters from the first of them. Returns their number.
  template <typename Visit>
  int WalkLine(int line, Visit visit) const {
    // Computed in 64 bits so that a large line number cannot wrap around to a small item. A line
    // past the run's last item gets no visit and returns 0.
    const std::uint64_t first = static_cast<std::uint64_t>(line) * kItemsPerLine;
    int offset = 0;
    for (std::uint64_t item = first; item < first + kItemsPerLine && item < Items(); ++item) {
      const auto place = static_cast<int>(item - first);
      // The blank counts even when the items around it have no characters. After a group of full
      // bytes, place kItemsPerGroup starts at offset 2 * kItemsPerGroup + 1.
      if (place > 0 && place % kItemsPerGroup == 0) ++offset;  // the group blank before it
      const int width = static_cast<int>(ItemText(static_cast<std::uint32_t>(item)).size());
      visit(static_cast<std::uint32_t>(item), place, offset, width);
      offset += width;
    }
    return offset;
  }

 private:
  const ExplainSources& sources_;
  std::size_t run_;
  std::size_t firstSection_, endSection_;
};

// `*address` is written only on the path whose text begins with "Listed". ExplainContentsItem
// tests for that word to learn whether the address is known, so the wording cannot change alone. A
// line address of 4096 and place 5 give 4101; a line address that does not convert gives an empty
// text.
std::string ListedAt(const ExplainSources& sources, int line, int place, std::int32_t* address) {
  if (line >= sources.memoryAddresses.Count()) {
    return "Its line has no entry beside it in the address column.";
  }
  const auto lineAddress = Number(sources.memoryAddresses.Get(line));
  if (!lineAddress) return {};
  *address = WrapAdd(*lineAddress, place);
  return "Listed at " + IntToStr(*address) + " = " + Sum(*lineAddress, place) +
         ", the address beside its line and its place on the line.";
}

// The pass 1 entry of the section that `listed` lists, in the same run: its section address.
std::optional<std::int32_t> SectionAddressOf(const ExplainSources& sources, std::size_t run,
                                             const ListedSection& listed) {
  const auto runs = sources.origins.Runs();
  const auto blocks = sources.origins.Blocks();
  const std::size_t end =
      run + 1 < runs.size() ? static_cast<std::size_t>(runs[run + 1].firstBlock) : blocks.size();
  // The slot ties a listed section to its table block. Only this run's blocks are searched, as
  // another run may have put the same slot's section at another address.
  for (std::size_t b = static_cast<std::size_t>(runs[run].firstBlock); b < end; ++b) {
    if (blocks[b].slot == listed.slot) return blocks[b].address;
  }
  return std::nullopt;
}

// `marker` counts from 0: with a start of 3, marker 0 reads "byte 1 of the 3".
std::string MarkerText(const ExplainSources& sources, const ListedSection& section,
                       std::uint32_t marker) {
  return "?? unloaded: byte " + Count(marker + 1) + " of the " + Count(section.start) +
         " before section " + SectionName(sources, section.slot) +
         "'s first text record, which starts at relative address " + IntToStr(section.start) +
         " (" + FileName(sources, section.slot) + " " + LineNumber(kFirstTextLine) + ", " +
         Spanning(kTextStart) + ").";
}

// `item` must be a byte and not a marker. The text first says where the byte stands in its record,
// then adds a note for each way the listing departs from what the record or the section's address
// says; a byte without such a departure gets the first part alone.
std::string ByteText(const ExplainSources& sources, const RunListing& listing, std::size_t run,
                     std::uint32_t item, std::optional<std::int32_t> listedAddress) {
  const std::size_t s = listing.SectionOf(item);
  const ListedSection& section = sources.origins.Sections()[s];
  const std::size_t r = listing.RecordOf(s, item);
  const ListedRecord& record = sources.origins.Records()[r];
  const std::string_view line = listing.RecordLine(s, r);
  const int k = static_cast<int>(item - record.firstItem);  // from 0
  const std::string_view text = Field(line, ByteField(k));
  const std::string_view startText = Field(line, kTextStart);
  const std::string_view countText = Field(line, kByteCount);
  const std::string name = SectionName(sources, section.slot);

  // The width is that of the characters really read, so a byte cut after one character names a
  // single column.
  const Columns shownColumns{ByteField(k).start, static_cast<int>(text.size())};
  std::string explanation = "Byte " + AsRead(text) + ": byte " + Count(k + 1) +
                            " of the text record on " + FileName(sources, section.slot) + " " +
                            LineNumber(record.line) + ", " + Spanning(shownColumns) +
                            " of section " + name + ". The record's start address is " +
                            AsRead(startText) + " (" + Spanning(kTextStart) + "), its byte count " +
                            AsRead(countText) + " (" + Spanning(kByteCount) + ").";
  if (text.size() < 2) {
    explanation += "\nCut short: the record's line ends at column " + Count(line.size()) +
                   ", inside this byte's two columns.";
  }
  const auto count = Number(countText);
  // Characters from the first byte column to the end of the line, or 0 when the line ends before
  // it. With 5 held and a count of 3, the 6 needed exceed 5, and the note tells of 2 bytes and one
  // character.
  const int held = std::max(0, static_cast<int>(line.size()) - (kFirstByteColumn - 1));
  if (count && *count * 2 > held) {
    explanation +=
        "\nThe byte count " + IntToStr(*count) + " is more than the record holds (" +
        Count(held / 2) + (held / 2 == 1 ? " byte" : " bytes") +
        (held % 2 ? " and one character" : "") +
        "): the missing bytes take their places in the listing but add nothing to the line.";
  }

  // Where the record says the byte is, against where the listing, which reads only the first
  // record's start and lists a section's bytes back to back, put it.
  const auto listedRelative = static_cast<std::int32_t>(item - section.firstItem);
  // Suppose the first record starts at 3 and places 30 bytes: they are the section's items 3 to
  // 32, where the record puts them. If the next record starts at 40, its first byte is still item
  // 33, so the two places differ and are both told.
  const auto start = Number(startText);
  const bool firstRecord = static_cast<std::int32_t>(r) == section.firstRecord;
  std::int32_t relative = listedRelative;
  if (!start) {
    explanation += "\nIts record's start address is not a number; the listing never reads it.";
  } else if (WrapAdd(*start, k) != listedRelative) {
    // From here on `relative` is the place the record claims, which the check against the
    // section's address needs. It stays the listed place when the start does not convert.
    relative = WrapAdd(*start, k);
    explanation += "\nIts record puts it at relative address " + IntToStr(relative) + " (" +
                   Sum(*start, k) + "), but it is listed as relative address " +
                   IntToStr(listedRelative) + " of " + name +
                   (firstRecord ? ": no markers stand for a negative start."
                                : ": the listing reads only the first record's start address "
                                  "and puts the records' bytes back to back.");
  }
  // With the section at 4096 and a relative address of 40, the byte belongs at 4136; listed at
  // 4129, it gets this note. The check is left out when the run has no block for the section's
  // slot or the listed address is unknown.
  const auto sectionAddress = SectionAddressOf(sources, run, section);
  if (sectionAddress && listedAddress && WrapAdd(*sectionAddress, relative) != *listedAddress) {
    explanation += "\nBy its section's address it belongs at " +
                   IntToStr(WrapAdd(*sectionAddress, relative)) + " = " + name + " " +
                   Sum(*sectionAddress, relative) + ".";
  }
  return explanation;
}

}  // namespace

// Blocks keep a separate start for each column, so both the search and the row must use the column
// asked about.
std::string ExplainTableEntry(const ExplainSources& sources, TableColumnId column, int index) {
  if (index < 0 || index >= ColumnOf(sources.table, column).Count()) return {};
  const int b = BlockOf(sources.origins, column, index);
  if (b < 0) return {};
  const TableBlock& block = sources.origins.Blocks()[static_cast<std::size_t>(b)];
  const std::string row =
      TableRow(sources, b, index - block.first[static_cast<std::size_t>(column)]);
  // Returns before the run's note is added, which would otherwise stand without a sentence to
  // refer to.
  if (row.empty()) return {};
  return row + RunNote(sources, block.run, "Entered");
}

std::string ExplainMemoryAddress(const ExplainSources& sources, int index) {
  if (index < 0 || index >= sources.memoryAddresses.Count()) return {};
  const auto runs = sources.origins.Runs();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const Run& run = runs[r];
    const int k = index - run.firstAddressEntry;
    if (!run.listed || k < 0 || k >= kAddressEntries) continue;
    std::string text = "Address " + std::string(sources.memoryAddresses.Get(index)) +
                       ", for line " + Count(k + 1) + " of the listing: ";
    if (k == 0) {
      // The first line's address comes from entry 0 of the table and not from this run's load
      // address. That entry may belong to an earlier run's section, so the block's run is compared
      // with `r` and named when it differs.
      text += "the symbol table's first Address entry";
      const int b = BlockOf(sources.origins, TableColumnId::Address, 0);
      if (b >= 0) {
        const TableBlock& block = sources.origins.Blocks()[static_cast<std::size_t>(b)];
        text += ", the address of section " + SectionName(sources, block.slot);
        if (static_cast<std::size_t>(block.run) != r) {
          text += ", entered by GO! number " + Count(block.run + 1);
        }
      }
      text += ".";
    } else {
      const std::int32_t offset = kItemsPerLine * k;
      text += "load address " + IntToStr(run.progAddr) + " + " + Count(kItemsPerLine) + " x " +
              Count(k) + WrapNote(static_cast<long long>(run.progAddr) + offset) + ".";
    }
    if (index != k) {
      text += "\nIt stands beside contents line " + Count(index + 1) +
              ": every GO! adds 26 entries after the earlier ones, while its listing starts again "
              "at line 1.";
    }
    return text + RunNote(sources, static_cast<std::int32_t>(r), "Added");
  }
  return {};
}

ItemExplanation ExplainContentsItem(const ExplainSources& sources, int line, int column) {
  const ContentsLines& contents = sources.contents;
  if (line < 0 || line >= contents.Count() || column < 0) return {};
  const int lineSize = static_cast<int>(contents.Line(line).size());
  if (column >= lineSize) return {};
  const std::uint64_t lastEdit = contents.LastEdit(line);

  // Each run appended to the ends of the lines as it found them: the newest run's part of a line
  // is its end, the one before stands just before that, and so on.
  int end = lineSize;
  const auto runs = sources.origins.Runs();
  // Counts down from the newest run. On a line of 60 characters where that run put 24, its part
  // starts at 36: column 40 falls in it, while column 10 goes on to the next older run, whose part
  // then ends at 36.
  for (std::size_t r = runs.size(); r-- > 0;) {
    if (!runs[r].listed) continue;
    const RunListing listing(sources, r);
    // The visitor does nothing because only the length is wanted. A run with nothing on this line
    // is passed over before the edit test, so an edit made since then is not held against it.
    const int size = listing.WalkLine(line, [](std::uint32_t, int, int, int) {});
    if (size == 0) continue;
    // Tested run by run: after an edit between two runs, the newer run's part can still be
    // explained, since the loop reaches it first and returns. Only a column further left gets to
    // the older run and this answer, which covers the whole line.
    if (lastEdit > runs[r].editCount) {
      return {"Line " + Count(line + 1) +
                  " was edited after GO! listed it, so what stands on it is not explained.",
              0, lineSize};
    }
    const int start = end - size;
    // The line is shorter than what the runs should have put on it, so columns can no longer be
    // matched to items.
    if (start < 0) return {};
    if (column >= start) {
      ItemExplanation found;
      listing.WalkLine(line, [&](std::uint32_t item, int place, int offset, int width) {
        // Item ranges do not overlap, so at most one passes. An item without characters has an
        // empty range, and a column on the blank between two groups lies in none, which leaves
        // `found` empty.
        if (column < start + offset || column >= start + offset + width) return;
        std::optional<std::int32_t> address;
        std::int32_t listedAddress = 0;
        const std::string at = ListedAt(sources, line, place, &listedAddress);
        // In the other cases listedAddress is still the 0 it began with, and ByteText must get no
        // address instead of comparing against that.
        if (at.starts_with("Listed")) address = listedAddress;
        const std::size_t s = listing.SectionOf(item);
        const ListedSection& section = sources.origins.Sections()[s];
        std::string text = listing.IsMarker(s, item)
                               ? MarkerText(sources, section, item - section.firstItem)
                               : ByteText(sources, listing, r, item, address);
        if (!at.empty()) text += "\n" + at;
        found = {text + RunNote(sources, static_cast<std::int32_t>(r), "Listed"), start + offset,
                 width};
      });
      return found;
    }
    end = start;
  }
  return {};
}

}  // namespace linkload
