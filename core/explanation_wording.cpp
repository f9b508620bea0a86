/*
 * Turns sets of facts into the sentences shown to the user, through one ExplanationText overload
 * for each kind of facts. Each overload goes by the status, gives an empty string for Unknown, and
 * joins the rest from small helpers that phrase names, fields, column ranges, file lines and sums.
 * Nothing is looked up here: the numbers come from the facts, and where a result is worked out it
 * uses wrapping 32-bit addition, with the operands printed beside it. The first half words the
 * facts of explanation_facts.h; the second words those of the textbook loader, whose addresses are
 * shown in the number base the facts carry.
 */
#include "explanation_wording.h"

#include <limits>
#include <string_view>

#include "integer_conversion.h"

namespace linkload {

namespace {

std::string Count(long long n) { return std::to_string(n); }

// A name as the table shows it: trailing blanks count in comparisons but cannot be seen.
std::string Shown(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  // npos comes back both for an empty name and for one made of blanks alone, so the two read the
  // same.
  if (end == std::string_view::npos) return "(blank)";
  // `end` is the index of the last visible character, hence the + 1: "AB  " gives end 1 and the
  // two characters "AB".
  return std::string(name.substr(0, end + 1));
}

// A missing header and a blank name are different cases: no value gives "(no header)", while a
// value of blanks goes through Shown and gives "(blank)".
std::string ShownSection(const SectionNameFacts& section) {
  return section ? Shown(*section) : "(no header)";
}

// A field exactly as read, quoted when blanks in it would otherwise go unseen.
std::string AsRead(std::string_view field) {
  // An empty field gets a word of its own, since the sentence around it would otherwise have a
  // hole in it.
  if (field.empty()) return "(nothing)";
  // One blank anywhere is enough for quotes, so "12 " with its trailing blank can be told from
  // "12".
  if (field.find(' ') == std::string_view::npos) return std::string(field);
  std::string quoted(1, '"');
  quoted.append(field).push_back('"');
  return quoted;
}

// Columns count from 1 and the range includes its last column, hence the - 1: start 8 and width 6
// give "columns 8-13". The width must be at least 1, or the range would run backwards.
std::string Spanning(Columns field) {
  if (field.width == 1) return "column " + Count(field.start);
  return "columns " + Count(field.start) + "-" + Count(field.start + field.width - 1);
}

// A line of an object file as an editor counts it, from 1.
std::string LineNumber(int index) { return "line " + Count(index + 1); }

// The slot is tested before the name, so a slot outside 1 to 3 gives the general wording even if a
// name is set; a valid slot without a name falls back to its number.
std::string FileName(const FileFacts& file) {
  if (file.slot < 1 || file.slot > 3) return "an object file";
  return file.name.empty() ? "object file " + Count(file.slot) : file.name;
}

// Said after a sum whose exact value the loader's 32-bit addition wrapped around.
std::string WrapNote(long long exact) {
  // `exact` has to be the sum in 64 bits. For 2147483647 + 1 it is 2147483648, which is above the
  // limit and gets the note; a sum already wrapped to 32 bits would never pass either test.
  if (exact > std::numeric_limits<std::int32_t>::max()) return ", wrapped around past 2147483647";
  if (exact < std::numeric_limits<std::int32_t>::min()) return ", wrapped around past -2147483648";
  return {};
}

// "a + b", and whether it wrapped around.
std::string Sum(std::int32_t a, std::int32_t b) {
  // The cast widens `a` before the addition, so the sum handed to WrapNote cannot overflow; adding
  // first and casting afterwards would lose what the note is about.
  return IntToStr(a) + " + " + IntToStr(b) + WrapNote(static_cast<long long>(a) + b);
}

// Starts with its own line break, so callers append it directly to a finished sentence. With a
// single run there is nothing to tell apart and it adds nothing. Runs count from 0 in the facts,
// so run 1 reads "GO! number 2".
std::string RunNote(const RunFacts& run, const char* verb) {
  if (!run.severalRuns) return {};
  return std::string("\n") + verb + " by GO! number " + Count(run.run + 1) + " since Load Files.";
}

// The address on the left is the one recorded in the facts, not one computed here; the basis only
// decides how the right-hand side is told.
std::string SectionAddress(const TableEntryFacts& facts) {
  std::string text = "Address " + IntToStr(facts.sectionAddress) + " = ";
  const std::string name = ShownSection(facts.previous);
  switch (facts.basis) {
    case SectionAddressBasis::LoadAddress:
      return text + "the program load address typed for GO!.";
    // There is no usable length to add here, so the text names the section before and leaves out
    // the sum.
    case SectionAddressBasis::LengthNotANumber:
      return text + "the address after section " + name + ".";
    case SectionAddressBasis::PreviousLength:
      break;
  }
  // Reached only for PreviousLength. A section before it at 4000 with length 100 reads "4000 +
  // 100, the length of" that section.
  return text + name + " " + Sum(facts.previousAddress, facts.previousLength) + ", the length of " +
         name + ".";
}

std::string SectionRow(const TableEntryFacts& facts) {
  return "Section " + Shown(facts.name.text) + ": " + FileName(facts.file) + " " +
         LineNumber(facts.line) + ", the header record: name in " + Spanning(facts.name.columns) +
         ", length " + AsRead(facts.number.text) + " in " + Spanning(facts.number.columns) + ".\n" +
         SectionAddress(facts);
}

std::string SymbolRow(const TableEntryFacts& facts) {
  const std::string section = ShownSection(facts.section);
  std::string text = "Symbol " + Shown(facts.name.text) + " of section " + section + ": " +
                     FileName(facts.file) + " " + LineNumber(facts.line) +
                     ", the define record: name in " + Spanning(facts.name.columns) +
                     ", relative address " + AsRead(facts.number.text) + " in " +
                     Spanning(facts.number.columns) + ".\n";
  // This test must come before the dereferences below: without a converted relative address there
  // is no sum to show.
  if (!facts.relative) return text + "Its relative address is not a number: the run stopped there.";
  // WrapAdd gives the wrapped result and Sum the operands, with a note if they passed the 32-bit
  // range, so the equation still makes sense when the result looks far off.
  return text + "Address " + IntToStr(WrapAdd(facts.sectionAddress, *facts.relative)) + " = " +
         section + " " + Sum(facts.sectionAddress, *facts.relative) + ".";
}

// An empty result means there is nothing to explain; ExplanationText relies on that to leave out
// the run note as well.
std::string TableRow(const TableEntryFacts& facts) {
  switch (facts.status) {
    case TableEntryStatus::Unknown:
      return {};
    case TableEntryStatus::Separator:
      return "Separator row after section " + ShownSection(facts.section) +
             ", put between two sections by the link run.";
    case TableEntryStatus::NoHeader:
      return "A section of " + FileName(facts.file) + ", which has no " + LineNumber(facts.line) +
             " for a header record: the run stopped there.";
    case TableEntryStatus::Section:
      return SectionRow(facts);
    case TableEntryStatus::Symbol:
      return SymbolRow(facts);
  }
  return {};
}

std::string ListedAt(const ListedAtFacts& facts) {
  switch (facts.status) {
    case ListedStatus::NoAddressEntry:
      return "Its line has no entry beside it in the address column.";
    case ListedStatus::AddressNotANumber:
      // The empty text tells the caller to add no line at all, not even a line break.
      return {};
    case ListedStatus::Listed:
      break;
  }
  // With 4016 beside the line and place 3 this reads "Listed at 4019 = 4016 + 3".
  return "Listed at " + IntToStr(WrapAdd(facts.lineAddress, facts.place)) + " = " +
         Sum(facts.lineAddress, facts.place) +
         ", the address beside its line and its place on the line.";
}

std::string MarkerText(const ContentsItemFacts& facts) {
  const MarkerFacts& marker = facts.marker;
  // Markers count from 0 in the facts and from 1 in the text: with a start address of 3, marker 0
  // is "byte 1 of the 3". The start address is printed twice because it is also the number of
  // markers.
  return "?? unloaded: byte " + Count(marker.marker + 1) + " of the " + Count(marker.start) +
         " before section " + ShownSection(facts.section) +
         "'s first text record, which starts at relative address " + IntToStr(marker.start) + " (" +
         FileName(facts.file) + " " + LineNumber(facts.recordLine) + ", " +
         Spanning(marker.startColumns) + ").";
}

// What it returns is either empty or begins with a line break, so ByteText can append it
// unconditionally.
std::string Placement(const ByteFacts& byte, const std::string& name) {
  switch (byte.placement) {
    case BytePlacement::AsRecorded:
      return {};
    case BytePlacement::StartNotANumber:
      return "\nIts record's start address is not a number; the listing never reads it.";
    case BytePlacement::NegativeStart:
    case BytePlacement::BackToBack:
      break;
  }
  // Both remaining placements share this sentence and differ only in the reason at its end. A
  // record starting at 20 gives its second byte the recorded address 21 (20 + 1), set against the
  // place where it was listed.
  return "\nIts record puts it at relative address " + IntToStr(byte.recordedRelative) + " (" +
         Sum(byte.recordStart, byte.byteNumber) + "), but it is listed as relative address " +
         IntToStr(byte.listedRelative) + " of " + name +
         (byte.placement == BytePlacement::NegativeStart
              ? ": no markers stand for a negative start."
              : ": the listing reads only the first record's start address and puts the records' "
                "bytes back to back.");
}

std::string ByteText(const ContentsItemFacts& facts) {
  const ByteFacts& byte = facts.byte;
  const std::string name = ShownSection(facts.section);
  std::string text =
      "Byte " + AsRead(byte.byte.text) + ": byte " + Count(byte.byteNumber + 1) +
      " of the text record on " + FileName(facts.file) + " " + LineNumber(facts.recordLine) + ", " +
      Spanning(byte.byte.columns) + " of section " + name + ". The record's start address is " +
      AsRead(byte.start.text) + " (" + Spanning(byte.start.columns) + "), its byte count " +
      AsRead(byte.count.text) + " (" + Spanning(byte.count.columns) + ").";
  if (byte.cutShort) {
    // Columns count from 1, so the length of the line is also the number of its last column.
    text += "\nCut short: the record's line ends at column " + Count(byte.lineLength) +
            ", inside this byte's two columns.";
  }
  // Two characters make a byte, and an odd one left over is told separately: 5 held characters
  // read "2 bytes and one character", 2 read "1 byte".
  if (byte.countBeyondLine) {
    const int held = byte.heldCharacters;
    text += "\nThe byte count " + IntToStr(byte.countValue) + " is more than the record holds (" +
            Count(held / 2) + (held / 2 == 1 ? " byte" : " bytes") +
            (held % 2 ? " and one character" : "") +
            "): the missing bytes take their places in the listing but add nothing to the line.";
  }
  text += Placement(byte, name);
  // This uses `relative`, where the byte belongs, and not `listedRelative`, so the sum can differ
  // from the "Listed at" line that follows it.
  if (byte.elsewhereBySection) {
    text += "\nBy its section's address it belongs at " +
            IntToStr(WrapAdd(byte.sectionAddress, byte.relative)) + " = " + name + " " +
            Sum(byte.sectionAddress, byte.relative) + ".";
  }
  return text;
}

}  // namespace

std::string ExplanationText(const TableEntryFacts& facts) {
  const std::string row = TableRow(facts);
  // Without this test an unknown entry could come out as a run note with no explanation before it.
  if (row.empty()) return {};
  return row + RunNote(facts.entered, "Entered");
}

std::string ExplanationText(const MemoryAddressFacts& facts) {
  if (facts.status == MemoryAddressStatus::Unknown) return {};
  const int k = facts.listingLine;
  // The entry is quoted as it stands in the column, not recomputed from the load address.
  std::string text = "Address " + facts.entry + ", for line " + Count(k + 1) + " of the listing: ";
  if (facts.status == MemoryAddressStatus::FirstLine) {
    text += "the symbol table's first Address entry";
    if (facts.firstSectionKnown) {
      text += ", the address of section " + ShownSection(facts.firstSection);
      // The section may have been entered by an earlier run than the one that added this entry.
      // Its run is named only then, because the note at the end already names the adding run.
      if (facts.firstSectionRun != facts.added.run) {
        text += ", entered by GO! number " + Count(facts.firstSectionRun + 1);
      }
    }
    text += ".";
  } else {
    // For k = 2 and sixteen items on a line the offset is 32 and the text reads "+ 16 x 2". The
    // sum is widened to 64 bits for the wrap note.
    const std::int32_t offset = kItemsPerLine * k;
    text += "load address " + IntToStr(facts.loadAddress) + " + " + Count(kItemsPerLine) + " x " +
            Count(k) + WrapNote(static_cast<long long>(facts.loadAddress) + offset) + ".";
  }
  // The two differ once entries of earlier runs stand above this one, so the line beside the entry
  // is not the listing line it was made for.
  if (facts.index != k) {
    text += "\nIt stands beside contents line " + Count(facts.index + 1) + ": every GO! adds " +
            Count(kAddressEntries) +
            " entries after the earlier ones, while its listing starts again at line 1.";
  }
  return text + RunNote(facts.added, "Added");
}

std::string ExplanationText(const ContentsItemFacts& facts) {
  std::string text;
  switch (facts.status) {
    case ContentsItemStatus::Unknown:
      return {};
    // Returns at once, without the listed address or run note: after an edit the facts no longer
    // tell what stands at a given column.
    case ContentsItemStatus::EditedLine:
      return "Line " + Count(facts.line + 1) +
             " was edited after GO! listed it, so what stands on it is not explained.";
    case ContentsItemStatus::Marker:
      text = MarkerText(facts);
      break;
    case ContentsItemStatus::Byte:
      text = ByteText(facts);
      break;
  }
  const std::string at = ListedAt(facts.listedAt);
  // The line break is added only with text to follow it, since ListedAt is empty when the address
  // is not a number.
  if (!at.empty()) text += "\n" + at;
  return text + RunNote(facts.listed, "Listed");
}

// ---- The textbook loader's last run ----

namespace {

// An overload beside the one for names: this one takes a number and the base to show it in.
std::string Shown(std::int32_t value, NumberBase base) { return ShownNumber(value, base); }

// A field named by what it holds and where: "start 000000 in columns 8-13".
std::string FieldAt(const char* what, const FieldFacts& field) {
  return std::string(what) + " " + AsRead(field.text) + " in " + Spanning(field.columns);
}

// How a relative address of a section of header start `start` lands at `sectionAddress`.
std::string Relocated(const std::string& section, std::int32_t sectionAddress,
                      std::int32_t relative, std::int32_t start, NumberBase base) {
  // The header's start is subtracted because relative addresses count from it: a section at 4000
  // with start 1000 puts 1050 at 4050, told as "4000 + 1050 - the header's start 1000". A start of
  // 0 is left out.
  std::string text = section + " " + Shown(sectionAddress, base) + " + " + Shown(relative, base);
  if (start != 0) text += " - the header's start " + Shown(start, base);
  return text;
}

std::string ModificationText(const LinkedModificationFacts& m, NumberBase base) {
  // The field before and after is given with the record's count of half-bytes, and the symbol's
  // value stays hexadecimal whatever `base` is, so that it can be compared with those fields.
  return FileName(m.file) + " " + LineNumber(m.line) + ", a modification record of " +
         Count(m.halfBytes) + " half-bytes at " + Shown(m.fieldAddress, base) + ": " +
         HexField(m.before, m.halfBytes) + " " + m.sign + " " + m.symbol + " (" +
         ShownNumber(m.value, NumberBase::Hexadecimal) + ") = " + HexField(m.after, m.halfBytes);
}

}  // namespace

std::string ExplanationText(const LinkedRowFacts& facts) {
  const NumberBase base = facts.base;
  switch (facts.status) {
    case LinkedRowStatus::Unknown:
      return {};
    case LinkedRowStatus::Section: {
      std::string text = "Section " + facts.section + ": " + FileName(facts.file) + " " +
                         LineNumber(facts.line) + ", the header record: name in " +
                         Spanning(facts.name.columns) + ", " + FieldAt("start", facts.start) +
                         ", " + FieldAt("length", facts.number) + ".\nAddress " +
                         Shown(facts.sectionAddress, base) + " = ";
      // The first section has no section before it, so `previous` and its numbers are not used.
      if (facts.first) return text + "the program load address typed for GO!.";
      return text + facts.previous + " " + Shown(facts.previousAddress, base) + " + " +
             Shown(facts.previousLength, base) + ", the length of " + facts.previous + ".";
    }
    case LinkedRowStatus::Symbol:
      // The header's start is taken off before the section address is added, both with wrapping
      // arithmetic; Relocated then spells out the same three numbers.
      return "Symbol " + std::string(Shown(std::string_view(facts.name.text))) + " of section " +
             facts.section + ": " + FileName(facts.file) + " " + LineNumber(facts.line) +
             ", the define record: name in " + Spanning(facts.name.columns) + ", " +
             FieldAt("address", facts.number) + ".\nAddress " +
             Shown(WrapAdd(facts.sectionAddress, WrapSub(facts.value, facts.startValue)), base) +
             " = " +
             Relocated(facts.section, facts.sectionAddress, facts.value, facts.startValue, base) +
             ".";
  }
  return {};
}

std::string ExplanationText(const LinkedAddressFacts& facts) {
  const NumberBase base = facts.base;
  switch (facts.status) {
    case LinkedAddressStatus::Unknown:
      return {};
    case LinkedAddressStatus::FirstOfListing:
      return "Address " + Shown(facts.address, base) +
             ": line 1 of the listing begins at the table's first Address entry.";
    case LinkedAddressStatus::Line:
      break;
  }
  std::string text = "Address " + Shown(facts.address, base) + " = the program load address " +
                     Shown(facts.loadAddress, base) + " + " +
                     Shown(static_cast<std::int32_t>(16 * facts.listingLine), base) +
                     ": sixteen bytes for each of the " + Count(facts.listingLine) +
                     " lines above.";
  if (facts.relocated) text += "\nThe line beside it lists the sixteen bytes from there on.";
  return text;
}

std::string ExplanationText(const LinkedByteFacts& facts) {
  const NumberBase base = facts.base;
  switch (facts.status) {
    case LinkedByteStatus::Unknown:
      return {};
    case LinkedByteStatus::EditedLine:
      return "This line was edited after GO! listed it, so what stands on it is not explained.";
    case LinkedByteStatus::Unwritten:
      // An unwritten byte has no record behind it, so this text names no file, line or value.
      return "Byte " + Shown(facts.address, base) + " of section " + facts.section +
             ": no text record wrote it, so the loader left it as memory held it.";
    case LinkedByteStatus::Written:
      break;
  }
  // `value` is what the byte holds now. The sentence traces it to its text record first, and the
  // modifications follow in the order the facts hold them.
  std::string text = "Byte " + Shown(facts.address, base) + " of section " + facts.section +
                     ", now " + facts.value + ": " + FileName(facts.file) + " " +
                     LineNumber(facts.recordLine) + ", the text record " +
                     FieldAt("starting", facts.start) + ", its byte " + Count(facts.byteNumber + 1);
  // A width of 0 means there are no columns to name, and Spanning would print a backwards range
  // for it.
  if (facts.byteColumns.width > 0) text += " in " + Spanning(facts.byteColumns);
  text += ".";
  for (const LinkedModificationFacts& m : facts.modifications) {
    text += "\nThen " + ModificationText(m, base) + ".";
  }
  return text;
}

}  // namespace linkload
