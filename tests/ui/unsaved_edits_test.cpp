#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "window_test.h"

// Changes in the editor's memos that are not saved are asked about before they would be lost:
// when Edit Object Files replaces them and when the program ends. The real question box is
// answered with its keys and buttons: Enter saves, Escape cancels, Discard is clicked. Nothing
// is asked when nothing is unsaved.
class UnsavedEditsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void init();

  void editObjectFilesAsksBeforeReplacingChanges_data();
  void editObjectFilesAsksBeforeReplacingChanges();
  void theProgramAsksBeforeItEnds_data();
  void theProgramAsksBeforeItEnds();

 private:
  // Edit Object Files on a.txt, b.txt and c.txt: "A" into Memo3, "B" into Memo2, "C" into Memo1.
  void OpenEditor();
  // Answers the questions to come on the real box, in turn, and keeps their texts.
  void AnswerQuestions(const QStringList& answers);
  QString FileText(const char* name) {
    QFile file(program->folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : "(none)";
  }

  QStringList questions_;
  std::unique_ptr<QTimer> answering_;  // one test's answers never reach the next test
};

namespace {

const QString kBeforeLoading = QStringLiteral(
    "Object Code1 holds changes that are not saved. Save them before other files are loaded "
    "into the editor?");
const QString kBeforeEnding = QStringLiteral(
    "Object Code1 and Object Code3 hold changes that are not saved. Save them before the program "
    "ends?");

QPlainTextEdit* MemoOf(TForm3& editor, int memo) {
  return memo == 1 ? editor.Memo1() : memo == 2 ? editor.Memo2() : editor.Memo3();
}

// Types `text` at the end of a memo, as the user would.
void TypeInto(QPlainTextEdit* memo, const QString& text) {
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, text);
}

}  // namespace

void UnsavedEditsTest::init() {
  WindowTest::init();
  unsaved_question::ResetForTests();
  questions_.clear();
  answering_.reset();
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    program->Write(name, QByteArray(name).left(1).toUpper());
  }
  program->Write("d.txt", "D");
}

void UnsavedEditsTest::OpenEditor() {
  const QString folder = program->folder.path();
  file_dialogs::SetNextOpenResult({folder + "/a.txt", folder + "/b.txt", folder + "/c.txt"});
  form1().N1Click();
  QVERIFY(form3().isVisible());
}

void UnsavedEditsTest::AnswerQuestions(const QStringList& answers) {
  answering_ = std::make_unique<QTimer>();
  QTimer* timer = answering_.get();
  timer->setInterval(20);
  auto next = std::make_shared<int>(0);
  connect(timer, &QTimer::timeout, [this, timer, next, answers] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != "UnsavedQuestion") return;
    questions_ << box->windowTitle() + u'|' + box->text();
    const QString answer = answers.value((*next)++, "Cancel");
    if (answer == "Save") QTest::keyClick(box, Qt::Key_Return);  // the default button
    if (answer == "Cancel") QTest::keyClick(box, Qt::Key_Escape);
    if (answer == "Discard") QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
    if (*next >= answers.size()) timer->stop();
  });
  timer->start();
}

void UnsavedEditsTest::editObjectFilesAsksBeforeReplacingChanges_data() {
  QTest::addColumn<int>("edited");       // the memo typed into, 0 for none
  QTest::addColumn<bool>("savedFirst");  // Save pressed in the editor after typing
  QTest::addColumn<int>("names");        // how many files are chosen the second time
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QStringList>("saveTo");  // the save dialogs' answers, "" cancelling one
  QTest::addColumn<int>("questions");
  QTest::addColumn<QString>("memo1");   // Memo1 after the second Edit Object Files
  QTest::addColumn<QString>("savedC");  // c.txt after it
  const QStringList none;
  QTest::newRow("nothing typed") << 0 << false << 3 << none << none << 0 << "D"
                                 << "C";
  QTest::newRow("typed, then saved")
      << 1 << true << 3 << none << QStringList{"c.txt", "", ""} << 0 << "D"
      << "Cx";
  QTest::newRow("typed into a memo the files chosen do not replace")
      << 1 << false << 1 << none << none << 0 << "Cx"
      << "C";
  QTest::newRow("Discard") << 1 << false << 3 << QStringList{"Discard"} << none << 1 << "D"
                           << "C";
  QTest::newRow("Cancel keeps the changes and loads nothing")
      << 1 << false << 3 << QStringList{"Cancel"} << none << 1 << "Cx"
      << "C";
  QTest::newRow("Save runs Save, then the files are loaded")
      << 1 << false << 3 << QStringList{"Save"} << QStringList{"c.txt", "", ""} << 1 << "D"
      << "Cx";
  QTest::newRow("Save with the memo's dialog cancelled asks again")
      << 1 << false << 3 << QStringList{"Save", "Cancel"} << QStringList{"", "", ""} << 2 << "Cx"
      << "C";
}

