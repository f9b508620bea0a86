#pragma once

// The words of the explanations: each set of facts (core/explanation_facts.h) as the text the
// windows show, an empty text for an unknown status. The only place that phrases them.

#include <string>

#include "explanation_facts.h"
#include "textbook_explanation_facts.h"

namespace linkload {

std::string ExplanationText(const TableEntryFacts& facts);
std::string ExplanationText(const MemoryAddressFacts& facts);
std::string ExplanationText(const ContentsItemFacts& facts);
std::string ExplanationText(const LinkedRowFacts& facts);
std::string ExplanationText(const LinkedAddressFacts& facts);
std::string ExplanationText(const LinkedByteFacts& facts);

}  // namespace linkload
