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
  // Appends `count` short entries in one go, entry k the text next(k) gives, whose characters
  // stand at the start of a buffer of at least kRoom readable bytes: the whole buffer is copied,
  // a copy of constant size, and cut to the text's length. A column of 80,000 addresses is then
  // not 80,000 calls to copy a few bytes.
  template <std::size_t kRoom, typename Next>
  void AppendEachShort(int count, Next&& next) {
    static_assert(kRoom <= 15, "a text the string holds in itself");
    items_.reserve(items_.size() + static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      const std::string_view text = next(k);
      items_.emplace_back(text.data(), kRoom).resize(text.size());
    }
  }
  // Room for `more` entries beyond those held, made once for a long run of appends.
  void Reserve(int more) { items_.reserve(items_.size() + static_cast<std::size_t>(more)); }
  void Clear();
  // Replaces every entry at once.
  void Assign(std::vector<std::string> lines);

  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::uint64_t generation_ = 0;
};

}  // namespace linkload
