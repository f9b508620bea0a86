// The user's edits of the contents lines, made where the lines stand: the memo shows these lines
// and keeps no copy of its own, so a key press changes one line's block, not a whole text. Each
// edit marks the lines it changes, and the lines a break it adds or removes moves, as the user's
// (MarkEdited, MarkMoved), so that what a run listed there is no longer taken as the run's.
#include <algorithm>
#include <cstring>

#include "contents_lines.h"

namespace linkload {

TextPlace ContentsLines::Clamp(TextPlace place) const {
  place.line = std::clamp(place.line, 0, Count() - 1);
  const int size = static_cast<int>(BlockAt(place.line).Size());
  place.column = std::clamp(place.column, 0, size);
  return place;
}

void ContentsLines::InsertInLine(int line, int column, std::string_view text) {
  if (text.empty()) return;
  const TextPlace at = Clamp({line, column});
  Block& block = BlockAt(at.line);
  const std::size_t size = block.Size();
  if (size + text.size() > block.Capacity()) MakeRoom(block, size + text.size());
  block.SetSize(size + text.size());
  char* const where = Bytes(block) + at.column;
  std::memmove(where + text.size(), where, size - static_cast<std::size_t>(at.column));
  std::memcpy(where, text.data(), text.size());
  Resized(at.line, static_cast<std::ptrdiff_t>(text.size()));
  ++revision_;
  MarkEdited(at.line);
}

void ContentsLines::EraseInLine(int line, int column, int count) {
  const TextPlace from = Clamp({line, column});
  Block& block = BlockAt(from.line);
  const std::size_t size = block.Size();
  const std::size_t start = static_cast<std::size_t>(from.column);
  const std::size_t erased = std::min(static_cast<std::size_t>(std::max(count, 0)), size - start);
  if (erased == 0) return;
  char* const data = Bytes(block);
  std::memmove(data + start, data + start + erased, size - start - erased);
  block.SetSize(size - erased);
  Resized(from.line, -static_cast<std::ptrdiff_t>(erased));
  ++revision_;
  MarkEdited(from.line);
}

std::string_view ContentsLines::CutAt(int line, int column) {
  Block& block = BlockAt(line);
  const std::string_view tail(Bytes(block) + column,
                              block.Size() - static_cast<std::size_t>(column));
  block.SetSize(static_cast<std::size_t>(column));
  Resized(line, -static_cast<std::ptrdiff_t>(tail.size()));
  return tail;
}

void ContentsLines::SplitLine(int line, int column) {
  const TextPlace at = Clamp({line, column});
  const Block tail = NewBlock(CutAt(at.line, at.column));
  InsertBlocks(at.line + 1, {&tail, 1});
  ++revision_;
  if (tail.Size() > 0) MarkEdited(at.line);  // a break at the end leaves the line as it was
  MarkMoved(at.line + 1);
}

void ContentsLines::JoinWithNext(int line) {
  if (line < 0 || line + 1 >= Count()) return;
  const Block next = BlockAt(line + 1);
  const std::string_view nextText(Bytes(next), next.Size());
  EraseBlocks(line + 1, 1);
  // The next line's block is never the one that grows, so its text may be read while it does.
  InsertInLine(line, static_cast<int>(BlockAt(line).Size()), nextText);
  ++revision_;
  MarkMoved(line + 1);
}

TextPlace ContentsLines::Insert(TextPlace at, std::string_view text) {
  at = Clamp(at);
  const std::size_t firstBreak = text.find('\n');
  if (firstBreak == std::string_view::npos) {
    InsertInLine(at.line, at.column, text);
    return {at.line, at.column + static_cast<int>(text.size())};
  }
  // The line is cut at the place; the text's first line ends the front part, its last line goes
  // before the cut-off tail, and the lines between become lines of their own, all in one insert.
  // The tail is copied: the text inserted before it is written where it stood.
  const std::string tail(CutAt(at.line, at.column));
  InsertInLine(at.line, at.column, text.substr(0, firstBreak));

  std::vector<Block> added;
  std::size_t start = firstBreak + 1;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    added.push_back(NewBlock(text.substr(start, end - start)));
    start = end + 1;
  }
  const std::string_view last = text.substr(start);
  Block lastLine = NewBlock(last);
  if (!tail.empty()) {
    MakeRoom(lastLine, last.size() + tail.size());
    lastLine.Grow(tail.size());
    std::memcpy(Bytes(lastLine) + last.size(), tail.data(), tail.size());
  }
  added.push_back(lastLine);
  InsertBlocks(at.line + 1, added);
  ++revision_;
  if (!tail.empty()) MarkEdited(at.line);  // the text before the first break marked it already
  MarkMoved(at.line + 1);
  return {at.line + static_cast<int>(added.size()), static_cast<int>(last.size())};
}

void ContentsLines::Erase(TextPlace from, TextPlace to) {
  from = Clamp(from);
  to = Clamp(to);
  if (to <= from) return;
  if (from.line == to.line) {
    EraseInLine(from.line, from.column, to.column - from.column);
    return;
  }
  const Block last = BlockAt(to.line);
  const std::string_view lastText(Bytes(last), last.Size());
  const bool firstCut = !CutAt(from.line, from.column).empty();
  EraseBlocks(from.line + 1, to.line - from.line);
  // The last line's rest is read from its own block, which stays where it is.
  InsertInLine(from.line, from.column, lastText.substr(static_cast<std::size_t>(to.column)));
  ++revision_;
  if (firstCut) MarkEdited(from.line);  // the rest of the last line, if any, marked it when added
  MarkMoved(from.line + 1);
}

std::string ContentsLines::TextBetween(TextPlace from, TextPlace to) const {
  from = Clamp(from);
  to = Clamp(to);
  if (to <= from) return {};
  std::string text;
  for (int line = from.line; line <= to.line; ++line) {
    const std::string_view whole = Line(line);
    const std::size_t start = line == from.line ? static_cast<std::size_t>(from.column) : 0;
    const std::size_t end = line == to.line ? static_cast<std::size_t>(to.column) : whole.size();
    if (line != from.line) text += '\n';
    text.append(whole.substr(start, end - start));
  }
  return text;
}

ContentsLines::Block ContentsLines::NewBlock(std::string_view text) {
  const ChunkArena::Address at = arena_.Allocate(text.size());
  if (!text.empty()) std::memcpy(arena_.Bytes(at, text.size()), text.data(), text.size());
  return Block::Exact(at, text.size());
}

}  // namespace linkload
