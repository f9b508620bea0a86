#include "file_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <deque>

#include "program_file_dialog.h"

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
    if (auto* model = dialog->findChild<QFileSystemModel*>())
      model->setNameFilters({QStringLiteral("*")});
  };
  if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    QObject::connect(types, &QComboBox::currentIndexChanged, dialog, apply, Qt::QueuedConnection);
  }
  QMetaObject::invokeMethod(dialog, apply, Qt::QueuedConnection);
}

// Qt's dialog answers with the files selected in its list whenever there are any, so a name
// typed beside listed ones but not listed itself (a FIFO under "*.txt", say) was dropped, and
// the rest came back in the list's order. This dialog answers with every name typed, in the
// order typed, as the dialog itself reads the name box: one name, or names in double quotes.
class TypedNamesDialog : public ProgramFileDialog {
 public:
  using ProgramFileDialog::ProgramFileDialog;

  // The names of the last accepted choice as typed, full paths; empty when none was typed.
  const QStringList& TypedNames() const { return typed_; }

  void accept() override {
    typed_.clear();
    if (fileMode() == QFileDialog::ExistingFiles) {
      const QStringList typed = ReadNameBox();
      for (const QString& name : typed) {
        if (QFileInfo::exists(name)) continue;
        // Qt's own words for a name that is not there.
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1\nFile not found.\nPlease verify the "
                                             "correct file name was given.")
                                 .arg(QFileInfo(name).fileName()));
        return;
      }
      typed_ = typed;
    }
    ProgramFileDialog::accept();
  }

 private:
  QStringList ReadNameBox() const {
    const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = box ? box->text() : QString();
    if (text.isEmpty()) return {};
    QStringList names;
    const QDir folder = directory();
    // A single name that holds a quote itself, as the dialog shows one picked in its list.
    if (!text.contains(u'"') || QFileInfo::exists(folder.filePath(text))) {
      names << text;
    } else {
      const QStringList tokens = text.split(u'"');
      for (qsizetype i = 1; i < tokens.size(); i += 2) names << tokens[i];  // between the quotes
    }
    for (QString& name : names) name = FullPath(folder, name);
    return names;
  }

  static QString FullPath(const QDir& folder, const QString& name) {
    if (QFileInfo::exists(folder.filePath(name))) return folder.absoluteFilePath(name);
    if (name == u"~") return QDir::homePath();
    if (name.startsWith(QStringLiteral("~/"))) return QDir::homePath() + name.mid(1);
    return folder.absoluteFilePath(name);
  }

  QStringList typed_;
};

QFileDialog* MakeDialog(QWidget* parent, const QString& filter, int filterIndex,
                        const QString& fileName) {
  auto* dialog = new TypedNamesDialog(parent);
  const QStringList filters = NameFilters(filter);
  dialog->setNameFilters(filters);
  if (filterIndex >= 1 && filterIndex <= filters.size())
    dialog->selectNameFilter(filters[filterIndex - 1]);
  MatchEveryFileForStarDotStar(dialog);
  if (!fileName.isEmpty()) dialog->selectFile(fileName);
  return dialog;
}

// Where an open dialog with no name to offer starts: where the program was started, as before,
// unless that is the root folder (a program started from the desktop's menu is) or a folder it
// cannot read or no longer exists; then the user's home folder, where object files are kept.
QString OpenStartFolder() {
  const QString current = QDir::currentPath();
  const QFileInfo folder(current);
  if (current.isEmpty() || QDir(current).isRoot() || !folder.isDir() || !folder.isReadable() ||
      !folder.isExecutable()) {
    return QDir::homePath();
  }
  return {};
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
    if (fileName.isEmpty() && !OpenStartFolder().isEmpty()) {
      dialog->setDirectory(OpenStartFolder());
    }
    if (dialog->exec() == QDialog::Accepted) {
      const QStringList& typed = static_cast<TypedNamesDialog*>(dialog.get())->TypedNames();
      chosen = typed.isEmpty() ? dialog->selectedFiles() : typed;
    }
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
