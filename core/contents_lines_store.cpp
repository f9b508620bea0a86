// How the contents lines are kept: in chunks of consecutive lines, each chunk's first line
// index beside it. Finding a line is a look at the chunk found last (lines are mostly read one
// after the other) or a binary search over the chunks; adding or removing a line moves the entries
// of its chunk and renumbers the chunks after it, a few thousand integers at 3 million lines.
#include <algorithm>

#include "contents_lines.h"

namespace linkload {

namespace {

// Below this many lines a chunk joins a neighbour they fit together in.
constexpr std::size_t kFewLines = 256;

}  // namespace

// Adds the entries and, where the chunk keeps edit marks, as many zero marks at the same position,
// so that edited is either empty or matches lines one to one. The character count and the longest
// line are left to the caller.
void ContentsLines::Chunk::Insert(std::size_t at, std::span<const Block> blocks) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), blocks.begin(), blocks.end());
  if (!edited.empty())
    edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(at), blocks.size(), 0);
}

void ContentsLines::Chunk::Erase(std::size_t begin, std::size_t end) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
  if (!edited.empty()) {
    edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(begin),
                 edited.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

// Copies a range of another chunk's entries together with their marks. It leaves characters and
// the longest line alone, so each caller sets those itself.
void ContentsLines::Chunk::AppendFrom(const Chunk& from, std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  const std::size_t before = lines.size();
  lines.insert(lines.end(), from.lines.begin() + static_cast<std::ptrdiff_t>(begin),
               from.lines.begin() + static_cast<std::ptrdiff_t>(end));
  if (from.edited.empty()) {
    if (!edited.empty()) edited.resize(lines.size(), 0);
    return;
  }
  // Lines already here without marks need zeros first, or the copied marks would land on the wrong
  // lines: three unmarked lines taking two marked 1, 0 end with 0, 0, 0, 1, 0.
  edited.resize(before, 0);
  edited.insert(edited.end(), from.edited.begin() + static_cast<std::ptrdiff_t>(begin),
                from.edited.begin() + static_cast<std::ptrdiff_t>(end));
}

ContentsLines::Where ContentsLines::Search(int index) const {
  const std::size_t next = recent_ + 1;
  if (next < chunks_.size() && index >= firstLine_[next] &&
      static_cast<std::size_t>(index - firstLine_[next]) < chunks_[next].lines.size()) {
    recent_ = next;
  } else {
    const auto after = std::upper_bound(firstLine_.begin(), firstLine_.end(), index);
    recent_ = static_cast<std::size_t>(after - firstLine_.begin()) - 1;
  }
  recentFirst_ = firstLine_[recent_];
  recentEnd_ = recentFirst_ + static_cast<int>(chunks_[recent_].lines.size());
  return {recent_, static_cast<std::size_t>(index - recentFirst_)};
}

// Call this after the block has its new size, with the difference in grown; the size read here is
// the new one.
void ContentsLines::Resized(int index, std::ptrdiff_t grown) {
  const Where where = Locate(index);
  Chunk& chunk = chunks_[where.chunk];
  const std::size_t size = chunk.lines[where.at].Size();
  // A negative grown becomes a huge unsigned number, and the wrap-around of the addition makes it
  // a subtraction.
  chunk.characters += static_cast<std::size_t>(grown);
  size_ += static_cast<std::size_t>(grown);
  // A chunk's own start depends only on the chunks before it, so the offset of this chunk still
  // holds and only later ones are dropped.
  offsetsKnown_ = std::min(offsetsKnown_, where.chunk + 1);
  const int at = static_cast<int>(where.at);
  // The first longest line stays known as lines grow, as a listing's do; a shrunk one that was
  // the longest is looked for again when asked.
  if (grown > 0) {
    NoteGrown(chunk, where, index, size);
  } else if (grown < 0) {
    if (at == chunk.longest) chunk.longestKnown = false;
    if (index == longest_) longestKnown_ = false;
  }
}

// Works on two levels: only chunks whose longestKnown was cleared are read line by line, then the
// chunks' results are compared. Both comparisons are strict, so the first of several equally long
// lines wins. Every chunk must hold a line, since front() is read.
int ContentsLines::LongestLine() const {
  if (longestKnown_) return longest_;
  std::size_t best = 0, bestSize = 0;
  for (std::size_t index = 0; index < chunks_.size(); ++index) {
    const Chunk& chunk = chunks_[index];
    if (!chunk.longestKnown) {
      chunk.longest = 0;
      chunk.longestSize = chunk.lines.front().Size();
      for (std::size_t line = 1; line < chunk.lines.size(); ++line) {
        if (chunk.lines[line].Size() > chunk.longestSize) {
          chunk.longest = static_cast<int>(line);
          chunk.longestSize = chunk.lines[line].Size();
        }
      }
      chunk.longestKnown = true;
    }
    const std::size_t size = chunk.longestSize;
    if (index == 0 || size > bestSize) {
      best = index;
      bestSize = size;
    }
  }
  longest_ = firstLine_[best] + chunks_[best].longest;
  longestSize_ = bestSize;
  longestKnown_ = true;
  return longest_;
}

// Updates the chunk and count_ but not size_ or the overall longest line, which remain the
// caller's task.
void ContentsLines::AppendBlock(const Block& block) {
  ForgetRecent();
  if (chunks_.back().lines.size() >= kChunkLines) {
    chunks_.emplace_back();
    // count_ has not been raised yet, so it is the index of the line about to open the new chunk.
    firstLine_.push_back(count_);
  }
  Chunk& chunk = chunks_.back();
  chunk.Push(block);
  chunk.characters += block.Size();
  // The first line is taken whatever its size, because an empty one would not pass the comparison
  // with longestSize.
  if (chunk.longestKnown && (chunk.lines.size() == 1 || block.Size() > chunk.longestSize)) {
    chunk.longest = static_cast<int>(chunk.lines.size()) - 1;
    chunk.longestSize = block.Size();
  }
  ++count_;
}

void ContentsLines::AppendListedLine(ChunkArena::Address data, std::size_t size) {
  const int index = count_;
  if (chunks_.back().lines.size() < kChunkLines) {
    Chunk& chunk = chunks_.back();
    chunk.Push(Block::Exact(data, size));
    // This has to come before count_ is raised: the remembered range is the last chunk's only
    // while its end equals the old count. Extending it keeps the range usable while lines are
    // being appended.
    if (recentEnd_ == count_ && recentEnd_ > recentFirst_) ++recentEnd_;  // the last chunk's
    ++count_;
    chunk.characters += size;
    NoteGrown(chunk, Where{chunks_.size() - 1, chunk.lines.size() - 1}, index, size);
  } else {
    AppendBlock(Block::Exact(data, size));
    NoteGrown(chunks_.back(), Where{chunks_.size() - 1, 0}, index, size);
  }
  // Every line counts one character for its break, the last line too, so size_ is the sum of the
  // line sizes plus count_.
  size_ += size + 1;
}

void ContentsLines::InsertBlocks(int index, std::span<const Block> blocks) {
  if (blocks.empty()) return;
  // A line after the last goes at the end of the last chunk.
  const Where where =
      index >= count_ ? Where{chunks_.size() - 1, chunks_.back().lines.size()} : Locate(index);
  Chunk& chunk = chunks_[where.chunk];
  std::size_t characters = 0;
  for (const Block& block : blocks) characters += block.Size();
  if (chunk.lines.size() + blocks.size() <= kChunkLines) {
    chunk.Insert(where.at, blocks);
    chunk.characters += characters;
    chunk.longestKnown = false;
    Shift(where.chunk + 1, static_cast<int>(blocks.size()));
  } else {
    // The chunk would grow past kChunkLines, so its lines are laid out anew around the added ones
    // and Rechunk divides the result.
    Chunk lines;
    lines.AppendFrom(chunk, 0, where.at);
    lines.Insert(lines.lines.size(), blocks);
    lines.AppendFrom(chunk, where.at, chunk.lines.size());
    Rechunk(where.chunk, std::move(lines));
  }
  count_ += static_cast<int>(blocks.size());
  size_ += characters + blocks.size();
  offsetsKnown_ = std::min(offsetsKnown_, where.chunk + 1);
  longestKnown_ = false;
}

// All lines from first to first + count - 1 must exist. Both ends are located before anything is
// removed, since the indexes shift afterwards.
void ContentsLines::EraseBlocks(int first, int count) {
  if (count <= 0) return;
  const Where from = Locate(first);
  const Where to = Locate(first + count - 1);
  std::size_t characters = 0;
  const auto erase = [&](Chunk& chunk, std::size_t begin, std::size_t end) {
    std::size_t erased = 0;
    // The sizes are summed before the entries go, as they can't be read from the chunk later.
    for (std::size_t line = begin; line < end; ++line) erased += chunk.lines[line].Size();
    chunk.Erase(begin, end);
    chunk.characters -= erased;
    chunk.longestKnown = false;
    characters += erased;
  };
  if (from.chunk == to.chunk) {
    erase(chunks_[from.chunk], from.at, to.at + 1);
    Shift(from.chunk + 1, -count);
  } else {
    erase(chunks_[from.chunk], from.at, chunks_[from.chunk].lines.size());
    erase(chunks_[to.chunk], 0, to.at + 1);
    // Chunks lying wholly inside the range are dropped by their stored totals, without reading
    // their lines. For a range from chunk 1 to chunk 4, chunks 2 and 3 go and the old chunk 4
    // becomes chunk 2.
    for (std::size_t chunk = from.chunk + 1; chunk < to.chunk; ++chunk) {
      characters += chunks_[chunk].characters;
    }
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(from.chunk) + 1,
                  chunks_.begin() + static_cast<std::ptrdiff_t>(to.chunk));
  }
  count_ -= count;
  // Each erased line takes its break along: lines of 10, 0 and 5 characters lower size_ by 18.
  size_ -= characters + static_cast<std::size_t>(count);
  offsetsKnown_ = std::min(offsetsKnown_, from.chunk + 1);
  longestKnown_ = false;
  // The chunk after the first may have been cut too; it is looked at first, while the first
  // chunk's index still holds.
  if (from.chunk != to.chunk) {
    if (from.chunk + 1 < chunks_.size()) Rebalance(from.chunk + 1);
    // Needed even after the Rebalance above, which renumbers only when it merges chunks.
    Renumber(from.chunk);
  }
  Rebalance(from.chunk);
}

