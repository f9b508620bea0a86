/*
 * Shows a link trace as a table, with the selected row's record under it and a status line below
 * that. ShowTrace gives the trace to the model, selects the last row and fills the record pane
 * itself while the selection's signals are held back. A row the user moves to arrives through
 * currentRowChanged instead, which fills the pane and emits rowChosen. The record's text comes
 * from recordText, a function the owner sets; until then the pane stays empty.
 */
#include "trace_window.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include "latin1.h"
#include "trace_view.h"

TraceWindow::TraceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      view_(new TraceView(this)),
      status_(new QLabel(this)),
      record_(new QLabel(this)) {
  setObjectName(QStringLiteral("TraceWindow"));
  setWindowTitle(QStringLiteral("Link Trace"));
  setWindowIcon(TraceIcon());
  view_->setObjectName(QStringLiteral("TraceView"));
  view_->setAccessibleName(QStringLiteral("Link trace steps"));
  view_->setModel(&model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  // With one fixed height, no row has to be made just to learn how tall it is.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Widths from the font, not from the rows: a trace may have millions of them.
  const QFontMetrics metrics = view_->fontMetrics();
  // Widths in digits for the columns before the last, each with 8 pixels added; TraceView sizes
  // the last one itself.
  const int widths[] = {5, 8, 14, 7, 7};
  for (int column = 0; column < 5; ++column) {
    view_->setColumnWidth(column, metrics.horizontalAdvance(QString(widths[column], u'0')) + 8);
  }
  status_->setObjectName(QStringLiteral("TraceStatus"));
  record_->setObjectName(QStringLiteral("TraceRecord"));
  record_->setTextFormat(Qt::RichText);
  record_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  record_->setAccessibleName(QStringLiteral("Record read"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(record_);
  layout->addWidget(status_);
  // setModel gives the view a new selection model, so this connection has to come after it, and
  // another setModel would lose it.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            const linkload::TraceRow* row = model_.Row(current.row());
            ShowRecord(row);
            if (row != nullptr) emit rowChosen(*row);
          });
  resize(720, 420);
}

void TraceWindow::ShowTrace(const linkload::LinkSession* session,
                            std::optional<linkload::TraceRow> next) {
  model_.SetTrace(session, std::move(next));
  const int last = model_.rowCount() - 1;
  if (last < 0) {
    ShowRecord(nullptr);
    return;
  }
  const QModelIndex index = model_.index(last, 0);
  // Otherwise each step taken would emit rowChosen and move the main window's selection. The view
  // does not hear of the change either, so it is scrolled by hand below.
  const QSignalBlocker quiet(view_->selectionModel());  // showing is not choosing
  view_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
  ShowRecord(model_.Row(last));
}

void TraceWindow::SetStatus(const QString& text) { status_->setText(text); }
QString TraceWindow::Status() const { return status_->text(); }

void TraceWindow::ShowRecord(const linkload::TraceRow* row) {
  if (row == nullptr || row->line == 0 || !recordText) {
    record_->setText(QString());
    return;
  }
  // The record in a fixed font, the columns the step reads marked.
  const std::string text = recordText(*row);
  std::vector<bool> marked(text.size() + 1, false);
  for (const linkload::Columns& field : row->fields) {
    // Columns count from 1: a field with start 2 and width 3 marks columns 2 to 4, which are
    // places 1 to 3 in the text. Columns beyond the end of the text are passed over.
    for (int c = field.start; c < field.start + field.width; ++c) {
      if (c >= 1 && c <= static_cast<int>(text.size()))
        marked[static_cast<std::size_t>(c - 1)] = true;
    }
  }
  QString html = QStringLiteral("%1, line %2:<br><code style=\"white-space:pre\">")
                     .arg(latin1::ToQt(row->file).toHtmlEscaped())
                     .arg(row->line);
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Tags are written only where the marking changes: for marks no, yes, yes, no, one opens
    // before the second character and closes before the fourth.
    if (marked[i] != open) {
      html += marked[i] ? QStringLiteral("<span style=\"background:#ffd24d\"><b>")
                        : QStringLiteral("</b></span>");
      open = marked[i];
    }
    // Escaped, since the label reads rich text and a "<" in the record would be taken for a tag.
    html += latin1::ToQt(std::string(1, text[i])).toHtmlEscaped();
  }
  // A marking that runs to the last character is still open here.
  if (open) html += QStringLiteral("</b></span>");
  html += QStringLiteral("</code>");
  record_->setText(html);
}

QIcon TraceIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255));
  painter.drawRect(3, 2, 26, 28);
  painter.setBrush(QColor(40, 40, 40));
  // Five lines of text at heights 6, 11, 16, 21 and 26; the red arrow drawn next points at them
  // from the left, its tip at height 19.
  for (int row = 0; row < 5; ++row) painter.drawRect(11, 6 + 5 * row, 15, 2);
  painter.setBrush(QColor(220, 30, 30));
  const QPoint arrow[] = {{4, 15}, {9, 19}, {4, 23}};
  painter.drawPolygon(arrow, 3);
  // Painting has to end before the pixmap is copied into the icon.
  painter.end();
  return QIcon(pixmap);
}
