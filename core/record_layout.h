#pragma once

// Where the loader finds what it reads: the records of an object program and the places of a
// contents line. Every rule takes its columns and places from here.
//
// An object program is one relocatable control section written as a text file, one record to a
// line, every field at a fixed column (columns counted from 1):
//
//   line 0    header   cols 2-7   section name         cols 16-19  length (the last four columns
//                                                                  of the six-column length field)
//   line 1    define   col 1 "D"; then name / relative address pairs of 6 + 6 columns starting at
//                      cols 2 and 8, then 14 and 20, 26 and 32, ... every 12 columns
//   line 2    refer    never read
//   line 3..  text     cols 2-7 start address (of the first text record only), cols 8-9 byte
//                      count, then two columns per byte from col 10; the bytes are copied as text
//   first line from 3 on that begins with "M" ends the text records; nothing after it is read.
//
// Nothing checks that column 1 holds "H" or "T". Numbers are decimal, read with StrToInt.

#include <cstdint>

namespace linkload {

// A field: `width` columns from column `start`.
struct Columns {
  int start;
  int width;
};

constexpr int kHeaderLine = 0;
constexpr Columns kSectionName{2, 6};
constexpr Columns kSectionLength{16, 4};

// Column 1, where a record's letter is tested.
constexpr Columns kRecordLetter{1, 1};

constexpr int kDefineLine = 1;
constexpr char kDefineLetter = 'D';
constexpr int kFirstSymbolColumn = 2;
constexpr int kSymbolStride = 12;
constexpr int kSymbolFieldWidth = 6;  // the name and the relative address alike

// Entry `entry` (from 0) of a define record: its name and its relative address.
constexpr Columns SymbolName(int entry) {
  return {kFirstSymbolColumn + kSymbolStride * entry, kSymbolFieldWidth};
}
constexpr Columns SymbolAddress(int entry) {
  return {kFirstSymbolColumn + kSymbolStride * entry + kSymbolFieldWidth, kSymbolFieldWidth};
}
// The entries read from a define record `length` columns long: the first however short the
// line, the others while they start inside it.
constexpr int DefineEntries(int length) {
  return 1 +
         (length > kFirstSymbolColumn + 1 ? length - kFirstSymbolColumn - 1 : 0) / kSymbolStride;
}

constexpr int kFirstTextLine = 3;
constexpr char kModificationLetter = 'M';  // ends the text records
constexpr Columns kTextStart{2, 6};
constexpr Columns kByteCount{8, 2};
constexpr int kFirstByteColumn = 10;
// The text of `count` bytes, two columns each.
constexpr Columns TextBytes(std::int32_t count) { return {kFirstByteColumn, 2 * count}; }
// Byte `k` (from 0) of a text record.
constexpr Columns ByteField(int k) { return {kFirstByteColumn + 2 * k, 2}; }

// A contents line lists sixteen items of two characters in four groups of four. Counted from 1,
// the item places run to 19: places 5, 10 and 15 hold the blanks between the groups, and the
// sixteenth item takes the line to place 20, where the next line begins.
constexpr std::int32_t kItemsPerGroup = 4;
constexpr std::int32_t kItemsPerLine = 16;
constexpr std::int32_t kLineEnd = 20;
constexpr std::int32_t kGroupEnds[] = {5, 10, 15, kLineEnd};
constexpr bool IsGroupBlank(std::int32_t place) {
  return place == kGroupEnds[0] || place == kGroupEnds[1] || place == kGroupEnds[2];
}
// Every GO! appends this many entries to the memory address column, one for each of the first
// lines of its listing.
constexpr std::int32_t kAddressEntries = 26;

}  // namespace linkload
