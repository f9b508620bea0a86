/*
 * Keeps a memo's caret, anchor and undo history, and edits the ContentsLines it shares with
 * others. The user's edits take one path: a MemoEdit goes to Edit, which pushes it on the undo
 * stack; the stack calls ApplyEdit, and Apply changes the lines and emits edited. Undo and redo
 * join that path at ApplyEdit. Apply also records the lines' revision, so a different revision in
 * Resync means that something else changed them.
 */
#include "memo_control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "latin1.h"
#include "memo_words.h"

using linkload::TextPlace;

MemoControl::MemoControl(linkload::ContentsLines& lines, const MemoGeometry& geometry,
                         QObject* parent)
    : QObject(parent), lines_(lines), geometry_(geometry), shownRevision_(lines.Revision()) {}

QString MemoControl::Text() const { return latin1::ToQt(lines_.Text()); }

void MemoControl::SetText(const QString& text) {
  // shownRevision_ stays behind here, so the Resync() that follows sees a change, clears the
  // history and resets the origins.
  lines_.SetText(latin1::FromTyped(text));
  caret_ = anchor_ = {};
}

bool MemoControl::Resync() {
  if (lines_.Revision() == shownRevision_) return false;
  shownRevision_ = lines_.Revision();
  caret_ = lines_.Clamp(caret_);
  anchor_ = lines_.Clamp(anchor_);
  history_.clear();
  origins_.Reset(static_cast<int>(lines_.Size()), lines_.Count() > 1);
  preferredX_ = -1;
  return true;
}

void MemoControl::SetCaret(TextPlace place, bool keepAnchor) {
  caret_ = lines_.Clamp(place);
  if (!keepAnchor) anchor_ = caret_;
  CaretChanged();
}

std::pair<TextPlace, TextPlace> MemoControl::Selection() const {
  return anchor_ < caret_ ? std::pair{anchor_, caret_} : std::pair{caret_, anchor_};
}

bool MemoControl::InSelection(TextPlace place) const {
  const auto [from, to] = Selection();
  return HasSelection() && !(place < from) && place < to;
}

QString MemoControl::SelectedText() const {
  const auto [from, to] = Selection();
  return latin1::ToQt(lines_.TextBetween(from, to));
}

void MemoControl::SelectWordAt(TextPlace place) {
  place = lines_.Clamp(place);
  const auto [start, end] = LineWords(lines_.Line(place.line)).At(place.column);
  anchor_ = {place.line, start};
  caret_ = {place.line, end};
  CaretChanged();
}

void MemoControl::SelectLineAt(int line) {
  anchor_ = {line, 0};
  caret_ = line + 1 >= lines_.Count() ? EndOf(line) : TextPlace{line + 1, 0};
  CaretChanged();
}

void MemoControl::CaretChanged(bool vertical) {
  if (!vertical) preferredX_ = -1;
  emit caretMoved();
}

int MemoControl::OffsetOf(TextPlace place) const {
  place = lines_.Clamp(place);
  return static_cast<int>(lines_.OffsetOfLine(place.line)) + place.column;
}

TextPlace MemoControl::PlaceOfOffset(int offset) const {
  return lines_.PlaceOfOffset(static_cast<std::size_t>(std::max(0, offset)));
}

// Places a move leads to.

TextPlace MemoControl::EndOf(int line) const {
  return {line, static_cast<int>(lines_.Line(line).size())};
}

TextPlace MemoControl::CharacterAfter(TextPlace place) const {
  if (place.column < EndOf(place.line).column) return {place.line, place.column + 1};
  return place.line + 1 < lines_.Count() ? TextPlace{place.line + 1, 0} : place;
}

TextPlace MemoControl::CharacterBefore(TextPlace place) const {
  if (place.column > 0) return {place.line, place.column - 1};
  return place.line > 0 ? EndOf(place.line - 1) : place;
}

TextPlace MemoControl::NextWord(TextPlace place) const {
  // From a line's end, the next line's start, as a plain text edit goes.
  if (place.column >= EndOf(place.line).column) return CharacterAfter(place);
  return {place.line, LineWords(lines_.Line(place.line)).Next(place.column)};
}

TextPlace MemoControl::PreviousWord(TextPlace place) const {
  if (place.column == 0) return CharacterBefore(place);
  return {place.line, LineWords(lines_.Line(place.line)).Previous(place.column)};
}

TextPlace MemoControl::LineAway(int lines) const {
  const int target = std::clamp(caret_.line + lines, 0, lines_.Count() - 1);
  if (target == caret_.line) return caret_;
  // The first of a run of vertical moves measures from the caret; MoveByKey then stores that x, so
  // passing through a short line does not pull later moves to the left.
  const qreal x = preferredX_ >= 0 ? preferredX_ : geometry_.MoveXOf(caret_);
  return {target, geometry_.ColumnAtX(target, x)};
}

// Editing.

TextPlace MemoControl::Apply(TextPlace from, const std::string& removed,
                             const std::string& inserted) {
  // Worked out from the bytes, so `removed` must be exactly what stands at `from`: "ab\ncd" at {3,
  // 4} ends at {4, 2}.
  const TextPlace to = EndOfInserted(from, removed);
  TextPlace end;
  if (from == TextPlace{} && removed.size() == lines_.Size()) {
    // The whole text replaced (select-all and Delete, its undo): new lines, so that the old ones'
    // blocks go with them rather than stay beside every copy put back.
    lines_.SetText(inserted);
    end = EndOfInserted(from, inserted);
  } else {
    lines_.Erase(from, to);
    end = lines_.Insert(from, inserted);
  }
  // Recorded before the signal, so that a slot calling Resync() finds nothing new; otherwise the
  // user's own edit would clear the history.
  shownRevision_ = lines_.Revision();
  // ApplyEdit moves the caret only after this returns, so a directly connected slot must use
  // `end`, not Caret().
  emit edited(from, to, removed, inserted, end);
  return end;
}

