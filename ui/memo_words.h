#pragma once

#include <string_view>
#include <utility>

// The memo's one word rule, for moves, a double click and screen readers alike: a plain text
// edit's, taken from Qt's own layout (its cursor positions that skip words), so that Ctrl+Right,
// Ctrl+Backspace, a double click and a reader's word agree with QPlainTextEdit's. Words are
// runs of letters and digits, runs of punctuation, and blanks between them belong to no word.
// Only the part of the line around the place asked about is laid out, widened until the answer
// lies inside it, so a word move on a line of a million characters costs what it does on a
// short one.
class LineWords {
 public:
  explicit LineWords(std::string_view line) : line_(line), size_(static_cast<int>(line.size())) {}

  // Where Ctrl+Right and Ctrl+Left lead from `column` within the line: past the word there and
  // the blanks after it, or back to the start of the word before.
  int Next(int column) const;
  int Previous(int column) const;
  // The word a double click or a screen reader finds at `column` (the columns from and to): the
  // word under it or, between words, the one just before. Empty on blanks at a line's start, and
  // at a line's end after a blank or punctuation.
  std::pair<int, int> At(int column) const;

 private:
  bool IsBlank(int column) const;
  // Whether a character is punctuation to the layout: a run that a letter after it ends.
  static bool IsPunctuation(char c);

  std::string_view line_;
  int size_;
};
