/*
 * Shows the contents lines in a scrolling view and keeps caret, scroll bars and screen readers in
 * step with them. A key goes to control_, whose signals come back to ShowEdit, which adjusts the
 * widest line and the scroll ranges, and to ShowCaretMoved, which scrolls to the caret and
 * repaints. Painting reads the lines and the selection afresh and draws through layout_. The
 * geometry methods convert between text places and viewport points using the scroll bars' values.
 * Text changed by others comes in through Refresh, which measures and announces it as a whole.
 */
#include "contents_memo.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "latin1.h"

using linkload::TextPlace;

namespace {

// The text starts a pixel in from the frame, as in a plain text edit with the memo's margin.
constexpr int kTopMargin = 1;
constexpr int kLeftMargin = 3;

}  // namespace

ContentsMemo::ContentsMemo(linkload::ContentsLines& lines, QWidget* parent)
    : QAbstractScrollArea(parent), layout_(lines), control_(lines, *this) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The vertical bar counts lines and the horizontal one pixels; all the geometry below relies on
  // these units.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(20);
  layout_.SetFont(font());
  connect(&control_, &MemoControl::caretMoved, this, &ContentsMemo::ShowCaretMoved);
  connect(&control_, &MemoControl::edited, this, &ContentsMemo::ShowEdit);
  // Scrolling can bring a line into view that is wider than any measured so far, and the sideways
  // range then has to grow.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (NoteWidthsInView()) UpdateScrollBars();
  });
  connect(&control_, &MemoControl::paged, this, [this](int lines) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
  });
  toldSize_ = lines.Size();
  ShowLines();
}

ContentsMemo::~ContentsMemo() = default;

void ContentsMemo::SetText(const QString& text) {
  control_.SetText(text);
  Refresh();
}

void ContentsMemo::Refresh() {
  if (!control_.Resync()) return;
  ShowLines();
  // The whole text was replaced: readers are told it went and what came, as a plain text edit
  // tells them. The old text is not kept, so what went is told by its length, in blanks, as the
  // plain text edit does too.
  const std::size_t removed = std::exchange(toldSize_, Lines().Size());
  // toldSize_ is already up to date here, so it stays right for a reader that starts later.
  // Without a reader the whole text is never copied for an announcement.
  if (!QAccessible::isActive()) return;
  const QString inserted = Text();
  if (removed == 0 && inserted.isEmpty()) return;
  const QString blanks(static_cast<qsizetype>(removed), QLatin1Char(' '));
  if (removed == 0) {
    QAccessibleTextInsertEvent event(this, 0, inserted);
    QAccessible::updateAccessibility(&event);
  } else if (inserted.isEmpty()) {
    QAccessibleTextRemoveEvent event(this, 0, blanks);
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleTextUpdateEvent event(this, 0, blanks, inserted);
    QAccessible::updateAccessibility(&event);
  }
}

void ContentsMemo::ShowLines() {
  // The longest line's width sets the sideways range.
  widest_ = Lines().LongestLine();
  contentWidth_ = layout_.Width(widest_);
  UpdateScrollBars();
  viewport()->update();
}

// Geometry.

int ContentsMemo::VisibleLines() const {
  // Counts whole rows: with a pitch of 10 and a viewport 45 high, (45 - 1) / 10 gives 4. The
  // minimum of 1 matters to EnsureCaretVisible, which with 0 would scroll one line past the caret.
  return std::max(1, (viewport()->height() - kTopMargin) / kLinePitch);
}

int ContentsMemo::TopOfLine(int line) const {
  return kTopMargin + (line - verticalScrollBar()->value()) * kLinePitch;
}

