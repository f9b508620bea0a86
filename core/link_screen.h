#pragma once

#include <string>

#include "contents_lines.h"
#include "string_list.h"
#include "table_column.h"

namespace linkload {

enum class BoxAnswer { Ok, Cancel };

// Everything of the main window that a link run reads or writes. The windows implement it over
// their widgets; the tests implement it in memory.
class LinkScreen {
 public:
  virtual ~LinkScreen() = default;

  virtual SymbolTable& Table() = 0;
  // The memory address column beside the contents lines.
  virtual StringList& MemoryAddresses() = 0;
  virtual ContentsLines& Contents() = 0;
  // The program load address as typed into the edit box.
  virtual std::string LoadAddressText() = 0;
  // Shows the error box (caption "Error", one OK button) and returns the answer.
  virtual BoxAnswer ShowErrorBox(const std::string& text) = 0;
  // Asks the program to end once the running command returns; the window stays meanwhile.
  virtual void CloseMainWindow() = 0;
};

}  // namespace linkload
