/*
 * Builds one JSON object from the screen and the run's outcome and returns it as indented text.
 * ordered_json keeps keys in the order they are set, so the assignments in JsonReport fix the
 * layout. Table cells, contents lines, boxes and the load address go through Latin1ToUtf8 first,
 * while file names go in unconverted and have invalid bytes replaced when the object is dumped.
 */
#include "json_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

namespace linkload::report {

namespace {

using Json = nlohmann::ordered_json;

// A byte string as the windows show it: each byte the character of the same code.
std::string Latin1ToUtf8(std::string_view bytes) {
  // Object programs are nearly always plain ASCII, which stays as it is.
  const auto high = std::find_if(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (high == bytes.end()) return std::string(bytes);
  std::string text;
  // No byte grows to more than two, so the text never has to reallocate.
  text.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      // The top two bits go into the lead byte and the low six into the next: 0xE9 becomes 0xC3
      // 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

Json Cell(const TableColumn& column, int row) {
  // Null sets a row the column does not reach apart from an entry that is empty text.
  return row < column.Count() ? Json(Latin1ToUtf8(column.Get(row))) : Json(nullptr);
}

Json Table(const SymbolTable& table) {
  Json rows = Json::array();
  // The columns can differ in length after a failed run, so the longest sets the number of rows.
  const int count = std::max({table.controlSection.Count(), table.symbolName.Count(),
                              table.address.Count(), table.length.Count()});
  rows.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(count));
  for (int row = 0; row < count; ++row) {
    // The braces make an object, not an array, because each inner pair starts with a string.
    rows.push_back({{"controlSection", Cell(table.controlSection, row)},
                    {"symbolName", Cell(table.symbolName, row)},
                    {"address", Cell(table.address, row)},
                    {"length", Cell(table.length, row)}});
  }
  return rows;
}

Json Failure(const RunOutcome& outcome) {
  if (!outcome.failure) return nullptr;
  const std::string& text = *outcome.failure;
  // Bytes before this position are converted from Latin-1; the file name from there on is kept as
  // it is, since converting it would encode its UTF-8 twice. Without a position the whole text is
  // converted, and the min keeps substr from throwing on one past the end.
  const std::size_t fileNameAt =
      std::min(outcome.failureFileNameAt.value_or(text.size()), text.size());
  return Latin1ToUtf8(std::string_view(text).substr(0, fileNameAt)) + text.substr(fileNameAt);
}

}  // namespace

std::string JsonReport(const ScreenView& screen, const RunOutcome& outcome) {
  Json memoryAddresses = Json::array();
  for (const std::string& address : screen.memoryAddresses.Items()) {
    memoryAddresses.push_back(address);
  }
  Json contents = Json::array();
  contents.get_ref<Json::array_t&>().reserve(static_cast<std::size_t>(screen.contents.Count()));
  for (int line = 0; line < screen.contents.Count(); ++line) {
    contents.push_back(Latin1ToUtf8(screen.contents.Line(line)));
  }
  Json boxes = Json::array();
  for (const std::string& box : outcome.boxes) boxes.push_back(Latin1ToUtf8(box));

  Json report;
  report["files"] = outcome.files;
  report["loadAddress"] =
      outcome.loadAddress ? Json(Latin1ToUtf8(*outcome.loadAddress)) : Json(nullptr);
  report["table"] = Table(screen.table);
  report["memoryAddresses"] = std::move(memoryAddresses);
  report["contents"] = std::move(contents);
  report["boxes"] = std::move(boxes);
  report["programEnded"] = outcome.programEnded;
  report["failure"] = Failure(outcome);
  report["exitStatus"] = outcome.ExitStatus();
  // File names that are not UTF-8 are the one text that may hold invalid sequences.
  return report.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace linkload::report
