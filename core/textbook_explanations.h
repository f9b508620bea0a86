#pragma once

// The facts behind what the textbook loader's last run showed (core/textbook_explanation_facts.h),
// from what it kept in session.textbook: the read records, the places of the text records and
// the modifications applied.

#include <array>
#include <string>

#include "contents_lines.h"
#include "explanation_facts.h"
#include "number_list.h"
#include "string_list.h"
#include "textbook_explanation_facts.h"
#include "textbook_link.h"

namespace linkload {

struct TextbookSources {
  const TextbookLink& link;
  const NumberList& memoryAddresses;
  const ContentsLines& contents;
  std::array<std::string, 3> fileNames;  // ListBox1 to ListBox3
};

// Row `row` of the table; Unknown for a separator or a row of an earlier run.
LinkedRowFacts LinkedRowFactsOf(const TextbookSources& sources, int row);
LinkedAddressFacts LinkedAddressFactsOf(const TextbookSources& sources, int index);
// The byte at character `column` of contents line `line`, in a relocating run's listing.
LinkedByteFacts LinkedByteFactsOf(const TextbookSources& sources, int line, int column);

}  // namespace linkload
