#pragma once

// Explains where a table entry, a memory address or a contents item came from, worked out only
// when the user asks, from the records a run kept (core/origins.h) and the loaded object files:
// first the facts (core/explanation_facts.h), then the words (core/explanation_wording.h).

#include <array>
#include <string>

#include "contents_lines.h"
#include "explanation_facts.h"
#include "link_session.h"
#include "number_list.h"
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
  const NumberList& memoryAddresses;
  const ContentsLines& contents;
  // The object files' names as the user chose them, for ListBox1 to ListBox3.
  std::array<std::string, 3> fileNames;
  // What the textbook loader's runs left; after one of them, it explains the screen.
  const TextbookLink* textbook = nullptr;
};

// What the explanations read of `session`, each file named as the path it was loaded from names
// it, without its folder (as the file system spells it).
ExplainSources ExplainSourcesOf(const LinkSession& session);

// The facts behind entry `index` of a table column, of the memory address column, and the item
// at character `column` (from 0) of contents line `line`.
TableEntryFacts TableEntryFactsOf(const ExplainSources& sources, TableColumnId column, int index);
MemoryAddressFacts MemoryAddressFactsOf(const ExplainSources& sources, int index);
ContentsItemFacts ContentsItemFactsOf(const ExplainSources& sources, int line, int column);

// The same in words; empty when nothing is known of it.
std::string ExplainTableEntry(const ExplainSources& sources, TableColumnId column, int index);
std::string ExplainMemoryAddress(const ExplainSources& sources, int index);

// The item in words, and the characters it takes on its line. An empty text where nothing is to
// be said: a group blank, or no item at all.
struct ItemExplanation {
  std::string text;
  int column = 0;
  int width = 0;
};
ItemExplanation ExplainContentsItem(const ExplainSources& sources, int line, int column);

}  // namespace linkload
