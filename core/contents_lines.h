#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chunk_arena.h"

namespace linkload {

// A place between two characters of the lines: before character `column` of logical line `line`
// (a column equal to the line's length is its end).
struct TextPlace {
  int line = 0;
  int column = 0;
  friend auto operator<=>(const TextPlace&, const TextPlace&) = default;
};

// The lines of the contents memo, addressed as logical lines of its text: line 0 is the text
// before the first line break, line L the text after the L-th break. There is always a line 0,
// empty when the text is empty, so a text with N breaks has N + 1 lines.
class ContentsLines {
 public:
  ContentsLines();

  int Count() const { return count_; }
  // Valid until the lines are replaced, cleared or edited.
  std::string_view Line(int index) const;
  // The characters of Text(), line breaks included, without building it.
  std::size_t Size() const { return size_; }
  // Changes with every change to the lines, so a view knows when to show them again.
  std::uint64_t Revision() const { return revision_; }
  // The first of the longest lines. Kept as a listing lengthens lines, so a view sizing its
  // sideways range after a run need not read every line's size (160,000 lines after a second
  // GO!); found again only after a change that may have shortened or moved lines.
  int LongestLine() const;

  // The user's edits, counted, so that what a run placed on a line can be told apart from what
  // the user changed since: a line whose LastEdit() is above the EditCount() a run started with
  // no longer holds that run's items as it placed them. A run's own appends are not edits.
  std::uint64_t EditCount() const { return editCount_; }
  // The EditCount() right after the user last changed line `index` or moved it to another index
  // (0 when never, or for a line that does not exist).
  std::uint64_t LastEdit(int index) const;
  // The user changed line `index` in place.
  void MarkEdited(int index);
  // The user added or removed line breaks at line `index`: it and every later line count as
  // edited, since each now stands at another index than where it was listed.
  void MarkMoved(int index);

  // Replaces line `index` with its text followed by `text`; a line that does not exist gains
  // nothing, as appending to a memo line that is not there adds nothing.
  void AppendToLine(int index, std::string_view text);
  // The same for a text the caller writes in place: lengthens line `index` by `size` characters
  // and returns them to be filled at once. A listing writes its lines where they stay instead of
  // gathering and copying them. The line must exist: a caller that writes in place has made it,
  // so a missing one is a fault and fails with ListIndexError rather than lose the text unseen.
  std::span<char> Lengthen(int index, std::size_t size);  // the link run's path, kept inline
  // Appends part j of `text` to line `index + j` and, after every part but the last, a line break
  // at the end of the text, as AppendToLine and AppendEmptyLine in turn would. Part j ends at
  // `partEnds[j]` and begins where the one before it ends (the first at 0). The listing's path:
  // a run of lines in one call, copied where they stay, when `index` is the last line.
  void AppendListing(int index, std::string_view text, std::span<const std::size_t> partEnds);
  // Adds a line break at the end of the text: a new, empty last line.
  void AppendEmptyLine() {
    if (chunks_.back().lines.size() < kChunkLines) {
      chunks_.back().Push(Block::Exact(arena_.Next(), 0));                  // nobody's longest
      if (recentEnd_ == count_ && recentEnd_ > recentFirst_) ++recentEnd_;  // the last chunk's
      ++count_;
    } else {
      AppendBlock(Block::Exact(arena_.Next(), 0));
    }
    ++size_;
    ++revision_;
  }

  // The whole text, lines joined by "\n", and back. A new text counts as an edit of every line.
  std::string Text() const;
  void SetText(std::string_view text);
  void Clear();

  // Editing in place, as the memo's user does: each edit marks the lines it changes as edited
  // and, when it adds or removes a break, the lines after it as moved. A place beyond its line or
  // beyond the lines is taken as the nearest place there is; an inserted text never comes from
  // these lines.
  void InsertInLine(int line, int column, std::string_view text);  // `text` holds no break
  void EraseInLine(int line, int column, int count);
  void SplitLine(int line, int column);  // a line break at `column`
  void JoinWithNext(int line);           // the break after `line` removed
  // Inserts a text that may hold "\n" breaks and returns the place right after it.
  TextPlace Insert(TextPlace at, std::string_view text);
  // Erases everything from `from` to `to`, breaks included; `from` comes first.
  void Erase(TextPlace from, TextPlace to);
  std::string TextBetween(TextPlace from, TextPlace to) const;
  // The place nearest to `place` that exists.
  TextPlace Clamp(TextPlace place) const;