void UnsavedEditsTest::editObjectFilesAsksBeforeReplacingChanges() {
  QFETCH(int, edited);
  QFETCH(bool, savedFirst);
  QFETCH(int, names);
  QFETCH(QStringList, answers);
  QFETCH(QStringList, saveTo);
  QFETCH(int, questions);
  QFETCH(QString, memo1);
  QFETCH(QString, savedC);
  OpenEditor();
  form3().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form3()));
  if (edited != 0) TypeInto(MemoOf(form3(), edited), "x");
  for (const QString& name : saveTo) {
    file_dialogs::SetNextSaveResult(name.isEmpty() ? name : program->folder.filePath(name));
  }
  if (savedFirst) form3().Button1Click();

  AnswerQuestions(answers);
  const QStringList all = {"d.txt", "d.txt", "d.txt"};
  QStringList chosen;
  for (int i = 0; i < names; ++i) chosen << program->folder.filePath(all[i]);
  file_dialogs::SetNextOpenResult(chosen);
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);  // the failure box when fewer than three are chosen
  form1().N1Click();

  QCOMPARE(questions_.size(), questions);
  for (const QString& question : questions_) QCOMPARE(question, Failure(kBeforeLoading));
  QCOMPARE(form3().Memo1()->toPlainText(), memo1);
  QCOMPARE(FileText("c.txt"), savedC);
}

void UnsavedEditsTest::theProgramAsksBeforeItEnds_data() {
  QTest::addColumn<QString>("how");  // how the end is asked for
  QTest::addColumn<bool>("typed");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QStringList>("saveTo");
  QTest::addColumn<bool>("ended");
  QTest::addColumn<QString>("savedA");
  const QStringList none;
  QTest::newRow("nothing typed: Exit ends at once")
      << "Exit" << false << none << none << true << "A";
  QTest::newRow("Exit, Discard") << "Exit" << true << QStringList{"Discard"} << none << true << "A";
  QTest::newRow("close box, Cancel: the program goes on")
      << "close box" << true << QStringList{"Cancel"} << none << false << "A";
  QTest::newRow("Exit, Save: saved, then ended")
      << "Exit" << true << QStringList{"Save"} << QStringList{"c.txt", "", "a.txt"} << true << "Ax";
  QTest::newRow("a duplicate answered OK, Cancel")
      << "duplicate" << true << QStringList{"Cancel"} << none << false << "A";
}

void UnsavedEditsTest::theProgramAsksBeforeItEnds() {
  QFETCH(QString, how);
  QFETCH(bool, typed);
  QFETCH(QStringList, answers);
  QFETCH(QStringList, saveTo);
  QFETCH(bool, ended);
  QFETCH(QString, savedA);
  const QString main = ExamplePath("3-main.txt");
  program->LoadFiles({main, main, main});
  form1().Edit1()->setText("0");
  form1().show();
  OpenEditor();
  if (typed) {
    TypeInto(form3().Memo1(), "x");
    TypeInto(form3().Memo3(), "x");
  }
  for (const QString& name : saveTo) {
    file_dialogs::SetNextSaveResult(name.isEmpty() ? name : program->folder.filePath(name));
  }
  EndProgramWhenAsked(form1(), &form3());
  AnswerQuestions(answers);
  // The end asked for from the event loop, as a user would: by the menu, the close box, or OK
  // in the box of a duplicate name (the three sections are the same file).
  const std::map<QString, std::function<void()>> askForTheEnd = {
      {"Exit", [this] { form1().Exit2Click(); }},
      {"close box", [this] { form1().close(); }},
      {"duplicate",
       [this] {
         boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
         form1().BitBtn1Click();
       }},
  };
  QTimer::singleShot(0, askForTheEnd.at(how));
  // A program that goes on is ended here, once the question has been answered.
  QTimer goesOn;
  goesOn.setSingleShot(true);
  connect(&goesOn, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  goesOn.start(1500);
  QCOMPARE(QCoreApplication::exec(), ended ? 0 : 7);
  QCOMPARE(questions_, typed ? QStringList{Failure(kBeforeEnding)} : QStringList{});
  QCOMPARE(FileText("a.txt"), savedA);
  // Called off, the end leaves the boxes showing again.
  if (!ended) QVERIFY(!boxes::ProgramClosing());
}

QTEST_MAIN(UnsavedEditsTest)
#include "unsaved_edits_test.moc"
