#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace linkload::fuzz {

// The link run written out plainly from the loader's rules, step by step and with no shortcuts
// (fields are cut column by column), so that the link run fuzzer can compare everything the core
// leaves on screen with it. One exception: the duplicate check counts a column's equal entries in
// a map rather than scanning the column for every name, which on a define record of a million
// characters took the model minutes.
class ReferenceRun {
 public:
  using Lines = std::vector<std::string>;

  struct Outcome {
    std::optional<std::string> failure;  // the failure message, when the run failed
    bool reachedMemoryPhase = false;
  };

  // `answers`: one byte per error box shown, "O" answers OK and any other byte Cancel; once they
  // run out, OK.
  explicit ReferenceRun(std::string answers) : answers_(std::move(answers)) {}

  // One GO!: `linkOrder` holds the three object programs, the first linked first. State and screen
  // carry over from the runs before, as they do when GO! is pressed again without Load Files.
  Outcome Run(const std::string& loadAddress, const std::array<Lines, 3>& linkOrder);

  // The run state.
  std::int32_t progAddr = 0, csAddr = 0, csLength = 0, dumpLine = 0, dumpColumn = 0;

  // The screen.
  Lines controlSection, symbolName, address, length;
  Lines memoryAddresses;
  Lines contents{""};
  Lines shownBoxes;
  int closeRequests = 0;

 private:
  // How often each text stands in a column: its entries up to `counted` are in `counts`.
  struct ColumnCounts {
    std::size_t counted = 0;
    std::map<std::string, std::size_t> counts;
  };

  void EnterSection(const Lines& file);
  void CheckDuplicateName(const std::string& name, const Lines& column, ColumnCounts& counts);
  void MemoryPhase(const std::array<Lines, 3>& linkOrder);
  void DumpSection(const Lines& file);
  void AppendToContentsLine(std::int64_t line, const std::string& text);

  std::string answers_;
  std::size_t nextAnswer_ = 0;
  ColumnCounts controlSectionCounts_, symbolNameCounts_;
};

}  // namespace linkload::fuzz
