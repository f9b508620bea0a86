#include "memo_words.h"

#include <QTextLayout>
#include <algorithm>

#include "latin1.h"

namespace {

// How far around a place the line is laid out at first; four times as far each time the answer
// reaches an edge of what was laid out.
constexpr int kFirstReach = 256;

}  // namespace

bool LineWords::IsBlank(int column) const {
  return QChar(static_cast<uchar>(line_[column])).isSpace();
}

bool LineWords::IsPunctuation(char c) {
  const QTextLayout pair(latin1::ToQt(std::string_view(&c, 1)) + u'a');
  return !QChar(static_cast<uchar>(c)).isSpace() &&
         pair.nextCursorPosition(0, QTextLayout::SkipWords) == 1;
}

int LineWords::Next(int column) const {
  column = std::clamp(column, 0, size_);
  for (int reach = kFirstReach;; reach *= 4) {
    // A move forward reads nothing before the place.
    const int to = std::min(size_, column + reach);
    const QTextLayout part(latin1::ToQt(line_.substr(column, to - column)));
    const int next = column + part.nextCursorPosition(0, QTextLayout::SkipWords);
    if (next < to || to == size_) return next;
  }
}

int LineWords::Previous(int column) const {
  column = std::clamp(column, 0, size_);
  for (int reach = kFirstReach;; reach *= 4) {
    const int from = std::max(0, column - reach);
    const QTextLayout part(latin1::ToQt(line_.substr(from, column - from)));
    const int previous = from + part.previousCursorPosition(column - from, QTextLayout::SkipWords);
    if (previous > from || from == 0) return previous;
  }
}

std::pair<int, int> LineWords::At(int column) const {
  column = std::clamp(column, 0, size_);
  if (column == size_ && size_ > 0) {
    // At a line's end the word is the last run, unless the line ends with a blank or with
    // punctuation.
    if (IsBlank(size_ - 1) || IsPunctuation(line_[size_ - 1])) return {size_, size_};
    return {Previous(size_), size_};
  }
  // The word around the character after the place: back from the place after it, then on to
  // the end of that word's run, without the blanks a move skips as well.
  const int start = Previous(column + 1);
  int end = Next(start);
  while (end > start && IsBlank(end - 1)) --end;
  return {start, end};
}
