#pragma once

#include <string>
#include <vector>

#include "link_screen.h"
#include "object_program.h"

namespace linkload::testing {

// The main window in memory. Error boxes answer from a script (Cancel once it runs out) and,
// like the real window, answer Cancel at once without showing once the close has been asked.
class FakeScreen : public LinkScreen {
 public:
  SymbolTable& Table() override { return table; }
  StringList& MemoryAddresses() override { return memoryAddresses; }
  ContentsLines& Contents() override { return contents; }
  std::string LoadAddressText() override { return loadAddress; }

  BoxAnswer ShowErrorBox(const std::string& text) override {
    if (closeRequests > 0) return BoxAnswer::Cancel;
    shownBoxes.push_back(text);
    if (answers.empty()) return BoxAnswer::Cancel;
    const BoxAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void CloseMainWindow() override { ++closeRequests; }

  std::string loadAddress;
  SymbolTable table;
  StringList memoryAddresses;
  ContentsLines contents;
  std::vector<BoxAnswer> answers;
  std::vector<std::string> shownBoxes;
  int closeRequests = 0;
};

inline std::vector<std::string> Entries(const ReadableList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Get(i));
  return entries;
}

// An object file from the lines of a raw string literal ("\n" between lines).
inline ObjectFile Program(std::string_view text) {
  ObjectFile file;
  std::size_t start = 0;
  if (text.starts_with('\n')) start = 1;  // lets a literal open on its own line
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      file.Append(std::string(text.substr(start)));
      break;
    }
    file.Append(std::string(text.substr(start, end - start)));
    start = end + 1;
  }
  return file;
}

}  // namespace linkload::testing
