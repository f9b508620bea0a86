#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chunk_arena.h"

namespace linkload {

// The lines of the contents memo, addressed as logical lines of its text: line 0 is the text
// before the first line break, line L the text after the L-th break. There is always a line 0,
// empty when the text is empty, so a text with N breaks has N + 1 lines.
class ContentsLines {
 public:
  ContentsLines();

  int Count() const { return static_cast<int>(lines_.size()); }
  // Valid until the lines are replaced or cleared.
  std::string_view Line(int index) const;
  // Changes with every change to the lines, so a view knows when to show them again.
  std::uint64_t Revision() const { return revision_; }

  // Replaces line `index` with its text followed by `text`; a line that does not exist gains
  // nothing.
  void AppendToLine(int index, std::string_view text);
  // The same for a text the caller writes in place: lengthens line `index` by `size` characters
  // and returns them to be filled at once, or nothing when the line does not exist. A listing
  // writes its lines where they stay instead of gathering and copying them.
  std::span<char> Lengthen(int index, std::size_t size);
  // Adds a line break at the end of the text: a new, empty last line.
  void AppendEmptyLine();

  // The whole text, lines joined by "\n", and back.
  std::string Text() const;
  void SetText(std::string_view text);
  void Clear();

 private:
  // A line's text: `size` bytes at `data`, in a block of `capacity` bytes.
  struct Block {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
  };

  void MakeRoom(Block& line, std::size_t size);

  // The lines' text, in blocks that stay where they are until the lines are replaced or cleared.
  ChunkArena arena_;
  std::vector<Block> lines_;
  std::uint64_t revision_ = 0;
};

}  // namespace linkload
