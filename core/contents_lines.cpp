#include "contents_lines.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "errors.h"

namespace linkload {

ContentsLines::ContentsLines() : chunks_(1), firstLine_{0}, chunkOffsets_{0} {
  chunks_.front().lines.emplace_back();
}

std::string_view ContentsLines::Line(int index) const {
  if (index < 0 || index >= count_) throw std::out_of_range("ContentsLines::Line");
  const Block& line = BlockAt(index);
  return {line.data, line.size};
}

void ContentsLines::NoLine(int index) { throw ListIndexError(index); }

void ContentsLines::AppendToLine(int index, std::string_view text) {
  if (index < 0 || index >= Count()) return;
  // A text taken from these lines stays valid meanwhile: blocks are never freed here.
  const std::span<char> room = Lengthen(index, text.size());
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(room.size()), room.begin());
}

std::string ContentsLines::Text() const {
  std::string text;
  text.reserve(size_);
  bool first = true;
  for (const Chunk& chunk : chunks_) {
    for (const Block& line : chunk.lines) {
      if (!first) text += '\n';
      first = false;
      text += std::string_view(line.data, line.size);
    }
  }
  return text;
}

std::uint64_t ContentsLines::LastEdit(int index) const {
  if (index < 0 || index >= Count()) return 0;
  std::uint64_t last = BlockAt(index).edited;
  // The latest move that reaches this line is the last of those starting at or above it.
  const auto after = std::upper_bound(moves_.begin(), moves_.end(), index,
                                      [](int line, const Move& move) { return line < move.first; });
  if (after != moves_.begin()) last = std::max(last, std::prev(after)->count);
  return last;
}

void ContentsLines::MarkEdited(int index) {
  if (index < 0 || index >= Count()) return;
  BlockAt(index).edited = ++editCount_;
}

void ContentsLines::MarkMoved(int index) {
  const int first = std::max(index, 0);
  while (!moves_.empty() && moves_.back().first >= first) moves_.pop_back();
  moves_.push_back(Move{++editCount_, first});
}

void ContentsLines::SetText(std::string_view text) {
  // The old blocks go only once the text, which may have come from them, has been copied.
  const ChunkArena old = std::exchange(arena_, ChunkArena{});

  // The lines stay where they stand in the copied text; each break is a byte between two blocks.
  char* const copy = arena_.Allocate(text.size());
  std::copy(text.begin(), text.end(), copy);
  chunks_.assign(1, Chunk{});
  firstLine_.assign(1, 0);
  chunkOffsets_.assign(1, 0);
  offsetsKnown_ = 1;
  recent_ = 0;
  ForgetRecent();
  count_ = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    const std::size_t size = (end == std::string_view::npos ? text.size() : end) - start;
    AppendBlock(Block{copy + start, size, size});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  size_ = text.size();
  ++revision_;
  MarkMoved(0);
  longestKnown_ = false;
}

void ContentsLines::Clear() { SetText({}); }

// Gives the line a block of at least `size` bytes, its text kept at the front.
void ContentsLines::MakeRoom(Block& line, std::size_t size) {
  // The newest block (a new line's empty one included) grows where it stands.
  if (arena_.Extend(line.data + line.capacity, size - line.capacity)) {
    line.capacity = size;
    return;
  }
  // Any other moves to a new block, leaving its old one unused. It takes twice the room it needs,
  // as a string grows, so a line that keeps growing moves ever more rarely and the blocks it
  // leaves behind add up to less than the one it has.
  char* const block = arena_.Allocate(2 * size);
  std::copy(line.data, line.data + line.size, block);
  line.data = block;
  line.capacity = 2 * size;
}

}  // namespace linkload
