/*
 * Resets the link state and gathers the slots' names.
 */
#include "textbook_link.h"

namespace linkload {

void TextbookLink::Forget() {
  // Copied out first, since the assignment below resets every member.
  const LinkMode kept = mode;
  const std::uint64_t counted = runs;
  *this = TextbookLink{};
  mode = kept;
  runs = counted;
}

std::array<std::string, 3> LoadedNames(const ObjectSlots& slots) {
  return {slots.ListBox1.Name(), slots.ListBox2.Name(), slots.ListBox3.Name()};
}

}  // namespace linkload
