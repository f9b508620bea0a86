#pragma once

#include <cstdint>
#include <string_view>

namespace linkload {

// What a window needs to show one of the core's lists: its entries, and a generation number that
// changes whenever the list is emptied or rewritten (appends alone keep it). A view that remembers
// the generation and the count it last showed can catch up with only the new rows.
class ReadableList {
 public:
  virtual ~ReadableList() = default;
  virtual int Count() const = 0;
  virtual std::string_view Get(int index) const = 0;
  virtual std::uint64_t Generation() const = 0;
};

}  // namespace linkload
