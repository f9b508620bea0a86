#include "program_file_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "screen_fit.h"

namespace {

// Room enough for the sidebar and the four columns of a folder's usual entries.
constexpr QSize kOpeningSize(800, 480);

// Qt's question to replace a file, with a width that leaves room in its title bar for the whole
// title beside the window manager's icon and buttons; Qt sizes it by its text alone. The box
// takes the least width its layout allows, so a blank item as wide as the title needs makes room.
class ReplaceQuestion : public QMessageBox {
 public:
  ReplaceQuestion(const QString& title, const QString& text, QWidget* dialog)
      : QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, dialog) {
    setObjectName(QStringLiteral("ReplaceQuestion"));
    setDefaultButton(QMessageBox::No);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const QMargins margins = grid->contentsMargins();
      grid->addItem(new QSpacerItem(WidthForTitle(title, dialog) - margins.left() - margins.right(),
                                    0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

 private:
  // The title's width in the bold face window managers use for titles, and an icon and three
  // buttons, each as wide as the title bar is high.
  static int WidthForTitle(const QString& title, const QWidget* dialog) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleBar = std::max(screen_fit::FrameOf(dialog).top(),
                                  dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return QFontMetrics(bold).horizontalAdvance(title) + 4 * titleBar + 24;
  }
};

// Until the dialog is on screen, its frame is taken to be the other windows' or, with none on
// screen, the designed one.
QMargins EstimatedFrame(const QWidget* dialog) {
  const QMargins frame = screen_fit::FrameOf(dialog);
  return frame.isNull() ? screen_fit::kDesignedFrame : frame;
}

}  // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);  // asked in accept(), by a question of our own
  // No larger than the screen, frame included.
  const QRect available =
      screen_fit::AvailableAreaAt(parent ? parent->geometry().center() : QPoint());
  const QMargins frame = EstimatedFrame(this);
  resize(available.isEmpty() ? kOpeningSize
                             : kOpeningSize.boundedTo(available.size().shrunkBy(frame)));
  // Size, type and date take the width of their longest entry; the name takes the rest.
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
}

void ProgramFileDialog::showEvent(QShowEvent* event) {
  // Qt centres the dialog over its parent; near the screen's edge it is moved back on screen.
  const QRect frame(pos(), size().grownBy(EstimatedFrame(this)));
  const QRect available = screen_fit::AvailableAreaAt(frame.center());
  if (!available.isEmpty()) move(screen_fit::FitOnScreen(frame, available).topLeft());
  QFileDialog::showEvent(event);
}

void ProgramFileDialog::accept() {
  // As Qt's own dialog asks: for an existing file that is not a folder, whose name the dialog
  // would give back; a folder is opened instead.
  if (acceptMode() == QFileDialog::AcceptSave && !selectedFiles().isEmpty()) {
    const QFileInfo chosen(selectedFiles().constFirst());
    if (chosen.exists() && !chosen.isDir() && !AgreesToReplace(chosen.fileName())) return;
  }
  QFileDialog::accept();
}

bool ProgramFileDialog::AgreesToReplace(const QString& fileName) {
  const QString text =
      QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  ReplaceQuestion question(windowTitle(), text.arg(fileName), this);
  return question.exec() == QMessageBox::Yes;
}
