#include "memo_control.h"

#include <QClipboard>
#include <QGuiApplication>

#include "latin1.h"
#include "memo_words.h"

using linkload::TextPlace;

MemoControl::MemoControl(linkload::ContentsLines& lines, const MemoGeometry& geometry,
                         QObject* parent)
    : QObject(parent),
      lines_(lines),
      geometry_(geometry),
      shownRevision_(lines.Revision()),
      offsets_(lines) {}

QString MemoControl::Text() const { return latin1::ToQt(lines_.Text()); }

void MemoControl::SetText(const QString& text) {
  lines_.SetText(latin1::FromTyped(text));
  caret_ = anchor_ = {};
}

bool MemoControl::Resync() {
  if (lines_.Revision() == shownRevision_) return false;
  shownRevision_ = lines_.Revision();
  caret_ = lines_.Clamp(caret_);
  anchor_ = lines_.Clamp(anchor_);
  history_.Clear();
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
  const int last = lines_.Count() - 1;
  // A move past the first or last line ends at the text's start or end.
  if (caret_.line + lines < 0) return {0, 0};
  if (caret_.line + lines > last) return EndOf(last);
  const int target = caret_.line + lines;
  const int x = preferredX_ >= 0 ? preferredX_ : geometry_.XOfPlace(caret_);
  return {target, geometry_.ColumnAtX(target, x)};
}

// Editing.

TextPlace MemoControl::Apply(TextPlace from, const std::string& removed,
                             const std::string& inserted) {
  const std::uint64_t revisionBefore = lines_.Revision();
  const TextPlace to = EndOfInserted(from, removed);
  lines_.Erase(from, to);
  const TextPlace end = lines_.Insert(from, inserted);
  shownRevision_ = lines_.Revision();
  offsets_.Edited(from, revisionBefore);
  emit edited(from, to, removed, inserted, end);
  return end;
}

void MemoControl::Replace(TextPlace from, TextPlace to, const std::string& bytes) {
  from = lines_.Clamp(from);
  to = lines_.Clamp(to);
  if (to < from) std::swap(from, to);
  std::string removed = lines_.TextBetween(from, to);
  history_.Record({from, removed, bytes, EditHistory::Kind::Other});
  caret_ = anchor_ = Apply(from, removed, bytes);
  CaretChanged();
}

void MemoControl::ReplaceSelection(const std::string& bytes, EditHistory::Kind kind) {
  const auto [from, to] = Selection();
  if (from == to && bytes.empty()) return;
  std::string removed = lines_.TextBetween(from, to);
  history_.Record({from, removed, bytes, kind});
  caret_ = anchor_ = Apply(from, removed, bytes);
  CaretChanged();
}

void MemoControl::Commit(const QString& text, int replaceStart, int replaceLength) {
  if (replaceLength > 0 && !HasSelection()) {
    anchor_ = lines_.Clamp({caret_.line, caret_.column + replaceStart});
    caret_ = lines_.Clamp({caret_.line, anchor_.column + replaceLength});
  }
  ReplaceSelection(latin1::FromTyped(text), EditHistory::Kind::Typing);
}

void MemoControl::MoveSelectionTo(TextPlace place) {
  const auto [from, to] = Selection();
  const std::string moved = lines_.TextBetween(from, to);
  // The place as it stands once the selection has been taken out before it.
  if (!(place < to)) {
    place = place.line == to.line ? TextPlace{from.line, from.column + place.column - to.column}
                                  : TextPlace{place.line - (to.line - from.line), place.column};
  }
  DeleteSelection();
  history_.Record({place, {}, moved, EditHistory::Kind::Other, true});
  caret_ = anchor_ = Apply(place, {}, moved);
  CaretChanged();
}

void MemoControl::ApplyStep(const EditHistory::Step& step, bool undo) {
  const std::string& out = undo ? step.inserted : step.removed;
  const std::string& in = undo ? step.removed : step.inserted;
  // Either way the caret ends after the text put back, as in a plain text edit.
  caret_ = anchor_ = Apply(step.at, out, in);
  CaretChanged();
}

void MemoControl::Undo() {
  while (history_.CanUndo()) {
    const EditHistory::Step step = history_.TakeUndo();
    ApplyStep(step, true);
    if (!step.joined) break;
  }
}

void MemoControl::Redo() {
  if (!history_.CanRedo()) return;
  ApplyStep(history_.TakeRedo(), false);
  while (history_.RedoJoined()) ApplyStep(history_.TakeRedo(), false);
}

void MemoControl::Copy() {
  if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void MemoControl::Cut() {
  if (!HasSelection()) return;
  Copy();
  DeleteSelection();
}

void MemoControl::Paste() { InsertFromClipboard(false); }

void MemoControl::DeleteSelection() { ReplaceSelection({}, EditHistory::Kind::Other); }

void MemoControl::SelectAll() {
  anchor_ = {};
  caret_ = EndOf(lines_.Count() - 1);
  CaretChanged();
  CopyToSelectionClipboard();
}

void MemoControl::InsertFromClipboard(bool selectionClipboard) {
  const QString text = QGuiApplication::clipboard()->text(
      selectionClipboard ? QClipboard::Selection : QClipboard::Clipboard);
  if (text.isEmpty()) return;
  ReplaceSelection(latin1::FromTyped(text), EditHistory::Kind::Other);
}

void MemoControl::CopyToSelectionClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}
