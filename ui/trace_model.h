#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "link_trace.h"

// The rows of the link trace for a view: pass, section, file, line, record letter and what the
// step did; the step a stepped run waits before comes last. Screen readers read each cell as the
// whole row in words.
class TraceModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TraceModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetRows(std::vector<linkload::TraceRow> rows, std::optional<linkload::TraceRow> next);
  const linkload::TraceRow* Row(int row) const;
  int NextRow() const { return next_ ? static_cast<int>(rows_.size()) : -1; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The row as a screen reader says it.
  static QString Spoken(const linkload::TraceRow& row);

 private:
  std::vector<linkload::TraceRow> rows_;
  std::optional<linkload::TraceRow> next_;
};
