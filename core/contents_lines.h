#pragma once

#include <cstddef>
#include <cstdint>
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

  int Count() const { return static_cast<int>(lines_.size()); }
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
  std::span<char> Lengthen(int index, std::size_t size);
  // Adds a line break at the end of the text: a new, empty last line.
  void AppendEmptyLine();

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

 private:
  // A line's text: `size` bytes at `data`, in a block of `capacity` bytes.
  struct Block {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::uint64_t edited = 0;  // the EditCount() after the user's last change to this line
  };
  // Moved lines are not stamped one by one: a break typed near the top would touch every line
  // below it. Each entry says that from line `first` on every line was moved at edit `count`;
  // entries are kept in increasing order of both, as a later move from a line at or above an
  // earlier one's covers it.
  struct Move {
    std::uint64_t count;
    int first;
  };

  void MakeRoom(Block& line, std::size_t size);

  // The lines' text, in blocks that stay where they are until the lines are replaced or cleared.
  ChunkArena arena_;
  // A new block holding `text`, for a line made by an edit.
  Block NewBlock(std::string_view text);

  std::vector<Block> lines_;
  std::size_t size_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t editCount_ = 0;
  std::vector<Move> moves_;
  mutable int longest_ = 0;
  mutable std::size_t longestSize_ = 0;
  mutable bool longestKnown_ = true;
};

}  // namespace linkload
