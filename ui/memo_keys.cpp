// What each key does in the memo: the moves and edits of a plain text edit's keys, on the lines.
#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "latin1.h"
#include "memo_control.h"

using linkload::TextPlace;
using S = QKeySequence;

namespace {

// A key's text that types something: a printable character, one outside the 16 bits included.
bool IsPrintable(const QString& text) {
  return !text.isEmpty() && QChar::isPrint(text.toUcs4().value(0));
}

}  // namespace

bool MemoControl::HandleKey(QKeyEvent* event) {
  if (MoveByKey(event)) return true;
  const TextPlace caret = caret_, anchor = anchor_;
  const std::uint64_t revision = lines_.Revision();
  if (!EditByKey(event)) return false;
  // An edit key that changed something takes the place across afresh, and so do the erasing keys
  // even where they change nothing (at the text's start or end), as in a plain text edit.
  const bool erasing =
      event->matches(S::Delete) || event->matches(S::DeleteEndOfWord) ||
      event->matches(S::DeleteStartOfWord) ||
      (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier));
  if (erasing || caret_ != caret || anchor_ != anchor || lines_.Revision() != revision)
    preferredX_ = -1;
  return true;
}

bool MemoControl::OwnsShortcut(const QKeyEvent* key) {
  // Plain and shifted characters are typed; with Alt or Ctrl they stay the menus' and window's.
  if (IsPrintable(key->text()) && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
    return true;
  for (S::StandardKey standard :
       {S::Undo, S::Redo, S::Copy, S::Paste, S::Cut, S::MoveToNextWord, S::MoveToPreviousWord,
        S::SelectNextWord, S::SelectPreviousWord, S::MoveToStartOfDocument, S::MoveToEndOfDocument,
        S::SelectStartOfDocument, S::SelectEndOfDocument, S::DeleteStartOfWord,
        S::DeleteEndOfWord}) {
    if (key->matches(standard)) return true;
  }
  return false;
}

bool MemoControl::MoveByKey(QKeyEvent* event) {
  const TextPlace caret = caret_;
  std::optional<TextPlace> to;
  bool vertical = false;
  bool select = false;
  auto is = [&](S::StandardKey move, S::StandardKey selecting) {
    if (event->matches(move)) return true;
    if (event->matches(selecting)) return select = true;
    return false;
  };
  if (is(S::MoveToNextChar, S::SelectNextChar)) {
    to = HasSelection() && !select ? Selection().second : CharacterAfter(caret);
  } else if (is(S::MoveToPreviousChar, S::SelectPreviousChar)) {
    to = HasSelection() && !select ? Selection().first : CharacterBefore(caret);
  } else if (is(S::MoveToNextWord, S::SelectNextWord)) {
    to = NextWord(caret);
  } else if (is(S::MoveToPreviousWord, S::SelectPreviousWord)) {
    to = PreviousWord(caret);
  } else if (is(S::MoveToNextLine, S::SelectNextLine)) {
    // On the last line Down stays where it is, and Shift+Down selects to the text's end.
    if (caret.line + 1 >= lines_.Count()) {
      if (!select) return true;
      to = EndOf(caret.line);
    } else {
      to = LineAway(1);
      vertical = true;
    }
  } else if (is(S::MoveToPreviousLine, S::SelectPreviousLine)) {
    if (caret.line == 0) {
      if (!select) return true;
      to = TextPlace{0, 0};
    } else {
      to = LineAway(-1);
      vertical = true;
    }
  } else if (is(S::MoveToNextPage, S::SelectNextPage) ||
             is(S::MoveToPreviousPage, S::SelectPreviousPage)) {
    const int page = event->matches(S::MoveToNextPage) || event->matches(S::SelectNextPage)
                         ? geometry_.PageLines()
                         : -geometry_.PageLines();
    emit paged(page);
    // A page move goes no further than the first or the last line, at the same place across, as
    // in a plain text edit.
    to = LineAway(page);
    if (to->line == caret.line) return true;
    vertical = true;
  } else if (is(S::MoveToStartOfLine, S::SelectStartOfLine) ||
             is(S::MoveToStartOfBlock, S::SelectStartOfBlock)) {
    to = TextPlace{caret.line, 0};
  } else if (is(S::MoveToEndOfLine, S::SelectEndOfLine) ||
             is(S::MoveToEndOfBlock, S::SelectEndOfBlock)) {
    to = EndOf(caret.line);
  } else if (is(S::MoveToStartOfDocument, S::SelectStartOfDocument)) {
    to = TextPlace{0, 0};
  } else if (is(S::MoveToEndOfDocument, S::SelectEndOfDocument)) {
    to = EndOf(lines_.Count() - 1);
  }
  if (!to) return false;
  if (vertical && preferredX_ < 0) preferredX_ = geometry_.MoveXOf(caret_);
  caret_ = *to;
  if (!select) anchor_ = caret_;
  CaretChanged(vertical);
  if (select) CopyToSelectionClipboard();
  return true;
}

bool MemoControl::EditByKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Deletes the selection or, when there is none, up to `to`.
  auto erase = [this](TextPlace to) {
    if (!HasSelection()) anchor_ = to;
    DeleteSelection();
  };
  if (event->matches(S::Undo)) {
    Undo();
  } else if (event->matches(S::Redo) ||
             (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) ||
             (event->key() == Qt::Key_Z &&
              modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
    Redo();
  } else if (event->matches(S::Copy)) {
    Copy();
  } else if (event->matches(S::Paste)) {
    Paste();
  } else if (event->matches(S::Cut)) {
    Cut();
  } else if (event->matches(S::SelectAll)) {
    SelectAll();
  } else if (event->matches(S::DeleteStartOfWord)) {
    erase(PreviousWord(caret_));
  } else if (event->matches(S::DeleteEndOfWord)) {
    erase(NextWord(caret_));
  } else if (event->matches(S::DeleteEndOfLine)) {
    // As in a plain text edit: from the anchor to the end of the caret's line, so at a line's
    // end with nothing selected, nothing.
    caret_ = EndOf(caret_.line);
    if (caret_ == anchor_) {
      CaretChanged();
    } else {
      DeleteSelection();
    }
  } else if (event->key() == Qt::Key_Backspace && !(modifiers & ~Qt::ShiftModifier)) {
    EraseTo(CharacterBefore(caret_));
  } else if (event->matches(S::Delete)) {
    EraseTo(CharacterAfter(caret_));
  } else if (event->matches(S::InsertParagraphSeparator) ||
             event->matches(S::InsertLineSeparator)) {
    ReplaceSelection("\n", MemoEdit::Kind::Other);
  } else {
    const QString text = event->text();
    if (!IsPrintable(text) || (modifiers & Qt::ControlModifier)) return false;
    ReplaceSelection(latin1::FromTyped(text), MemoEdit::Kind::Typing);
  }
  return true;
}
