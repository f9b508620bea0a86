/*
 * Replays a link run over three lists of lines and leaves the result in the object's public
 * columns. Run enters the sections in order, moving csAddr on by the length of the one before,
 * then MemoryPhase writes out their contents. A Failure thrown on the way ends the run there, and
 * what was already appended stays. The columns are not cleared between runs, so the duplicate
 * check also sees the entries of earlier ones.
 */
#include "reference_run.h"

#include <cstdio>

#include "reference_conversion.h"

namespace linkload::fuzz {

namespace {

using Lines = ReferenceRun::Lines;

// Thrown by LineAt and Number and caught in Run, which hands the message on as the outcome's
// failure.
struct Failure {
  std::string message;
};

const std::string& LineAt(const Lines& file, std::size_t index) {
  if (index >= file.size()) {
    throw Failure{"List index out of bounds (" + std::to_string(index) + ")"};
  }
  return file[index];
}

std::int32_t Number(const std::string& text) {
  const auto value = ReferenceStrToInt(text);
  if (!value) throw Failure{"'" + text + "' is not a valid integer value"};
  return *value;
}

// Columns first to first + width - 1 (from 1) of the line, as far as the line goes.
std::string Columns(const std::string& line, int first, int width) {
  std::string field;
  for (int column = first; column < first + width; ++column) {
    // A short line gives a shorter or empty field, not a failure; Number then rejects an empty
    // one.
    if (column > static_cast<int>(line.size())) break;
    field += line[static_cast<std::size_t>(column - 1)];
  }
  return field;
}

// 32-bit two's-complement addition.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
  // Summed in 64 bits, so one correction is enough: 2147483647 + 1 becomes -2147483648.
  std::int64_t sum = std::int64_t{a} + b;
  if (sum > INT32_MAX) sum -= std::int64_t{1} << 32;
  if (sum < INT32_MIN) sum += std::int64_t{1} << 32;
  return static_cast<std::int32_t>(sum);
}

std::string Decimal(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return text;
}

bool BeginsWithLetter(const std::string& line, char letter) {
  return !line.empty() && line[0] == letter;
}

}  // namespace

ReferenceRun::Outcome ReferenceRun::Run(const std::string& loadAddress,
                                        const std::array<Lines, 3>& linkOrder) {
  Outcome outcome;
  try {
    csLength = 0;
    csAddr = Number(loadAddress);
    progAddr = csAddr;
    EnterSection(linkOrder[0]);
    csAddr = Plus(csAddr, csLength);
    controlSection.push_back(std::string(22, '-'));
    symbolName.push_back(std::string(23, '-'));
    address.push_back(std::string(18, '-'));
    length.push_back(std::string(19, '-'));
    EnterSection(linkOrder[1]);
    csAddr = Plus(csAddr, csLength);
    controlSection.push_back(std::string(23, '-'));
    symbolName.push_back(std::string(22, '-'));
    address.push_back(std::string(19, '-'));
    length.push_back(std::string(22, '-'));
    EnterSection(linkOrder[2]);
    outcome.reachedMemoryPhase = true;
    MemoryPhase(linkOrder);
  } catch (const Failure& failure) {
    outcome.failure = failure.message;
  }
  return outcome;
}

void ReferenceRun::EnterSection(const Lines& file) {
  const std::int32_t sectionAddress = csAddr;
  // Appended before the header is read, so a file without lines fails with its address already in
  // the column.
  address.push_back(Decimal(sectionAddress));
  const std::string& header = LineAt(file, 0);
  const std::string name = Columns(header, 2, 6);
  // Checked before the name is appended, or it would match itself.
  CheckDuplicateName(name, controlSection, controlSectionCounts_);
  controlSection.push_back(name);
  const std::string lengthText = Columns(header, 16, 4);
  csLength = Number(lengthText);
  length.push_back(lengthText);

  const std::string& define = LineAt(file, 1);
  if (!BeginsWithLetter(define, 'D')) {
    symbolName.push_back(" ");
    return;
  }
  // The first pass runs even when the record is just "D"; its empty address field then fails in
  // Number. A record of 25 characters gives two symbols, at columns 2 and 14.
  for (int column = 2; column == 2 || column < static_cast<int>(define.size()); column += 12) {
    controlSection.push_back(" ");
    length.push_back(" ");
    const std::string symbol = Columns(define, column, 6);
    CheckDuplicateName(symbol, symbolName, symbolNameCounts_);
    if (column == 2) symbolName.push_back(" ");
    symbolName.push_back(symbol);
    address.push_back(Decimal(Plus(sectionAddress, Number(Columns(define, column + 6, 6)))));
  }
}

