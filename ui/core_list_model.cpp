/*
 * Presents a core list as rows of a Qt model, fetching each text from the list when a view asks.
 * Only a row count and a generation are remembered; Sync compares them with the list and announces
 * the difference to the views.
 */
#include "core_list_model.h"

#include <QSize>

#include "latin1.h"

CoreListModel::CoreListModel(const linkload::ReadableList& list, int itemHeight, QObject* parent)
    : QAbstractListModel(parent),
      list_(list),
      itemHeight_(itemHeight),
      shownCount_(list.Count()),
      shownGeneration_(list.Generation()) {}

int CoreListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownCount_;
}

QVariant CoreListModel::data(const QModelIndex& index, int role) const {
  // Checked against the announced count, so rows added to the list stay hidden until Sync.
  if (!index.isValid() || index.row() >= shownCount_) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return latin1::ToQt(list_.Get(index.row()));
    case Qt::AccessibleDescriptionRole:
      return describe_ ? describe_(index.row()) : QVariant();
    case Qt::SizeHintRole:
      return QSize(0, itemHeight_);
    default:
      return {};
  }
}

void CoreListModel::Sync() {
  const int count = list_.Count();
  // A new generation or a shorter list resets everything. Growth from 5 to 8 rows only inserts
  // rows 5 to 7, so views keep their selection.
  if (list_.Generation() != shownGeneration_ || count < shownCount_) {
    beginResetModel();
    shownCount_ = count;
    shownGeneration_ = list_.Generation();
    endResetModel();
  } else if (count > shownCount_) {
    beginInsertRows(QModelIndex(), shownCount_, count - 1);
    shownCount_ = count;
    endInsertRows();
  }
}
