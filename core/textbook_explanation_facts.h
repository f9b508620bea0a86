#pragma once

// What an explanation says of the textbook loader's last run, before it is put into words
// (core/explanation_wording.h): the record behind a row of the table, the arithmetic of an
// address, and the text record and the modification records behind a byte of memory. Lines count
// from 0 here; the words count them from 1.

#include <cstdint>
#include <string>
#include <vector>

#include "explanation_facts.h"
#include "number_base.h"

namespace linkload {

enum class LinkedRowStatus { Unknown, Section, Symbol };

struct LinkedRowFacts {
  LinkedRowStatus status = LinkedRowStatus::Unknown;
  NumberBase base = NumberBase::Hexadecimal;
  FileFacts file;
  int line = 0;         // the header or the define record
  std::string section;  // its section's name, as the table shows it
  FieldFacts name;      // the section's or the symbol's name field
  FieldFacts number;    // the header's length field, or the symbol's address field
  FieldFacts start;     // the header's start field
  std::int32_t startValue = 0;
  std::int32_t value = 0;  // the length, or the symbol's address as written
  std::int32_t sectionAddress = 0;
  // Section: the one before it in the run, when it is not the first.
  bool first = true;
  std::string previous;
  std::int32_t previousAddress = 0;
  std::int32_t previousLength = 0;
};

enum class LinkedAddressStatus { Unknown, FirstOfListing, Line };

struct LinkedAddressFacts {
  LinkedAddressStatus status = LinkedAddressStatus::Unknown;
  NumberBase base = NumberBase::Hexadecimal;
  bool relocated = false;  // a relocating run's listing, one address a line
  int listingLine = 0;     // the line of the run's listing it stands beside
  std::int32_t loadAddress = 0;
  std::int32_t address = 0;
};

// One modification record that changed a byte's field.
struct LinkedModificationFacts {
  FileFacts file;
  int line = 0;
  std::int32_t fieldAddress = 0;  // of the field's first byte
  int halfBytes = 0;
  char sign = '+';
  std::string symbol;  // the name its value came from, reference number first when by number
  std::int32_t value = 0;
  std::uint64_t before = 0, after = 0;
};

enum class LinkedByteStatus { Unknown, EditedLine, Unwritten, Written };

struct LinkedByteFacts {
  LinkedByteStatus status = LinkedByteStatus::Unknown;
  NumberBase base = NumberBase::Hexadecimal;
  int column = 0;  // the characters it takes on its contents line
  int width = 0;
  std::int32_t address = 0;
  std::string section;  // the section it lies in
  std::string value;    // as listed
  // Written: its text record.
  FileFacts file;
  int recordLine = 0;
  FieldFacts start;           // the record's start field
  int byteNumber = 0;         // in its record, from 0
  Columns byteColumns{0, 0};  // where it stands, for a record written in columns
  std::vector<LinkedModificationFacts> modifications;  // in the order they were applied
};

}  // namespace linkload