// Merges a chunk of few lines, even one left empty, into a neighbour if the two fit in
// kChunkLines; the next chunk is tried first. A sole chunk is left as it is.
void ContentsLines::Rebalance(std::size_t chunk) {
  const auto fits = [&](std::size_t a, std::size_t b) {
    return chunks_[a].lines.size() + chunks_[b].lines.size() <= kChunkLines;
  };
  if (chunks_.size() > 1 && chunks_[chunk].lines.size() < kFewLines) {
    std::size_t into = chunk, from = chunk + 1;
    if (from >= chunks_.size() || !fits(into, from)) {
      into = chunk - 1;  // the previous chunk, which exists when the next does not fit
      from = chunk;
    }
    // For chunk 0, chunk - 1 wraps to the largest size_t, and the bound check stops it before fits
    // would use it as an index.
    if (into < chunks_.size() && fits(into, from)) {
      Chunk& kept = chunks_[into];
      Chunk& gone = chunks_[from];
      kept.AppendFrom(gone, 0, gone.lines.size());
      kept.characters += gone.characters;
      kept.longestKnown = false;
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(from));
      // Never below 1, because KnowOffsets reads the entry before offsetsKnown_.
      offsetsKnown_ = std::min(offsetsKnown_, std::max<std::size_t>(into, 1));
      Renumber(into);
    }
  }
}

