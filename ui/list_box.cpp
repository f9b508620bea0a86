#include "list_box.h"

#include <QHeaderView>

#include "core_list_model.h"

ListBox::ListBox(QWidget* parent, CoreListModel* model, int rowHeight) : QTableView(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(rowHeight);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab goes on to the next control, as from any list box
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setModel(model);
}

void ListBox::updateGeometries() {
  QTableView::updateGeometries();
  // The one column fills the box. A hidden header never stretches its sections itself.
  if (columnWidth(0) != viewport()->width()) setColumnWidth(0, viewport()->width());
}

QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(action, modifiers);
}
