#include <sys/stat.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>

#include "window_test.h"

// Names typed into the real open dialog come back as typed, whatever its list shows.
class OpenDialogTest : public WindowTest {
  Q_OBJECT

 private slots:
  void everyTypedNameComesBackInTheOrderTyped_data();
  void everyTypedNameComesBackInTheOrderTyped();
  void startsInTheHomeFolderFromTheRoot_data();
  void startsInTheHomeFolderFromTheRoot();
};

void OpenDialogTest::everyTypedNameComesBackInTheOrderTyped_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("chosen");  // the names Load Files got, "" when cancelled
  QTest::addColumn<QStringList>("boxes");   // %1: the test's folder
  // Failure("") gives just the prefix of a failure entry, to which the rows add their text.
  const QString failure = Failure("");
  QTest::newRow("a FIFO beside two listed names")
      << R"("a.txt" "fifo" "b.txt")" << QStringList{"a.txt", "fifo", "b.txt"}
      << QStringList{failure + "Cannot open file %1/fifo."};
  QTest::newRow("listed names against the list's order")
      << R"("c.txt" "b.txt" "a.txt")" << QStringList{"c.txt", "b.txt", "a.txt"}
      << QStringList{kPrompt};
  QTest::newRow("a name the filter hides, between listed ones")
      << R"("a.txt" "plain" "b.txt")" << QStringList{"a.txt", "plain", "b.txt"}
      << QStringList{kPrompt};
  QTest::newRow("one FIFO alone") << "fifo" << QStringList{"fifo"}
                                  << QStringList{failure + "Cannot open file %1/fifo."};
  QTest::newRow("a missing name is asked about, then the dialog cancelled")
      << R"("a.txt" "missing.txt" "b.txt")" << QStringList{}
      << QStringList{
             "question|missing.txt\nFile not found.\nPlease verify the correct file "
             "name was given.",
             kPrompt};
}

void OpenDialogTest::everyTypedNameComesBackInTheOrderTyped() {
  QFETCH(QString, typed);
  QFETCH(QStringList, chosen);
  QFETCH(QStringList, boxes);
  const QString folder = program->folder.path();
  for (const char* name : {"a.txt", "b.txt", "c.txt", "plain"}) {
    program->Write(name, "H" + QByteArray(name).toUpper());
  }
  QCOMPARE(::mkfifo(QFile::encodeName(folder + "/fifo").constData(), 0600), 0);

  QStringList seen;
  WhenModalOpens([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    dialog->setDirectory(folder);
    // The list shows the folder's .txt files before the user types, as it would on screen.
    auto* model = dialog->findChild<QFileSystemModel*>();
    // The model reads the folder in the background, so the count is polled. Three rows are a.txt,
    // b.txt and c.txt; the filter hides plain and fifo.
    QTRY_COMPARE(model->rowCount(model->index(folder)), 3);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setFocus();
    QTest::keyClicks(name, typed);
    // A name that is not there is asked about inside the dialog while Enter is handled.
    QTimer question;
    // keyClick does not return while the question is open, but the timer still fires in the
    // question's own event loop and can accept it.
    question.setInterval(20);
    QObject::connect(&question, &QTimer::timeout, [&seen] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen << "question|" + box->text();
        box->accept();
      }
    });
    question.start();
    QTest::keyClick(name, Qt::Key_Return);
    question.stop();
    // After the question the open dialog is still up; rejecting it lets LoadFile1Click return.
    if (dialog->isVisible()) dialog->reject();
  });
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().LoadFile1Click();

  QStringList expected;
  for (const QString& name : chosen) expected << folder + u'/' + name;
  // When cancelled, Files() is not consulted, and the boxes alone decide the row.
  QCOMPARE(chosen.isEmpty() ? QStringList() : program->form1().OpenDialog1.Files(), expected);
  // The question comes inside the dialog, so it precedes the boxes shown after it.
  QCOMPARE(seen + Boxes(), QStringList(boxes).replaceInStrings("%1", folder));
}

// Started from the desktop's menu the program's working folder is the root; the dialog then
// starts in the user's home folder, and so it does when the working folder has gone. Anywhere
// else it starts where Qt's dialog starts (where the program was started, or where the user went
// last), and once a name was chosen, beside that name.
void OpenDialogTest::startsInTheHomeFolderFromTheRoot_data() {
  QTest::addColumn<QString>("workingFolder");  // "home", "root", "gone" or "the test's folder"
  QTest::addColumn<bool>("chosenBefore");
  QTest::addColumn<QString>("startFolder");
  QTest::newRow("from the root") << "root" << false << "home";
  QTest::newRow("from a folder that was removed") << "gone" << false << "home";
  QTest::newRow("from a folder of the user's") << "the test's folder" << false << "not home";
  QTest::newRow("from the root, a file chosen before") << "root" << true << "the test's folder";
}

void OpenDialogTest::startsInTheHomeFolderFromTheRoot() {
  QFETCH(QString, workingFolder);
  QFETCH(bool, chosenBefore);
  QFETCH(QString, startFolder);
  const QString before = QDir::currentPath();
  const QByteArray home = qgetenv("HOME");
  QTemporaryDir userHome;
  qputenv("HOME", QFile::encodeName(userHome.path()));
  const QString folder = program->folder.path();
  const QMap<QString, QString> folders = {
      {"home", userHome.path()}, {"root", "/"}, {"the test's folder", folder}};
  if (workingFolder == "gone") {
    QVERIFY(QDir::setCurrent(folder));
    QVERIFY(QDir().mkdir("gone") && QDir::setCurrent("gone") && QDir(folder).rmdir("gone"));
  } else {
    QVERIFY(QDir::setCurrent(folders[workingFolder]));
  }
  if (chosenBefore) program->form1().OpenDialog1.fileName = program->Write("a.txt", "HA");

  QString shown;
  WhenModalOpens([&shown](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog);
    shown = dialog->directory().absolutePath();
    dialog->reject();
  });
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().LoadFile1Click();
  QDir::setCurrent(before);
  qputenv("HOME", home);
  if (startFolder == "not home") {
    QVERIFY(!shown.isEmpty() && shown != userHome.path());
  } else {
    QCOMPARE(shown, folders[startFolder]);
  }
}

QTEST_MAIN(OpenDialogTest)
#include "open_dialog_test.moc"
