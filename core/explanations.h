#pragma once

// The texts that explain where a table entry, a memory address or a contents item came from, put
// together only when the user asks, from the records a run kept (core/origins.h) and the loaded
// object files. Lines and columns are counted from 1, as an editor shows them.

#include <array>
#include <string>

#include "contents_lines.h"
#include "object_program.h"
#include "origins.h"
#include "string_list.h"
#include "table_column.h"

namespace linkload {

// What the explanations read: the records and everything the runs wrote.
struct ExplainSources {
  const Origins& origins;
  const ObjectSlots& objectSlots;  // not `slots`, which Qt defines away
  const SymbolTable& table;
  const StringList& memoryAddresses;
  const ContentsLines& contents;
  // The object files' names as the user chose them, for ListBox1 to ListBox3.
  std::array<std::string, 3> fileNames;
};

enum class TableColumnId { ControlSection, SymbolName, Address, Length };

// The row that entry `index` of a table column belongs to; empty when nothing is known of it.
std::string ExplainTableEntry(const ExplainSources& sources, TableColumnId column, int index);

// Entry `index` of the memory address column; empty when nothing is known of it.
std::string ExplainMemoryAddress(const ExplainSources& sources, int index);

// The item at character `column` (from 0) of contents line `line`, and the characters it takes
// there. An empty text where nothing is to be said: a group blank, or no item at all.
struct ItemExplanation {
  std::string text;
  int column = 0;
  int width = 0;
};
ItemExplanation ExplainContentsItem(const ExplainSources& sources, int line, int column);

}  // namespace linkload
