#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "readable_list.h"

namespace linkload {

// One loaded object file: its bytes, held once, and its lines as views into them. A file of short
// lines held as one string per line took six times its size (a 200 MB file peaked at 1.28 GB);
// held this way it takes its bytes and eight more per line (see bench/load_memory_bench.cpp).
class ObjectFile : public ReadableList {
 public:
  ObjectFile() = default;
  ObjectFile(std::initializer_list<std::string_view> lines);

  int Count() const override { return static_cast<int>(ends_.size()); }
  // The line without its break. Fails with "List index out of bounds (%d)" for an index outside
  // the file; the view lasts until the file is loaded, assigned or appended to.
  std::string_view Get(int index) const override;
  std::uint64_t Generation() const override { return generation_; }

  // Adds one line, whatever bytes it holds.
  void Append(std::string_view line);
  // Replaces every line with the lines of `text`, cut as SplitLines cuts them; the file then
  // has no name.
  void Assign(std::string text);
  // Replaces the lines with those of a text file and takes its path as the name; fails with
  // "Cannot open file %s" and leaves the file as it was when it cannot be read.
  void LoadFromFile(const std::string& path);
  // The path the lines were last loaded from, as given; empty for lines made in memory. A
  // failure located in this file names it (failure_location.h).
  const std::string& Name() const { return name_; }

 private:
  // Each line's end offset in bytes_, with the length of the break after it (0 to 2) in the top
  // two bits: the next line starts right after that break.
  static constexpr int kBreakShift = 62;
  static constexpr std::uint64_t kOffsetMask = (std::uint64_t{1} << kBreakShift) - 1;
  std::size_t StartOf(int index) const;

  std::string bytes_;
  std::vector<std::uint64_t> ends_;
  std::uint64_t generation_ = 0;
  std::string name_;
};

}  // namespace linkload