TextPlace ContentsMemo::PlaceAt(const QPoint& point) const {
  // Rows above the top count down from -1, so a point held above the view reaches as far up as
  // one held below reaches down.
  const int below = point.y() - kTopMargin;
  // Plain division rounds toward zero and would put points just above the text in row 0. With a
  // pitch of 10, y = 0 gives below = -1 and row -1, y = -9 still gives row -1, and y = -10 gives
  // row -2.
  const int row = below < 0 ? -1 - (-below - 1) / kLinePitch : below / kLinePitch;
  // Needs at least one line, since std::clamp requires its lower bound not to exceed the upper
  // one.
  const int line = std::clamp(verticalScrollBar()->value() + row, 0, Lines().Count() - 1);
  return {line, ColumnAtX(line, point.x() - kLeftMargin + horizontalScrollBar()->value())};
}

QRect ContentsMemo::PlaceRect(TextPlace place) const {
  place = Lines().Clamp(place);
  const int x = kLeftMargin - horizontalScrollBar()->value() + layout_.XOfPlace(place);
  return QRect(x, TopOfLine(place.line), 1, kLinePitch);
}

QRect ContentsMemo::LineRect(int line) const {
  return QRect(0, TopOfLine(line), viewport()->width(), kLinePitch);
}

// The tip is anchored one row below the top of the line, so that it starts under the character and
// not over it.
void ContentsMemo::ShowToolTipAt(TextPlace place, const QString& text) {
  place = Lines().Clamp(place);
  const QPoint at(kLeftMargin - horizontalScrollBar()->value() + layout_.XOfPlace(place),
                  TopOfLine(place.line) + kLinePitch);
  QToolTip::showText(viewport()->mapToGlobal(at), text, viewport());
}

// Records the new width but leaves the scroll bars alone; the caller updates them, once for
// several lines if need be.
bool ContentsMemo::NoteWider(int line) {
  const int width = layout_.Width(line);
  if (width <= contentWidth_) return false;
  widest_ = line;
  contentWidth_ = width;
  return true;
}

bool ContentsMemo::NoteWidthsInView() {
  const int top = verticalScrollBar()->value();
  // One line more than VisibleLines, to take in a row that is cut off at the bottom edge.
  const int last = std::min(Lines().Count() - 1, top + VisibleLines());
  bool wider = false;
  for (int line = top; line <= last; ++line) wider |= NoteWider(line);
  return wider;
}

void ContentsMemo::UpdateScrollBars() {
  QScrollBar* vertical = verticalScrollBar();
  const int visible = VisibleLines();
  vertical->setRange(0, std::max(0, Lines().Count() - visible));
  vertical->setPageStep(visible);
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width();
  // The margin counts on both sides: a content width of 500 in a viewport of 300 gives a range of
  // 500 + 6 - 300 = 206.
  horizontal->setRange(0, std::max(0, contentWidth_ + 2 * kLeftMargin - width));
  horizontal->setPageStep(width);
}

void ContentsMemo::EnsureCaretVisible() {
  const TextPlace caret = Caret();
  QScrollBar* vertical = verticalScrollBar();
  if (caret.line < vertical->value()) {
    vertical->setValue(caret.line);
  } else if (caret.line >= vertical->value() + VisibleLines()) {
    vertical->setValue(caret.line - VisibleLines() + 1);
  }
  const int x = layout_.XOfPlace(caret);
  // The range has to grow before the scrolling below, because setValue cuts its argument to the
  // range.
  if (x > contentWidth_) {
    widest_ = caret.line;
    contentWidth_ = x;
    UpdateScrollBars();
  }
  QScrollBar* horizontal = horizontalScrollBar();
  const int width = viewport()->width() - 2 * kLeftMargin;
  if (x < horizontal->value()) {
    horizontal->setValue(x);
  } else if (x >= horizontal->value() + width) {
    horizontal->setValue(x - width + 1);
  }
}

// What the control's changes show.

