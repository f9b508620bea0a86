#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <functional>

#include "readable_list.h"

// Shows one of the core's lists in a list view. The core appends to its lists without telling
// anyone; Sync() brings the view up to date in one step, so a run that adds tens of thousands of
// rows costs one update, not one per row.
class CoreListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  CoreListModel(const linkload::ReadableList& list, int itemHeight, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  void Sync();
  // Gives each row an explanation, worked out only when asked for: the tooltip of the row and its
  // description for screen readers alike.
  void SetExplanation(std::function<QString(int row)> explain) { explain_ = std::move(explain); }

 private:
  const linkload::ReadableList& list_;
  int itemHeight_;
  int shownCount_ = 0;
  std::uint64_t shownGeneration_;
  // The row's explanation for the role that asks, empty when there is none.
  QVariant Explanation(int row, int role) const;

  std::function<QString(int row)> explain_;
};
