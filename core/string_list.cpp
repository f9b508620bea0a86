#include "string_list.h"

#include "errors.h"
#include "text_file.h"

namespace linkload {

StringList::StringList(std::initializer_list<std::string> lines) : items_(lines) {}

const std::string& StringList::Get(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return items_[static_cast<std::size_t>(index)];
}

void StringList::Append(std::string line) { items_.push_back(std::move(line)); }

void StringList::Clear() {
  items_.clear();
  ++generation_;
}

void StringList::Assign(std::vector<std::string> lines) {
  items_ = std::move(lines);
  ++generation_;
}

void StringList::LoadFromFile(const std::string& path) {
  Assign(SplitLines(ReadTextFile(path)));
}

}  // namespace linkload