void ContentsMemo::ShowCaretMoved() {
  // The input method's pending text stays at the caret.
  if (!preedit_.isEmpty()) layout_.SetPreedit(Caret(), preedit_, preeditCaret_);
  // Runs after the pending text has been placed, as the caret's x is measured through the layout.
  EnsureCaretVisible();
  RestartBlink();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, OffsetOf(Caret()));
    QAccessible::updateAccessibility(&moved);
    if (HasSelection()) {
      const auto [from, to] = control_.Selection();
      QAccessibleTextSelectionEvent selected(this, OffsetOf(from), OffsetOf(to));
      QAccessible::updateAccessibility(&selected);
    }
  }
  emit caretMoved();
}

// `from` and `to` bound the replaced text as it was before the edit, and `end` is where the
// inserted text now stops. The lines already hold the new text when this runs.
void ContentsMemo::ShowEdit(TextPlace from, TextPlace to, const std::string& removed,
                            const std::string& inserted, TextPlace end) {
  if (QAccessible::isActive()) {
    const int offset = OffsetOf(from);
    if (!removed.empty()) {
      QAccessibleTextRemoveEvent event(this, offset, latin1::ToQt(removed));
      QAccessible::updateAccessibility(&event);
    }
    if (!inserted.empty()) {
      QAccessibleTextInsertEvent event(this, offset, latin1::ToQt(inserted));
      QAccessible::updateAccessibility(&event);
    }
  }
  toldSize_ = Lines().Size();
  // The sideways range follows the widest line, as a plain text edit's does: when an edit makes
  // it narrower or takes it away, the range shrinks to the edited lines and those in view, and
  // a wider line elsewhere counts again once it comes into view.
  const int widthBefore = contentWidth_;
  if (widest_ > to.line) {
    widest_ += end.line - to.line;
    NoteWider(end.line);
  } else if (widest_ >= from.line) {
    widest_ = from.line;
    // Starting from 0 lets the next measured line with any width win; if all of them are empty,
    // widest_ stays at the edited line.
    contentWidth_ = 0;
    NoteWider(from.line);
    NoteWider(end.line);
    NoteWidthsInView();
  } else {
    NoteWider(end.line);
  }
  // Typing within one line that leaves the content width as it was needs no new ranges.
  if (from.line != end.line || from.line != to.line || contentWidth_ != widthBefore) {
    UpdateScrollBars();
  }
  emit textEdited();
}

void ContentsMemo::RestartBlink() {
  caretShown_ = true;
  // The flash time covers one showing and one hiding, so 1000 ms toggles the caret every 500. With
  // a time of 0 the timer stops and the caret stays steadily shown.
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flash > 0) {
    blink_.start(flash / 2, this);
  } else {
    blink_.stop();
  }
}

