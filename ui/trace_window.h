#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "link_trace.h"
#include "trace_model.h"

class QLabel;
class QTableView;

// Program > Link Trace: the steps of the last link run, one a row, and the record the selected
// step (or the next one of a stepped run) read, its columns marked. Selecting a row asks the main
// window to show what the step produced.
class TraceWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TraceWindow(QWidget* parent);

  // Shows the trace of the session's last run, then `next` marked as the step to come, and
  // selects that or the last row; none without a session.
  void ShowTrace(const linkload::LinkSession* session, std::optional<linkload::TraceRow> next);
  // A line under the rows: how the stepped run stands, or what a step's output became.
  void SetStatus(const QString& text);
  QString Status() const;

  QTableView* View() const { return view_; }
  TraceModel* Model() { return &model_; }
  QLabel* RecordPane() const { return record_; }

  // The text of a row's record, for the record pane.
  std::function<std::string(const linkload::TraceRow&)> recordText;

 signals:
  void rowChosen(const linkload::TraceRow& row);

 private:
  void ShowRecord(const linkload::TraceRow* row);

  TraceModel model_;
  QTableView* view_;
  QLabel* status_;
  QLabel* record_;
};

// The window's own icon: a list of rows with a step marker.
QIcon TraceIcon();