  // Offsets into Text(), each break one character, found without walking the lines from the
  // top: where line `index` starts (a line beyond the last starts at Size()), and the place of
  // an offset (one beyond the text is its end).
  std::size_t OffsetOfLine(int index) const;
  TextPlace PlaceOfOffset(std::size_t offset) const;

 private:
  // A line's text: Size() bytes at arena address `at`, in a block of Capacity() bytes. Eight
  // bytes, so that a listed line costs little besides its text: the block is either exactly its
  // size (a listed line, a new one) or, once it was given room to grow, a power of two, which its
  // size then never falls to half of without the room being forgotten, at no cost but the bytes.
  struct Block {
    ChunkArena::Address at = 0;
    std::uint32_t sizeAndRoom = 0;  // the size; the top bit says the block has room

    static Block Exact(ChunkArena::Address at, std::size_t size) { return {at, Checked(size)}; }
    static Block WithRoom(ChunkArena::Address at, std::size_t size) {
      return {at, Checked(size) | kRoomBit};
    }
    std::size_t Size() const { return sizeAndRoom & ~kRoomBit; }
    // At most what the block holds: a block with room whose size fell to half of it or less
    // counts only the power of two at or above its size.
    std::size_t Capacity() const {
      return (sizeAndRoom & kRoomBit) != 0 ? std::bit_ceil(Size()) : Size();
    }
    void SetSize(std::size_t size) { sizeAndRoom = (sizeAndRoom & kRoomBit) | Checked(size); }
    void Grow(std::size_t more) { SetSize(Size() + more); }

    static constexpr std::uint32_t kRoomBit = std::uint32_t{1} << 31;
    // Fails as an allocation would for a line of 2 GB or more.
    static std::uint32_t Checked(std::size_t size) {
      if (size >= kRoomBit) throw std::bad_alloc();
      return static_cast<std::uint32_t>(size);
    }
  };
  // Consecutive lines. The lines are kept in chunks of at most kChunkLines, so that a break typed
  // or removed moves the entries of one chunk and renumbers the chunks after it, never every line
  // below it, and a listing of millions of lines is edited as fast as a short one.
  struct Chunk {
    std::vector<Block> lines;
    // The EditCount() after the user's last change to each line, beside its block; empty while
    // the user changed none of them, as in a listing.
    std::vector<std::uint64_t> edited;
    std::size_t characters = 0;  // of its lines together, breaks not counted
    // Its first longest line, counted within it, and that line's size, when known; found again
    // when asked.
    mutable int longest = 0;
    mutable std::size_t longestSize = 0;
    mutable bool longestKnown = true;

    // Adds lines, unedited, before line `at`, and takes lines out, their stamps with them.
    void Insert(std::size_t at, std::span<const Block> blocks);
    void Erase(std::size_t begin, std::size_t end);
    // Appends lines [begin, end) of `from`, their stamps with them.
    void AppendFrom(const Chunk& from, std::size_t begin, std::size_t end);
    void Push(const Block& block) {
      lines.push_back(block);
      if (!edited.empty()) edited.push_back(0);
    }
    std::string_view Text(const ChunkArena& arena, std::size_t at) const {
      const Block& line = lines[at];
      return {arena.Bytes(line.at, line.Size()), line.Size()};
    }
  };
  // Moved lines are not stamped one by one: a break typed near the top would touch every line
  // below it. Each entry says that from line `first` on every line was moved at edit `count`;
  // entries are kept in increasing order of both, as a later move from a line at or above an
  // earlier one's covers it.
  struct Move {
    std::uint64_t count;
    int first;
  };
  static constexpr std::size_t kChunkLines = 1024;
  // Where a line is kept: its chunk, and its index in it.
  struct Where {
    std::size_t chunk;
    std::size_t at;
  };
  // Line `at` of `chunk` grew, to `size`: it may now be the longest. Line by line a listing's
  // growth keeps the longest line known.
  void NoteGrown(const Chunk& chunk, Where where, int index, std::size_t size) const {
    const int at = static_cast<int>(where.at);
    if (chunk.longestKnown &&
        (size > chunk.longestSize || (size == chunk.longestSize && at < chunk.longest))) {
      chunk.longest = at;
      chunk.longestSize = size;
    }
    if (longestKnown_ && (size > longestSize_ || (size == longestSize_ && index < longest_))) {
      longest_ = index;
      longestSize_ = size;
    }
  }

