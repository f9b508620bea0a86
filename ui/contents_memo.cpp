/*
 * Displays and edits a text kept in a line store that it only refers to. Keys, mouse, drops and
 * input methods are turned into places (line and column); edits are recorded in the history and
 * reach the store through Apply, and caret moves end in CaretChanged, which scrolls, restarts the
 * blink and informs screen readers. Rows are laid out afresh whenever they are painted or
 * measured. A revision number shows whether the store was changed from outside; Refresh must
 * follow such a change, and it clamps the caret and drops the history.
 */
#include "contents_memo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <optional>
#include <tuple>

#include "contents_memo_accessible.h"
#include "latin1.h"

using linkload::TextPlace;

namespace {

// The text starts a pixel in from the frame, as in a plain text edit with the memo's margin.
constexpr int kTopMargin = 1;
// Counted on both sides of the text when the sideways range is worked out, and taken off again
// when a mouse position is turned into a column.
constexpr int kLeftMargin = 3;
// How often a selection dragged beyond the view's edge grows, in milliseconds, as in
// QPlainTextEdit.
constexpr int kAutoScrollInterval = 100;

// A run of characters of one class is what word moves and the double click treat as a unit.
enum class CharClass { Space, Word, Other };

// The cast keeps bytes from 0x80 up from turning negative. Byte 0xE9 then becomes the letter é and
// counts as part of a word.
CharClass ClassOf(char c) {
  const QChar character(static_cast<uchar>(c));
  if (character.isSpace()) return CharClass::Space;
  if (character.isLetterOrNumber() || c == '_') return CharClass::Word;
  return CharClass::Other;
}

// A key's text that types something: a printable character, one outside the 16 bits included.
bool IsPrintable(const QString& text) {
  // Keys such as Escape carry a control character as their text, and it is refused here.
  return !text.isEmpty() && QChar::isPrint(text.toUcs4().value(0));
}

// The caret may lie before or after the anchor, so code that needs a start and an end passes both
// through here first.
std::pair<TextPlace, TextPlace> Ordered(TextPlace a, TextPlace b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

// The store is held by reference and must outlive the memo.
ContentsMemo::ContentsMemo(linkload::ContentsLines& lines, QWidget* parent)
    : QAbstractScrollArea(parent), lines_(lines), shownRevision_(lines.Revision()) {
  InstallContentsMemoAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  // Without this attribute Qt sends no input method events, and composed characters could not be
  // entered.
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(20);
  ShowLines();
}

ContentsMemo::~ContentsMemo() = default;

QString ContentsMemo::Text() const { return latin1::ToQt(lines_.Text()); }

void ContentsMemo::SetText(const QString& text) {
  lines_.SetText(latin1::FromTyped(text));
  // Reset before Refresh, whose Clamp would otherwise keep the caret at its old place wherever the
  // new text reaches that far.
  caret_ = anchor_ = {};
  Refresh();
}

void ContentsMemo::Refresh() {
  // The memo's own edits update shownRevision_ in Apply, so a call after typing stops here and
  // keeps the undo history.
  if (lines_.Revision() == shownRevision_) return;
  ShowLines();
  if (QAccessible::isActive()) {
    // The old text is not kept, so the change is told as the whole new text.
    QAccessibleTextUpdateEvent update(this, 0, QString(), Text());
    QAccessible::updateAccessibility(&update);
  }
}

// Takes up a text that was changed as a whole. The history goes because its steps name places in
// the old text, and undoing one would cut into unrelated lines.
void ContentsMemo::ShowLines() {
  shownRevision_ = lines_.Revision();
  caret_ = lines_.Clamp(caret_);
  anchor_ = lines_.Clamp(anchor_);
  history_.Clear();
  preferredX_ = -1;
  // The longest line's width sets the sideways range.
  longestLine_ = lines_.LongestLine();
  // Set to zero first because NoteLongestLine only ever widens it; a narrower new text would
  // otherwise keep the old sideways range.
  contentWidth_ = 0;
  NoteLongestLine(longestLine_);
  UpdateScrollBars();
  viewport()->update();
}

// With keepAnchor the selection stretches from where it began to the new caret; without it the
// selection collapses.
void ContentsMemo::SetCaret(TextPlace place, bool keepAnchor) {
  caret_ = lines_.Clamp(place);
  if (!keepAnchor) anchor_ = caret_;
  CaretChanged();
}

QString ContentsMemo::SelectedText() const {
  const auto [from, to] = Ordered(anchor_, caret_);
  return latin1::ToQt(lines_.TextBetween(from, to));
}

// Layout and geometry.

void ContentsMemo::LayOut(QTextLayout& layout, int line) const {
  // Works on a copy of the line, so text still being composed is drawn and measured in place
  // without entering the store or the history.
  QString text = latin1::ToQt(std::string(lines_.Line(line)));
  if (!preedit_.isEmpty() && line == caret_.line) {
    text.insert(caret_.column, preedit_);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // The underline covers just the composed part, which starts at the caret's column.
    layout.setFormats({{caret_.column, static_cast<int>(preedit_.size()), underline}});
  }
  layout.setText(text);
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine row = layout.createLine();
  if (row.isValid()) {
    // A width far beyond real lines, so the single row created here holds the whole line.
    row.setLineWidth(1e7);
    row.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

int ContentsMemo::XOfPlace(TextPlace place) const {
  QTextLayout layout;
  LayOut(layout, place.line);
  int column = place.column;
  // At the caret the composed text counts too: with the caret at column 4 and the composing cursor
  // at 2, the x is taken at column 6 of the laid out row.
  if (!preedit_.isEmpty() && place == caret_) column += preeditCaret_;
  return layout.lineCount() ? qRound(layout.lineAt(0).cursorToX(column)) : 0;
}

int ContentsMemo::ColumnAtX(int line, int x) const {
  QTextLayout layout;
  LayOut(layout, line);
  if (layout.lineCount() == 0) return 0;
  const int column = layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
  // The layout may be longer than the stored line while text is being composed, so the column is
  // held to the stored length.
  return std::clamp(column, 0, static_cast<int>(lines_.Line(line).size()));
}

int ContentsMemo::VisibleLines() const {
  // Counts whole rows only: if a row were 16 pixels high, a view of 100 would give 99 / 16 = 6. At
  // least 1 is returned so that page moves still advance in a very low view.
  return std::max(1, (viewport()->height() - kTopMargin) / kLinePitch);
}

int ContentsMemo::TopOfLine(int line) const {
  return kTopMargin + (line - verticalScrollBar()->value()) * kLinePitch;
}

TextPlace ContentsMemo::PlaceAt(const QPoint& point) const {
  // Rows above the top count down from -1, so a point held above the view reaches as far up as
  // one held below reaches down.
  const int below = point.y() - kTopMargin;
  // Plain division rounds towards zero and would put a point just above the text in row 0. If rows
  // were 10 pixels high, -1 to -10 give row -1, and -11 gives row -2.
  const int row = below < 0 ? -1 - (-below - 1) / kLinePitch : below / kLinePitch;
  const int line = std::clamp(verticalScrollBar()->value() + row, 0, lines_.Count() - 1);
  // Points above the first line or below the last fall on that line, while the column still
  // follows the pointer's x.
  return {line, ColumnAtX(line, point.x() - kLeftMargin + horizontalScrollBar()->value())};
}

QRect ContentsMemo::PlaceRect(TextPlace place) const {
  place = lines_.Clamp(place);
  const int x = kLeftMargin - horizontalScrollBar()->value() + XOfPlace(place);
  return QRect(x, TopOfLine(place.line), 1, kLinePitch);
}

QRect ContentsMemo::LineRect(int line) const {
  return QRect(0, TopOfLine(line), viewport()->width(), kLinePitch);
}

// The tip hangs from the lower edge of the row, so the line it speaks of stays readable.
void ContentsMemo::ShowToolTipAt(TextPlace place, const QString& text) {
  place = lines_.Clamp(place);
  const QPoint at(kLeftMargin - horizontalScrollBar()->value() + XOfPlace(place),
                  TopOfLine(place.line) + kLinePitch);
  QToolTip::showText(viewport()->mapToGlobal(at), text, viewport());
}

void ContentsMemo::NoteLongestLine(int line) {
  const std::size_t size = lines_.Line(line).size();
  // Lines are compared by length in characters, which spares a layout for those no longer than the
  // longest. The longest line itself passes, so that it is measured again after it changed. The
  // minimum keeps the index valid when an edit has removed lines.
  if (line != longestLine_ &&
      size <= lines_.Line(std::min(longestLine_, lines_.Count() - 1)).size()) {
    return;
  }
  longestLine_ = line;
  QTextLayout layout;
  LayOut(layout, line);
  const int width = layout.lineCount() ? qCeil(layout.lineAt(0).naturalTextWidth()) : 0;
  contentWidth_ = std::max(contentWidth_, width);
}

void ContentsMemo::UpdateScrollBars() {
  QScrollBar* vertical = verticalScrollBar();
  const int visible = VisibleLines();
  vertical->setRange(0, std::max(0, lines_.Count() - visible));
  vertical->setPageStep(visible);
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  // A content width of 500 in a view 300 wide gives 500 + 6 - 300 = 206 pixels of travel, the 6
  // being the two side margins.
  horizontal->setRange(0, std::max(0, contentWidth_ + 2 * kLeftMargin - width));
  horizontal->setPageStep(width);
}

// Scrolls by the least amount that brings the caret into view, so a caret already visible moves
// nothing.
void ContentsMemo::EnsureCaretVisible() {
  QScrollBar* vertical = verticalScrollBar();
  if (caret_.line < vertical->value()) {
    vertical->setValue(caret_.line);
  } else if (caret_.line >= vertical->value() + VisibleLines()) {
    vertical->setValue(caret_.line - VisibleLines() + 1);
  }
  const int x = XOfPlace(caret_);
  // The caret can lie beyond the measured width, for instance behind text being composed. The
  // range has to grow first, since a scroll bar cuts setValue down to its maximum.
  if (x > contentWidth_) {
    contentWidth_ = x;
    UpdateScrollBars();
  }
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width() - 2 * kLeftMargin;
  if (x < horizontal->value()) {
    horizontal->setValue(x);
  } else if (x >= horizontal->value() + width) {
    // With 294 usable pixels, an x of 350 scrolls to 57, which leaves the caret on the last usable
    // pixel.
    horizontal->setValue(x - width + 1);
  }
}

// Common end of caret moves and edits; caret_ and anchor_ must already hold their new, valid
// places. Only vertical moves keep preferredX_, so a sideways move or an edit makes the next Up or
// Down start from the caret's own x.
void ContentsMemo::CaretChanged(bool keepPreferredX) {
  if (!keepPreferredX) preferredX_ = -1;
  EnsureCaretVisible();
  RestartBlink();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, OffsetOf(caret_));
    QAccessible::updateAccessibility(&moved);
    if (HasSelection()) {
      const auto [from, to] = Ordered(anchor_, caret_);
      QAccessibleTextSelectionEvent selected(this, OffsetOf(from), OffsetOf(to));
      QAccessible::updateAccessibility(&selected);
    }
  }
  emit caretMoved();
}

void ContentsMemo::RestartBlink() {
  // The caret shows at once after a move instead of staying hidden for the rest of a blink.
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    // The flash time covers one on and off cycle, so the timer runs at half of it: 1000
    // milliseconds toggle the caret every 500. With zero or less the timer stops and the caret
    // stays lit.
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

// Offsets for screen readers. The start of the line asked for last is kept, so a reader asking
// near the caret again walks a few lines, not the whole text.

int ContentsMemo::OffsetOf(TextPlace place) const {
  place = lines_.Clamp(place);
  if (offsetRevision_ != lines_.Revision() || offsetLine_ >= lines_.Count()) {
    offsetLine_ = 0;
    offsetOfLine_ = 0;
    offsetRevision_ = lines_.Revision();
  }
  if (place.line < offsetLine_ / 2) {  // nearer the start than the kept line
    offsetLine_ = 0;
    offsetOfLine_ = 0;
  }
  while (offsetLine_ < place.line) {
    offsetOfLine_ += static_cast<int>(lines_.Line(offsetLine_).size()) + 1;
    ++offsetLine_;
  }
  while (offsetLine_ > place.line) {
    --offsetLine_;
    offsetOfLine_ -= static_cast<int>(lines_.Line(offsetLine_).size()) + 1;
  }
  return offsetOfLine_ + place.column;
}

TextPlace ContentsMemo::PlaceOfOffset(int offset) const {
  offset = std::clamp(offset, 0, static_cast<int>(lines_.Size()));
  // From the kept line, forwards or backwards, to the line holding the offset.
  int line = std::min(offsetLine_, lines_.Count() - 1);
  // This call also moves the kept start to this line and brings it up to the current revision.
  int start = OffsetOf({line, 0});
  while (offset < start) {
    --line;
    start -= static_cast<int>(lines_.Line(line).size()) + 1;
  }
  // An offset equal to the line's end stays on that line. With "abc" first, 3 is its end and 4 is
  // column 0 of the next line.
  while (offset > start + static_cast<int>(lines_.Line(line).size()) && line + 1 < lines_.Count()) {
    start += static_cast<int>(lines_.Line(line).size()) + 1;
    ++line;
  }
  return {line, offset - start};
}

// Editing.

TextPlace ContentsMemo::Apply(TextPlace from, TextPlace to, const std::string& bytes) {
  // Replaces the text between two ordered places and returns where the inserted bytes end. It
  // neither records history nor moves the caret, so callers record the step beforehand and set the
  // caret from the result.
  const bool tellReaders = QAccessible::isActive();
  // Taken while the old text is still there; removal and insertion both start at this one offset.
  const int offset = tellReaders ? OffsetOf(from) : 0;
  const bool offsetKept = offsetLine_ <= from.line;
  if (tellReaders && from != to) {
    // The event needs the text that is about to go, so it is built before Erase, but it is sent
    // afterwards, when the store already agrees with it.
    QAccessibleTextRemoveEvent removed(this, offset, latin1::ToQt(lines_.TextBetween(from, to)));
    lines_.Erase(from, to);
    QAccessible::updateAccessibility(&removed);
  } else {
    lines_.Erase(from, to);
  }
  const TextPlace end = lines_.Insert(from, bytes);
  // Marks the edit as already shown; otherwise the next Refresh would take it for a change from
  // outside and clear the history.
  shownRevision_ = lines_.Revision();
  // An edit changes the offsets of the lines after it only.
  if (offsetKept) offsetRevision_ = lines_.Revision();
  if (tellReaders && !bytes.empty()) {
    QAccessibleTextInsertEvent inserted(this, offset, latin1::ToQt(bytes));
    QAccessible::updateAccessibility(&inserted);
  }
  NoteLongestLine(end.line);
  // The number of lines can change only when the removed range or the inserted bytes span a line
  // break.
  if (from.line != end.line || from.line != to.line) UpdateScrollBars();
  emit textEdited();
  return end;
}

void ContentsMemo::Replace(TextPlace from, TextPlace to, const std::string& bytes) {
  // The places come from the caller, so they may lie outside the text or in reverse order.
  from = lines_.Clamp(from);
  to = lines_.Clamp(to);
  std::tie(from, to) = Ordered(from, to);
  history_.Record({from, lines_.TextBetween(from, to), bytes, EditHistory::Kind::Other});
  caret_ = anchor_ = Apply(from, to, bytes);
  CaretChanged();
}

void ContentsMemo::ReplaceSelection(const std::string& bytes, EditHistory::Kind kind) {
  const auto [from, to] = Ordered(anchor_, caret_);
  // Nothing to remove and nothing to insert, as with Backspace at the start of the text. Leaving
  // here keeps empty steps out of the history.
  if (from == to && bytes.empty()) return;
  // Recorded before Apply, since the removed text can no longer be read from the store afterwards.
  history_.Record({from, lines_.TextBetween(from, to), bytes, kind});
  caret_ = anchor_ = Apply(from, to, bytes);
  CaretChanged();
}

// Undo and redo are the same replacement with the two texts swapped: one is in the memo now and is
// taken out, the other is put in at the same place.
void ContentsMemo::ApplyStep(const EditHistory::Step& step, bool undo) {
  const std::string& out = undo ? step.inserted : step.removed;
  const std::string& in = undo ? step.removed : step.inserted;
  // Either way the caret ends after the text put back, as in a plain text edit.
  caret_ = anchor_ = Apply(step.at, EndOfInserted(step.at, out), in);
  CaretChanged();
}

void ContentsMemo::Undo() {
  // A joined step belongs to the one before it, so undo goes on until it has reversed a step that
  // is not joined. A move by dragging, recorded as a removal and a joined insertion, is thus
  // reversed in one go.
  while (history_.CanUndo()) {
    const EditHistory::Step step = history_.TakeUndo();
    ApplyStep(step, true);
    if (!step.joined) break;
  }
}

void ContentsMemo::Redo() {
  if (!history_.CanRedo()) return;
  // Redo meets joined steps in the opposite order: the first step is applied whatever it is, then
  // the joined ones that follow it.
  ApplyStep(history_.TakeRedo(), false);
  while (history_.RedoJoined()) ApplyStep(history_.TakeRedo(), false);
}

void ContentsMemo::Copy() {
  if (HasSelection()) QApplication::clipboard()->setText(SelectedText());
}

void ContentsMemo::Cut() {
  if (!HasSelection()) return;
  Copy();
  DeleteSelection();
}

void ContentsMemo::Paste() { InsertFromClipboard(false); }

void ContentsMemo::DeleteSelection() { ReplaceSelection({}, EditHistory::Kind::Other); }

void ContentsMemo::SelectAll() {
  anchor_ = {};
  // The caret goes to the end, so a selection extended afterwards with Shift changes at that end.
  caret_ = {lines_.Count() - 1, static_cast<int>(lines_.Line(lines_.Count() - 1).size())};
  CaretChanged();
  CopyToSelectionClipboard();
}

void ContentsMemo::InsertFromClipboard(bool selectionClipboard) {
  const QString text = QApplication::clipboard()->text(selectionClipboard ? QClipboard::Selection
                                                                          : QClipboard::Clipboard);
  // A clipboard without text must not delete the selection, which an empty replacement would do.
  if (text.isEmpty()) return;
  ReplaceSelection(latin1::FromTyped(text), EditHistory::Kind::Other);
}

void ContentsMemo::CopyToSelectionClipboard() {
  QClipboard* clipboard = QApplication::clipboard();
  // Only some platforms, such as X11, have this second clipboard, which the middle mouse button
  // pastes from.
  if (HasSelection() && clipboard->supportsSelection()) {
    clipboard->setText(SelectedText(), QClipboard::Selection);
  }
}

QMenu* ContentsMemo::CreateContextMenu() {
  // The entries of a plain text edit's menu. Ctrl+X and Ctrl+A are the program's own keys, which
  // do nothing here, so Cut and Select All show no key.
  auto* menu = new QMenu(this);
  const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
  auto add = [&](const char* name, const char* caption, QKeySequence::StandardKey key, bool enabled,
                 void (ContentsMemo::*command)()) {
    // The captions are looked up under Qt's own text control, so Qt's translations serve here as
    // well.
    QString text = QCoreApplication::translate("QWidgetTextControl", caption);
    if (showKeys && key != QKeySequence::UnknownKey) {
      // Text behind a tab is shown in the shortcut column without setting a shortcut, so the key
      // is not bound a second time.
      text += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    QAction* action = menu->addAction(text, this, command);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
  };
  const bool selection = HasSelection();
  add("edit-undo", "&Undo", QKeySequence::Undo, CanUndo(), &ContentsMemo::Undo);
  add("edit-redo", "&Redo", QKeySequence::Redo, CanRedo(), &ContentsMemo::Redo);
  menu->addSeparator();
  add("edit-cut", "Cu&t", QKeySequence::UnknownKey, selection, &ContentsMemo::Cut);
  add("edit-copy", "&Copy", QKeySequence::Copy, selection, &ContentsMemo::Copy);
  add("edit-paste", "&Paste", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(),
      &ContentsMemo::Paste);
  add("edit-delete", "Delete", QKeySequence::UnknownKey, selection, &ContentsMemo::DeleteSelection);
  menu->addSeparator();
  add("select-all", "Select All", QKeySequence::UnknownKey, lines_.Size() > 0,
      &ContentsMemo::SelectAll);
  return menu;
}

// Moves.

TextPlace ContentsMemo::NextWord(TextPlace place) const {
  const std::string_view line = lines_.Line(place.line);
  auto column = static_cast<std::size_t>(place.column);
  if (column >= line.size()) {
    return place.line + 1 < lines_.Count() ? TextPlace{place.line + 1, 0} : place;
  }
  const CharClass first = ClassOf(line[column]);
  if (first != CharClass::Space) {
    while (column < line.size() && ClassOf(line[column]) == first) ++column;
  }
  while (column < line.size() && ClassOf(line[column]) == CharClass::Space) ++column;
  return {place.line, static_cast<int>(column)};
}

// The mirror of NextWord, with the spaces first and then the run before them: in "ab  cd" column 4
// leads to 0, and column 6 to 4. From column 0 it goes to the end of the line before.
TextPlace ContentsMemo::PreviousWord(TextPlace place) const {
  if (place.column == 0) {
    if (place.line == 0) return place;
    return {place.line - 1, static_cast<int>(lines_.Line(place.line - 1).size())};
  }
  const std::string_view line = lines_.Line(place.line);
  auto column = static_cast<std::size_t>(place.column);
  while (column > 0 && ClassOf(line[column - 1]) == CharClass::Space) --column;
  if (column > 0) {
    const CharClass kind = ClassOf(line[column - 1]);
    while (column > 0 && ClassOf(line[column - 1]) == kind) --column;
  }
  return {place.line, static_cast<int>(column)};
}

// Finds the target of a vertical move without changing anything. The caller stores the x to keep.
TextPlace ContentsMemo::LineAway(int lines) const {
  const int last = lines_.Count() - 1;
  // A move past the first or last line ends at the text's start or end.
  if (caret_.line + lines < 0) return {0, 0};
  if (caret_.line + lines > last) return {last, static_cast<int>(lines_.Line(last).size())};
  const int target = caret_.line + lines;
  // The kept x lets the caret pass through a short line and return to its former position in a
  // longer one.
  const int x = preferredX_ >= 0 ? preferredX_ : XOfPlace(caret_);
  return {target, ColumnAtX(target, x)};
}

// The caret goes to the start of the next line so that the break is selected too; the last line
// has none, and its end is used.
void ContentsMemo::SelectLineAt(int line) {
  anchor_ = {line, 0};
  const bool last = line + 1 >= lines_.Count();
  caret_ =
      last ? TextPlace{line, static_cast<int>(lines_.Line(line).size())} : TextPlace{line + 1, 0};
  CaretChanged();
}

void ContentsMemo::SelectWordAt(TextPlace place) {
  const std::string_view line = lines_.Line(place.line);
  auto start = static_cast<std::size_t>(place.column);
  if (line.empty()) return SetCaret(place);
  // A double click behind the end of the line takes the run that ends the line.
  if (start >= line.size()) start = line.size() - 1;
  const CharClass kind = ClassOf(line[start]);
  std::size_t end = start;
  while (start > 0 && ClassOf(line[start - 1]) == kind) --start;
  while (end < line.size() && ClassOf(line[end]) == kind) ++end;
  anchor_ = {place.line, static_cast<int>(start)};
  caret_ = {place.line, static_cast<int>(end)};
  CaretChanged();
}

// Works out a target first and changes the memo only if the key was a move; otherwise it returns
// false and EditByKey gets the key.
bool ContentsMemo::MoveByKey(QKeyEvent* event) {
  using S = QKeySequence;
  auto endOf = [this](int line) {
    return TextPlace{line, static_cast<int>(lines_.Line(line).size())};
  };
  const TextPlace caret = caret_;
  std::optional<TextPlace> to;
  bool vertical = false;
  bool select = false;
  // Besides answering, it notes in select that the selecting form of the key was pressed, so the
  // same branch serves both forms.
  auto is = [&](S::StandardKey move, S::StandardKey selecting) {
    if (event->matches(move)) return true;
    if (event->matches(selecting)) return select = true;
    return false;
  };
  if (is(S::MoveToNextChar, S::SelectNextChar)) {
    // With a selection, a plain Right only collapses it to its end and goes no further; Left does
    // the same with its start.
    if (HasSelection() && !select) {
      to = Ordered(anchor_, caret_).second;
    } else {
      to = caret.column < endOf(caret.line).column ? TextPlace{caret.line, caret.column + 1}
           : caret.line + 1 < lines_.Count()       ? TextPlace{caret.line + 1, 0}
                                                   : caret;
    }
  } else if (is(S::MoveToPreviousChar, S::SelectPreviousChar)) {
    if (HasSelection() && !select) {
      to = Ordered(anchor_, caret_).first;
    } else {
      to = caret.column > 0 ? TextPlace{caret.line, caret.column - 1}
           : caret.line > 0 ? endOf(caret.line - 1)
                            : caret;
    }
  } else if (is(S::MoveToNextWord, S::SelectNextWord)) {
    to = NextWord(caret);
  } else if (is(S::MoveToPreviousWord, S::SelectPreviousWord)) {
    to = PreviousWord(caret);
  } else if (is(S::MoveToNextLine, S::SelectNextLine)) {
    to = LineAway(1);
    vertical = true;
  } else if (is(S::MoveToPreviousLine, S::SelectPreviousLine)) {
    to = LineAway(-1);
    vertical = true;
  } else if (is(S::MoveToNextPage, S::SelectNextPage)) {
    to = LineAway(VisibleLines());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + VisibleLines());
    vertical = true;
  } else if (is(S::MoveToPreviousPage, S::SelectPreviousPage)) {
    to = LineAway(-VisibleLines());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - VisibleLines());
    vertical = true;
  } else if (is(S::MoveToStartOfLine, S::SelectStartOfLine) ||
             is(S::MoveToStartOfBlock, S::SelectStartOfBlock)) {
    to = TextPlace{caret.line, 0};
  } else if (is(S::MoveToEndOfLine, S::SelectEndOfLine) ||
             is(S::MoveToEndOfBlock, S::SelectEndOfBlock)) {
    to = endOf(caret.line);
  } else if (is(S::MoveToStartOfDocument, S::SelectStartOfDocument)) {
    to = TextPlace{0, 0};
  } else if (is(S::MoveToEndOfDocument, S::SelectEndOfDocument)) {
    to = endOf(lines_.Count() - 1);
  }
  if (!to) return false;
  // Must be read before caret_ changes; afterwards it would be the x in the target line, which may
  // be shorter.
  if (vertical && preferredX_ < 0) preferredX_ = XOfPlace(caret_);
  history_.Seal();
  caret_ = *to;
  if (!select) anchor_ = caret_;
  CaretChanged(vertical);
  if (select) CopyToSelectionClipboard();
  return true;
}

// Returns false for a key that edits nothing, so that it travels on to the base class. Deleting
// keys without a selection first set anchor_ to make one, then delete it, so they share the
// history and the screen reader events with other edits.
bool ContentsMemo::EditByKey(QKeyEvent* event) {
  using S = QKeySequence;
  auto endOf = [this](int line) {
    return TextPlace{line, static_cast<int>(lines_.Line(line).size())};
  };
  // Keys on the number pad carry an extra modifier, which would make the exact comparisons below
  // fail.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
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
    if (!HasSelection()) anchor_ = PreviousWord(caret_);
    DeleteSelection();
  } else if (event->matches(S::DeleteEndOfWord)) {
    if (!HasSelection()) anchor_ = NextWord(caret_);
    DeleteSelection();
  } else if (event->matches(S::DeleteEndOfLine)) {
    // At the end of a line the break itself is deleted, which joins the next line; at the end of
    // the text anchor_ equals caret_ and nothing happens.
    if (!HasSelection())
      anchor_ = caret_.column < endOf(caret_.line).column ? endOf(caret_.line)
                : caret_.line + 1 < lines_.Count()        ? TextPlace{caret_.line + 1, 0}
                                                          : caret_;
    DeleteSelection();
  } else if (event->key() == Qt::Key_Backspace && !(modifiers & ~Qt::ShiftModifier)) {
    // At column 0 the character before the caret is the break of the line above, so the two lines
    // are joined.
    if (!HasSelection()) {
      anchor_ = caret_.column > 0 ? TextPlace{caret_.line, caret_.column - 1}
                : caret_.line > 0 ? endOf(caret_.line - 1)
                                  : caret_;
    }
    DeleteSelection();
  } else if (event->matches(S::Delete)) {
    if (!HasSelection()) {
      anchor_ = caret_.column < endOf(caret_.line).column
                    ? TextPlace{caret_.line, caret_.column + 1}
                : caret_.line + 1 < lines_.Count() ? TextPlace{caret_.line + 1, 0}
                                                   : caret_;
    }
    DeleteSelection();
  } else if (event->matches(S::InsertParagraphSeparator) ||
             event->matches(S::InsertLineSeparator)) {
    ReplaceSelection("\n", EditHistory::Kind::Other);
  } else {
    const QString text = event->text();
    // Keys held with Ctrl are not typed even when they carry printable text.
    if (!IsPrintable(text) || (modifiers & Qt::ControlModifier)) return false;
    ReplaceSelection(latin1::FromTyped(text), EditHistory::Kind::Typing);
  }
  return true;
}

// Events.

void ContentsMemo::keyPressEvent(QKeyEvent* event) {
  if (MoveByKey(event) || EditByKey(event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool ContentsMemo::event(QEvent* event) {
  // Qt asks with this event before it tries shortcuts; accepting it makes the key arrive as an
  // ordinary key press instead.
  if (event->type() == QEvent::ShortcutOverride) {
    // The memo's own keys, such as Ctrl+Z or Ctrl+Left, are not for any shortcut of the window.
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain and shifted characters are typed; with Alt or Ctrl they stay the menus' and window's.
    const bool printable =
        IsPrintable(key->text()) && !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    using S = QKeySequence;
    for (S::StandardKey standard :
         {S::Undo, S::Redo, S::Copy, S::Paste, S::Cut, S::MoveToNextWord, S::MoveToPreviousWord,
          S::SelectNextWord, S::SelectPreviousWord, S::MoveToStartOfDocument,
          S::MoveToEndOfDocument, S::SelectStartOfDocument, S::SelectEndOfDocument,
          S::DeleteStartOfWord, S::DeleteEndOfWord}) {
      if (key->matches(standard)) event->accept();
    }
    if (printable) event->accept();
    // Keys not accepted go to the base class, which leaves them open to the window's shortcuts.
    if (event->isAccepted()) return true;
  }
  return QAbstractScrollArea::event(event);
}

void ContentsMemo::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const TextPlace place = PlaceAt(point);
  history_.Seal();
  // Qt delivers the third press as an ordinary one, so it is recognised by the timer and the point
  // that the double click left behind. A press too far away is treated as a new click.
  if (event->button() == Qt::LeftButton && tripleClick_.isActive() &&
      (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
    // A third click where the double click was selects the whole line, its break included.
    tripleClick_.stop();
    SelectLineAt(place.line);
  } else if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
             InSelection(place)) {
    // Pressed on the selection: moving on drags it; letting go puts the caret there.
    dragFrom_ = point;
  } else if (event->button() == Qt::LeftButton) {
    selectingByMouse_ = true;
    // Shift keeps the anchor, so the press extends the selection instead of starting a new one.
    SetCaret(place, event->modifiers() & Qt::ShiftModifier);
  } else if (event->button() == Qt::MiddleButton &&
             QApplication::clipboard()->supportsSelection()) {
    // Collapsing the selection first means that the paste inserts at the pointer and replaces
    // nothing.
    SetCaret(place);
    InsertFromClipboard(true);
  }
}

void ContentsMemo::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // While a press on the selection is undecided, small movements are swallowed, so a shaky click
  // neither starts a drag nor changes the selection.
  if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
    if ((point - *dragFrom_).manhattanLength() >= QApplication::startDragDistance())
      DragSelection();
    return;
  }
  if (!selectingByMouse_ || !(event->buttons() & Qt::LeftButton)) return;
  SetCaret(PlaceAt(point), true);
  // Held beyond an edge of the view, the selection goes on growing and the view scrolling, as in
  // Qt's own editors, until the pointer comes back or the button is let go.
  if (viewport()->rect().contains(point)) {
    autoScroll_.stop();
  } else {
    // A pointer held still sends no move events, so the timer repeats the last point on its own.
    autoScrollPoint_ = point;
    if (!autoScroll_.isActive()) autoScroll_.start(kAutoScrollInterval, this);
  }
}

void ContentsMemo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragFrom_) {
    // No drag began, so the press was a plain click and the selection is given up for a caret
    // where the button went down.
    SetCaret(PlaceAt(*dragFrom_));
    dragFrom_.reset();
  }
  if (event->button() == Qt::LeftButton) {
    selectingByMouse_ = false;
    autoScroll_.stop();
    CopyToSelectionClipboard();
  }
}

void ContentsMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  SelectWordAt(PlaceAt(point));
  CopyToSelectionClipboard();
  tripleClickPoint_ = point;
  // The third press counts only within the system's double click time, after which timerEvent
  // stops this timer.
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

bool ContentsMemo::InSelection(TextPlace place) const {
  const auto [from, to] = Ordered(anchor_, caret_);
  // The start belongs to the selection and the end does not, so a press right behind the last
  // selected character sets the caret instead of preparing a drag.
  return HasSelection() && !(place < from) && place < to;
}

void ContentsMemo::DragSelection() {
  // Cleared before exec, which runs its own event loop until the drop; a release handled later
  // must not take this press for a click.
  dragFrom_.reset();
  auto* data = new QMimeData;
  data->setText(SelectedText());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // A drop on this memo sets the flag while exec is running, so it has to be cleared beforehand.
  movedHere_ = false;
  const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  // Moved elsewhere, the text leaves the memo; moved within it, the drop has done it all.
  if (done == Qt::MoveAction && !movedHere_) DeleteSelection();
}

void ContentsMemo::MoveSelectionTo(TextPlace place) {
  const auto [from, to] = Ordered(anchor_, caret_);
  const std::string moved = lines_.TextBetween(from, to);
  // The place as it stands once the selection has been taken out before it.
  if (!(place < to)) {
    // With columns 2 to 5 selected, a drop at column 9 of the same line becomes 2 + 9 - 5 = 6. On
    // a later line the column stays and only the line number falls, by the number of breaks
    // removed.
    place = place.line == to.line ? TextPlace{from.line, from.column + place.column - to.column}
                                  : TextPlace{place.line - (to.line - from.line), place.column};
  }
  DeleteSelection();
  // The last argument joins this insertion to the removal just recorded, so one undo puts the text
  // back where it was.
  history_.Record({place, {}, moved, EditHistory::Kind::Other, true});
  caret_ = anchor_ = Apply(place, place, moved);
  CaretChanged();
}

