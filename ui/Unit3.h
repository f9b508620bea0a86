#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "file_dialogs.h"
#include "unsaved_question.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The object file editor: three object files as editable text, each saved through its own save
// dialog. It works on its own copies: what it shows and saves never reaches the slots that the
// link run reads. The window starts hidden and many runs never open it, so its components are made
// the first time one of them is asked for or the window is shown, not while the program starts.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Replaces a memo's text with a file's, breaks made CR LF; a file that cannot be opened or is
  // too large leaves the memo as it was.
  void LoadMemo(QPlainTextEdit* memo, const std::string& path);

  QLabel* Label1() { return Made().label1; }
  QLabel* Label2() { return Made().label2; }
  QLabel* Label3() { return Made().label3; }
  QPlainTextEdit* Memo1() { return Made().memo1; }
  QPlainTextEdit* Memo2() { return Made().memo2; }
  QPlainTextEdit* Memo3() { return Made().memo3; }
  QPushButton* Button1() { return Made().button1; }
  SaveDialog SaveDialog1;

  void setVisible(bool visible) override;

  // Whether the program may go on to lose the changes in memos that differ from what was last
  // loaded into them or saved from them: when there are none, yes without a word; otherwise the
  // user is asked, and Save runs Save, after which the memos are looked at again. False when the
  // user cancels. `MayReplaceMemos` asks for the memos that `names` chosen files replace (Memo3
  // first, as Edit Object Files loads them), `MayEndProgram` for all three.
  bool MayReplaceMemos(int names);
  bool MayEndProgram();
  bool HasUnsavedChanges();

 public slots:
  void Button1Click();

 private:
  struct Components {
    QPushButton* button1;
    QLabel *label1, *label2, *label3;
    QPlainTextEdit *memo1, *memo2, *memo3;
  };
  const Components& Made();
  Components MakeComponents();
  void SaveMemo(const QString& title, const QPlainTextEdit* memo);
  // The headings of `memos` that hold changes not saved; none before the memos are made.
  QStringList UnsavedHeadings(const std::vector<int>& memos);
  bool MayLose(const std::vector<int>& memos, unsaved_question::Moment moment);
  int MemoNumber(const QPlainTextEdit* memo);  // 0 for Memo1 ... 2 for Memo3

  std::optional<Components> components_;
  // Each memo's text as last loaded into it or saved from it.
  std::array<QString, 3> kept_;
};
