#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "program_fixture.h"

// The program keeps nothing on disk, so even a run killed without warning leaves nothing behind.
class LeftoversTest : public QObject {
  Q_OBJECT

 private slots:
  // First: no test hook may have been turned on yet in this process.
  void nothingIsRecordedUntilATestAsks();
  void aKilledRunLeavesNothing();
  void theFileDialogsStateHasNowhereToGo();
};

namespace {

// Every name under a folder, with its type, folders included.
QStringList Tree(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    names << it.filePath().mid(folder.size()) + (it.fileInfo().isDir() ? "/" : "");
  }
  names.sort();
  return names;
}

// True once the program's main thread waits in its event loop: start-up is over and the window
// is on screen. On the offscreen platform nothing else waits in poll before the loop runs.
bool WaitsInTheEventLoop(qint64 pid) {
  QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
  if (!syscall.open(QIODevice::ReadOnly)) return false;
  const qlonglong number = syscall.readAll().split(' ').value(0).toLongLong();
  return number == SYS_poll || number == SYS_ppoll;
}

}  // namespace

// The boxes and dialogs keep a record for tests only: in normal use, a box shown or a dialog
// opened a thousand times holds nothing afterwards.
void LeftoversTest::nothingIsRecordedUntilATestAsks() {
  RegisterFontSubstitutes();
  KeepNothingBetweenStarts();
  ProgramWindows windows;
  WhenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  windows.Form1().About2Click();
  WhenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  windows.Form1().BitBtn1Click();  // the failure box: Edit1 is empty
  WhenModalOpens([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  windows.Form1().N1Click();
  QVERIFY(boxes::History().empty());
  QVERIFY(file_dialogs::OfferedFileNames().empty());

  boxes::ResetForTests();  // a test asks
  file_dialogs::ResetForTests();
  WhenModalOpens([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  windows.Form1().About2Click();
  WhenModalOpens([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  windows.Form1().N1Click();
  QCOMPARE(boxes::History().size(), std::size_t{1});
  QCOMPARE(file_dialogs::OfferedFileNames().size(), 1);
}

void LeftoversTest::aKilledRunLeavesNothing() {
  // A home, a temporary folder and a runtime folder of the run's own, as a desktop session has.
  QTemporaryDir session;
  QVERIFY(session.isValid());
  const QStringList folders = {"home", "tmp", "runtime"};
  for (const QString& folder : folders) QVERIFY(QDir(session.path()).mkdir(folder));
  QVERIFY(QFile::setPermissions(session.filePath("runtime"), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner));
  const QStringList before = Tree(session.path());

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert("HOME", session.filePath("home"));
  environment.insert("TMPDIR", session.filePath("tmp"));
  environment.insert("XDG_RUNTIME_DIR", session.filePath("runtime"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setProgram(QStringLiteral(LINKLOAD_BINARY));
  program.start();
  QVERIFY(program.waitForStarted());
  while (!WaitsInTheEventLoop(program.processId())) {
    QVERIFY2(program.state() == QProcess::Running, "the program ended by itself");
    QTest::qWait(10);
  }
  ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
  QVERIFY(program.waitForFinished());
  QCOMPARE(program.exitStatus(), QProcess::CrashExit);

  QCOMPARE(Tree(session.path()), before);
}

// Qt's file dialog writes its state to the user's settings when it closes; the settings lead
// where no file can be made.
void LeftoversTest::theFileDialogsStateHasNowhereToGo() {
  ProgramFixture program;
  WhenModalOpens([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  program.form1().N1Click();
  QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
  settings.setValue("written", true);
  settings.sync();
  QCOMPARE(settings.status(), QSettings::AccessError);
  QVERIFY(!QFileInfo::exists(QFileInfo(settings.fileName()).path()));
}

QTEST_MAIN(LeftoversTest)
#include "leftovers_test.moc"