  // `index` must name a line. The chunk found last is tried first, inline.
  Where Locate(int index) const {
    if (index >= recentFirst_ && index < recentEnd_) {
      return {recent_, static_cast<std::size_t>(index - recentFirst_)};
    }
    return Search(index);
  }
  Where Search(int index) const;
  Block& BlockAt(int index) {
    const Where where = Locate(index);
    return chunks_[where.chunk].lines[where.at];
  }
  const Block& BlockAt(int index) const { return const_cast<ContentsLines*>(this)->BlockAt(index); }
  // Line `index`'s text changed size by `grown` characters (negative when it shrank).
  void Resized(int index, std::ptrdiff_t grown);
  // New lines before line `index` (Count() for after the last), and lines taken out.
  void InsertBlocks(int index, std::span<const Block> blocks);
  void EraseBlocks(int first, int count);
  // After lines were taken from chunk `chunk`: a chunk of few lines joins a neighbour it fits
  // in, so that chunks hold a quarter of kChunkLines or more but beside a nearly full one, and
  // there are never many more chunks than full ones would take.
  void Rebalance(std::size_t chunk);
  void Renumber(std::size_t fromChunk);
  // The chunks from `fromChunk` on start `lines` lines later.
  void Shift(std::size_t fromChunk, int lines);
  // Replaces chunk `chunk` with `lines` in chunks of at most kChunkLines.
  void Rechunk(std::size_t chunk, Chunk lines);
  // Adds a line after the last, as a listing and a new text do.
  void AppendBlock(const Block& block);
  // Adds a listed line of `size` characters at `data` after the last, a line break before it.
  void AppendListedLine(ChunkArena::Address data, std::size_t size);
  // Makes the offsets of the chunks up to `chunk` right.
  void KnowOffsets(std::size_t chunk) const;

  void MakeRoom(Block& line, std::size_t size);
  char* Bytes(const Block& line) const { return arena_.Bytes(line.at, line.Size()); }
  // Fails with ListIndexError: Lengthen was asked for a line that is not there.
  [[noreturn]] static void NoLine(int index);
  // Cuts line `line` at `column` and returns what followed it, still in the line's block until
  // something is written into that line again.
  std::string_view CutAt(int line, int column);

  // The lines' text, in blocks that stay where they are until the lines are replaced or cleared.
  ChunkArena arena_;
  // A new block holding `text`, for a line made by an edit.
  Block NewBlock(std::string_view text);

  std::vector<Chunk> chunks_;
  std::vector<int> firstLine_;  // the index of each chunk's first line
  int count_ = 1;
  // The chunk last looked up and the lines it holds: lines are mostly read and appended to one
  // after the other. Forgotten (an empty range) whenever chunks change.
  mutable std::size_t recent_ = 0;
  mutable int recentFirst_ = 0;
  mutable int recentEnd_ = 0;
  void ForgetRecent() const { recentFirst_ = recentEnd_ = 0; }
  // Each chunk's offset in Text(), counted again from the first chunk whose offset an edit
  // changed only when an offset is asked for: a listing's appends would otherwise recount them at
  // every line, and a key press at the top count all of them.
  mutable std::vector<std::size_t> chunkOffsets_;
  mutable std::size_t offsetsKnown_ = 1;  // chunks whose offset is right
  std::size_t size_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t editCount_ = 0;
  std::vector<Move> moves_;
  mutable int longest_ = 0;
  mutable std::size_t longestSize_ = 0;
  mutable bool longestKnown_ = true;
};

inline std::span<char> ContentsLines::Lengthen(int index, std::size_t size) {
  if (index < 0 || index >= count_) NoLine(index);
  const Where where = Locate(index);
  Chunk& chunk = chunks_[where.chunk];
  Block& line = chunk.lines[where.at];
  const std::size_t before = line.Size();
  if (before + size > line.Capacity()) MakeRoom(line, before + size);
  line.SetSize(before + size);
  const std::span<char> room(Bytes(line) + before, size);
  chunk.characters += size;
  size_ += size;
  if (offsetsKnown_ > where.chunk + 1) offsetsKnown_ = where.chunk + 1;
  NoteGrown(chunk, where, index, before + size);
  ++revision_;
  return room;
}

}  // namespace linkload
