#pragma once

#include "contents_lines.h"
#include "link_state.h"
#include "object_program.h"
#include "origins.h"
#include "string_list.h"
#include "table_column.h"
#include "textbook_link.h"

namespace linkload {

// Everything one link run works on. The program holds one for its whole life; the windows show
// views over it.
struct LinkSession {
  // The three loaded object files, in the holder window's lists. Not named `slots`: Qt defines
  // that word away, and this header is read by the windows too.
  ObjectSlots objectSlots;
  LinkState state;
  SymbolTable table;           // the four columns of the external symbol table
  StringList memoryAddresses;  // the memory address column beside the contents
  ContentsLines contents;      // the lines of the contents memo
  Origins origins;             // where the runs got what they put in the four above
  TextbookLink textbook;       // the textbook's loader: its commands and what its runs left

  // Load Files: the state back to its start, the table, the address column and the contents
  // emptied, their origins forgotten. The slots are left for the files about to be loaded.
  void Reset();
};

}  // namespace linkload
