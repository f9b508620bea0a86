#include "memo_layout.h"

#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "latin1.h"

using linkload::TextPlace;

namespace {

// Enough for any view: past it the cache starts afresh rather than grow between paints.
constexpr std::size_t kMostLines = 1024;

}  // namespace

void MemoLayout::SetFont(const QFont& font) {
  font_ = font;
  cache_.clear();
}

void MemoLayout::SetPreedit(TextPlace place, const QString& text, int caret) {
  if (!preedit_.isEmpty()) cache_.erase(preeditPlace_.line);
  preeditPlace_ = place;
  preedit_ = text;
  preeditCaret_ = caret;
  if (!preedit_.isEmpty()) cache_.erase(place.line);
}

void MemoLayout::LayOut(Entry& entry, int line) const {
  const std::string_view bytes = lines_.Line(line);
  entry.text.assign(bytes);
  entry.withPreedit = !preedit_.isEmpty() && line == preeditPlace_.line;
  entry.layout = std::make_unique<QTextLayout>();
  QTextLayout& layout = *entry.layout;
  QString text = latin1::ToQt(bytes);
  if (entry.withPreedit) {
    text.insert(preeditPlace_.column, preedit_);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    layout.setFormats({{preeditPlace_.column, static_cast<int>(preedit_.size()), underline}});
  }
  layout.setText(text);
  layout.setFont(font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine row = layout.createLine();
  if (row.isValid()) {
    row.setLineWidth(1e7);
    row.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

const QTextLayout& MemoLayout::Line(int line) const {
  if (cache_.size() >= kMostLines && !cache_.contains(line)) cache_.clear();
  Entry& entry = cache_[line];
  const bool withPreedit = !preedit_.isEmpty() && line == preeditPlace_.line;
  // Lines move when breaks come and go, so a line's layout is good while its text is the same.
  if (!entry.layout || entry.withPreedit != withPreedit || entry.text != lines_.Line(line)) {
    LayOut(entry, line);
  }
  return *entry.layout;
}

int MemoLayout::ShownColumn(TextPlace place) const {
  if (preedit_.isEmpty() || place != preeditPlace_) return place.column;
  return place.column + preeditCaret_;
}

int MemoLayout::XOfPlace(TextPlace place) const {
  const QTextLayout& layout = Line(place.line);
  return layout.lineCount() ? qRound(layout.lineAt(0).cursorToX(ShownColumn(place))) : 0;
}

int MemoLayout::ColumnAtX(int line, int x) const {
  const QTextLayout& layout = Line(line);
  if (layout.lineCount() == 0) return 0;
  const int column = layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
  return std::clamp(column, 0, static_cast<int>(lines_.Line(line).size()));
}

int MemoLayout::Width(int line) const {
  const QTextLayout& layout = Line(line);
  return layout.lineCount() ? static_cast<int>(std::ceil(layout.lineAt(0).naturalTextWidth())) : 0;
}

void MemoLayout::KeepOnly(int first, int last) {
  std::erase_if(cache_, [first, last](const auto& entry) {
    return entry.first < first || entry.first > last;
  });
}
