/*
 * Shows explanations as tips by filtering the events of the memo, its viewport and the lists
 * added. eventFilter() sends the memo's tooltip requests and Shift+F1 to MemoTip(), which asks
 * explain_ about a character, and a list's Shift+F1 to ListKeyTip(), which takes the tooltip from
 * the list's model. Both end in ShowTip() and consume the event, even when there is nothing to
 * show; the rest goes on to the widgets.
 */
#include "explain_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "contents_memo.h"

namespace {

// Shows `text` below `rect` of `widget`, or takes any tip away when there is nothing to say.
void ShowTip(QWidget* widget, const QPoint& at, const QRect& rect, const QString& tip) {
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  // The rectangle is in the widget's coordinates, and Qt hides the tip once the pointer leaves it.
  QToolTip::showText(widget->mapToGlobal(at), tip, widget, rect);
}

// Where a tip asked for from the keyboard goes: under the row or item, kept inside the widget.
QPoint KeyTipPlace(QWidget* widget, const QRect& rect) {
  const QRect shown = rect.intersected(widget->rect());
  // A row scrolled out of view leaves nothing to stand under, so its tip goes to the middle of the
  // widget.
  return shown.isEmpty() ? widget->rect().center() : shown.bottomLeft();
}

bool IsExplainKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // The modifiers must be Shift alone; with Ctrl held as well, the key passes on.
  return key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier;
}

}  // namespace

QString TipText(const QString& text) {
  if (text.isEmpty()) return {};
  // Escaping comes before the line breaks are put in; the other way round, the break tags would be
  // escaped too and show as text.
  QString lines = text.toHtmlEscaped();
  lines.replace(u'\n', QStringLiteral("<br>"));
  return QStringLiteral("<table width=\"380\"><tr><td>") + lines +
         QStringLiteral("</td></tr></table>");
}

ExplainTips::ExplainTips(ContentsMemo* memo,
                         std::function<MemoExplanation(int line, int column)> explain,
                         QObject* parent)
    : QObject(parent), memo_(memo), explain_(std::move(explain)) {
  // Tips come to the viewport, where the pointer is; keys to the memo, which has the focus.
  memo->installEventFilter(this);
  memo->viewport()->installEventFilter(this);
}

void ExplainTips::AddList(QWidget* list) { list->installEventFilter(this); }

bool ExplainTips::eventFilter(QObject* watched, QEvent* event) {
  const bool tip = event->type() == QEvent::ToolTip;
  if (!tip && !IsExplainKey(event)) return false;
  // The pointer to the memo turns null when the memo is destroyed, so lists still get their tips
  // after it is gone.
  if (memo_ != nullptr && watched == (tip ? memo_->viewport() : memo_.data())) {
    return MemoTip(event);
  }
  if (auto* list = qobject_cast<QAbstractItemView*>(watched); list != nullptr && !tip) {
    return ListKeyTip(list);
  }
  return false;
}

bool ExplainTips::ListKeyTip(QWidget* widget) {
  auto* list = static_cast<QAbstractItemView*>(widget);
  // With no current row the index is invalid and its tooltip empty, which takes down any tip still
  // showing.
  const QModelIndex index = list->currentIndex();
  const QRect rect = list->visualRect(index);
  QWidget* viewport = list->viewport();
  ShowTip(viewport, KeyTipPlace(viewport, rect), rect, index.data(Qt::ToolTipRole).toString());
  return true;
}

bool ExplainTips::MemoTip(QEvent* event) {
  MemoExplanation explanation;
  int line = 0;
  if (event->type() == QEvent::ToolTip) {
    // Between characters or past a line's end the explanation stays empty, and an earlier tip is
    // hidden.
    if (const auto character = CharacterAt(static_cast<QHelpEvent*>(event)->pos())) {
      line = character->line;
      explanation = explain_(character->line, character->column);
    }
  } else {
    // The item after the caret, or the one it ends when nothing follows it.
    const linkload::TextPlace caret = memo_->Caret();
    line = caret.line;
    explanation = explain_(caret.line, caret.column);
    // With the caret at column 5, the end of a 5-character line, column 5 explains nothing and
    // column 4 is asked instead.
    if (explanation.text.isEmpty() && caret.column > 0) {
      explanation = explain_(caret.line, caret.column - 1);
    }
  }
  QWidget* viewport = memo_->viewport();
  const QRect rect = explanation.text.isEmpty()
                         ? QRect()
                         : CharactersRect(line, explanation.column, explanation.width);
  const QPoint at = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                     : KeyTipPlace(viewport, rect);
  ShowTip(viewport, at, rect, TipText(explanation.text));
  return true;
}

std::optional<linkload::TextPlace> ExplainTips::CharacterAt(const QPoint& point) const {
  const linkload::TextPlace place = memo_->PlaceAt(point);
  const int size = static_cast<int>(memo_->Lines().Line(place.line).size());
  const QRect row = memo_->LineRect(place.line);
  // PlaceAt() gives a nearest place even for a point above or below the line's row, which is no
  // character under the pointer.
  if (point.y() < row.top() || point.y() > row.bottom()) return std::nullopt;
  // The nearest boundary lies before or after the character under the point.
  for (const int column : {place.column, place.column - 1}) {
    if (column < 0 || column >= size) continue;
    // The left edge belongs to the character, the right one to the next. If column 0 covers 10 to
    // 17 and column 1 starts at 18, a point at 15 is nearest to column 1, fails there, and is
    // found in column 0.
    if (point.x() >= memo_->PlaceRect({place.line, column}).left() &&
        point.x() < memo_->PlaceRect({place.line, column + 1}).left()) {
      return linkload::TextPlace{place.line, column};
    }
  }
  return std::nullopt;
}

QRect ExplainTips::CharactersRect(int line, int column, int width) const {
  const QRect row = memo_->LineRect(line);
  return QRect(QPoint(memo_->PlaceRect({line, column}).left(), row.top()),
               QPoint(memo_->PlaceRect({line, column + width}).left(), row.bottom()));
}
