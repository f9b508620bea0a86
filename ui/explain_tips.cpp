#include "explain_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include "contents_memo.h"

namespace {

// As rich text, so that no byte of an object file that looks like a tag is taken for one, and
// wrapped at a width that keeps a few sentences to a few lines.
QString TipText(const QString& text) {
  QString lines = text.toHtmlEscaped();
  lines.replace(u'\n', QStringLiteral("<br>"));
  return QStringLiteral("<table width=\"380\"><tr><td>") + lines +
         QStringLiteral("</td></tr></table>");
}

// Shows `text` below `rect` of `widget`, or takes any tip away when there is nothing to say.
void ShowTip(QWidget* widget, const QPoint& at, const QRect& rect, const QString& text) {
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(widget->mapToGlobal(at), TipText(text), widget, rect);
}

// Where a tip asked for from the keyboard goes: under the row or item, kept inside the widget.
QPoint KeyTipPlace(QWidget* widget, const QRect& rect) {
  const QRect shown = rect.intersected(widget->rect());
  return shown.isEmpty() ? widget->rect().center() : shown.bottomLeft();
}

}  // namespace

ExplainTips::ExplainTips(QObject* parent) : QObject(parent) {}

void ExplainTips::AttachList(QAbstractItemView* list, std::function<QString(int row)> explain) {
  const List attached{list, std::move(explain)};
  lists_.emplace(list, attached);
  lists_.emplace(list->viewport(), attached);
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
}

void ExplainTips::AttachMemo(QWidget* memo, QWidget* viewport, MemoMapping mapping,
                             std::function<MemoExplanation(int line, int column)> explain) {
  const Memo attached{memo, viewport, std::move(mapping), std::move(explain)};
  memos_.emplace(memo, attached);
  memos_.emplace(viewport, attached);
  memo->installEventFilter(this);
  viewport->installEventFilter(this);
}

bool ExplainTips::IsExplainKey(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  return key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier;
}

bool ExplainTips::eventFilter(QObject* watched, QEvent* event) {
  // Tips come to the viewports, where the pointer is; keys to the widgets that have the focus.
  const bool tip = event->type() == QEvent::ToolTip;
  if (!tip && !IsExplainKey(event)) return false;
  if (const auto list = lists_.find(watched); list != lists_.end()) {
    if (tip != (watched == list->second.view->viewport())) return false;
    return ListTip(list->second, event);
  }
  if (const auto memo = memos_.find(watched); memo != memos_.end()) {
    if (tip != (watched == memo->second.viewport)) return false;
    return MemoTip(memo->second, event);
  }
  return false;
}

bool ExplainTips::ListTip(const List& list, QEvent* event) {
  QWidget* viewport = list.view->viewport();
  const QModelIndex index = event->type() == QEvent::ToolTip
                                ? list.view->indexAt(static_cast<QHelpEvent*>(event)->pos())
                                : list.view->currentIndex();
  const QString text = index.isValid() ? list.explain(index.row()) : QString();
  const QRect rect = list.view->visualRect(index);
  const QPoint at = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                     : KeyTipPlace(viewport, rect);
  ShowTip(viewport, at, rect, text);
  return true;
}

bool ExplainTips::MemoTip(const Memo& memo, QEvent* event) {
  MemoExplanation explanation;
  int line = 0;
  if (event->type() == QEvent::ToolTip) {
    const auto position = memo.mapping.characterAt(static_cast<QHelpEvent*>(event)->pos());
    if (position) {
      line = position->line;
      explanation = memo.explain(position->line, position->column);
    }
  } else {
    // The item after the caret, or the one it ends when nothing follows it.
    const MemoPosition caret = memo.mapping.caret();
    line = caret.line;
    explanation = memo.explain(caret.line, caret.column);
    if (explanation.text.isEmpty() && caret.column > 0) {
      explanation = memo.explain(caret.line, caret.column - 1);
    }
  }
  const QRect rect = explanation.text.isEmpty()
                         ? QRect()
                         : memo.mapping.charactersRect(line, explanation.column, explanation.width);
  const QPoint at = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event)->pos()
                                                     : KeyTipPlace(memo.viewport, rect);
  ShowTip(memo.viewport, at, rect, explanation.text);
  return true;
}

MemoMapping ContentsMemoMapping(const ContentsMemo* memo) {
  // The left edge of the character boundary `column` on `line`.
  auto boundary = [memo](int line, int column) { return memo->PlaceRect({line, column}).left(); };
  MemoMapping mapping;
  mapping.characterAt = [memo, boundary](const QPoint& point) -> std::optional<MemoPosition> {
    const linkload::TextPlace place = memo->PlaceAt(point);
    const int size = static_cast<int>(memo->Lines().Line(place.line).size());
    const QRect row = memo->LineRect(place.line);
    if (point.y() < row.top() || point.y() > row.bottom()) return std::nullopt;
    // The nearest boundary lies before or after the character under the point.
    for (const int column : {place.column, place.column - 1}) {
      if (column < 0 || column >= size) continue;
      if (point.x() >= boundary(place.line, column) &&
          point.x() < boundary(place.line, column + 1)) {
        return MemoPosition{place.line, column};
      }
    }
    return std::nullopt;
  };
  mapping.caret = [memo] {
    const linkload::TextPlace caret = memo->Caret();
    return MemoPosition{caret.line, caret.column};
  };
  mapping.charactersRect = [memo, boundary](int line, int column, int width) {
    const QRect row = memo->LineRect(line);
    return QRect(QPoint(boundary(line, column), row.top()),
                 QPoint(boundary(line, column + width), row.bottom()));
  };
  return mapping;
}
