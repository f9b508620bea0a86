/*
 * Serves a link trace to a view without holding all its rows. SetTrace takes only the count of
 * steps; Row then makes a page of rows around the one wanted and keeps it until a row outside it
 * is asked for. The cell texts, the spoken text and the bold font are all worked out from the row
 * that Row hands to data. A waiting step is held apart from the pages and numbered just after the
 * last row.
 */
#include "trace_model.h"

#include <QFont>

#include "latin1.h"

namespace {

// The order must match kHeadings below and the column widths in TraceWindow; kColumns, at the end,
// is their count.
enum Column { kPass, kSection, kFile, kLine, kRecord, kStep, kColumns };

QString Cell(const linkload::TraceRow& row, int column) {
  switch (column) {
    case kPass:
      // A pass, line or letter of 0 means the row has none, and its cell stays blank.
      return row.pass == 0 ? QString() : QString::number(row.pass);
    case kSection:
      return latin1::ToQt(row.section);
    case kFile:
      return latin1::ToQt(row.file);
    case kLine:
      return row.line == 0 ? QString() : QString::number(row.line);
    case kRecord:
      return row.letter == 0 ? QString() : latin1::ToQt(std::string(1, row.letter));
    case kStep:
      return latin1::ToQt(row.text);
    default:
      return {};
  }
}

}  // namespace

namespace {

// Rows made at a time, from a little before the one asked for: about a few screens of them.
constexpr std::size_t kPageRows = 256;
// Asking for row 1000 makes rows 936 to 1191, so that scrolling back a little needs no new page;
// for row 40 the page starts at 0.
constexpr std::size_t kPageBefore = 64;

}  // namespace

void TraceModel::SetTrace(const linkload::LinkSession* session,
                          std::optional<linkload::TraceRow> next) {
  beginResetModel();
  session_ = session;
  total_ = session != nullptr ? linkload::TraceRows(*session, 0, 0).total : 0;
  next_ = std::move(next);
  // The old page holds rows of the former trace and would be served for the new one if it stayed.
  page_.clear();
  pageFrom_ = 0;
  endResetModel();
}

const linkload::TraceRow* TraceModel::Row(int row) const {
  if (row == NextRow()) return &*next_;
  if (row < 0 || static_cast<std::size_t>(row) >= total_ || session_ == nullptr) return nullptr;
  const auto at = static_cast<std::size_t>(row);
  if (at < pageFrom_ || at >= pageFrom_ + page_.size()) {
    pageFrom_ = at > kPageBefore ? at - kPageBefore : 0;
    page_ = linkload::TraceRows(*session_, pageFrom_, kPageRows).rows;
  }
  // A page may hold fewer rows than were asked for, so the place in it is tested again.
  return at - pageFrom_ < page_.size() ? &page_[at - pageFrom_] : nullptr;
}

int TraceModel::rowCount(const QModelIndex& parent) const {
  // With 10 steps taken and one waiting there are 11 rows, the waiting one being row 10.
  return parent.isValid() ? 0 : static_cast<int>(total_) + (next_ ? 1 : 0);
}

int TraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QString TraceModel::Spoken(const linkload::TraceRow& row) {
  QStringList parts;
  parts << QStringLiteral("Step %1").arg(latin1::ToQt(row.text));
  if (row.pass != 0) parts << QStringLiteral("pass %1").arg(row.pass);
  if (!row.section.empty()) parts << QStringLiteral("section %1").arg(latin1::ToQt(row.section));
  if (!row.file.empty()) {
    parts << (row.line == 0
                  ? latin1::ToQt(row.file)
                  : QStringLiteral("%1 line %2").arg(latin1::ToQt(row.file)).arg(row.line));
  }
  if (row.letter != 0) parts << QStringLiteral("record %1").arg(QChar::fromLatin1(row.letter));
  return parts.join(QStringLiteral(", "));
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
  const linkload::TraceRow* row = Row(index.row());
  if (row == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:  // shown where the column cuts the text
      return Cell(*row, index.column());
    case Qt::AccessibleTextRole:
      return Spoken(*row);
    case Qt::FontRole: {
      // TraceView measures the last column with this font, so the waiting step is given its bold
      // width.
      if (index.row() != NextRow()) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kHeadings[] = {"Pass", "Section", "File", "Line", "Record", "Step"};
  return section >= 0 && section < kColumns ? QString::fromLatin1(kHeadings[section]) : QVariant();
}
