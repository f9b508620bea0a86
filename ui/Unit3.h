#pragma once

#include <QWidget>

#include "file_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The object file editor: three object files as editable text, each saved through its own save
// dialog. It works on its own copies: what it shows and saves never reaches the slots that the
// link run reads.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Replaces a memo's text with a file's, breaks made CR LF; a file that cannot be opened or is
  // too large leaves the memo as it was.
  void LoadMemo(QPlainTextEdit* memo, const std::string& path);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo3;
  QPushButton* Button1;
  SaveDialog SaveDialog1;

 public slots:
  void Button1Click();

 private:
  void SaveMemo(const QString& title, const QPlainTextEdit* memo);
};
