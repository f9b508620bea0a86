#include "trace_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Shows a cell's tooltip only where the cell cuts its text.
class ElidedTipDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() == QEvent::ToolTip &&
        sizeHint(option, index).width() <= option.rect.width()) {
      QToolTip::hideText();
      return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
};

}  // namespace

TraceView::TraceView(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new ElidedTipDelegate(this));
  // Sideways by pixels: the last column is one item, often wider than the view.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  horizontalHeader()->setStretchLastSection(false);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column != horizontalHeader()->count() - 1) FitLastColumn();
  });
}

void TraceView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    widest_ = 0;  // another trace
    measuredTop_ = measuredEnd_ = -1;
    FitLastColumn();
  });
  FitLastColumn();
}

void TraceView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const int across = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  if (index.column() == shownColumn_) horizontalScrollBar()->setValue(across);
  shownColumn_ = index.column();
}

bool TraceView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::Resize) return QTableView::viewportEvent(event);
  FitLastColumn();
  // The sideways bar that a long row brings takes its height from the rows' place: the current
  // row, the step a stepped run stands at, stays in view if it was.
  const auto* resize = static_cast<const QResizeEvent*>(event);
  const QModelIndex current = currentIndex();
  const int top = current.isValid() ? rowViewportPosition(current.row()) : -1;
  const bool wasInView = top >= 0 && top + rowHeight(current.row()) <= resize->oldSize().height();
  const bool handled = QTableView::viewportEvent(event);
  if (wasInView && resize->size().height() < resize->oldSize().height()) scrollTo(current);
  return handled;
}

void TraceView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dy != 0) FitLastColumn();
}

void TraceView::FitLastColumn() {
  QHeaderView* header = horizontalHeader();
  const int last = header->count() - 1;
  if (model() == nullptr || last < 0 || fitting_) return;
  fitting_ = true;
  const int rows = model()->rowCount();
  if (rows > 0 && viewport()->height() > 0) {
    const int top = qMax(0, rowAt(0));
    const int bottom = rowAt(viewport()->height() - 1);
    // At most a viewport of rows, even before the rows' header has caught up with a new trace.
    const int inView = viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) + 1;
    const int end = qMin(bottom < 0 ? rows - 1 : bottom, top + inView);
    if (top != measuredTop_ || end != measuredEnd_) {
      // The rows' advances find the widest; only its width is asked of the delegate, whose size
      // hint lays the text out: doing that for every row costs more than the rest of the showing.
      int widestRow = top, widestAdvance = -1;
      for (int row = top; row <= end; ++row) {
        const QModelIndex index = model()->index(row, last);
        const QVariant bold = index.data(Qt::FontRole);
        const QFontMetrics metrics(bold.isValid() ? bold.value<QFont>() : font());
        const int advance = metrics.horizontalAdvance(index.data().toString());
        if (advance > widestAdvance) {
          widestAdvance = advance;
          widestRow = row;
        }
      }
      widest_ = qMax(widest_, sizeHintForIndex(model()->index(widestRow, last)).width());
      measuredTop_ = top;
      measuredEnd_ = end;
    }
  }
  int before = 0;
  for (int column = 0; column < last; ++column) before += header->sectionSize(column);
  const int grid = showGrid() ? 1 : 0;
  header->resizeSection(last, qMax(viewport()->width() - before, widest_ + grid));
  fitting_ = false;
}
