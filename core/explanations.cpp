/*
 * Finds out where a table entry, a memory address or a contents item came from, and returns its
 * explanation in words. The three Explain functions at the end are the way in: after a run of the
 * textbook loader they use its records, and otherwise they collect facts here from the recorded
 * origins and the object files' lines. The *FactsOf functions start from facts with status Unknown
 * and return them early when something cannot be traced, which ends as an empty text. Names and
 * fields are read from the object slots at the time of asking, while addresses, runs and record
 * positions come from the origins.
 */
#include "explanations.h"

#include <algorithm>

#include "explanation_wording.h"
#include "integer_conversion.h"
#include "origin_queries.h"
#include "record_layout.h"
#include "textbook_explanations.h"

namespace linkload {

namespace {

using TableBlock = Origins::TableBlock;
using ListedSection = Origins::ListedSection;
using ListedRecord = Origins::ListedRecord;

FileFacts FileOf(const ExplainSources& sources, int slot) {
  // Tested before indexing, because slot - 1 is the place in `fileNames`; a slot outside 1 to 3
  // keeps its number and gets an empty name.
  if (slot < 1 || slot > 3) return {slot, {}};
  return {slot, sources.fileNames[static_cast<std::size_t>(slot - 1)]};
}

SectionNameFacts SectionNameOf(const ExplainSources& sources, int slot) {
  const auto header = LineOf(SlotFile(sources.objectSlots, slot), kHeaderLine);
  if (!header) return std::nullopt;
  return std::string(Field(*header, kSectionName));
}

FieldFacts FieldOf(std::string_view line, Columns columns) {
  // The field is copied into a string of its own, so the facts do not depend on the line they were
  // read from.
  return {std::string(Field(line, columns)), columns};
}

RunFacts RunOf(const ExplainSources& sources, std::int32_t run) {
  return {run, sources.origins.Runs().size() >= 2};
}

// `b` must be a real block index. BlockOf and PreviousSection give a negative number for none, so
// callers test for that first.
const TableBlock& Block(const ExplainSources& sources, int b) {
  return sources.origins.Blocks()[static_cast<std::size_t>(b)];
}

// A section row: its header's fields, and the address the section before it ended at.
void SectionRowFacts(const ExplainSources& sources, int b, std::string_view header,
                     TableEntryFacts& facts) {
  facts.status = TableEntryStatus::Section;
  facts.line = kHeaderLine;
  facts.name = FieldOf(header, kSectionName);
  facts.number = FieldOf(header, kSectionLength);
  const int previous = PreviousSection(sources.origins, b);
  // With no section before it, this one starts at the load address, and the previous-section facts
  // keep their defaults.
  if (previous < 0) {
    facts.basis = SectionAddressBasis::LoadAddress;
    return;
  }
  const TableBlock& before = Block(sources, previous);
  facts.previous = SectionNameOf(sources, before.slot);
  facts.previousAddress = before.address;
  const auto beforeHeader = LineOf(SlotFile(sources.objectSlots, before.slot), kHeaderLine);
  // A missing header and a length that does not convert both end as no value, and so as
  // LengthNotANumber.
  const auto length =
      beforeHeader ? TryStrToInt(Field(*beforeHeader, kSectionLength)) : std::nullopt;
  facts.basis =
      length ? SectionAddressBasis::PreviousLength : SectionAddressBasis::LengthNotANumber;
  // The 0 only fills the field; `basis` tells whether the length may be used.
  facts.previousLength = length.value_or(0);
}

// Row `symbol` of a section's rows (row 0 is the section's own): entry `symbol - 1` of its
// define record.
void SymbolRowFacts(const ExplainSources& sources, const TableBlock& block, int symbol,
                    TableEntryFacts& facts) {
  const auto define = LineOf(SlotFile(sources.objectSlots, block.slot), kDefineLine);
  // Leaves the status Unknown, so the entry gets no explanation even though its file and section
  // are already filled in.
  if (!define) return;
  // Row 0 is the section's own, so row 1 is entry 0 of the define record.
  const int entry = symbol - 1;
  facts.status = TableEntryStatus::Symbol;
  facts.line = kDefineLine;
  facts.name = FieldOf(*define, SymbolName(entry));
  facts.number = FieldOf(*define, SymbolAddress(entry));
  facts.relative = TryStrToInt(facts.number.text);
}

// `place` is kept whatever the status, but `lineAddress` means something only when the status is
// Listed.
ListedAtFacts ListedAtOf(const ExplainSources& sources, int line, int place) {
  ListedAtFacts facts;
  facts.place = place;
  // The address column can be shorter than the contents, so the line is checked before its entry
  // is read.
  if (line >= sources.memoryAddresses.Count()) {
    facts.status = ListedStatus::NoAddressEntry;
    return facts;
  }
  const auto lineAddress = TryStrToInt(sources.memoryAddresses.Get(line));
  if (!lineAddress) return facts;  // AddressNotANumber
  facts.status = ListedStatus::Listed;
  facts.lineAddress = *lineAddress;
  return facts;
}

// A byte item: its record's fields, and where the listing put it against where the record and
// the section's address say it belongs.
ByteFacts ByteFactsOf(const ExplainSources& sources, const RunListing& listing, std::size_t s,
                      std::size_t r, std::uint32_t item, const ListedAtFacts& listedAt) {
  const ListedSection& section = sources.origins.Sections()[s];
  const ListedRecord& record = sources.origins.Records()[r];
  const std::string_view line = listing.RecordLine(s, r);
  ByteFacts facts;
  // Items are numbered across the listing, so the distance from the record's first item is the
  // byte's number: item 12 in a record whose first item is 10 is byte 2, counted from 0.
  facts.byteNumber = static_cast<int>(item - record.firstItem);
  const std::string_view text = Field(line, ByteField(facts.byteNumber));
  // The width is that of the text actually read, so a byte cut off by the end of the line takes
  // one column, not two.
  facts.byte = {std::string(text),
                Columns{ByteField(facts.byteNumber).start, static_cast<int>(text.size())}};
  facts.start = FieldOf(line, kTextStart);
  facts.count = FieldOf(line, kByteCount);
  facts.lineLength = static_cast<int>(line.size());
  facts.cutShort = text.size() < 2;

  const auto count = TryStrToInt(facts.count.text);
  // Columns count from 1, so kFirstByteColumn - 1 characters stand before the first byte. A line
  // shorter than that holds none, not a negative number.
  facts.heldCharacters = std::max(0, facts.lineLength - (kFirstByteColumn - 1));
  // A byte takes two characters: a count of 5 needs 10, so 8 held characters fall short. A count
  // that is not a number promises nothing and leaves this false.
  facts.countBeyondLine = count && *count * 2 > facts.heldCharacters;
  facts.countValue = count.value_or(0);

  // The listing reads only the first record's start and lists a section's bytes back to back.
  facts.listedRelative = static_cast<std::int32_t>(item - section.firstItem);
  const auto start = TryStrToInt(facts.start.text);
  // The listed place stands as the answer unless the record gives a usable start that disagrees
  // with it. It counts from the section's first item, markers included: after 3 markers the first
  // byte is at 3.
  facts.relative = facts.listedRelative;
  if (!start) {
    facts.placement = BytePlacement::StartNotANumber;
  } else {
    facts.recordStart = *start;
    facts.recordedRelative = WrapAdd(*start, facts.byteNumber);
    // If a first record at 0 holds 10 bytes and the next one starts at 20, that next record's
    // first byte is listed at 10 but recorded at 20, which is BackToBack.
    if (facts.recordedRelative != facts.listedRelative) {
      facts.relative = facts.recordedRelative;
      // Markers fill the gap before a first record with a positive start, so a mismatch there
      // comes from a start below 0: a start of -2 puts byte 0 at -2, while it is listed at 0.
      facts.placement = static_cast<std::int32_t>(r) == section.firstRecord
                            ? BytePlacement::NegativeStart
                            : BytePlacement::BackToBack;
    }
  }
  const auto sectionAddress = SectionAddressOf(sources.origins, listing.Run(), section.slot);
  // Both sides are full addresses formed with the same wrapping addition, so they compare equal
  // when they name the same place. Without an address beside the line there is nothing to compare,
  // and the flag stays false.
  if (sectionAddress && listedAt.status == ListedStatus::Listed &&
      WrapAdd(*sectionAddress, facts.relative) != WrapAdd(listedAt.lineAddress, listedAt.place)) {
    facts.elsewhereBySection = true;
    facts.sectionAddress = *sectionAddress;
  }
  return facts;
}

std::string WithoutFolder(const std::string& path) {
  // Only '/' separates folders here; a path without one is returned whole.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ExplainSources ExplainSourcesOf(const LinkSession& session) {
  const ObjectSlots& slots = session.objectSlots;
  // The file names must stand in slot order, since FileOf looks them up by slot - 1. The textbook
  // record is passed by address, so the session has to outlive the result.
  return {session.origins,
          slots,
          session.table,
          session.memoryAddresses,
          session.contents,
          {WithoutFolder(slots.ListBox1.Name()), WithoutFolder(slots.ListBox2.Name()),
           WithoutFolder(slots.ListBox3.Name())},
          &session.textbook};
}

TableEntryFacts TableEntryFactsOf(const ExplainSources& sources, TableColumnId column, int index) {
  TableEntryFacts facts;
  if (index < 0 || index >= ColumnOf(sources.table, column).Count()) return facts;
  const int b = BlockOf(sources.origins, column, index);
  if (b < 0) return facts;
  const TableBlock& block = Block(sources, b);
  // A block can begin at a different index in each column, so the row is counted from the block's
  // start in the column asked about.
  const int row = index - block.first[static_cast<std::size_t>(column)];
  facts.entered = RunOf(sources, block.run);
  // Slot 0 marks a block that belongs to no object file. Only its row 0, with a section before it,
  // is explained as a separator; anything else stays Unknown.
  if (block.slot == 0) {
    const int previous = row == 0 ? PreviousSection(sources.origins, b) : -1;
    if (previous < 0) return facts;
    facts.status = TableEntryStatus::Separator;
    facts.section = SectionNameOf(sources, Block(sources, previous).slot);
    return facts;
  }
  facts.file = FileOf(sources, block.slot);
  facts.sectionAddress = block.address;
  const auto header = LineOf(SlotFile(sources.objectSlots, block.slot), kHeaderLine);
  // Without a header there are no fields to read, so this must be settled before the row is told
  // apart as section or symbol.
  if (!header) {
    facts.status = TableEntryStatus::NoHeader;
    facts.line = kHeaderLine;
    return facts;
  }
  facts.section = std::string(Field(*header, kSectionName));
  if (row == 0) {
    SectionRowFacts(sources, b, *header, facts);
  } else {
    SymbolRowFacts(sources, block, row, facts);
  }
  return facts;
}

MemoryAddressFacts MemoryAddressFactsOf(const ExplainSources& sources, int index) {
  MemoryAddressFacts facts;
  if (index < 0 || index >= sources.memoryAddresses.Count()) return facts;
  const auto origin = AddressEntryOf(sources.origins, index);
  // An entry that no recorded run accounts for is left unexplained.
  if (!origin) return facts;
  const Origins::Run& run = sources.origins.Runs()[origin->run];
  facts.entry = std::string(sources.memoryAddresses.Get(index));
  facts.index = index;
  facts.listingLine = origin->line;
  facts.loadAddress = run.progAddr;
  facts.added = RunOf(sources, static_cast<std::int32_t>(origin->run));
  if (origin->line != 0) {
    facts.status = MemoryAddressStatus::LaterLine;
    return facts;
  }
  facts.status = MemoryAddressStatus::FirstLine;
  // Index 0 is the first entry of the whole Address column, so its block may come from an earlier
  // run than the one that added this entry. That is why the block's own run is stored too.
  const int b = BlockOf(sources.origins, TableColumnId::Address, 0);
  if (b >= 0) {
    facts.firstSectionKnown = true;
    facts.firstSection = SectionNameOf(sources, Block(sources, b).slot);
    facts.firstSectionRun = Block(sources, b).run;
  }
  return facts;
}

ContentsItemFacts ContentsItemFactsOf(const ExplainSources& sources, int line, int column) {
  ContentsItemFacts facts;
  facts.line = line;
  const ContentsLines& contents = sources.contents;
  if (line < 0 || line >= contents.Count() || column < 0) return facts;
  const int lineSize = static_cast<int>(contents.Line(line).size());
  // A column past the end of the line belongs to no item.
  if (column >= lineSize) return facts;
  const std::uint64_t lastEdit = contents.LastEdit(line);

  // Each run appended to the ends of the lines as it found them: the newest run's part of a line
  // is its end, the one before stands just before that, and so on.
  int end = lineSize;
  const auto runs = sources.origins.Runs();
  // The test compares before it decrements, so the body sees the last run first and run 0 last,
  // without the unsigned index going below 0 inside it.
  for (std::size_t r = runs.size(); r-- > 0;) {
    if (!runs[r].listed) continue;
    const RunListing listing(sources.origins, sources.objectSlots, r);
    // This walk does nothing with the items; it is made for its result, the number of characters
    // the run put on this line.
    const int size = listing.WalkLine(line, [](std::uint32_t, int, int, int) {});
    if (size == 0) continue;
    // Checked before the column, because an edit may have shifted anything on the line: the facts
    // then cover the whole line. A run made after the edit passes this test, so its own part can
    // still be explained while older parts report the edit.
    if (lastEdit > runs[r].editCount) {
      facts.status = ContentsItemStatus::EditedLine;
      facts.width = lineSize;
      return facts;
    }
    const int start = end - size;
    // The run's part would be longer than what is left of the line, so the positions cannot be
    // matched and the item stays Unknown.
    if (start < 0) return facts;
    // On a line of 40 characters whose newest part takes 16, that part starts at 24; column 10
    // lies before it, so 24 becomes the end of the next older part.
    if (column < start) {
      end = start;
      continue;
    }
    listing.WalkLine(line, [&](std::uint32_t item, int place, int offset, int width) {
      // Offsets count from the start of this run's part. An item of width 0, such as a byte
      // missing from its record, can never match.
      if (column < start + offset || column >= start + offset + width) return;
      const std::size_t s = listing.SectionOf(item);
      const ListedSection& section = sources.origins.Sections()[s];
      facts.column = start + offset;
      facts.width = width;
      facts.file = FileOf(sources, section.slot);
      facts.section = SectionNameOf(sources, section.slot);
      facts.listedAt = ListedAtOf(sources, line, place);
      facts.listed = RunOf(sources, static_cast<std::int32_t>(r));
      // Markers have no record of their own, so they are settled before RecordOf is asked; they
      // point to the section's first text record instead.
      if (listing.IsMarker(s, item)) {
        facts.status = ContentsItemStatus::Marker;
        facts.recordLine = kFirstTextLine;
        facts.marker = {static_cast<std::int32_t>(item - section.firstItem), section.start,
                        kTextStart};
        return;
      }
      const std::size_t record = listing.RecordOf(s, item);
      facts.status = ContentsItemStatus::Byte;
      facts.recordLine = sources.origins.RecordLine(s, record);
      facts.byte = ByteFactsOf(sources, listing, s, record, item, facts.listedAt);
    });
    // The column lay in this run's part, so older runs are not tried. If no item covered it, as
    // with a blank between groups, the status is still Unknown.
    return facts;
  }
  return facts;
}

namespace {

// After a run of the textbook loader, its records explain what is on screen.
std::optional<TextbookSources> TextbookSourcesOf(const ExplainSources& sources) {
  // The null test has to come first, since `ran` is read through the pointer.
  if (sources.textbook == nullptr || !sources.textbook->ran) return std::nullopt;
  return TextbookSources{*sources.textbook, sources.memoryAddresses, sources.contents,
                         sources.fileNames};
}

}  // namespace

std::string ExplainTableEntry(const ExplainSources& sources, TableColumnId column, int index) {
  if (const auto textbook = TextbookSourcesOf(sources)) {
    // The textbook facts are found by index alone; `column` matters only for the other loader.
    return ExplanationText(LinkedRowFactsOf(*textbook, index));
  }
  return ExplanationText(TableEntryFactsOf(sources, column, index));
}

std::string ExplainMemoryAddress(const ExplainSources& sources, int index) {
  if (const auto textbook = TextbookSourcesOf(sources)) {
    return ExplanationText(LinkedAddressFactsOf(*textbook, index));
  }
  return ExplanationText(MemoryAddressFactsOf(sources, index));
}

ItemExplanation ExplainContentsItem(const ExplainSources& sources, int line, int column) {
  if (const auto textbook = TextbookSourcesOf(sources)) {
    const LinkedByteFacts facts = LinkedByteFactsOf(*textbook, line, column);
    // An empty result carries no text and no span, so the caller has nothing to mark on the line.
    if (facts.status == LinkedByteStatus::Unknown) return {};
    return {ExplanationText(facts), facts.column, facts.width};
  }
  const ContentsItemFacts facts = ContentsItemFactsOf(sources, line, column);
  if (facts.status == ContentsItemStatus::Unknown) return {};
  // The span goes out with the text: the item's own characters, or the whole line from column 0 if
  // it was edited.
  return {ExplanationText(facts), facts.column, facts.width};
}

}  // namespace linkload
