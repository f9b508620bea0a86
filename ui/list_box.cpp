/*
 * Shows a one-column list by arithmetic alone: the vertical scroll bar's value is the number of
 * the top row, and a row's place follows from it and the fixed row height. Painting, hit testing,
 * scrolling and selecting by rectangle convert between rows and pixels through that one value.
 * updateGeometries() fits the bar's range to the row count and the viewport height, so it has to
 * run before a scroll to rows just added.
 */
#include "list_box.h"

#include <QAccessible>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "core_list_model.h"

// rowHeight must be above zero, since the row arithmetic divides by it.
ListBox::ListBox(QWidget* parent, CoreListModel* model, int rowHeight)
    : QListView(parent), rowHeight_(rowHeight) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // the bar counts rows
  // A model of none would still make a selection model, only to be replaced with the real one.
  if (model != nullptr) setModel(model);
}

int ListBox::Rows() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

int ListBox::VisibleRows() const { return std::max(1, viewport()->height() / rowHeight_); }

int ListBox::FirstShownRow() const { return verticalScrollBar()->value(); }

// In pixels, though the bar counts rows: with row 10 on top and rows 13 high it is 130.
int ListBox::verticalOffset() const { return FirstShownRow() * rowHeight_; }

// A row scrolled off the top gets a negative y: with row 10 on top and rows 13 high, row 12 is at
// 26 and row 8 at -26.
QRect ListBox::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex()) return {};
  return QRect(0, (index.row() - FirstShownRow()) * rowHeight_, viewport()->width(), rowHeight_);
}

// The row is checked against both ends because RowAt() doesn't clamp: with row 0 on top, y = -1
// gives row -1, and a point in the blank space below the last entry gives a row past the end.
QModelIndex ListBox::indexAt(const QPoint& point) const {
  const int row = RowAt(point.y());
  if (point.x() < 0 || point.x() >= viewport()->width() || row < 0 || row >= Rows()) return {};
  return model()->index(row, 0, rootIndex());
}

void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid()) return;
  updateGeometries();  // the bar's range, should rows have come since the last update
  const int row = index.row(), first = FirstShownRow(), shown = VisibleRows();
  QScrollBar* bar = verticalScrollBar();
  // The targets may fall outside the list, as setValue() clamps them to the bar's range. With 10
  // rows shown, row 25 goes to the bottom with value 16 and to the centre with value 20.
  switch (hint) {
    case PositionAtTop:
      bar->setValue(row);
      break;
    case PositionAtBottom:
      bar->setValue(row - shown + 1);
      break;
    case PositionAtCenter:
      bar->setValue(row - shown / 2);
      break;
    case EnsureVisible:
      if (row < first) bar->setValue(row);
      if (row >= first + shown) bar->setValue(row - shown + 1);
      break;
  }
}

// No layout to make: every row stands where its number puts it.
void ListBox::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

// The range ends where the last row is wholly in view: 100 rows with 26 shown give a maximum of
// 74.
void ListBox::updateGeometries() {
  const int shown = VisibleRows();
  verticalScrollBar()->setRange(0, std::max(0, Rows() - shown));
  verticalScrollBar()->setPageStep(shown);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, 0);
  // Goes past QListView's own version, which would set the bars from the layout this list does
  // without.
  QAbstractItemView::updateGeometries();
}

// The distances come from the bar and so count rows, not pixels; the viewport is repainted rather
// than shifted.
void ListBox::scrollContentsBy(int, int) { viewport()->update(); }

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = Rows();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  // With no current row the count starts at -1, so that Down lands on row 0.
  int row = current.isValid() ? current.row() : -1;
  switch (action) {
    case MoveUp:
    case MovePrevious:
      row = std::max(0, row - 1);
      break;
    case MoveDown:
    case MoveNext:
      row = std::min(rows - 1, row + 1);
      break;
    case MovePageUp:
      row = std::max(0, row - (VisibleRows() - 1));
      break;
    case MovePageDown:
      // A page keeps one row of overlap: with 10 rows shown, row 3 leads to row 12, and no current
      // row leads to row 9.
      row = std::min(rows - 1, std::max(0, row) + (VisibleRows() - 1));
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = rows - 1;
      break;
    case MoveLeft:
    case MoveRight:
      row = std::max(0, row);
      break;
  }
  return model()->index(row, 0, rootIndex());
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int rows = Rows();
  const QRect box = rect.normalized();
  const int first = std::max(0, RowAt(box.top())), last = std::min(rows - 1, RowAt(box.bottom()));
  if (rows == 0 || first > last) {
    // An empty selection is still passed on, so that a clearing flag in the command takes effect.
    selectionModel()->select(QItemSelection(), command);
    return;
  }
  const QItemSelection rowsHit(model()->index(first, 0, rootIndex()),
                               model()->index(last, 0, rootIndex()));
  selectionModel()->select(rowsHit, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  for (const QItemSelectionRange& range : selection) {
    if (range.parent() != rootIndex()) continue;
    // A range has no gaps, so the box around its first and last rows covers those between.
    region += visualRect(model()->index(range.top(), 0, rootIndex()))
                  .united(visualRect(model()->index(range.bottom(), 0, rootIndex())));
  }
  return region;
}

void ListBox::paintEvent(QPaintEvent* event) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // Kept as the starting point for each row, or one row's selected or focus flag would carry over
  // to the next.
  const QStyle::State state = option.state;
  QPainter painter(viewport());
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QModelIndex hover =
      underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
  // Only rows touching the exposed area are painted. An empty list makes last -1, and the loop
  // never runs.
  const int first = std::max(0, RowAt(event->rect().top()));
  const int last = std::min(Rows() - 1, RowAt(event->rect().bottom()));
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, 0, rootIndex());
    option.rect = visualRect(index);
    option.state = state;
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

namespace {

// Tells screen readers about a row, as QListView does, with the row as the item's number: there
// are no hidden rows, and the list view's own numbering comes from the layout this list does not
// make.
void TellScreenReaders(ListBox* list, QAccessible::Event what, const QModelIndex& row) {
  if (!QAccessible::isActive() || !row.isValid()) return;
  QAccessibleEvent event(list, what);
  event.setChild(row.row());
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// Calls QAbstractItemView directly, here and in selectionChanged(), because QListView would send
// its own events with its own numbering.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) TellScreenReaders(this, QAccessible::Focus, current);
  QAbstractItemView::currentChanged(current, previous);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // value(0) gives an invalid index when nothing was selected or deselected, and
  // TellScreenReaders() ignores it.
  TellScreenReaders(this, QAccessible::SelectionAdd, selected.indexes().value(0));
  TellScreenReaders(this, QAccessible::SelectionRemove, deselected.indexes().value(0));
  QAbstractItemView::selectionChanged(selected, deselected);
}
