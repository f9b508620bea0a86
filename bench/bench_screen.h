#pragma once

#include <string>

#include "link_screen.h"

namespace linkload::bench {

// The main window in memory, for timing the core alone. Error boxes are counted and answered
// Cancel, so a duplicate name shows up as a count instead of ending the program.
class BenchScreen : public LinkScreen {
 public:
  explicit BenchScreen(std::string loadAddress) : loadAddress_(std::move(loadAddress)) {}

  SymbolTable& Table() override { return table_; }
  StringList& MemoryAddresses() override { return memoryAddresses_; }
  ContentsLines& Contents() override { return contents_; }
  std::string LoadAddressText() override { return loadAddress_; }
  BoxAnswer ShowErrorBox(const std::string&) override {
    ++errorBoxes_;
    return BoxAnswer::Cancel;
  }
  void CloseMainWindow() override {}

  int ErrorBoxes() const { return errorBoxes_; }

 private:
  std::string loadAddress_;
  SymbolTable table_;
  StringList memoryAddresses_;
  ContentsLines contents_;
  int errorBoxes_ = 0;
};

}  // namespace linkload::bench