void ContentsMemo::ShowDropPlace(std::optional<TextPlace> place) {
  // The pointer sends many move events over one place, and only a new place needs a repaint.
  if (place == dropPlace_) return;
  dropPlace_ = place;
  viewport()->update();
}

void ContentsMemo::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

bool ContentsMemo::Droppable(const QDropEvent* event, TextPlace place) const {
  if (!event->mimeData()->hasText()) return false;
  // The memo's own selection cannot be dropped into itself.
  const auto [from, to] = Ordered(anchor_, caret_);
  // Both edges count as inside, as a move there would change nothing. Text from elsewhere may be
  // dropped anywhere.
  return event->source() != this || !HasSelection() || place < from || to < place;
}

void ContentsMemo::dragMoveEvent(QDragMoveEvent* event) {
  const TextPlace place = PlaceAt(event->position().toPoint());
  if (!Droppable(event, place)) {
    ShowDropPlace(std::nullopt);
    event->ignore();
    return;
  }
  ShowDropPlace(place);
  event->acceptProposedAction();
}

void ContentsMemo::dragLeaveEvent(QDragLeaveEvent*) { ShowDropPlace(std::nullopt); }

void ContentsMemo::dropEvent(QDropEvent* event) {
  // The mark goes first, so it does not linger when the drop is refused.
  ShowDropPlace(std::nullopt);
  const TextPlace place = PlaceAt(event->position().toPoint());
  if (!Droppable(event, place)) {
    event->ignore();
    return;
  }
  history_.Seal();
  event->acceptProposedAction();
  // Only a move within the memo takes the text out of its old place. A copy within it goes on
  // below and is inserted like text from outside.
  if (event->source() == this && HasSelection() && event->dropAction() == Qt::MoveAction) {
    movedHere_ = true;
    MoveSelectionTo(place);
    return;
  }
  // Collapses the selection first, since ReplaceSelection would otherwise overwrite it with the
  // dropped text.
  SetCaret(place);
  ReplaceSelection(latin1::FromTyped(event->mimeData()->text()), EditHistory::Kind::Other);
}