void MemoControl::Edit(MemoEdit edit) {
  history_.push(new EditCommand(std::move(edit), *this));  // which makes the edit
}

void MemoControl::ApplyEdit(MemoEdit& edit, bool undo) {
  // `out` is what stands in the text now, `in` what takes its place. For "x" typed over "ab",
  // doing it takes out "ab" and puts in "x"; undoing swaps the two.
  const std::string& out = undo ? edit.inserted : edit.removed;
  const std::string& in = undo ? edit.removed : edit.inserted;
  // The offset has to be found before Apply changes the lines, and it serves both the erasing and
  // the restoring of origins.
  const int offset = OffsetOf(edit.at);
  const TextOrigins::Runs erased = origins_.Erase(offset, static_cast<int>(out.size()));
  if (undo) {
    origins_.Restore(offset, edit.removedFrom);
  } else if (edit.insertedFrom < 0) {
    // Made for the first time: the removed text's origins kept, the inserted text new.
    edit.removedFrom = erased;
    edit.insertedFrom = origins_.Insert(offset, static_cast<int>(in.size()));
  } else {
    // A redo gives the text the origin it got the first time, rather than a new one from Insert.
    origins_.Restore(offset, {{static_cast<int>(in.size()), edit.insertedFrom}});
  }
  // Either way the caret ends after the text put in, as in a plain text edit.
  caret_ = anchor_ = Apply(edit.at, out, in);
  CaretChanged();
}

void MemoControl::Replace(TextPlace from, TextPlace to, const std::string& bytes) {
  from = lines_.Clamp(from);
  to = lines_.Clamp(to);
  if (to < from) std::swap(from, to);
  Edit({from, lines_.TextBetween(from, to), bytes, MemoEdit::Kind::Other});
}

void MemoControl::ReplaceSelection(const std::string& bytes, MemoEdit::Kind kind) {
  const auto [from, to] = Selection();
  // An empty step would still count as an undo, and pushing it would drop the steps waiting to be
  // redone.
  if (from == to && bytes.empty()) return;
  Edit({from, lines_.TextBetween(from, to), bytes, kind});
}

void MemoControl::EraseTo(TextPlace to) {
  if (HasSelection()) return DeleteSelection();
  const auto [from, end] = caret_ < to ? std::pair{caret_, to} : std::pair{to, caret_};
  if (from == end) return;
  // One character of a line, erased with Backspace or Delete, may join the step before it.
  const bool oneCharacter = from.line == end.line && end.column == from.column + 1;
  // Backspace at {2, 5} erases {2, 4} to {2, 5} and is Erasing; at {2, 0} it takes out a line
  // break, the two ends lie on different lines, and it is Other.
  Edit({from,
        lines_.TextBetween(from, end),
        {},
        oneCharacter ? MemoEdit::Kind::Erasing : MemoEdit::Kind::Other});
}

void MemoControl::Commit(const QString& text, int replaceStart, int replaceLength) {
  if (replaceLength > 0 && !HasSelection()) {
    // The range becomes the selection, so that ReplaceSelection swaps it in one step. With the
    // caret at column 8, a start of -3 and a length of 2 select columns 5 to 7.
    anchor_ = lines_.Clamp({caret_.line, caret_.column + replaceStart});
    caret_ = lines_.Clamp({caret_.line, anchor_.column + replaceLength});
  }
  // A commit is a step of its own, as a plain text edit makes it, though typing may join it.
  ReplaceSelection(latin1::FromTyped(text), MemoEdit::Kind::Other);
}

void MemoControl::MoveSelectionTo(TextPlace place) {
  const auto [from, to] = Selection();
  std::string moved = lines_.TextBetween(from, to);
  // The place as it stands once the selection has been taken out before it.
  if (!(place < to)) {
    place = place.line == to.line ? TextPlace{from.line, from.column + place.column - to.column}
                                  : TextPlace{place.line - (to.line - from.line), place.column};
  }
  // Taken out and put in again, undone and redone as one step.
  history_.beginMacro(QString());
  DeleteSelection();
  Edit({place, {}, std::move(moved), MemoEdit::Kind::Other});
  history_.endMacro();
}

void MemoControl::Undo() { history_.undo(); }

void MemoControl::Redo() { history_.redo(); }

void MemoControl::Copy() {
  if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void MemoControl::Cut() {
  if (!HasSelection()) return;
  Copy();
  // Must come after Copy, which reads the selected text from the lines.
  DeleteSelection();
}

void MemoControl::Paste() { InsertFromClipboard(false); }

void MemoControl::DeleteSelection() { ReplaceSelection({}, MemoEdit::Kind::Other); }

void MemoControl::SelectAll() {
  anchor_ = {};
  caret_ = EndOf(lines_.Count() - 1);
  CaretChanged();
  CopyToSelectionClipboard();
}

void MemoControl::InsertFromClipboard(bool selectionClipboard) {
  const QString text = QGuiApplication::clipboard()->text(
      selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard);
  // A clipboard without text, such as one holding an image, gives an empty string, which
  // ReplaceSelection would take as deleting the selection.
  if (text.isEmpty()) return;
  ReplaceSelection(latin1::FromTyped(text), MemoEdit::Kind::Other);
}

void MemoControl::CopyToSelectionClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Only some platforms, X11 among them, have a selection clipboard. An empty selection leaves its
  // last text there.
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}
