#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "box_log.h"
#include "contents_lines.h"
#include "failure_location.h"
#include "number_list.h"
#include "origins.h"
#include "string_list.h"
#include "table_column.h"
#include "textbook_link.h"

namespace linkload::report {

// What the main window would show after the run: the four table columns, the memory address
// column and the contents lines; and where the run's table rows came from, when known.
struct ScreenView {
  const SymbolTable& table;
  const NumberList& memoryAddresses;
  const ContentsLines& contents;
  const Origins* origins = nullptr;
  // After a run of the textbook loader, what it left: the base of the table's numbers, the
  // execution address and the problems.
  const TextbookLink* textbook = nullptr;
};

// Exit statuses of linkload-report.
constexpr int kLinked = 0;
constexpr int kRunFailed = 2;
constexpr int kEndedByDuplicate = 3;
constexpr int kLinkedPastProblems = 4;
constexpr int kBadArguments = 64;
constexpr int kCannotWriteOutput = 74;

// How a load and run went, besides what it put on screen.
struct RunOutcome {
  std::array<std::string, 3> files;  // in link order
  // The load address as typed; none when the run ended before it was asked for.
  std::optional<std::string> loadAddress;
  // The text of every error box shown, in order; kept for the JSON report only, the text report
  // writes each as it comes.
  BoxLog boxes;
  // An error box was answered OK, which asks the program to end once the run is over.
  bool programEnded = false;
  // The failure box's text, full stop included, when the load or the run failed.
  std::optional<std::string> failure;
  // Where the failure's text names a file, the file name starts here; it is in the file
  // system's encoding, while the rest of the text is bytes as the files hold them.
  std::optional<std::size_t> failureFileNameAt;
  // Where in the object files the failure happened, when it happened reading a record.
  std::optional<FailureLocation> failureLocation;
  // The textbook loader was asked for (--hex or --link), and the problems its run went on past.
  bool textbook = false;
  std::size_t problems = 0;

  // A failure outweighs the end asked for by a duplicate: the run did not get through.
  int ExitStatus() const {
    if (failure) return kRunFailed;
    if (programEnded) return kEndedByDuplicate;
    return problems > 0 ? kLinkedPastProblems : kLinked;
  }
};

}  // namespace linkload::report
