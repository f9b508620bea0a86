#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <string>
#include <unordered_map>

#include "contents_lines.h"

// The memo's lines laid out in its font, kept between paints and queries: a line is laid out
// again only when its text changed, so a key press lays out the line it edits and no other, and
// the caret's place, a click's column and a line's width are read from the layout the paint
// uses. Only the lines asked for are laid out, those in view and few others; KeepOnly() forgets
// the rest. Each line is one row, never wrapped.
class MemoLayout {
 public:
  explicit MemoLayout(const linkload::ContentsLines& lines) : lines_(lines) {}

  void SetFont(const QFont& font);
  // The input method's text not yet committed, shown at `place` with its own caret `caret`
  // characters into it (an empty text: none).
  void SetPreedit(linkload::TextPlace place, const QString& text, int caret);

  // Line `line` laid out, the pending text underlined in it, positioned at (0, 0).
  const QTextLayout& Line(int line) const;
  // The x of the boundary at `place` (at the caret, the pending text's own caret).
  int XOfPlace(linkload::TextPlace place) const;
  // The column of the boundary nearest to `x` on `line`.
  int ColumnAtX(int line, int x) const;
  // How wide line `line` is.
  int Width(int line) const;
  // The layout column of `column` on `line`, the pending text counted where it is shown.
  int ShownColumn(linkload::TextPlace place) const;

  // Forgets the layouts of the lines outside `first` to `last`.
  void KeepOnly(int first, int last);

 private:
  struct Entry {
    std::string text;  // the line as it was laid out
    bool withPreedit = false;
    std::unique_ptr<QTextLayout> layout;
  };
  void LayOut(Entry& entry, int line) const;

  const linkload::ContentsLines& lines_;
  QFont font_;
  linkload::TextPlace preeditPlace_;
  QString preedit_;
  int preeditCaret_ = 0;
  // A cache: asking for a line lays it out if needed, so the queries above stay const.
  mutable std::unordered_map<int, Entry> cache_;
};
