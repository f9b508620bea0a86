#pragma once

// The curated cases of pass 2's tables (pass2_test.cpp), shared with the stepping test, which
// links each of them stepped to its end and compares it with GO!.

#include <string>
#include <utility>
#include <vector>

#include "core_test_support.h"

namespace linkload::testing {

// A section of length 10 whose text records start at line 3, after a header, a define and a
// refer record that pass 2 never reads. `name` is the six columns of the section name.
inline ObjectFile Section(const std::string& name, const std::string& records) {
  return Program("H" + name + "000000000010\nR\nR\n" + records);
}

// Three sections whose listings run into one another: PROGA (slot 3) is linked first and starts
// at relative address 2, PROGB at 3, PROGC at 1.
inline ObjectSlots ListedSections() {
  ObjectSlots slots;
  slots.ListBox3 = Section("PROGA ", "T000002030A0B0C\nM000000\nE000000");
  slots.ListBox2 = Section("PROGB ", "T00000302AABB\nM000000\nE000000");
  slots.ListBox1 = Section("PROGC ", "T00000109C1C2C3C4C5C6C7C8C9\nM000000\nE000000");
  return slots;
}

// What ListedSections() lists on an empty memo: sixteen items on line 0, four on line 1.
inline const std::string kListedSectionsLine0 = "????0A0B 0C?????? AABB??C1 C2C3C4C5";
inline const std::string kListedSectionsLine1 = "C6C7C8C9";

struct DumpCase {
  const char* name;
  std::string records;  // from line 3 on
  std::string text;
  int dumpLine, dumpColumn;
};

inline const std::vector<DumpCase> kDumpCases = {
    {"start 0: the first byte lands at the cursor", "T000000030A0B0C\nM000000", "0A0B0C", 0, 3},
    {"start 3: a group blank once a fifth item follows", "T000003030A0B0C\nM000000",
     "??????0A 0B0C", 0, 7},
    {"start 20: a full line of markers, four more, then the bytes after a group blank",
     "T000020030A0B0C\nM000000", "???????? ???????? ???????? ????????\n???????? 0A0B0C", 1, 8},
    {"a negative start places no markers", "T-00002020A0B\nM000000", "0A0B", 0, 2},
    {"a start with leading blanks converts", "T     1010A\nM000000", "??0A", 0, 2},
    {"sixteen bytes: one full line and an empty one",
     "T00000016000102030405060708090A0B0C0D0E0F\nM000000", "00010203 04050607 08090A0B 0C0D0E0F\n",
     1, 0},
    // The second record says 99, but its bytes follow the first record's with no gap.
    {"sixteen items from markers and two records",
     "T00000405AABBCCDDEE\nT00009907F1F2F3F4F5F6F7\nM000000",
     "???????? AABBCCDD EEF1F2F3 F4F5F6F7\n", 1, 0},
    {"a byte count of 0 places nothing, bytes or not",
     "T00000200\nT00000000AABB\nT00000001CC\nM000000", "????CC", 0, 3},
    {"missing bytes are empty items that still take their places",
     "T000000050102\nT00000002AABB\nM000000", "0102 AABB", 0, 8},
    {"empty items keep the group blanks and still end the line", "T00000020AABB\nM000000",
     "AABB   \n", 1, 4},
    {"a byte field cut short by the end of the line", "T0000000401020\nM000000", "01020", 0, 4},
    {"bytes are copied as they stand", "T00000003zz 9-!\nM000000", "zz 9-!", 0, 3},
    // Nothing after the modification record is read, not even a text record.
    {"line 3 begins with M: only its markers", "M000005\nT00000002AABB", "???????? ??", 0, 6},
};

struct StoredCursorCase {
  const char* name;
  const char* memo;
  int dumpLine, dumpColumn;
  std::string records;
  const char* text;
  int dumpLineAfter, dumpColumnAfter;
};

inline const std::vector<StoredCursorCase> kStoredCursorCases = {
    {"a group blank before the first item", "01020304", 0, 4, "T000000010A\nM000000", "01020304 0A",
     0, 6},
    {"the last place of a line", "01020304 05060708 090A0B0C 0D0E0F", 0, 18,
     "T000000021011\nM000000", "01020304 05060708 090A0B0C 0D0E0F10\n11", 1, 1},
    {"a later line", "X\nY", 1, 0, "T00000001AA\nM000000", "X\nYAA", 1, 1},
    {"a line past the end gains nothing", "X", 3, 0, "T00000002AABB\nM000000", "X", 3, 2},
    // The sixteenth place still adds a line break at the end of the text.
    {"a line past the end still ends after sixteen places", "X", 3, 0, "T00001502AABB\nM000000",
     "X\n", 4, 1},
};

struct WrappingAddressCase {
  const char* loadAddress;
  std::vector<std::pair<int, const char*>> entries;  // index, text
};

inline const std::vector<WrappingAddressCase> kWrappingAddressCases = {
    {"0", {{0, "0"}, {1, "16"}, {24, "384"}, {25, "400"}}},
    {"-100", {{0, "-100"}, {6, "-4"}, {7, "12"}, {25, "300"}}},
    {"2147483300",
     {{0, "2147483300"}, {21, "2147483636"}, {22, "-2147483644"}, {25, "-2147483596"}}},
    {"2147483647", {{0, "2147483647"}, {1, "-2147483633"}, {25, "-2147483249"}}},
};

// ListedSections() with 500 markers before PROGA's bytes: the listing runs to 33 lines, far past
// the 26 that have an address.
inline ObjectSlots LongListedSections() {
  ObjectSlots slots = ListedSections();
  slots.ListBox3 = Section("PROGA ", "T000500030A0B0C\nM000000");
  return slots;
}

struct UserMemoCase {
  const char* memo;
  std::string text;
};

inline const std::vector<UserMemoCase> kUserMemoCases = {
    {" ", " " + kListedSectionsLine0 + "\n" + kListedSectionsLine1},
    {"typed\nby hand", "typed" + kListedSectionsLine0 + "\nby hand" + kListedSectionsLine1 + "\n"},
    {"a\n\n\nd", "a" + kListedSectionsLine0 + "\n" + kListedSectionsLine1 + "\n\nd\n"},
};

struct SecondSectionFailureCase {
  const char* name;
  ObjectFile secondSection;
  const char* message;
  const char* text;
};

inline std::vector<SecondSectionFailureCase> SecondSectionFailureCases() {
  return {
      {"two lines", Program("HPROGB 000000000010\nR"), "List index out of bounds (3)",
       "????0A0B 0C"},
      {"three lines", Program("HPROGB 000000000010\nR\nR"), "List index out of bounds (3)",
       "????0A0B 0C"},
      {"line 3 is an M alone", Section("PROGB ", "M"), "'' is not a valid integer value",
       "????0A0B 0C"},
      {"bad start address", Section("PROGB ", "T00 00302AABB\nM000000"),
       "'00 003' is not a valid integer value", "????0A0B 0C"},
      {"hexadecimal byte count without prefix",
       Section("PROGB ", "T00000302AABB\nT0000000AAABBCCDDEEFF00112233\nM000000"),
       "'0A' is not a valid integer value", "????0A0B 0C?????? AABB"},
      // Without a modification record the end record is read as a text record.
      {"end record of seven characters", Section("PROGB ", "T00000302AABB\nE000000"),
       "'' is not a valid integer value", "????0A0B 0C?????? AABB"},
      {"end record of one character", Section("PROGB ", "T00000302AABB\nE"),
       "'' is not a valid integer value", "????0A0B 0C?????? AABB"},
      {"end record with a count in columns 8-9", Section("PROGB ", "T00000302AABB\nE00000002"),
       "List index out of bounds (5)", "????0A0B 0C?????? AABB"},
      {"no end record", Section("PROGB ", "T00000302AABB"), "List index out of bounds (4)",
       "????0A0B 0C?????? AABB"},
  };
}

}  // namespace linkload::testing
