#include "string_list.h"

#include "errors.h"

namespace linkload {

StringList::StringList(std::initializer_list<std::string> lines) : items_(lines) {}

std::string_view StringList::Get(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

// Built in place: a copy made first and moved in would copy a short line's bytes twice.
void StringList::Append(std::string_view line) { items_.emplace_back(line); }

void StringList::Clear() {
  items_.clear();
  ++generation_;
}

void StringList::Assign(std::vector<std::string> lines) {
  items_ = std::move(lines);
  ++generation_;
}

}  // namespace linkload
