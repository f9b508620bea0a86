/*
 * Saves the text NEW onto names of many kinds, then compares the message, the state of each name
 * and the folder's entries with a table row. The test method builds the target named by the row's
 * kind, runs the save and reads the names back through Describe(). Most rows save through the
 * editor window as root. The ordinary-user rows call SaveTextFile in a forked child that has
 * changed its user and group. The kind strings tie the parts together: setup, way of saving and
 * expected entries are all chosen by comparing them, so a renamed kind must change everywhere.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cstring>
#include <memory>

#include "errors.h"
#include "full_disk.h"
#include "text_saver.h"
#include "window_test.h"

namespace {

// Serves as both user and group id; the expected rows spell it out as 65534:65534.
constexpr uid_t kNobody = 65534;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// What a name is after the save, read without following it: its type, what it holds, its owner,
// group, mode and number of names.
QString Describe(const QString& path) {
  // lstat looks at the link itself, so a symlink loop can still be described; stat would fail on
  // it.
  struct stat info {};
  if (::lstat(Native(path).constData(), &info) != 0) return QStringLiteral("missing");
  // The mask drops the file type and keeps the permission, set-id and sticky bits, so root's 0640
  // file with two names gives " 0:0 0640 2".
  const QString identity = QString::asprintf(" %u:%u %04o %lu", info.st_uid, info.st_gid,
                                             info.st_mode & 07777, (unsigned long)info.st_nlink);
  // The target is reported as a full path, so only its last part is kept; the temporary folder's
  // name differs on each run.
  if (S_ISLNK(info.st_mode)) return "link to " + QFile::symLinkTarget(path).section(u'/', -1);
  if (S_ISFIFO(info.st_mode)) return "fifo" + identity;
  if (S_ISSOCK(info.st_mode)) return "socket" + identity;
  if (S_ISCHR(info.st_mode)) {
    return QString::asprintf("device %u,%u", major(info.st_rdev), minor(info.st_rdev)) + identity;
  }
  // Special files have returned by now. Opening a FIFO for reading would wait for a writer.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
  return "file " + QString::fromLatin1(file.readAll()) + identity;
}

// The save as an ordinary user, in a child process: root could write anywhere. The message of
// the failure, or "" when it saved.
QString SaveAsNobody(const QString& path, const std::string& bytes) {
  // The child has its own copy of memory, so the message comes back through a pipe.
  int pipe[2];
  if (::pipe(pipe) != 0) qFatal("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    // Stays in place if either id cannot be changed, so the row fails instead of saving as root.
    std::string message = "cannot become an ordinary user";
    // The group goes first: after setuid the process no longer has the right to change it.
    if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      try {
        SaveTextFile(path, bytes);
        message.clear();
      } catch (const std::exception& failure) {
        message = failure.what();
      }
    }
    // A successful save writes no bytes, which the parent reads as "". Leaving through _exit keeps
    // the child from running the exit handlers it inherited from the test.
    if (::write(pipe[1], message.data(), message.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipe[1]);
  QByteArray message;
  char buffer[256];
  // Ends when the child exits, because the parent has closed its own writing end and no other is
  // left.
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, got);
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return QString::fromLatin1(message);
}

}  // namespace

// Saving from the editor onto every kind of name: what the name leads to afterwards, its type,
// bytes, owner, mode and links, and the message when the save is refused.
class SaveTargetsTest : public WindowTest {
  Q_OBJECT

 private slots:
  // Qt Test pairs these slots by name: the first fills the table, the second runs once per row, on
  // new windows each time.
  void eachTargetKeepsWhatItIs_data();
  void eachTargetKeepsWhatItIs();
};

void SaveTargetsTest::eachTargetKeepsWhatItIs_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("failure");  // "" when it saves; %1: the name saved to
  QTest::addColumn<QString>("name");     // the name afterwards
  QTest::addColumn<QString>("other");    // the other name of a link, the file a symlink leads to
  // Written without the final full stop, which the comparison adds.
  const QString refused = QStringLiteral("Cannot create file %1");
  const QString shortWrite = QStringLiteral("Stream write error");
  // Owners as root made them; the rows that need root say so in their kind.
  QTest::newRow("FIFO") << "fifo" << refused << "fifo 0:0 0620 1"
                        << "";
  QTest::newRow("device") << "device" << refused << "device 1,3 0:0 0640 1"
                          << "";
  QTest::newRow("socket") << "socket" << refused << "socket 0:0 0755 1"
                          << "";
  // Both names show NEW and a count of 2, so the save must write into the shared file. Replacing
  // the name would leave OLD under the other one and a count of 1.
  QTest::newRow("hard link") << "hard link"
                             << ""
                             << "file NEW 0:0 0640 2"
                             << "file NEW 0:0 0640 2";
  QTest::newRow("symlink") << "symlink"
                           << ""
                           << "link to target.txt"
                           << "file NEW 0:0 0600 1";
  QTest::newRow("symlink loop") << "symlink loop" << refused << "link to loop2"
                                << "link to target";
  QTest::newRow("0444 file, as root") << "0444"
                                      << ""
                                      << "file NEW 0:0 0444 1"
                                      << "";
  QTest::newRow("another user's file, as root") << "other owner"
                                                << ""
                                                << "file NEW 65534:65534 0640 1"
                                                << "";
  // The folder's mode 0555 forbids the user to create a file beside the target, so the bytes have
  // to go into the existing one.
  QTest::newRow("writable file in a read-only folder, as an ordinary user")
      << "read-only folder"
      << ""
      << "file NEW 65534:65534 0644 1"
      << "";
  QTest::newRow("0444 file, as an ordinary user")
      << "0444, ordinary user" << refused << "file OLD 65534:65534 0444 1"
      << "";
  // Here OLD must survive whole, unlike in the hard-link row below, where NEW is cut to NE.
  QTest::newRow("disk full") << "disk full" << shortWrite << "file OLD 0:0 0640 1"
                             << "";
  // Written in place, a hard-linked file is cut off where the disk filled: nothing else could
  // keep its other name.
  QTest::newRow("disk full, hard link")
      << "disk full, hard link" << shortWrite << "file NE 0:0 0640 2"
      << "file NE 0:0 0640 2";
}

void SaveTargetsTest::eachTargetKeepsWhatItIs() {
  QFETCH(QString, kind);
  QFETCH(QString, failure);
  QFETCH(QString, name);
  QFETCH(QString, other);
  if (::geteuid() != 0) QSKIP("the owners are made and checked as root");
  const QDir folder(program->folder.path());
  QString path = folder.filePath("target");
  const QString otherPath = folder.filePath(kind == "symlink"        ? "target.txt"
                                            : kind == "symlink loop" ? "loop2"
                                                                     : "other");
  // The mode is set by chmod after the file is made, so the umask has no say in it.
  auto regular = [&](const QString& file, unsigned mode) {
    QFile made(file);
    QVERIFY(made.open(QIODevice::WriteOnly) && made.write("OLD") == 3);
    QCOMPARE(::chmod(Native(file).constData(), mode), 0);
  };
  int socketFd = -1;
  if (kind == "fifo") {
    // mkfifo applies the umask: with 022, mode 0620 would become 0600. The chmod restores the
    // group's write bit.
    QCOMPARE(::mkfifo(Native(path).constData(), 0620), 0);
    QCOMPARE(::chmod(Native(path).constData(), 0620), 0);
  } else if (kind == "device") {
    if (::mknod(Native(path).constData(), S_IFCHR | 0640, makedev(1, 3)) != 0) {
      QSKIP("no device can be made here");
    }
  } else if (kind == "socket") {
    // Binding creates the name in the folder; the descriptor stays open until the save is over.
    socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds, so the zeroed address keeps its
    // terminating zero.
    std::strncpy(address.sun_path, Native(path).constData(), sizeof address.sun_path - 1);
    QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::chmod(Native(path).constData(), 0755), 0);
  } else if (kind == "hard link" || kind == "disk full, hard link") {
    regular(path, 0640);
    QCOMPARE(::link(Native(path).constData(), Native(otherPath).constData()), 0);
  } else if (kind == "symlink") {
    regular(otherPath, 0600);
    QVERIFY(QFile::link("target.txt", path));
  } else if (kind == "symlink loop") {
    // The two links lead to each other, so following either never reaches a file.
    QVERIFY(QFile::link("loop2", path));
    QVERIFY(QFile::link("target", otherPath));
  } else if (kind == "0444") {
    regular(path, 0444);
  } else if (kind == "other owner") {
    regular(path, 0640);
    QCOMPARE(::chown(Native(path).constData(), kNobody, kNobody), 0);
  } else if (kind == "0444, ordinary user") {
    regular(path, 0444);
    QCOMPARE(::chown(Native(path).constData(), kNobody, kNobody), 0);
    // The user owns the folder too and could create files in it, so the refusal comes from the
    // file's own mode.
    QCOMPARE(::chown(Native(folder.path()).constData(), kNobody, kNobody), 0);
  } else if (kind == "read-only folder") {
    QVERIFY(folder.mkdir("locked"));
    path = folder.filePath("locked/target");
    regular(path, 0644);
    QCOMPARE(::chown(Native(path).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chown(Native(folder.filePath("locked")).constData(), kNobody, kNobody), 0);
    QCOMPARE(::chmod(Native(folder.filePath("locked")).constData(), 0555), 0);
    // A temporary folder is open to its owner alone; the ordinary user must be able to pass
    // through it to reach "locked".
    QCOMPARE(::chmod(Native(folder.path()).constData(), 0755), 0);
  } else if (kind == "disk full") {
    regular(path, 0640);
  }

  QString message;
  if (kind == "read-only folder" || kind.endsWith("ordinary user")) {
    message = boxes::FailureText(SaveAsNobody(path, "NEW"));
  } else {
    latin1::SetText(program->form3().Memo1(), "NEW");
    program->form3().show();
    file_dialogs::SetNextSaveResult(path);
    file_dialogs::SetNextSaveResult({});
    file_dialogs::SetNextSaveResult({});
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
    std::unique_ptr<FullDisk> full;
    // The object exists only around the click and is gone before the results are read.
    if (kind.startsWith("disk full")) full = std::make_unique<FullDisk>(2);
    program->form3().Button1Click();
    full.reset();
    // With no box shown the message stays empty, which is what a successful row expects.
    if (!boxes::History().empty()) message = boxes::History().back().text;
  }
  if (socketFd >= 0) ::close(socketFd);

  QCOMPARE(message, failure.isEmpty() ? QString() : QString(failure).replace("%1", path) + u'.');
  QCOMPARE(Describe(path), name);
  if (!other.isEmpty()) QCOMPARE(Describe(otherPath), other);
  // Nothing else is left in the folder: no temporary file.
  QStringList expected = {"target"};
  // Matches both hard-link kinds and both symlink kinds, the ones with a second name in the
  // folder.
  if (kind.contains("link")) expected << QFileInfo(otherPath).fileName();
  if (kind == "read-only folder") expected = {"locked"};
  expected.sort();
  // The System flag brings in FIFOs, sockets, devices and broken links, which the listing would
  // otherwise leave out.
  QCOMPARE(folder.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDir::Name),
           expected);
}

QTEST_MAIN(SaveTargetsTest)
#include "save_targets_test.moc"
