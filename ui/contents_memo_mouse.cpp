// The contents memo's mouse: clicks and selections, double and triple clicks, the middle
// button's paste, the selection held beyond the view's edge, and drag and drop.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "contents_memo.h"
#include "latin1.h"

using linkload::TextPlace;

namespace {

// How often a selection dragged beyond the view's edge grows, in milliseconds, as in
// QPlainTextEdit.
constexpr int kAutoScrollInterval = 100;

}  // namespace

void ContentsMemo::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const TextPlace place = PlaceAt(point);
  if (event->button() == Qt::LeftButton && tripleClick_.isActive() &&
      (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
    // A third click where the double click was selects the whole line, its break included.
    tripleClick_.stop();
    control_.SelectLineAt(place.line);
  } else if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
             control_.InSelection(place)) {
    // Pressed on the selection: moving on drags it; letting go puts the caret there.
    dragFrom_ = point;
  } else if (event->button() == Qt::LeftButton) {
    selectingByMouse_ = true;
    SetCaret(place, event->modifiers() & Qt::ShiftModifier);
  } else if (event->button() == Qt::MiddleButton &&
             QApplication::clipboard()->supportsSelection()) {
    SetCaret(place);
    control_.InsertFromClipboard(true);
  }
}

void ContentsMemo::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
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
    autoScrollPoint_ = point;
    if (!autoScroll_.isActive()) autoScroll_.start(kAutoScrollInterval, this);
  }
}

void ContentsMemo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragFrom_) {
    SetCaret(PlaceAt(*dragFrom_));
    dragFrom_.reset();
  }
  if (event->button() == Qt::LeftButton) {
    selectingByMouse_ = false;
    autoScroll_.stop();
    control_.CopyToSelectionClipboard();
  }
}

void ContentsMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  control_.SelectWordAt(PlaceAt(point));
  control_.CopyToSelectionClipboard();
  tripleClickPoint_ = point;
  tripleClick_.start(QApplication::doubleClickInterval(), this);
}

void ContentsMemo::DragSelection() {
  dragFrom_.reset();
  auto* data = new QMimeData;
  data->setText(SelectedText());
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  movedHere_ = false;
  const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  // Moved elsewhere, the text leaves the memo; moved within it, the drop has done it all.
  if (done == Qt::MoveAction && !movedHere_) DeleteSelection();
}

void ContentsMemo::ShowDropPlace(std::optional<TextPlace> place) {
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
  const auto [from, to] = control_.Selection();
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
  ShowDropPlace(std::nullopt);
  const TextPlace place = PlaceAt(event->position().toPoint());
  if (!Droppable(event, place)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (event->source() == this && HasSelection() && event->dropAction() == Qt::MoveAction) {
    movedHere_ = true;
    control_.MoveSelectionTo(place);
    return;
  }
  SetCaret(place);
  control_.ReplaceSelection(latin1::FromTyped(event->mimeData()->text()), MemoEdit::Kind::Other);
}
