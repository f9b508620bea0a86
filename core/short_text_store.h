#pragma once

// Replaces an std::deque<std::string> per table column, 32 bytes an entry: at 2.5 million symbols
// the four columns alone took about 320 MB. The entries are names, blank cells and addresses of
// seven characters at most, so each is held in an eight-byte cell of its own.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace linkload {

// A list of texts that only grows until it is cleared. A text of up to seven bytes is held in
// its cell; a longer one on its own, its cell naming it. Cells never move, so the view of an
// entry stays valid until the list is cleared.
class ShortTextStore {
 public:
  int Count() const { return static_cast<int>(cells_.size()); }
  // The entry at `index`, which must be inside the list.
  std::string_view operator[](std::size_t index) const { return View(cells_[index]); }
  void Append(std::string_view text);
  void Clear();

 private:
  static constexpr std::size_t kInlineBytes = 7;
  static constexpr unsigned char kLongText = 0xFF;  // the tag of a cell that names a long text
  // Bytes 0-6: the text, or the number of the long text; byte 7: the text's length or kLongText.
  using Cell = std::array<char, 8>;

  std::string_view View(const Cell& cell) const;

  std::deque<Cell> cells_;
  std::deque<std::string> longTexts_;
};

}  // namespace linkload