QMenu* ContentsMemo::CreateContextMenu() {
  // The entries of a plain text edit's menu. Ctrl+X and Ctrl+A are the program's own keys, which
  // do nothing here, so Cut and Select All show no key.
  auto* menu = new QMenu(this);
  const bool showKeys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
  auto add = [&](const char* name, const char* caption, QKeySequence::StandardKey key, bool enabled,
                 void (MemoControl::*command)()) {
    QString text = QCoreApplication::translate("QWidgetTextControl", caption);
    if (showKeys && key != QKeySequence::UnknownKey) {
      // Text after a tab appears in the menu's shortcut column but registers no shortcut, so the
      // key itself still reaches the memo through keyPressEvent.
      text += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    QAction* action = menu->addAction(text, &control_, command);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
  };
  const bool selection = HasSelection();
  add("edit-undo", "&Undo", QKeySequence::Undo, CanUndo(), &MemoControl::Undo);
  add("edit-redo", "&Redo", QKeySequence::Redo, CanRedo(), &MemoControl::Redo);
  menu->addSeparator();
  add("edit-cut", "Cu&t", QKeySequence::UnknownKey, selection, &MemoControl::Cut);
  add("edit-copy", "&Copy", QKeySequence::Copy, selection, &MemoControl::Copy);
  add("edit-paste", "&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
      &MemoControl::Paste);
  add("edit-delete", "Delete", QKeySequence::UnknownKey, selection, &MemoControl::DeleteSelection);
  menu->addSeparator();
  add("select-all", "Select All", QKeySequence::UnknownKey, Lines().Size() > 0,
      &MemoControl::SelectAll);
  return menu;
}

// Events.

void ContentsMemo::keyPressEvent(QKeyEvent* event) {
  if (control_.HandleKey(event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool ContentsMemo::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The memo's own keys, such as Ctrl+Z or Ctrl+Left, are not for any shortcut of the window.
    if (MemoControl::OwnsShortcut(static_cast<QKeyEvent*>(event))) event->accept();
    // An accepted override makes Qt deliver the key as an ordinary key press, which keyPressEvent
    // then hands to the control.
    if (event->isAccepted()) return true;
  }
  return QAbstractScrollArea::event(event);
}

void ContentsMemo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  // popup returns at once, so the menu has to outlive this method; it deletes itself when it
  // closes.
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
  autoScroll_.stop();
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void ContentsMemo::timerEvent(QTimerEvent* event) {
  // Nothing scrolls here directly: PlaceAt finds a line beyond the edge, and the caret's move
  // there scrolls the view, so at the next tick the same point finds a line further on.
  if (event->timerId() == autoScroll_.timerId()) {
    SetCaret(PlaceAt(autoScrollPoint_), true);  // the view has scrolled: the point reaches further
    return;
  }
  if (event->timerId() == tripleClick_.timerId()) {
    // A QBasicTimer repeats until stopped, and this one is to run for a single interval.
    tripleClick_.stop();
    return;
  }
  if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
  caretShown_ = !caretShown_;
  // A blink repaints just the caret's strip, widened by a pixel on each side.
  viewport()->update(CaretRect().adjusted(-1, 0, 1, 0));
}

void ContentsMemo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    // The layout needs the new font before ShowLines measures the content width with it.
    layout_.SetFont(font());
    ShowLines();
  }
  QAbstractScrollArea::changeEvent(event);
}

void ContentsMemo::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void ContentsMemo::scrollContentsBy(int, int) { viewport()->update(); }

void ContentsMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const linkload::ContentsLines& lines = Lines();
  const QRect area = event->rect();
  const int top = verticalScrollBar()->value();
  const int first = top + std::max(0, (area.top() - kTopMargin) / kLinePitch);
  const int last = std::min(lines.Count() - 1, top + (area.bottom() - kTopMargin) / kLinePitch);
  const qreal left = kLeftMargin - horizontalScrollBar()->value();
  const auto [from, to] = control_.Selection();
  const TextPlace caret = Caret();
  MemoLayout::Marks marks;
  marks.selected.setBackground(palette().brush(QPalette::Highlight));
  marks.selected.setForeground(palette().brush(QPalette::HighlightedText));
  painter.setPen(palette().color(QPalette::Text));
  for (int line = first; line <= last; ++line) {
    marks.selectedFrom = marks.selectedTo = 0;
    if (HasSelection() && line >= from.line && line <= to.line) {
      marks.selectedFrom = line == from.line ? from.column : 0;
      marks.selectedTo = line == to.line ? to.column : static_cast<int>(lines.Line(line).size());
    }
    marks.caret = line == caret.line && caretShown_ && hasFocus() ? std::optional(caret.column)
                                                                  : std::nullopt;
    marks.drop =
        dropPlace_ && line == dropPlace_->line ? std::optional(dropPlace_->column) : std::nullopt;
    // QRect::right() is the last pixel inside the area, so adding 1 gives the edge just past it.
    layout_.Draw(painter, line, QPointF(left, TopOfLine(line)), area.left(), area.right() + 1,
                 marks);
  }
  // The lines scrolled out of view need no layout any more.
  layout_.KeepOnly(top, top + VisibleLines());
}
