#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The open and save dialogs, kept as objects that live as long as the program, so each one
// offers again the name confirmed last. Qt's own widget-based dialog is used on every desktop, so
// the behaviour is the same everywhere.

// An open dialog: several existing files at once.
class OpenDialog {
 public:
  // The filter in "description|pattern|description|pattern" form, and the 1-based index of the
  // entry selected when the dialog opens.
  QString filter;
  int filterIndex = 1;
  // Offered as the initial file name; after a confirmed choice, the first file chosen.
  QString fileName;

  // Shows the dialog; true when the user confirmed, with the chosen files in Files().
  bool Execute(QWidget* parent);
  const QStringList& Files() const { return files_; }

 private:
  QStringList files_;
};

// A save dialog: one file, confirming before it replaces an existing one.
class SaveDialog {
 public:
  QString title;
  QString filter;
  QString defaultExtension;
  // Offered as the initial file name; after a confirmed choice, the chosen full path.
  QString fileName;

  bool Execute(QWidget* parent);
};

// For tests: results given instead of showing the next dialogs (an empty result cancels), and
// the initial file name each dialog offered since a test first called one of these; until then
// nothing is recorded.
namespace file_dialogs {
void SetNextOpenResult(const QStringList& files);
void SetNextSaveResult(const QString& file);
const QStringList& OfferedFileNames();
void ResetForTests();
}  // namespace file_dialogs
