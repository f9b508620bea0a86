#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "link_screen.h"

namespace linkload::fuzz {

// The main window in memory for the link run fuzzer. Error boxes answer from the input's answer
// bytes ("O" is OK, any other byte Cancel, Cancel once they run out) and, like the real window,
// answer Cancel at once without being shown once the close has been asked.
class FuzzScreen : public LinkScreen {
 public:
  explicit FuzzScreen(std::string_view answers) : answers_(answers) {}

  SymbolTable& Table() override { return table; }
  StringList& MemoryAddresses() override { return memoryAddresses; }
  ContentsLines& Contents() override { return contents; }
  std::string LoadAddressText() override { return loadAddress; }

  BoxAnswer ShowErrorBox(const std::string& text) override {
    if (closeRequests > 0) return BoxAnswer::Cancel;
    shownBoxes.push_back(text);
    if (next_ == answers_.size()) return BoxAnswer::Cancel;
    return answers_[next_++] == 'O' ? BoxAnswer::Ok : BoxAnswer::Cancel;
  }
  void CloseMainWindow() override { ++closeRequests; }

  std::string loadAddress;
  SymbolTable table;
  StringList memoryAddresses;
  ContentsLines contents;
  std::vector<std::string> shownBoxes;
  int closeRequests = 0;

 private:
  std::string_view answers_;
  std::size_t next_ = 0;
};

}  // namespace linkload::fuzz
