#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linkload {

// The lines of the contents memo, addressed as logical lines of its text: line 0 is the text
// before the first line break, line L the text after the L-th break. There is always a line 0,
// empty when the text is empty, so a text with N breaks has N + 1 lines.
class ContentsLines {
 public:
  ContentsLines();

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  // Changes with every change to the lines, so a view knows when to show them again.
  std::uint64_t Revision() const { return revision_; }

  // Replaces line `index` with its text followed by `text`; a line that does not exist gains
  // nothing.
  void AppendToLine(int index, std::string_view text);
  // Adds a line break at the end of the text: a new, empty last line.
  void AppendEmptyLine();

  // The whole text, lines joined by "\n", and back.
  std::string Text() const;
  void SetText(std::string_view text);
  void Clear();

 private:
  std::vector<std::string> lines_;
  std::uint64_t revision_ = 0;
};

}  // namespace linkload
