#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "readable_list.h"

namespace linkload {

// An ordered list of byte strings, indexed from 0: the item lists of the list boxes. Lines are
// held as bytes and never decoded, so two entries are equal only when they are equal byte for
// byte.
class StringList : public ReadableList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string> lines);

  int Count() const override { return static_cast<int>(items_.size()); }
  // Fails with "List index out of bounds (%d)" for an index outside the list.
  std::string_view Get(int index) const override;
  std::uint64_t Generation() const override { return generation_; }

  void Append(std::string_view line);
  void Clear();
  // Replaces every entry at once.
  void Assign(std::vector<std::string> lines);

  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::uint64_t generation_ = 0;
};

}  // namespace linkload
