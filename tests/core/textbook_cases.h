/*
 * Pairs small object programs, or typed load addresses, with the exact text or boxes expected from
 * them, so that more than one test can run the same rows. TextbookExampleInForm gives the three
 * programs of the worked example in one of four notations; the tables that follow are plain
 * structs to loop over, one row a case. Programs written in columns depend on their padding: a
 * name fills columns 2-7 and the next field begins at column 8. A blank added or dropped in such a
 * program changes the fields read from it and the columns an expected message names.
 */
#pragma once

// The curated cases of the textbook loader's tables (textbook_link_test.cpp,
// textbook_records_test.cpp), shared with the stepping test, which links each of them in
// Relocate and Link stepped to its end and compares it with GO!.

#include <array>
#include <string>
#include <vector>

#include "number_base.h"
#include "textbook_forms.h"
#include "textbook_program.h"

namespace linkload::testing {

inline constexpr NumberBase kHex = NumberBase::Hexadecimal, kDecimal = NumberBase::Decimal;

// Rewrites each program by itself and keeps their places, so element 0 is still the program linked
// first.
inline std::array<std::string, 3> InForm(const std::array<std::string, 3>& programs,
                                         RecordForm form) {
  return {Rewritten(programs[0], form), Rewritten(programs[1], form), Rewritten(programs[2], form)};
}

// The book's example in each of its forms, by number.
inline constexpr const char* kTextbookExampleForms[] = {"Columns", "Carets", "Blanks",
                                                        "ReferenceNumbers"};
inline std::array<std::string, 3> TextbookExampleInForm(int form) {
  // The numbers are also the indexes of kTextbookExampleForms, which names the parameterized
  // tests, so a case and its name must be moved or added together. Cases 1 and 2 are derived from
  // the programs in columns, so a change to those reaches three of the four forms.
  switch (form) {
    case 0:
      return kTextbookColumns;
    case 1:
      return InForm(kTextbookColumns, RecordForm::Carets);
    case 2:
      return InForm(kTextbookColumns, RecordForm::Blanks);
    // Form 3 has a text of its own and does not pass through Rewritten. Any other number ends here
    // too, so a fifth form needs its own case above, or it would silently run this one again.
    default:
      return kTextbookNumbers;
  }
}

// One header and one record after it, with the text expected once each is read. Rows that are
// about the header alone leave the record and its reading empty.
struct RecordFormCase {
  const char* name;
  const char* header;  // line 1
  const char* record;  // line 2
  // Says how the numbers in the records are read, not how the result is written. With kDecimal the
  // length 000099 is expected as 000063, and the addresses 000064 and 000084 as 000040 and 000054.
  NumberBase base;
  const char* header_read;  // name, start and length
  // What the record reads as, each item closed by a semicolon. Addresses have six hexadecimal
  // digits, but a text record's byte count is decimal, so 0A appears as 10. A refer entry begins
  // with its reference number, 0 when the record gives only names, and a modification with no name
  // reads as "own".
  const char* read;
};

// Fields in columns are cut by position first and then lose their blanks. In "DLISTA  00040
// ENDA54" columns 8-13 hold " 00040", columns 14-19 hold "  ENDA", and the last address is just
// "54", read as 000054. Text bytes keep the case they were written in. Bytes beyond the count are
// dropped, while a record that holds too few keeps its count of 4 beside the two bytes it has.
inline const std::vector<RecordFormCase> kRecordFormCases = {
    {"header in columns", "HPROGA 000010000063", "", kHex, "PROGA 000010 000063", ""},
    {"header with carets", "H^PROGA ^000000^000063", "", kHex, "PROGA 000000 000063", ""},
    {"header with blanks", "H PROGA 000000 000063", "", kHex, "PROGA 000000 000063", ""},
    {"header in lower case, CR and trailing blanks", "hproga 00000a00006f  \r", "", kHex,
     "proga 00000A 00006F", ""},
    {"header in decimal", "HPROGA 000000000099", "", kDecimal, "PROGA 000000 000063", ""},
    {"define in columns", "HA     000000000001", "DLISTA 000040ENDA  000054", kHex,
     "A 000000 000001", "D LISTA=000040;D ENDA=000054;"},
    {"define with carets", "HA     000000000001", "D^LISTA ^000040^ENDA  ^000054", kHex,
     "A 000000 000001", "D LISTA=000040;D ENDA=000054;"},
    {"define with blanks", "HA     000000000001", "d lista 00004a enda 000054", kHex,
     "A 000000 000001", "D lista=00004A;D enda=000054;"},
    {"define in columns, fields with blanks around them, the last address cut short",
     "HA     000000000001", "DLISTA  00040  ENDA54", kHex, "A 000000 000001",
     "D LISTA=000040;D ENDA=000054;"},
    {"define in columns, in decimal", "HA     000000000001", "DLISTA 000064ENDA  000084", kDecimal,
     "A 000000 000001", "D LISTA=000040;D ENDA=000054;"},
    {"refer by names, the last unpadded", "HA     000000000001", "RLISTB ENDB  LISTC ENDC", kHex,
     "A 000000 000001", "R 0:LISTB;R 0:ENDB;R 0:LISTC;R 0:ENDC;"},
    {"refer by numbers in columns", "HA     000000000001", "R02LISTB 03ENDB", kHex,
     "A 000000 000001", "R 2:LISTB;R 3:ENDB;"},
    {"refer by numbers with carets", "HA     000000000001", "R^02LISTB^03ENDB", kHex,
     "A 000000 000001", "R 2:LISTB;R 3:ENDB;"},
    {"refer with blanks", "HA     000000000001", "R LISTB ENDB", kHex, "A 000000 000001",
     "R 0:LISTB;R 0:ENDB;"},
    {"text in columns", "HA     000000000001", "T0000200A03201D77100004050014", kHex,
     "A 000000 000001", "T 000020 10 03201D77100004050014;"},
    {"text with carets", "HA     000000000001", "T^000020^0A^03201D^77100004^050014", kHex,
     "A 000000 000001", "T 000020 10 03201D77100004050014;"},
    {"text with blanks, lower case", "HA     000000000001", "t 000020 0a 03201d 77100004 050014 ",
     kHex, "A 000000 000001", "T 000020 10 03201d77100004050014;"},
    {"text holding more than its count", "HA     000000000001", "T000000020A0B0C", kHex,
     "A 000000 000001", "T 000000 2 0A0B;"},
    {"text holding less than its count", "HA     000000000001", "T000000040A0B", kHex,
     "A 000000 000001", "T 000000 4 0A0B;"},
    {"modification by name in columns", "HA     000000000001", "M00002405+LISTB", kHex,
     "A 000000 000001", "M 000024 5 +LISTB;"},
    {"modification by a short name, minus", "HA     000000000001", "M00005706-ENDC", kHex,
     "A 000000 000001", "M 000057 6 -ENDC;"},
    {"modification by number", "HA     000000000001", "M00002405+02", kHex, "A 000000 000001",
     "M 000024 5 +02#2;"},
    {"modification with no name relocates by its section", "HA     000000000001", "M00000706", kHex,
     "A 000000 000001", "M 000007 6 own;"},
    {"modification with carets", "HA     000000000001", "M^000024^05^+LISTB", kHex,
     "A 000000 000001", "M 000024 5 +LISTB;"},
    {"modification with blanks, the sign apart", "HA     000000000001", "m 000024 05 - LISTB", kHex,
     "A 000000 000001", "M 000024 5 -LISTB;"},
    {"end with an address", "HA     000000000001", "E000020", kHex, "A 000000 000001", "E 000020;"},
    {"bare end", "HA     000000000001", "E", kHex, "A 000000 000001", "E none;"},
    {"end with blanks around its address", "HA     000000000001", "E 000020 ", kHex,
     "A 000000 000001", "E 000020;"},
    {"end with carets", "HA     000000000001", "E^000020", kHex, "A 000000 000001", "E 000020;"},
    {"empty lines are skipped", "HA     000000000001", "   \r", kHex, "A 000000 000001", ""},
};

struct FieldFailureCase {
  const char* name;
  const char* text;
  NumberBase base;
  // Decides whether the text bytes must be valid numbers. The same record ending in 03ZZ fails on
  // ZZ when this is true and reads without failure when it is false.
  bool bytesAreNumbers;
  // The whole failure text, or "(no failure)" for a program that must read.
  const char* message;
};

// Columns count from 1 and include the record letter. In "T0000000203ZZ" the start is in 2-7, the
// count in 8-9 and the first byte in 10-11, so ZZ is in 12-13. A missing field is still given a
// place: with carets it is the column just past the end, 11 for the ten characters of
// "H^A^000000", and in columns it is the whole range the field would have filled, 20-25.
inline const std::vector<FieldFailureCase> kFieldFailureCases = {
    {"a decimal-looking program read as hexadecimal still reads",
     "HPROGA 000000000099\nT0000000100", NumberBase::Hexadecimal, false, "(no failure)"},
    {"a letter in a text start", "HA     000000000001\nT00002G0A", NumberBase::Hexadecimal, false,
     "'00002G' is not a valid hexadecimal value: line 2, columns 2-7"},
    {"a hexadecimal length in decimal", "HA     00000000001D", NumberBase::Decimal, false,
     "'00001D' is not a valid integer value: line 1, columns 14-19"},
    {"a missing length with carets", "H^A^000000", NumberBase::Hexadecimal, false,
     "'' is not a valid hexadecimal value: line 1, column 11"},
    {"a blank inside a field", "HA     000000000001\nM0000 405+A", NumberBase::Hexadecimal, false,
     "'0000 4' is not a valid hexadecimal value: line 2, columns 2-7"},
    {"a define address of blank form", "HA     000000000001\nD LISTA 00G040",
     NumberBase::Hexadecimal, false,
     "'00G040' is not a valid hexadecimal value: line 2, columns 9-14"},
    {"a later define address in columns", "HA     000000000001\nDLISTA 000040ENDA  0000G4",
     NumberBase::Hexadecimal, false,
     "'0000G4' is not a valid hexadecimal value: line 2, columns 20-25"},
    {"a define record's last address missing", "HA     000000000001\nDLISTA 000040ENDA",
     NumberBase::Hexadecimal, false, "'' is not a valid hexadecimal value: line 2, columns 20-25"},
    {"a byte that is no number, when bytes are applied", "HA     000000000001\nT0000000203ZZ",
     NumberBase::Hexadecimal, true, "'ZZ' is not a valid hexadecimal byte: line 2, columns 12-13"},
    {"bytes are text when they are only listed", "HA     000000000001\nT0000000203ZZ",
     NumberBase::Hexadecimal, false, "(no failure)"},
    {"a refer record's number", "HA     000000000001\nR02LISTB 3XENDB", NumberBase::Hexadecimal,
     false, "'3X' is not a valid reference number: line 2, columns 10-11"},
    {"no header", "T0000000100", NumberBase::Hexadecimal, false,
     "No header record (a line beginning with H)"},
};

struct ProblemCase {
  const char* name;
  const char* first;  // the program linked first; the other two are empty sections
  // The addresses in these texts assume a load address of 4000, and the program to be in a file
  // called a.obj.
  const char* problem;
};

// The end of a section is its first address plus its length, so length 4 gives 4000 to 4004 and
// 4004 itself is outside. A text record of four bytes at 000002 covers 4002 to 4005 and loses two
// of them. Starts count from the header's start: with a header at 000010, a record at 000000 would
// land at 3FF0 and loses all four.
inline const std::vector<ProblemCase> kProblemCases = {
    {"a line that is no record", "HA     000000000010\nX123\nT0000000101",
     "a.obj, line 2: not a record (H, D, R, T, M or E in column 1): the line is skipped"},
    {"a second header", "HA     000000000010\nHB     000000000010",
     "a.obj, line 2: a second header record: it is skipped"},
    {"a modification naming no symbol", "HA     000000000010\nT0000000301020304\nM00000006+NONE",
     "a.obj, line 3: no section defines NONE, which is not in the external symbol table: the "
     "field is left as it was"},
    {"a reference number not in the refer record",
     "HA     000000000010\nR02B\nT0000000301020304\nM00000006+03",
     "a.obj, line 4: reference number 03 is not in the refer record: the field is left as it "
     "was"},
    {"a text record outside its section", "HA     000000000004\nT0000020401020304",
     "a.obj, line 2: the text record runs outside its section (4000 to 4004): 2 of its bytes "
     "are not loaded"},
    {"a text record before its header's start", "HA     000010000004\nT0000000401020304",
     "a.obj, line 2: the text record runs outside its section (4000 to 4004): 4 of its bytes "
     "are not loaded"},
    {"a byte written twice", "HA     000000000010\nT0000000301020304\nT00000202AABB",
     "a.obj, line 3: writes 1 byte that an earlier text record wrote; this one's stand"},
    {"a modification field outside its section",
     "HA     000000000004\nT0000000401020304\nM00000306",
     "a.obj, line 3: the field lies outside its section (4000 to 4004): it is left as it was"},
    {"a modification field over unloaded bytes",
     "HA     000000000008\nT0000000401020304\nM00000306",
     "a.obj, line 3: the field holds bytes no text record wrote: it is left as they are"},
    {"a field of no half-bytes", "HA     000000000008\nT0000000401020304\nM00000000",
     "a.obj, line 3: a field of 0 half-bytes: only 1 to 16 are applied; it is left as it was"},
    {"two end records with an address", "HA     000000000008\nE000002\nE000004",
     "a.obj, line 3: a second end record with an address: the execution address stays 4002"},
    {"a record holding fewer bytes than its count", "HA     000000000008\nT0000000401",
     "a.obj, line 2: the record holds 1 of the 4 bytes its count says; those it holds are "
     "loaded"},
};

struct LoadAddressCase {
  const char* typed;
  // The value in decimal, or the failure text when the entry is refused.
  const char* result;
};

// Digits are hexadecimal with or without a prefix or suffix, so 4000 is 16384. The result is a
// signed 32-bit number: ffffffff is accepted and gives -1, while a ninth digit is refused. A
// prefix with no digits after it fails like an empty entry.
inline const std::vector<LoadAddressCase> kLoadAddressCases = {
    {"4000", "16384"},
    {"0x4000", "16384"},
    {"$4000", "16384"},
    {"4000H", "16384"},
    {"4000h", "16384"},
    {" 4000 ", "16384"},
    {"ffffffff", "-1"},
    {"", "'' is not a valid integer value"},
    {"40G0", "'40G0' is not a valid integer value"},
    {"123456789", "'123456789' is not a valid integer value"},
    {"0x", "'0x' is not a valid integer value"},
};

struct TextbookDuplicateCase {
  const char* name;
  // In link order, the first one linked at index 0.
  std::array<std::string, 3> programs;
  // The message boxes in the order they are shown; empty when the names do not clash.
  std::vector<std::string> boxes;
};

// A name that stands twice gives one box and a name that stands three times gives three, one for
// each pair. In the fourth case SYMBL2 clashes once when B is entered; then C's first SYMBL1 meets
// A's, and its second meets both A's and C's first, which makes the three boxes after it. Padding
// does not count, so "X     " in columns and X between carets are the same name.
inline const std::vector<TextbookDuplicateCase> kTextbookDuplicateCases = {
    {"a symbol defined twice, padded and not",
     {"HA     000000000004\nDX     000000Y     000001", "H^B^0^4\nD^X^000002",
      "HC     000000000004"},
     {" Duplicate external symbol X, exiting"}},
    {"a section named twice",
     {"HA     000000000004", "H A 0 4", "HC     000000000004"},
     {" Duplicate external symbol A, exiting"}},
    {"a long name three times",
     {"H^A^0^4\nD^LONGSYMBOL^0", "H^B^0^4\nD^LONGSYMBOL^0", "H^C^0^4\nD^LONGSYMBOL^0"},
     {" Duplicate external symbol LONGSYMBOL, exiting",
      " Duplicate external symbol LONGSYMBOL, exiting",
      " Duplicate external symbol LONGSYMBOL, exiting"}},
    {"names that fill their columns, in one define record a section",
     {"HA     000000000004\nDSYMBL1000000SYMBL2000001", "HB     000000000004\nDSYMBL2000002",
      "HC     000000000004\nDSYMBL1000000SYMBL1000001"},
     {" Duplicate external symbol SYMBL2, exiting", " Duplicate external symbol SYMBL1, exiting",
      " Duplicate external symbol SYMBL1, exiting", " Duplicate external symbol SYMBL1, exiting"}},
    {"names that fill their columns, in two define records",
     {"HA     000000000004\nDSYMBL1000000\nDSYMBL1000003", "HB     000000000004",
      "HC     000000000004"},
     {" Duplicate external symbol SYMBL1, exiting"}},
    {"a symbol may share a section's name",
     {"HA     000000000004\nDA     000000", "HB     000000000000", "HC     000000000000"},
     {}},
};

}  // namespace linkload::testing
