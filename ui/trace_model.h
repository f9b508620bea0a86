#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "link_trace.h"

// The rows of the link trace for a view: pass, section, file, line, record letter and what the
// step did; the step a stepped run waits before comes last. Screen readers read each cell as the
// whole row in words. The rows are made from the session's records a page at a time, as the view
// asks for them, so a trace of millions of steps shows at once.
class TraceModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TraceModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // The trace of the session's last run, then `next`; none without a session.
  void SetTrace(const linkload::LinkSession* session, std::optional<linkload::TraceRow> next);
  // Row `row`, valid until the next call.
  const linkload::TraceRow* Row(int row) const;
  int NextRow() const { return next_ ? static_cast<int>(total_) : -1; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The row as a screen reader says it.
  static QString Spoken(const linkload::TraceRow& row);

 private:
  const linkload::LinkSession* session_ = nullptr;
  std::size_t total_ = 0;
  std::optional<linkload::TraceRow> next_;
  // The page of rows made last, from row `pageFrom_` on.
  mutable std::vector<linkload::TraceRow> page_;
  mutable std::size_t pageFrom_ = 0;
};
