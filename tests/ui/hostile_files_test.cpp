#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QLineEdit>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "contents_memo.h"
#include "window_test.h"

// Whatever an object file holds, Load Files and GO! end in a listing or in the failure box with
// its exact message, and the program goes on taking commands.
class HostileFilesTest : public WindowTest {
  Q_OBJECT

 private slots:
  void eachFileEndsInAListingOrAFailure_data();
  void eachFileEndsInAListingOrAFailure();
  void aFileWithoutReadPermissionCannotBeOpened();
  void whatIsNoRegularFileIsRefusedAtOnce_data();
  void whatIsNoRegularFileIsRefusedAtOnce();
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

// The peak resident size of this process, in kB.
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Starts the peak over from the present size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A writer that keeps a FIFO full for as long as it lives: opened for reading and writing, it
// never waits for a reader, and blocks once the FIFO holds all it takes.
class EndlessWriter {
 public:
  explicit EndlessWriter(const QByteArray& fifo) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int fd = ::open(fifo.constData(), O_RDWR);
    char block[4096];
    std::memset(block, 'x', sizeof block);
    while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
    }
    ::_exit(0);
  }
  ~EndlessWriter() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  EndlessWriter(const EndlessWriter&) = delete;
  EndlessWriter& operator=(const EndlessWriter&) = delete;

 private:
  pid_t pid_;
};

// A listening socket with a name in the file system, closed when it goes.
class BoundSocket {
 public:
  explicit BoundSocket(const QByteArray& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 1) != 0) {
      qFatal("cannot bind %s", path.constData());
    }
  }
  ~BoundSocket() { ::close(fd_); }
  BoundSocket(const BoundSocket&) = delete;
  BoundSocket& operator=(const BoundSocket&) = delete;

 private:
  int fd_;
};

}  // namespace

void HostileFilesTest::eachFileEndsInAListingOrAFailure_data() {
  QTest::addColumn<QByteArray>("bytes");  // empty name: the path is made by the case itself
  QTest::addColumn<QString>("special");
  QTest::addColumn<QString>("loadFailure");  // failure box of Load Files, "" when it loads
  QTest::addColumn<QString>("runResult");    // failure box of GO!, or the first contents line

  QTest::newRow("empty file") << QByteArray() << ""
                              << ""
                              << "List index out of bounds (0)";
  QTest::newRow("binary file") << EveryByteButNul() << ""
                               << ""
                               << "'' is not a valid integer value.";
  QTest::newRow("first byte NUL") << QByteArray(1, '\0') + Section("A    ", "\n") << ""
                                  << ""
                                  << "List index out of bounds (0)";
  QTest::newRow("CR-only breaks") << Section("CR   ", "\r") << ""
                                  << ""
                                  << "listing:01FF";
  QTest::newRow("line of 200,000 characters")
      << "H" + QByteArray(200000, 'L') + "\nD\nR\nT0000000101\nM"
      << ""
      << ""
      << "'LLLL' is not a valid integer value.";
  QTest::newRow("50 MB file") << QByteArray() << "50MB"
                              << ""
                              << "listing:01FF";
  QTest::newRow("a folder") << QByteArray() << "folder"
                            << "Cannot open file %1"
                            << "";
  QTest::newRow("removed after the dialog") << QByteArray() << "removed"
                                            << "Cannot open file %1"
                                            << "";
  QTest::newRow("read fails") << QByteArray() << "unreadable"
                              << "Cannot open file %1"
                              << "";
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
    path = program->Write(
        "big.txt",
        Section("BIG  ", "\n").replace("\nR\n", "\nR" + QByteArray(50 << 20, 'r') + "\n"));
  } else {
    path = program->Write("hostile.txt", bytes);
  }
  const QString good = program->Write("good.txt", Section("GOOD ", "\r\n"));

  // The file is the third name, which is loaded last and linked first.
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  file_dialogs::SetNextOpenResult(
      {good, program->Write("good2.txt", Section("GOOD2", "\n")), path});
  program->form1().LoadFile1Click();
  if (!loadFailure.isEmpty()) {
    QCOMPARE(Boxes(), QStringList{Failure(loadFailure.arg(path) + u'.')});
    QVERIFY(program->form2().Slots().ListBox3.Count() == 0);  // the slot is as it was
    return;
  }
  QCOMPARE(Boxes().size(), 1);  // the prompt

  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().Edit1()->setText("0");
  program->form1().BitBtn1Click();
  if (runResult.startsWith("listing:")) {
    QVERIFY(boxes::History().empty());
    QVERIFY(program->form1().Memo1()->Text().startsWith(runResult.mid(8)));
  } else {
    QCOMPARE(Boxes(), QStringList{Failure(runResult)});
  }

  // The program goes on: the next command works as ever.
  boxes::ResetForTests();
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  program->form1().About2Click();
  QCOMPARE(Boxes(), QStringList{kAbout});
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

