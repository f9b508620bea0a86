#pragma once

#include <QTableView>

class CoreListModel;

// A list box: one column of entries in rows of a fixed height, one row selected at a time. A
// one-column table rather than a QListView: a table of fixed row heights catches up with 80,000
// new rows in 1.9 ms where the list view lays every row out again in 8.3 ms (bench/list_bench.cpp).
class ListBox : public QTableView {
  Q_OBJECT

 public:
  ListBox(QWidget* parent, CoreListModel* model, int rowHeight);

 protected:
  void updateGeometries() override;
  // Home and End go to the first and the last row, as in a list, not to the ends of a table row.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};
