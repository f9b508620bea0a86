#pragma once

#include <QListView>

class CoreListModel;

// A list box: one column of entries in rows of a fixed height, one row selected at a time. Still
// a QListView, so screen readers meet a list and its items, but it makes no layout: each row stands
// where its number puts it. QListView lays every row out again on each change (80,000 new rows
// shown in 7.5 ms), a one-column QTableView took 1.6 ms and cost its two header views at start-up;
// this one takes 0.75 ms (bench/list_bench.cpp, offscreen).
class ListBox : public QListView {
  Q_OBJECT

 public:
  ListBox(QWidget* parent, CoreListModel* model, int rowHeight);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override { return 0; }
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex&) const override { return false; }
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  int Rows() const;
  // Whole rows the box shows at once, at least one.
  int VisibleRows() const;
  int FirstShownRow() const;
  // The row at a viewport height, which may lie outside the list.
  int RowAt(int y) const {
    return FirstShownRow() + (y < 0 ? (y - rowHeight_ + 1) : y) / rowHeight_;
  }

  int rowHeight_;
};
