/*
 * Serves a view the rows of the core's list, but only as many as the last Sync() announced, even
 * if the list has grown since. Sync() compares the list's count and generation with those shown: a
 * new generation or a smaller count resets the model, and plain growth is announced as rows added
 * at the end.
 */
#include "core_list_model.h"

#include <QSize>

#include "explain_tips.h"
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
  if (!index.isValid() || index.row() >= shownCount_) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return latin1::ToQt(list_.Get(index.row()));
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      return Explanation(index.row(), role);
    case Qt::SizeHintRole:
      return QSize(0, itemHeight_);
    default:
      return {};
  }
}

QVariant CoreListModel::Explanation(int row, int role) const {
  if (!explain_) return {};
  const QString text = explain_(row);
  return role == Qt::ToolTipRole ? TipText(text) : text;
}

void CoreListModel::Sync() {
  const int count = list_.Count();
  if (list_.Generation() != shownGeneration_ || count < shownCount_) {
    beginResetModel();
    shownCount_ = count;
    shownGeneration_ = list_.Generation();
    endResetModel();
  } else if (count > shownCount_) {
    // The last row is inclusive: growing from 3 rows to 5 inserts rows 3 and 4. The count changes
    // between the two calls, as Qt requires.
    beginInsertRows(QModelIndex(), shownCount_, count - 1);
    shownCount_ = count;
    endInsertRows();
  }
}