void ContentsMemo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  // popup returns at once while the menu is still open, so the menu deletes itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void ContentsMemo::focusInEvent(QFocusEvent* event) {
  RestartBlink();
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void ContentsMemo::focusOutEvent(QFocusEvent* event) {
  blink_.stop();
  // The release of the button may never arrive once focus has gone, so the growing selection is
  // stopped here too.
  autoScroll_.stop();
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void ContentsMemo::timerEvent(QTimerEvent* event) {
  if (event->timerId() == autoScroll_.timerId()) {
    SetCaret(PlaceAt(autoScrollPoint_), true);  // the view has scrolled: the point reaches further
    return;
  }
  if (event->timerId() == tripleClick_.timerId()) {
    // These timers repeat until stopped, and this one is needed just once.
    tripleClick_.stop();
    return;
  }
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  // Only the caret's strip is repainted, a pixel wider on both sides to cover what drawing leaves
  // beside it.
  viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ContentsMemo::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    // The replacement start counts from the caret: at column 8, a start of -3 and a length of 3
    // select columns 5 to 8, which the committed text then replaces.
    if (event->replacementLength() > 0 && !HasSelection()) {
      anchor_ = lines_.Clamp({caret_.line, caret_.column + event->replacementStart()});
      caret_ = lines_.Clamp({caret_.line, anchor_.column + event->replacementLength()});
    }
    ReplaceSelection(latin1::FromTyped(event->commitString()), EditHistory::Kind::Typing);
  }
  preedit_ = event->preeditString();
  // The composing cursor stands at the end unless the input method names another position among
  // the attributes.
  preeditCaret_ = static_cast<int>(preedit_.size());
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) preeditCaret_ = attribute.start;
  }
  viewport()->update();
  event->accept();
}

