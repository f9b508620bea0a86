#include "file_dialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <deque>

namespace file_dialogs {
namespace {
// The test hooks hold nothing until a test turns them on: in normal use no name is recorded.
bool testing = false;
std::deque<QStringList> nextOpenResults;
std::deque<QString> nextSaveResults;
QStringList offeredFileNames;
}  // namespace

void SetNextOpenResult(const QStringList& files) {
  testing = true;
  nextOpenResults.push_back(files);
}
void SetNextSaveResult(const QString& file) {
  testing = true;
  nextSaveResults.push_back(file);
}
const QStringList& OfferedFileNames() { return offeredFileNames; }
void ResetForTests() {
  testing = true;
  nextOpenResults.clear();
  nextSaveResults.clear();
  offeredFileNames.clear();
}

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" becomes the two entries "Text files (*.txt)"
// and "All files (*.*)".
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) entries << parts[i];
  return entries;
}

// "*.*" means every file, as on the desktop the filter strings come from; Qt would read it as
// "names with a dot" and hide files without an extension. The dialog sets its own patterns each
// time an entry is chosen, so ours follow right after.
void MatchEveryFileForStarDotStar(QFileDialog* dialog) {
  auto apply = [dialog] {
    if (!dialog->selectedNameFilter().contains(QStringLiteral("(*.*)"))) return;
    if (auto* model = dialog->findChild<QFileSystemModel*>()) model->setNameFilters({QStringLiteral("*")});
  };
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    QObject::connect(types, &QComboBox::currentIndexChanged, dialog, apply, Qt::QueuedConnection);
  }
  QMetaObject::invokeMethod(dialog, apply, Qt::QueuedConnection);
}

QFileDialog* MakeDialog(QWidget* parent, const QString& filter, int filterIndex,
                        const QString& fileName) {
  auto* dialog = new QFileDialog(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = NameFilters(filter);
  dialog->setNameFilters(filters);
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog->selectNameFilter(filters[filterIndex - 1]);
  MatchEveryFileForStarDotStar(dialog);
  if (!fileName.isEmpty()) dialog->selectFile(fileName);
  return dialog;
}

}  // namespace file_dialogs

bool OpenDialog::Execute(QWidget* parent) {
  using namespace file_dialogs;
  if (testing) offeredFileNames << fileName;
  QStringList chosen;
  if (!nextOpenResults.empty()) {
    chosen = nextOpenResults.front();
    nextOpenResults.pop_front();
  } else {
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, filter, filterIndex, fileName));
    dialog->setObjectName(QStringLiteral("OpenDialog1"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() == QDialog::Accepted) chosen = dialog->selectedFiles();
  }
  if (chosen.isEmpty()) return false;
  for (QString& file : chosen) file = QFileInfo(file).absoluteFilePath();
  files_ = chosen;
  fileName = chosen.front();
  return true;
}

bool SaveDialog::Execute(QWidget* parent) {
  using namespace file_dialogs;
  if (testing) offeredFileNames << fileName;
  QString chosen;
  if (!nextSaveResults.empty()) {
    chosen = nextSaveResults.front();
    nextSaveResults.pop_front();
  } else {
    std::unique_ptr<QFileDialog> dialog(MakeDialog(parent, filter, 1, fileName));
    dialog->setObjectName(QStringLiteral("SaveDialog1"));
    dialog->setWindowTitle(title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultExtension);
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
      chosen = dialog->selectedFiles().front();
    }
  }
  if (chosen.isEmpty()) return false;
  fileName = QFileInfo(chosen).absoluteFilePath();
  return true;
}
