#include "memo_words.h"

#include <algorithm>

#include "latin1.h"

LineWords::LineWords(std::string_view line)
    : layout_(latin1::ToQt(line)), size_(static_cast<int>(line.size())) {}

bool LineWords::IsBlank(int column) const { return layout_.text().at(column).isSpace(); }

int LineWords::Next(int column) const {
  return layout_.nextCursorPosition(std::clamp(column, 0, size_), QTextLayout::SkipWords);
}

int LineWords::Previous(int column) const {
  return layout_.previousCursorPosition(std::clamp(column, 0, size_), QTextLayout::SkipWords);
}

std::pair<int, int> LineWords::At(int column) const {
  column = std::clamp(column, 0, size_);
  if (column == size_ && size_ > 0) {
    // At a line's end the word is the last run, unless the line ends with a blank or with
    // punctuation, which the layout tells apart from a letter as a run that a letter ends.
    if (IsBlank(size_ - 1)) return {size_, size_};
    const QTextLayout last(layout_.text().right(1) + u'a');
    if (last.nextCursorPosition(0, QTextLayout::SkipWords) == 1) return {size_, size_};
    return {Previous(size_), size_};
  }
  // The word around the character after the place: back from the place after it, then on to
  // the end of that word's run, without the blanks a move skips as well.
  const int start = Previous(column + 1);
  int end = Next(start);
  while (end > start && IsBlank(end - 1)) --end;
  return {start, end};
}
