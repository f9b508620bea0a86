// Figure 4, start-up: how long the program takes from its start until its main window is on
// screen, against a bare Qt window program (bench/bare_window.cpp) built beside it. They are
// started as processes on the offscreen platform, one after the other in turn, so that all meet
// the same load on the machine; each ends once its main window has been painted for the first
// time (linkload because LINKLOAD_QUIT_WHEN_SHOWN is set). The time of a launch is the wall time
// from spawning the process to its end, the orderly exit included.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace linkload::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The executables stand beside this one, in the build folder.
std::string BesideThis(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// One launch of `program` with its output discarded; its wall time in seconds, or a negative
// number when it failed or took more than ten seconds.
double Launch(const std::string& program, const char* argument = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
  pid_t child = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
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
  waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// Each iteration launches the four programs, linkload, the bare window, the bare window with a
// line of text and the fair yardstick (the bare window with the program's fonts and a menu bar),
// in an order that turns round from one iteration to the next; its time is linkload's launch.
// The counters give the median launch of each over the iterations, and linkload's against the
// bare window's and the fair yardstick's.
void BM_StartUp(benchmark::State& state) {
  struct Program {
    std::string path;
    const char* argument;
    std::vector<double> times;
  };
  std::array<Program, 4> programs = {{{BesideThis("linkload"), nullptr, {}},
                                      {BesideThis("linkload_bare_window"), nullptr, {}},
                                      {BesideThis("linkload_bare_window"), "--text", {}},
                                      {BesideThis("linkload_bare_window"), "--fair", {}}}};
  std::size_t first = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      Program& program = programs[(first + i) % programs.size()];
      const double seconds = Launch(program.path, program.argument);
      if (seconds < 0) {
        state.SkipWithError((program.path + " did not start and end by itself").c_str());
        return;
      }
      program.times.push_back(seconds);
    }
    first = (first + 1) % programs.size();
    state.SetIterationTime(programs[0].times.back());
  }
  const double linkload = Median(programs[0].times), bare = Median(programs[1].times);
  state.counters["linkload_s"] = linkload;
  state.counters["bare_window_s"] = bare;
  state.counters["bare_window_with_text_s"] = Median(programs[2].times);
  state.counters["over_bare"] = linkload / bare;
  state.counters["fair_yardstick_s"] = Median(programs[3].times);
  state.counters["over_fair"] = linkload / Median(programs[3].times);
  state.counters["launches"] = static_cast<double>(programs[0].times.size());
}

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace linkload::bench

int main(int argc, char** argv) {
  // Both programs run on the offscreen platform, and linkload ends once it is shown.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LINKLOAD_QUIT_WHEN_SHOWN", "1", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
