#pragma once

#include <QTableView>

// The trace's table. Its last column, the step in words, is as wide as the widest row shown since
// the trace was set, and at least to the window's edge, so a long row is read whole by scrolling
// sideways; a short trace has no sideways scroll bar. Only the rows in view are measured: a trace
// may have millions of them. A cell too narrow for its text shows the text as its tooltip.
class TraceView : public QTableView {
  Q_OBJECT

 public:
  explicit TraceView(QWidget* parent);

  void setModel(QAbstractItemModel* model) override;
  // A move to another row keeps the view's place sideways; a move to another column shows it.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void FitLastColumn();

  int widest_ = 0;
  int measuredTop_ = -1, measuredEnd_ = -1;  // the rows last measured
  int shownColumn_ = -1;
  bool fitting_ = false;
};