// Enough when the chunks themselves stay the same and only line counts before fromChunk changed;
// when chunks are added or removed, Renumber is needed.
void ContentsLines::Shift(std::size_t fromChunk, int lines) {
  // Added to each, rather than counted again one after the other, so that it runs in vector steps.
  ForgetRecent();
  for (std::size_t chunk = fromChunk; chunk < firstLine_.size(); ++chunk)
    firstLine_[chunk] += lines;
}

// Sums the line counts onward from the entry before fromChunk, which must be right already. The
// first entry is never rewritten.
void ContentsLines::Renumber(std::size_t fromChunk) {
  firstLine_.resize(chunks_.size());
  ForgetRecent();
  for (std::size_t chunk = std::max<std::size_t>(fromChunk, 1); chunk < chunks_.size(); ++chunk) {
    firstLine_[chunk] = firstLine_[chunk - 1] + static_cast<int>(chunks_[chunk - 1].lines.size());
  }
}

// Replaces one chunk with as few chunks as can hold the given lines, rounding the division up: one
// line over kChunkLines makes two parts.
void ContentsLines::Rechunk(std::size_t chunk, Chunk lines) {
  const std::size_t parts =
      std::max<std::size_t>(1, (lines.lines.size() + kChunkLines - 1) / kChunkLines);
  std::vector<Chunk> made(parts);
  std::size_t start = 0;
  for (std::size_t part = 0; part < parts; ++part) {
    // Equal parts, so that none is left with a few lines.
    const std::size_t end = lines.lines.size() * (part + 1) / parts;
    Chunk& into = made[part];
    into.AppendFrom(lines, start, end);
    for (const Block& block : into.lines) into.characters += block.Size();
    into.longestKnown = false;
    start = end;
  }
  chunks_[chunk] = std::move(made.front());
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1,
                 std::make_move_iterator(made.begin() + 1), std::make_move_iterator(made.end()));
  offsetsKnown_ = std::min(offsetsKnown_, chunk + 1);
  Renumber(chunk);
}