void HostileFilesTest::whatIsNoRegularFileIsRefusedAtOnce_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("editor");      // Edit Object Files, else Load Files
  QTest::addColumn<QString>("failure");  // %1: the file's path
  const QString cannotOpen = QStringLiteral("Cannot open file %1.");
  for (const bool editor : {false, true}) {
    const char* command = editor ? "Edit Object Files: " : "Load Files: ";
    for (const char* kind : {"FIFO without writer", "FIFO with endless writer", "/dev/zero",
                             "/dev/urandom", "socket", "folder"}) {
      QTest::newRow((command + std::string(kind)).c_str()) << kind << editor << cannotOpen;
    }
  }
  QTest::newRow("Edit Object Files: 200 MB file")
      << "200 MB file" << true << QStringLiteral("Text exceeds memo capacity.");
}

// A FIFO, socket or device is refused as a file that cannot be opened, and no file makes the
// program wait or grow: the refusal comes with little more memory than the program holds.
void HostileFilesTest::whatIsNoRegularFileIsRefusedAtOnce() {
  QFETCH(QString, kind);
  QFETCH(bool, editor);
  QFETCH(QString, failure);
  const QString path = kind.startsWith(u'/') ? kind : program->folder.filePath("hostile");
  const QByteArray nativePath = QFile::encodeName(path);
  std::unique_ptr<EndlessWriter> writer;
  std::unique_ptr<BoundSocket> socket;
  if (kind.startsWith("FIFO")) {
    QCOMPARE(::mkfifo(nativePath.constData(), 0600), 0);
    if (kind.endsWith("endless writer")) writer = std::make_unique<EndlessWriter>(nativePath);
  } else if (kind == "socket") {
    socket = std::make_unique<BoundSocket>(nativePath);
  } else if (kind == "folder") {
    QVERIFY(QDir().mkdir(path));
  } else if (kind == "200 MB file") {
    QFile big(path);
    QVERIFY(big.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray(99, 'T') + '\n';
    for (int i = 0; i < 2 * 1000 * 1000; ++i) QVERIFY(big.write(line) == line.size());
  }
  const QString good = program->Write("good.txt", "HGOOD  000000000000\nR\nR\nT00000001AA\nM");
  program->LoadFiles({good, good, good});
  file_dialogs::SetNextOpenResult({good, good, good});
  program->form1().N1Click();
  boxes::ResetForTests();

  ResetPeak();
  const long before = PeakKilobytes();
  file_dialogs::SetNextOpenResult({good, path, good});
  boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
  if (editor) {
    program->form3().hide();
    program->form1().N1Click();
  } else {
    program->form1().LoadFile1Click();
  }
  const long grown = PeakKilobytes() - before;

  QCOMPARE(Boxes(), QStringList{Failure(QString(failure).replace("%1", path))});
  if (editor) {
    QCOMPARE(program->form3().Memo2()->toPlainText(),
             QStringLiteral("HGOOD  000000000000\nR\nR\nT00000001AA\nM"));
    QVERIFY(!program->form3().isVisible());
  } else {
    QCOMPARE(program->form2().Slots().ListBox2.Count(), 5);  // as it was
  }
  QVERIFY2(grown < 48 * 1024, qPrintable(QString("the peak grew by %1 kB").arg(grown)));
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
