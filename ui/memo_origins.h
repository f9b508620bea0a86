#pragma once

#include <cstdint>
#include <vector>

// Where each character of the memo's text first came in, counted as a plain text edit's document
// counts every text it was ever given: the text it started from, in order, then each character
// typed or pasted after it, whether or not it is still there. That document joins a character
// erased with Backspace or Delete into the step of the one erased before it only when the two
// came in one right after the other, so the memo keeps the same count to join the same ones.
// Kept as runs of characters that came in together: a few for a text of any length.
class TextOrigins {
 public:
  struct Run {
    int length;
    std::int64_t first;  // where the run's first character came in
  };
  using Runs = std::vector<Run>;

  // A text of `length` characters given at once. A plain text edit's document given a text of
  // several lines keeps its closing paragraph mark after it (one of one line, before it), so what
  // is typed at the end of such a text does not come right after its last character.
  void Reset(int length, bool severalLines);
  // `length` characters given anew at `offset`; where the first of them came in.
  std::int64_t Insert(int offset, int length);
  // Characters put back at `offset` as they came in before (an undo, a redo).
  void Restore(int offset, const Runs& runs);
  // Takes out `length` characters from `offset`, and says where they came in.
  Runs Erase(int offset, int length);

 private:
  // The index of the run that starts at `offset`, a run split there if need be.
  std::size_t SplitAt(int offset);
  // Makes one run of the runs before and at `index` if the second goes on where the first ends.
  void JoinAt(std::size_t index);

  Runs runs_;
  std::int64_t given_ = 0;  // how many characters came in so far
};