// Extends the running sums only as far as the chunk asked for; entries below offsetsKnown_ are
// valid. A first chunk of 3 lines with 10 characters puts the second at offset 13.
void ContentsLines::KnowOffsets(std::size_t chunk) const {
  chunkOffsets_.resize(chunks_.size());
  for (; offsetsKnown_ <= chunk; ++offsetsKnown_) {
    const Chunk& before = chunks_[offsetsKnown_ - 1];
    chunkOffsets_[offsetsKnown_] =
        chunkOffsets_[offsetsKnown_ - 1] + before.characters + before.lines.size();
  }
}

// Lines "ab", "" and "c" start at offsets 0, 3 and 4; an index past the last line gives size_,
// here 6.
std::size_t ContentsLines::OffsetOfLine(int index) const {
  if (index <= 0) return 0;
  if (index >= count_) return size_;
  const Where where = Locate(index);
  KnowOffsets(where.chunk);
  std::size_t offset = chunkOffsets_[where.chunk];
  const std::vector<Block>& lines = chunks_[where.chunk].lines;
  for (std::size_t line = 0; line < where.at; ++line) offset += lines[line].Size() + 1;
  return offset;
}

TextPlace ContentsLines::PlaceOfOffset(std::size_t offset) const {
  if (offset >= size_) {
    return {count_ - 1, static_cast<int>(chunks_.back().lines.back().Size())};
  }
  // The binary search below runs over the whole vector, so all of its entries have to be valid
  // first.
  KnowOffsets(chunks_.size() - 1);
  const auto after = std::upper_bound(chunkOffsets_.begin(), chunkOffsets_.end(), offset);
  const std::size_t chunk = static_cast<std::size_t>(after - chunkOffsets_.begin()) - 1;
  std::size_t start = chunkOffsets_[chunk];
  const std::vector<Block>& lines = chunks_[chunk].lines;
  std::size_t line = 0;
  while (line + 1 < lines.size() && offset > start + lines[line].Size()) {
    start += lines[line].Size() + 1;
    ++line;
  }
  return {firstLine_[chunk] + static_cast<int>(line), static_cast<int>(offset - start)};
}

}  // namespace linkload
