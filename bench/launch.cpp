#include "launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace linkload::bench {

std::string BesideThis(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

namespace {

// Launches `command` with no input and its output discarded and waits for its end, at most ten
// seconds; its wall time, or a negative number when it did not end with `expectedStatus`.
double LaunchAndWait(const std::vector<std::string>& command, int expectedStatus, rusage& usage) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (pidfd >= 0) {
    pollfd ended{pidfd, POLLIN, 0};
    const bool inTime = poll(&ended, 1, 10000) == 1;
    close(pidfd);
    if (!inTime) kill(child, SIGKILL);
  }
  int status = 0;
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus ? seconds : -1;
}

}  // namespace

double Launch(const std::vector<std::string>& command, int expectedStatus) {
  rusage usage{};
  return LaunchAndWait(command, expectedStatus, usage);
}

double LaunchPeakBytes(const std::vector<std::string>& command, int expectedStatus) {
  // A child's ru_maxrss counts the memory of the process it was spawned from, which Linux keeps
  // as the peak when the child's program starts (a spawned benchmark child starts at the
  // benchmark's tens of MB). GNU time forks from its own small process and reports the peak of
  // the command alone.
  const std::string peakFile = std::filesystem::temp_directory_path() /
                               ("linkload-peak-" + std::to_string(getpid()) + ".txt");
  std::vector<std::string> timed = {"/usr/bin/time", "-q", "-f", "%M", "-o", peakFile};
  timed.insert(timed.end(), command.begin(), command.end());
  rusage usage{};
  const bool ended = LaunchAndWait(timed, expectedStatus, usage) >= 0;
  std::ifstream file(peakFile);
  double kilobytes = -1;
  file >> kilobytes;
  std::filesystem::remove(peakFile);
  return ended && kilobytes > 0 ? kilobytes * 1024 : -1;
}

std::string ThisExecutable() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

bool RunAndRead(const std::vector<std::string>& arguments, std::string& output) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to be closed first, or the read loop would never see
  // end of file.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, got);
  close(pipeEnds[0]);
  int status = 0;
  // Waiting comes after reading, since a child that fills the pipe blocks until it is emptied.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number follows the six characters of the label and is in kB: 2048 gives 2097152 bytes.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) * 1024;
  }
  return 0;
}

// Sorts its own copy and needs at least one value; 1, 2, 4 and 9 give (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace linkload::bench
