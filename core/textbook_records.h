#pragma once

// The records of an object program as the textbook's assemblers write them, read for the
// textbook's linking loader (Program > Hexadecimal Fields, Program > Relocate and Link):
//
//   H  name      start     length                  header, one per program
//   D  name address, name address, ...              define records, any number
//   R  name, name, ...   or   02name 03name ...     refer records, by name or by reference number
//   T  start     count     bytes                   text records, in any order
//   M  address   length    [+|- name or number]    modification records; length in half-bytes
//   E  [address]                                   the end record; its address is where to begin
//
// Each line may be written in three forms. In columns, as linkload's own programs: a name in 6
// columns, an address in 6, a count or a length in 2 (H: 2-7, 8-13, 14-19; D: pairs of 6 + 6 from
// column 2; R: names of 6 from column 2, or a 2-digit number and a name of 6; T: 2-7, 8-9, bytes
// from 10; M: 2-7, 8-9, the sign in 10, the name from 11; E: 2-7). With "^" between the fields, as
// the book prints them ("H^PROGA ^000000^000063"). Or with blanks between them, as people type
// them ("T 000020 0A 03201D 77100004 050014"). Trailing blanks and a CR left at the line's end are
// dropped, so a last name need not be padded to its six columns; the record letters and the
// hexadecimal digits may be in either case. Names are compared without their trailing blanks.
// Empty lines are skipped.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link_problems.h"
#include "number_base.h"
#include "object_file.h"
#include "record_layout.h"

namespace linkload {

// A field as it stands in its record: its text without surrounding blanks, and where it stands
// on the line, columns from 1 (past the line's end for a field that is missing).
struct ReadField {
  std::string_view text;
  Columns columns{1, 0};
};

struct ReadHeader {
  int line = -1;
  ReadField name;
  ReadField startField, lengthField;
  std::int32_t start = 0;
  std::int32_t length = 0;
};

struct ReadDefinition {
  int line = 0;
  std::int32_t address = 0;  // relative to the section
  ReadField name;
  ReadField addressField;
};

// The entries of a program's define records, in the order of the file. A define record of a
// million symbols written in columns keeps its line and each entry's address as a number, four
// bytes an entry: its names and fields are read from the line when asked for. Entries written in
// pieces keep their fields.
class ReadDefinitions {
 public:
  // One define record: its entries are [first, first + count).
  struct Record {
    int line = 0;
    // Written in columns: the line without its trailing blanks. Empty when written in pieces.
    std::string_view text;
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t firstPiece = 0;  // written in pieces: its first entry's fields
    // Written in columns with every name filling its six columns, so that each name is the
    // line's six columns as they stand.
    bool wholeNames = false;
  };

  std::size_t size() const { return addresses_.size(); }
  bool empty() const { return addresses_.empty(); }
  const std::vector<Record>& Records() const { return records_; }
  // Entry k with its fields.
  ReadDefinition operator[](std::size_t k) const;
  // The name of entry `entry` of `record`, without the blanks around it, as the external symbol
  // table holds it. Inline: pass 1 takes it for each of a section's entries.
  std::string_view NameIn(const Record& record, std::size_t entry) const {
    if (record.wholeNames) return record.text.substr(kNameOffset + kStride * entry, kNameWidth);
    return FieldsIn(record, entry).first.text;
  }
  std::int32_t Address(std::size_t k) const { return addresses_[k]; }

  class Iterator {
   public:
    Iterator(const ReadDefinitions& definitions, std::size_t k) : of_(&definitions), k_(k) {}
    ReadDefinition operator*() const { return (*of_)[k_]; }
    Iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return k_ != other.k_; }

   private:
    const ReadDefinitions* of_;
    std::size_t k_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

  // For the reader: a define record begins, written in columns (`text`) or in pieces (empty);
  // then its entries come.
  void BeginRecord(int line, std::string_view text, std::size_t entries);
  void AddColumnsEntry(std::int32_t address) { addresses_.push_back(address); }
  void AddPiecesEntry(const ReadField& name, const ReadField& address, std::int32_t value);
  // The last record's names all fill their columns.
  void SetWholeNames() { records_.back().wholeNames = true; }

  // Where entry `entry` of a record in columns stands: its name and its address.
  static constexpr int kStride = 12, kNameWidth = 6, kAddressWidth = 6;
  static constexpr std::size_t kNameOffset = 1;  // column 2

 private:
  std::pair<ReadField, ReadField> FieldsIn(const Record& record, std::size_t entry) const;

  std::vector<Record> records_;
  std::vector<std::int32_t> addresses_;                  // every entry's, relative to its section
  std::vector<std::pair<ReadField, ReadField>> pieces_;  // entries written in pieces, in order
};

struct ReadReference {
  int line = 0;
  int number = 0;  // the reference number, 0 in a refer record by names
  ReadField name;
};

struct ReadText {
  int line = 0;
  ReadField startField, countField;
  std::int32_t start = 0;  // as written: relative to the header's start
  std::int32_t count = 0;
  // The bytes' characters, two to a byte, as many as the line holds (of the first 2 x count).
  std::string_view bytes;
  // Where the bytes stand when written in columns; 0 when written in pieces.
  int firstByteColumn = 0;
  // Some of the bytes' digits are lower-case letters (known when bytes are numbers).
  bool lowerCase = false;
};

struct ReadModification {
  int line = 0;
  ReadField addressField, lengthField;
  std::int32_t address = 0;    // as written: relative to the header's start
  std::int32_t halfBytes = 0;  // the field's length in half-bytes
  char sign = 0;               // '+' or '-'; 0 with no name: relocate by the own section
  ReadField name;              // a symbol's name, or the digits of a reference number
  std::optional<int> number;   // the reference number, when the name is one
};

struct ReadEnd {
  int line = 0;
  ReadField addressField;
  std::optional<std::int32_t> address;  // none for a bare "E"
};

// One object program as read, its records in the order of the file. The fields' texts are views
// into the object file's lines, valid while the file is not loaded again.
struct ReadProgram {
  ReadHeader header;
  ReadDefinitions definitions;
  std::vector<ReadReference> references;
  std::vector<ReadText> texts;
  std::vector<ReadModification> modifications;
  std::vector<ReadEnd> ends;
  // The bytes of text records written in pieces, joined; ReadText::bytes points into them.
  std::deque<std::string> joinedBytes;
};

// What the reader needs to know of the run.
struct ReadContext {
  NumberBase base = NumberBase::Hexadecimal;
  int slot = 0;                  // for the problems it notes and the failures' locations
  bool bytesAreNumbers = false;  // text bytes must be hexadecimal (a relocating pass applies them)
  const ObjectFile* file = nullptr;  // set by the reader: the failures name it
};

// Reads every record of `file`. A line of no kind listed above is noted as a problem and
// skipped. A numeric field that is not a number of the chosen base, a byte that is not two
// hexadecimal digits when bytes are numbers, and a program without a header fail with a message
// naming the file, the line (from 1), the columns and the text.
ReadProgram ReadObjectProgram(const ObjectFile& file, const ReadContext& context,
                              LinkProblems& problems);

// The name a modification record adds or subtracts: its own, or the one its reference number
// stands for in `program` (01 the section itself). Nothing for a reference number the refer
// records do not give, and for a record relocating by its own section.
std::optional<std::string_view> ModificationName(const ReadProgram& program,
                                                 const ReadModification& mod);

// The name without its trailing blanks, as the external symbol table holds it. Inline: pass 1
// takes it for each of a section's define entries.
inline std::string_view TrimmedName(std::string_view name) {
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

}  // namespace linkload
