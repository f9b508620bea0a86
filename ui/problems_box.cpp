/*
 * Builds a modal box on the stack and blocks in exec() until it is closed; the widgets are its
 * children, so they go with it on return.
 */
#include "problems_box.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kLinesInView = 16;  // more scroll

}  // namespace

void ShowProblemsBox(const QString& text) {
  QDialog box;
  box.setObjectName(QStringLiteral("ProblemsBox"));
  box.setWindowTitle(QStringLiteral("Problems"));
  box.setWindowModality(Qt::ApplicationModal);

  // Without a break this is -1, for which left() gives the whole text and mid(0) does too, so a
  // single line shows both as heading and in the list.
  const qsizetype firstBreak = text.indexOf(u'\n');
  auto* icon = new QLabel(&box);
  const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  icon->setPixmap(box.style()
                      ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box)
                      .pixmap(iconSize, iconSize));
  icon->setAlignment(Qt::AlignTop);
  auto* heading = new QLabel(text.left(firstBreak), &box);
  // Left to itself a label guesses the format, and a message with tags in it could be shown as
  // rich text.
  heading->setTextFormat(Qt::PlainText);

  auto* list = new QPlainTextEdit(text.mid(firstBreak + 1), &box);
  list->setObjectName(QStringLiteral("ProblemList"));
  list->setReadOnly(true);
  // Unwrapped, each line takes one row, which the height worked out below relies on.
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  list->setAccessibleName(QStringLiteral("Problems"));
  const QFontMetrics metrics = list->fontMetrics();
  int widest = 0;
  const QStringList lines = list->toPlainText().split(u'\n');
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // An empty list still splits into one empty line, so room for at least one row is kept: 3 lines
  // get 3 rows, 40 get 16.
  const int shownLines = std::min<int>(static_cast<int>(lines.size()), kLinesInView);
  list->setMinimumSize(std::min(widest + 40, 900), metrics.lineSpacing() * shownLines + 16);

  auto* ok = new QPushButton(QStringLiteral("OK"), &box);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(heading, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(top);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  ok->setFocus();
  // The result is not read, so OK and Escape, which QDialog takes as a reject, end the same way.
  box.exec();
}
