#pragma once

// The textbook's linking loader beside the described one: the two commands that choose it, and
// what its last run left for the windows to show and explain.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asked_symbols.h"
#include "link_problems.h"
#include "number_base.h"
#include "object_program.h"
#include "textbook_records.h"

namespace linkload {

// Program > Hexadecimal Fields and Program > Relocate and Link; both off, a run is the described
// one.
struct LinkMode {
  bool hexFields = false;
  bool relocate = false;

  bool Any() const { return hexFields || relocate; }
  NumberBase Base() const { return hexFields ? NumberBase::Hexadecimal : NumberBase::Decimal; }
};

// The text record or the modification record that last changed a stretch of memory, as the
// relocating pass placed it; explanations read them.
struct PlacedText {
  int slot = 0;
  int text = 0;               // index among its program's text records
  std::uint32_t offset = 0;   // of its first byte placed, from the program load address
  std::uint32_t count = 0;    // bytes placed from there
  std::uint32_t skipped = 0;  // its bytes before the first placed
};
struct AppliedModification {
  int slot = 0;
  int modification = 0;      // index among its program's modification records
  std::uint32_t offset = 0;  // of the field's first byte, from the program load address
  std::string symbol;        // the name the value came from, as the explanation shows it
  std::int32_t value = 0;
  std::uint64_t before = 0, after = 0;  // the field's half-bytes
};

inline constexpr std::int64_t kAllTaken = INT64_MAX;

struct TextbookLink {
  LinkMode mode;

  // What the last run in either mode left. `ran` is false before it and after Load Files.
  bool ran = false;
  std::uint64_t runs = 0;  // the runs that got past reading the files, since the program began
  bool relocated = false;  // that run was a relocating one and got through
  NumberBase base = NumberBase::Decimal;
  std::array<ReadProgram, 3> programs;           // by slot, ListBox1 to ListBox3
  std::array<std::int32_t, 3> sectionAddress{};  // by slot
  std::array<std::int32_t, 3> firstTableRow{};   // by slot: its section row in the table
  std::size_t enteredSymbols = 0;  // the section rows and symbols pass 1 entered, in order
  AskedSymbols asked;              // the addresses of the names modification records ask for
  LinkProblems problems;
  std::int32_t progAddr = 0;
  std::int32_t firstAddressEntry = 0;  // its first entry of the memory address column
  std::uint64_t editCount = 0;         // the contents' EditCount() when its listing began
  std::uint32_t memoryBytes = 0;       // listed from the program load address on
  std::optional<std::int32_t> executionAddress;
  std::vector<PlacedText> placedTexts;
  std::vector<AppliedModification> applied;
  // Pass 2 as far as the run took it: -1 before it began, then the steps a stepped run had taken
  // in it when it stopped: in the relocating pass the text records, the modification records and
  // the end records, each in link order; in the listing back to back each section's start and
  // its text records. A run that got through took them all.
  std::int64_t pass2Taken = -1;

  // Load Files: what the runs left goes; the commands and the count of runs stay.
  void Forget();
};

// The names the three slots were loaded from, ListBox1 to ListBox3, for the problems' texts.
std::array<std::string, 3> LoadedNames(const ObjectSlots& slots);

}  // namespace linkload