void ReferenceRun::CheckDuplicateName(const std::string& name, const Lines& column,
                                      ColumnCounts& counts) {
  // Counts just the entries added since the last check, which holds only while entries already
  // counted stay unchanged.
  for (; counts.counted < column.size(); ++counts.counted) ++counts.counts[column[counts.counted]];
  const auto equal = counts.counts.find(name);
  const std::size_t matches = equal == counts.counts.end() ? 0 : equal->second;
  // One box for each equal entry; a closing window's boxes close at once, unseen.
  for (std::size_t i = 0; i < matches && closeRequests == 0; ++i) {
    shownBoxes.push_back(" Duplicate external symbol " + name + ", exiting");
    // An OK stops this loop and the boxes of later names. With two equal entries and the answers
    // "CO", the first box is cancelled and the second raises closeRequests to 1.
    const bool ok = nextAnswer_ == answers_.size() || answers_[nextAnswer_++] == 'O';
    if (ok) ++closeRequests;
  }
}

void ReferenceRun::MemoryPhase(const std::array<Lines, 3>& linkOrder) {
  // The first row repeats the address column's first entry, which may come from an earlier run;
  // the others count from progAddr, so 4096 gives 4112 up to 4496.
  memoryAddresses.push_back(Decimal(Number(LineAt(address, 0))));
  for (int k = 1; k <= 25; ++k) memoryAddresses.push_back(Decimal(Plus(progAddr, 16 * k)));
  dumpLine = 0;
  dumpColumn = 0;
  for (const Lines& file : linkOrder) DumpSection(file);
}

void ReferenceRun::DumpSection(const Lines& file) {
  std::int64_t line = dumpLine;
  int position = dumpColumn + 1;
  const auto place = [&](const std::string& item) {
    // Positions 5, 10 and 15 hold spaces, so the sixteenth item lands on 19 and the next line
    // begins. A section carries on in the line where the previous one stopped.
    if (position == 5 || position == 10 || position == 15) {
      AppendToContentsLine(line, " ");
      ++position;
    }
    AppendToContentsLine(line, item);
    ++position;
    if (position == 20) {
      position = 1;
      ++line;
      contents.push_back("");
    }
  };

  const std::int32_t start = Number(Columns(LineAt(file, 3), 2, 6));
  const std::string unloaded = "??";
  for (std::int32_t i = 0; i < start; ++i) place(unloaded);
  // Ends at an M record; without one, LineAt throws past the last line, and dumpLine and
  // dumpColumn keep their old values.
  for (std::size_t index = 3;; ++index) {
    const std::string& record = LineAt(file, index);
    if (BeginsWithLetter(record, 'M')) break;
    const std::int32_t count = Number(Columns(record, 8, 2));
    // A count of 3 reads columns 10 to 15 in pairs. A pair beyond the record's end is empty but
    // still takes up a position.
    for (int k = 1; k <= count; ++k) place(Columns(record, 8 + 2 * k, 2));
  }
  dumpLine = static_cast<std::int32_t>(line);
  dumpColumn = position - 1;
}

void ReferenceRun::AppendToContentsLine(std::int64_t line, const std::string& text) {
  if (line >= 0 && line < static_cast<std::int64_t>(contents.size())) {
    contents[static_cast<std::size_t>(line)] += text;
  }
}

}  // namespace linkload::fuzz