QVariant ContentsMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
  const QString line = latin1::ToQt(std::string(lines_.Line(caret_.line)));
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle:
      // The rectangle is measured in the viewport, whereas input methods ask in the memo's own
      // coordinates.
      return CaretRect().translated(viewport()->pos());
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return caret_.column;
    case Qt::ImAnchorPosition:
      // Input methods are given only the caret's line as surrounding text, so an anchor on another
      // line has no column there and is reported as the caret's.
      return anchor_.line == caret_.line ? anchor_.column : caret_.column;
    case Qt::ImSurroundingText:
      return line;
    case Qt::ImCurrentSelection:
      return SelectedText();
    case Qt::ImTextBeforeCursor:
      return line.left(caret_.column);
    case Qt::ImTextAfterCursor:
      return line.mid(caret_.column);
    case Qt::ImAbsolutePosition:
      return OffsetOf(caret_);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void ContentsMemo::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new size changes how many lines and pixels fit, and with them the ranges and page steps.
  UpdateScrollBars();
}

// The bars' values are read when painting, so a repaint is enough and no pixels are shifted.
void ContentsMemo::scrollContentsBy(int, int) { viewport()->update(); }

void ContentsMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  const int top = verticalScrollBar()->value();
  const int first = top + std::max(0, (area.top() - kTopMargin) / kLinePitch);
  // Reckoned from the area to be painted and not from VisibleLines, so a row cut off by the lower
  // edge is drawn too.
  const int last = std::min(lines_.Count() - 1, top + (area.bottom() - kTopMargin) / kLinePitch);
  const qreal left = kLeftMargin - horizontalScrollBar()->value();
  const auto [from, to] = Ordered(anchor_, caret_);
  QTextCharFormat selected;
  selected.setBackground(palette().brush(QPalette::Highlight));
  selected.setForeground(palette().brush(QPalette::HighlightedText));
  painter.setPen(palette().color(QPalette::Text));
  for (int line = first; line <= last; ++line) {
    QTextLayout layout;
    LayOut(layout, line);
    QList<QTextLayout::FormatRange> selection;
    if (HasSelection() && line >= from.line && line <= to.line) {
      const int start = line == from.line ? from.column : 0;
      // On lines before the last selected one the highlight runs to the end of the line; an empty
      // line gets a length of 0.
      const int end = line == to.line ? to.column : static_cast<int>(lines_.Line(line).size());
      selection.append({start, end - start, selected});
    }
    const QPointF origin(left, TopOfLine(line));
    layout.draw(&painter, origin, selection);
    if (line == caret_.line && caretShown_ && hasFocus()) {
      // While text is being composed, the caret is drawn at the composing cursor inside it.
      layout.drawCursor(&painter, origin, caret_.column + (preedit_.isEmpty() ? 0 : preeditCaret_),
                        1);
    }
    if (dropPlace_ && line == dropPlace_->line) {
      layout.drawCursor(&painter, origin, dropPlace_->column, 1);
    }
  }
}
