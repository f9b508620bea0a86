// The contents memo and an input method: the text being composed shown at the caret,
// underlined, until it is committed as typed text; and what the input method asks of the memo.
#include <QInputMethodEvent>

#include "contents_memo.h"
#include "latin1.h"

void ContentsMemo::inputMethodEvent(QInputMethodEvent* event) {
  // The commit comes first because it can move the caret, and the new composed text is laid out at
  // the caret below. An event with no text to commit may still ask for characters to be replaced.
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    control_.Commit(event->commitString(), event->replacementStart(), event->replacementLength());
  }
  preedit_ = event->preeditString();
  // The caret stands after the composed text unless a Cursor attribute says otherwise: with 5
  // characters it is at 5, or at 2 if the attribute starts there.
  preeditCaret_ = static_cast<int>(preedit_.size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) preeditCaret_ = attribute.start;
  }
  layout_.SetPreedit(Caret(), preedit_, preeditCaret_);
  viewport()->update();
  event->accept();
}

QVariant ContentsMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  const linkload::TextPlace caret = Caret(), anchor = Anchor();
  const QString line = latin1::ToQt(std::string(Lines().Line(caret.line)));
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
      // The caret's rectangle is in viewport coordinates, while the query is answered in the
      // memo's.
      return CaretRect().translated(viewport()->pos());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return caret.column;
    case Qt::ImAnchorPosition:
      // Positions here are columns of the caret's line, the only surrounding text given. An anchor
      // on another line has no such column, so the caret's stands in and the two coincide.
      return anchor.line == caret.line ? anchor.column : caret.column;
    case Qt::ImSurroundingText:
      return line;
    case Qt::ImCurrentSelection:
      return SelectedText();
    case Qt::ImTextBeforeCursor:
      return line.left(caret.column);
    case Qt::ImTextAfterCursor:
      return line.mid(caret.column);
    case Qt::ImAbsolutePosition:
      return OffsetOf(caret);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}
