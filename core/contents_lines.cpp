#include "contents_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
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
  return {Bytes(line), line.Size()};
}

void ContentsLines::NoLine(int index) { throw ListIndexError(index); }

void ContentsLines::AppendToLine(int index, std::string_view text) {
  if (index < 0 || index >= Count()) return;
  // A text taken from these lines stays valid meanwhile: blocks are never freed here.
  const std::span<char> room = Lengthen(index, text.size());
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(room.size()), room.begin());
}

void ContentsLines::AppendListing(int index, std::string_view text,
                                  std::span<const std::size_t> partEnds) {
  if (partEnds.empty()) return;
  // Each break adds a line at the end, so a part that goes to the last line is followed by parts
  // that go to the last line too; any other goes one at a time (a second run appending to the
  // lines as they stand).
  if (index != count_ - 1) {
    std::size_t start = 0;
    for (std::size_t part = 0; part < partEnds.size(); ++part) {
      if (part > 0) AppendEmptyLine();
      AppendToLine(index + static_cast<int>(part), text.substr(start, partEnds[part] - start));
      start = partEnds[part];
    }
    return;
  }
  AppendToLine(index, text.substr(0, partEnds[0]));
  const std::size_t rest = text.size() - partEnds[0];
  // The new lines' text, copied in one piece when it fits where the last block ends.
  ChunkArena::Address run = 0;
  const bool inOnePiece = arena_.TakeIfRoom(rest, run);
  if (inOnePiece && rest > 0) std::memcpy(arena_.Bytes(run, rest), text.data() + partEnds[0], rest);
  // The text of part `part`, placed where it stays.
  const auto place = [&](std::size_t part) {
    const std::size_t start = partEnds[part - 1];
    const std::size_t size = partEnds[part] - start;
    if (inOnePiece)
      return Block::Exact(run + static_cast<ChunkArena::Address>(start - partEnds[0]), size);
    const ChunkArena::Address data = arena_.Allocate(size);
    if (size > 0) std::memcpy(arena_.Bytes(data, size), text.data() + start, size);
    return Block::Exact(data, size);
  };
  for (std::size_t part = 1; part < partEnds.size();) {
    Chunk& chunk = chunks_.back();
    if (chunk.lines.size() >= kChunkLines) {
      const Block block = place(part++);
      AppendListedLine(block.at, block.Size());  // a new chunk
      continue;
    }
    // As many lines as the chunk still takes, written in one go. A listing fills its chunks:
    // taken at their full size at once, they never grow.
    if (chunk.lines.size() == chunk.lines.capacity()) chunk.lines.reserve(kChunkLines);
    const std::size_t first = chunk.lines.size();
    const std::size_t lines = std::min(partEnds.size() - part, kChunkLines - first);
    chunk.lines.resize(first + lines);
    if (!chunk.edited.empty()) chunk.edited.resize(first + lines, 0);
    Block* const blocks = chunk.lines.data() + first;
    std::size_t characters = 0, longest = 0;
    for (std::size_t line = 0; line < lines; ++line) {
      blocks[line] = place(part + line);
      characters += blocks[line].Size();
      if (blocks[line].Size() > blocks[longest].Size()) longest = line;
    }
    chunk.characters += characters;
    // Only the first of the longest among them can be the longest of all.
    NoteGrown(chunk, Where{chunks_.size() - 1, first + longest}, count_ + static_cast<int>(longest),
              blocks[longest].Size());
    if (recentEnd_ == count_ && recentEnd_ > recentFirst_) recentEnd_ += static_cast<int>(lines);
    count_ += static_cast<int>(lines);
    size_ += characters + lines;
    part += lines;
  }
  ++revision_;
}

std::string ContentsLines::Text() const {
  std::string text;
  text.reserve(size_);
  bool first = true;
  for (const Chunk& chunk : chunks_) {
    for (std::size_t line = 0; line < chunk.lines.size(); ++line) {
      if (!first) text += '\n';
      first = false;
      text += chunk.Text(arena_, line);
    }
  }
  return text;
}

std::uint64_t ContentsLines::LastEdit(int index) const {
  if (index < 0 || index >= Count()) return 0;
  const Where where = Locate(index);
  const std::vector<std::uint64_t>& edited = chunks_[where.chunk].edited;
  std::uint64_t last = edited.empty() ? 0 : edited[where.at];
  // The latest move that reaches this line is the last of those starting at or above it.
  const auto after = std::upper_bound(moves_.begin(), moves_.end(), index,
                                      [](int line, const Move& move) { return line < move.first; });
  if (after != moves_.begin()) last = std::max(last, std::prev(after)->count);
  return last;
}

void ContentsLines::MarkEdited(int index) {
  if (index < 0 || index >= Count()) return;
  const Where where = Locate(index);
  Chunk& chunk = chunks_[where.chunk];
  if (chunk.edited.empty()) chunk.edited.assign(chunk.lines.size(), 0);
  chunk.edited[where.at] = ++editCount_;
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
  const ChunkArena::Address copy = arena_.Allocate(text.size());
  if (!text.empty()) std::copy(text.begin(), text.end(), arena_.Bytes(copy, text.size()));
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
    AppendBlock(Block::Exact(copy + static_cast<ChunkArena::Address>(start), size));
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
  const std::size_t capacity = line.Capacity();
  if (arena_.Extend(line.at + static_cast<ChunkArena::Address>(capacity), size - capacity)) {
    line = Block::Exact(line.at, line.Size());
    return;
  }
  // Any other moves to a new block, leaving its old one unused. It takes a power of two above the
  // room it needs, as a string grows, so a line that keeps growing moves ever more rarely and the
  // blocks it leaves behind add up to less than the one it has.
  const std::size_t room = std::bit_ceil(size + 1);
  const ChunkArena::Address block = arena_.Allocate(room);
  if (line.Size() > 0) std::memcpy(arena_.Bytes(block, room), Bytes(line), line.Size());
  line = Block::WithRoom(block, line.Size());
}

}  // namespace linkload
