#include "screen_reader.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace {

// Ends a process this object started, and waits for it.
void End(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

ScreenReader::ScreenReader(bool readLines) {
  Start(readLines);
  if (!failure_.empty()) std::fprintf(stderr, "no screen reader: %s\n", failure_.c_str());
}

void ScreenReader::Start(bool readLines) {
  // A runtime folder of our own: the AT-SPI bus launcher names its bus after the display in it,
  // and another run on the same display must not meet ours.
  char folder[] = "/tmp/linkload-reader-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    failure_ = "no runtime folder";
    return;
  }
  runtimeFolder_ = folder;
  setenv("XDG_RUNTIME_DIR", folder, 1);
  // The session bus, our own: the AT-SPI bus launcher and registry come up on it when the reader
  // first asks for them, and go when it goes. It ends with this process even when this process
  // is killed (a test's time running out), so nothing is left behind.
  int address[2];
  if (pipe(address) != 0) {
    failure_ = "no pipe for the session bus";
    return;
  }
  bus_ = fork();
  if (bus_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(address[1], 3);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=3",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(address[1]);
  std::string busAddress;
  char c;
  while (read(address[0], &c, 1) == 1 && c != '\n') busAddress += c;
  close(address[0]);
  if (bus_ < 0 || busAddress.empty()) {
    failure_ = "dbus-daemon gave no address";
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
  unsetenv("AT_SPI_BUS_ADDRESS");  // the registry of this bus, not one from elsewhere

  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    failure_ = "no pipe for the reader";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  // Debian's own Python, which has the AT-SPI bindings.
  std::vector<std::string> words = {"/usr/bin/python3", LINKLOAD_ATSPI_READER};
  if (readLines) words.push_back("--read-lines");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&reader_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  toReader_ = in[1];
  fromReader_ = out[0];
  if (spawned != 0) {
    reader_ = -1;
    failure_ = "the reader could not be started";
    return;
  }
  const std::optional<std::string> ready = ReadLine(30);
  if (!ready || ready->find("\"ready\"") == std::string::npos) {
    failure_ = "the reader did not start: " + ready.value_or("no answer");
  }
}

ScreenReader::~ScreenReader() {
  if (toReader_ >= 0) close(toReader_);  // the reader ends at the end of its input
  if (reader_ > 0) {
    for (int wait = 0; wait < 200 && waitpid(reader_, nullptr, WNOHANG) == 0; ++wait) {
      usleep(10000);
    }
    End(reader_);
  }
  if (fromReader_ >= 0) close(fromReader_);
  End(bus_);  // the bus launcher and the registry go with their bus
  if (!runtimeFolder_.empty()) std::filesystem::remove_all(runtimeFolder_);
}

std::optional<std::string> ScreenReader::ReadLine(double seconds) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (waited.elapsed() > seconds * 1000) return std::nullopt;
    pollfd ready{fromReader_, POLLIN, 0};
    if (poll(&ready, 1, 5) > 0) {
      char buffer[65536];
      const ssize_t got = read(fromReader_, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<std::size_t>(got));
    } else if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents();  // the reader may be asking this process something
    }
  }
}

std::optional<std::string> ScreenReader::Ask(const std::string& command, double seconds) {
  if (!failure_.empty()) return std::nullopt;
  const std::string line = command + "\n";
  if (write(toReader_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    return std::nullopt;
  }
  return ReadLine(seconds);
}

bool ScreenReader::Watch(const QString& name) {
  const std::optional<std::string> answer =
      Ask("watch " + std::to_string(getpid()) + " " + name.toStdString(), 30);
  if (!answer || answer->find("\"watching\"") == std::string::npos) {
    failure_ = "the reader found no field: " + answer.value_or("no answer");
    return false;
  }
  return true;
}

std::optional<ScreenReader::View> ScreenReader::Dump() {
  const std::optional<std::string> answer = Ask("dump", 30);
  if (!answer) return std::nullopt;
  const QJsonObject dumped = QJsonDocument::fromJson(QByteArray::fromStdString(*answer)).object();
  return View{dumped["text"].toString(),     dumped["caret"].toInt(),
              dumped["events"].toInt(),      dumped["largest"].toInt(),
              dumped["mismatches"].toInt(),  dumped["lines_read"].toInt(),
              dumped["lines_failed"].toInt()};
}

void ScreenReader::Reset() { Ask("reset", 30); }

ScreenReader::View ScreenReader::WaitForText(const QString& text, double seconds) {
  QElapsedTimer waited;
  waited.start();
  View view;
  bool sameBefore = false;
  while (waited.elapsed() < seconds * 1000) {
    const std::optional<View> dumped = Dump();
    if (!dumped) break;
    view = *dumped;
    const bool same = view.text == text;
    if (same && sameBefore) break;
    sameBefore = same;
    // Events still on their way have a moment to arrive before the mirror is read again.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < (same ? 200 : 20)) QCoreApplication::processEvents();
  }
  return view;
}
