#include <unistd.h>

#include <QDir>
#include <QLineEdit>
#include <memory>

#include "program_fixture.h"

// Whatever an object file holds, Load Files and GO! end in a listing or in the failure box with
// its exact message, and the program goes on taking commands.
class HostileFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { program = std::make_unique<ProgramFixture>(); }
  void cleanup() {
    program.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
  }

  void eachFileEndsInAListingOrAFailure_data();
  void eachFileEndsInAListingOrAFailure();
  void aFileWithoutReadPermissionCannotBeOpened();

 private:
  std::unique_ptr<ProgramFixture> program;
};

namespace {

// A small section that links cleanly, with the breaks given.
QByteArray Section(const QByteArray& name, const QByteArray& breakBytes) {
  return "H" + name + " 000000000004" + breakBytes + "N" + breakBytes + "R" + breakBytes +
         "T0000000201FF" + breakBytes + "M" + breakBytes + "E";
}

QByteArray EveryByteButNul() {
  QByteArray bytes;
  for (int b = 1; b < 256; ++b) bytes += char(b);
  return bytes;
}

}  // namespace

void HostileFilesTest::eachFileEndsInAListingOrAFailure_data() {
  QTest::addColumn<QByteArray>("bytes");  // empty name: the path is made by the case itself
  QTest::addColumn<QString>("special");
  QTest::addColumn<QString>("loadFailure");  // failure box of Load Files, "" when it loads
  QTest::addColumn<QString>("runResult");    // failure box of GO!, or the first contents line

  QTest::newRow("empty file") << QByteArray() << "" << "" << "List index out of bounds (0)";
  QTest::newRow("binary file") << EveryByteButNul() << "" << ""
                               << "'' is not a valid integer value.";
  QTest::newRow("first byte NUL") << QByteArray(1, '\0') + Section("A    ", "\n") << "" << ""
                                  << "List index out of bounds (0)";
  QTest::newRow("CR-only breaks") << Section("CR   ", "\r") << "" << "" << "listing:01FF";
  QTest::newRow("line of 200,000 characters")
      << "H" + QByteArray(200000, 'L') + "\nD\nR\nT0000000101\nM" << "" << ""
      << "'LLLL' is not a valid integer value.";
  QTest::newRow("50 MB file") << QByteArray() << "50MB" << "" << "listing:01FF";
  QTest::newRow("a folder") << QByteArray() << "folder" << "Cannot open file %1" << "";
  QTest::newRow("removed after the dialog") << QByteArray() << "removed" << "Cannot open file %1" << "";
  QTest::newRow("read fails") << QByteArray() << "unreadable" << "Cannot open file %1" << "";
}

void HostileFilesTest::eachFileEndsInAListingOrAFailure() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, special);
  QFETCH(QString, loadFailure);
  QFETCH(QString, runResult);

  QString path;
  if (special == "folder") {
    path = program->folder.path();
  } else if (special == "removed") {
    path = program->Write("gone.txt", "H");
    QFile::remove(path);
  } else if (special == "unreadable") {
    path = "/proc/self/mem";  // opens, but reading its start fails
  } else if (special == "50MB") {
    // The refer record is never read, however long it is.
    path = program->Write("big.txt", Section("BIG  ", "\n").replace("\nR\n", "\nR" + QByteArray(50 << 20, 'r') + "\n"));
  } else {
    path = program->Write("hostile.txt", bytes);
  }
  const QString title =
      boxes::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  const QString good = program->Write("good.txt", Section("GOOD ", "\r\n"));

  // The file is the third name, which is loaded last and linked first.
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  file_dialogs::SetNextOpenResult({good, program->Write("good2.txt", Section("GOOD2", "\n")), path});
  program->form1().LoadFile1Click();
  if (!loadFailure.isEmpty()) {
    QCOMPARE(Boxes(), QStringList{title + u'|' + loadFailure.arg(path) + u'.'});
    QVERIFY(program->form2().Slots().ListBox3.Count() == 0);  // the slot is as it was
    return;
  }
  QCOMPARE(Boxes().size(), 1);  // the prompt

  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().Edit1->setText("0");
  program->form1().BitBtn1Click();
  if (runResult.startsWith("listing:")) {
    QVERIFY(boxes::History().empty());
    QVERIFY(program->form1().Memo1->toPlainText().startsWith(runResult.mid(8)));
  } else {
    QCOMPARE(Boxes(), QStringList{title + u'|' + runResult});
  }

  // The program goes on: the next command works as ever.
  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().About2Click();
  QCOMPARE(Boxes(), QStringList{"Information|By Tovin Marrel, 5820134"});
}

void HostileFilesTest::aFileWithoutReadPermissionCannotBeOpened() {
  if (::geteuid() == 0) QSKIP("root reads every file whatever its permissions");
  const QString path = program->Write("locked.txt", "HLOCKED");
  QFile::setPermissions(path, QFileDevice::Permissions());
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  file_dialogs::SetNextOpenResult({path, path, path});
  program->form1().LoadFile1Click();
  QCOMPARE(boxes::History().back().text, "Cannot open file " + path + u'.');
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
