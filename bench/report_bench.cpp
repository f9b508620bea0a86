// linkload-report as a script runs it: a process per triple. Its start-up, with the time to spawn
// /bin/true beside it as the floor no program beats, and a link of generated triples through it
// against the core's own load and run of the same files in this process. The launches and the
// core's runs take turns, so that both meet the same load on the machine.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_host.h"
#include "link_run.h"
#include "object_generator.h"

namespace linkload::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::string BesideThis(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// One launch with its output discarded; its wall time in seconds, or a negative number when it
// did not end with `expectedStatus` within ten seconds.
double Launch(const std::vector<std::string>& command, int expectedStatus = 0) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const auto start = Clock::now();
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
  waitpid(child, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == expectedStatus ? seconds : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The core's part of what the report does: Load Files and GO! on the same files.
double CoreLoadAndRun(const std::array<std::string, 3>& paths) {
  const auto start = Clock::now();
  LinkSession session;
  session.objectSlots.ListBox1.LoadFromFile(paths[2]);
  session.objectSlots.ListBox2.LoadFromFile(paths[1]);
  session.objectSlots.ListBox3.LoadFromFile(paths[0]);
  testing::FakeHost host;
  host.loadAddress = "4000";
  Run(session, host);
  benchmark::DoNotOptimize(session);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Three generated programs of about `totalBytes` in all, written to a folder of their own.
struct Triple {
  explicit Triple(std::size_t totalBytes) {
    const auto programs = GenerateObjectPrograms(ShapeForSize(totalBytes));
    bytes = TotalSize(programs);
    const auto dialogOrder = WriteObjectFiles(folder.Path(), programs);
    paths = {dialogOrder[2], dialogOrder[1], dialogOrder[0]};
  }

  TempFolder folder;
  std::array<std::string, 3> paths;  // in link order
  std::size_t bytes = 0;
};

std::vector<std::string> ReportCommand(const Triple& triple, bool json) {
  std::vector<std::string> command = {BesideThis("linkload-report"), "--address", "4000"};
  if (json) command.push_back("--json");
  command.insert(command.end(), triple.paths.begin(), triple.paths.end());
  return command;
}

}  // namespace

// Start-up: each iteration launches /bin/true, `linkload-report --version` and linkload-report
// on a triple of 3 kB; its time is the link of the small triple, start to end.
void BM_StartUpReport(benchmark::State& state) {
  const Triple small(3000);
  const std::vector<std::vector<std::string>> commands = {
      {"/bin/true"}, {BesideThis("linkload-report"), "--version"}, ReportCommand(small, false)};
  std::vector<std::vector<double>> times(commands.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const double seconds = Launch(commands[i]);
      if (seconds < 0) {
        state.SkipWithError((commands[i][0] + " did not end with status 0").c_str());
        return;
      }
      times[i].push_back(seconds);
    }
    state.SetIterationTime(times[2].back());
  }
  state.counters["true_s"] = Median(times[0]);
  state.counters["version_s"] = Median(times[1]);
  state.counters["small_link_s"] = Median(times[2]);
  state.counters["input_bytes"] = static_cast<double>(small.bytes);
}

// A link through linkload-report, as text and as JSON, against the core's load and run of the
// same files; the iteration's time is the text report's.
void BM_ReportLink(benchmark::State& state) {
  const Triple triple(static_cast<std::size_t>(state.range(0)) * 1000);
  const auto text = ReportCommand(triple, false), json = ReportCommand(triple, true);
  std::vector<double> textTimes, jsonTimes, coreTimes;
  for (auto _ : state) {
    coreTimes.push_back(CoreLoadAndRun(triple.paths));
    textTimes.push_back(Launch(text));
    jsonTimes.push_back(Launch(json));
    if (textTimes.back() < 0 || jsonTimes.back() < 0) {
      state.SkipWithError("linkload-report did not link the generated triple");
      return;
    }
    state.SetIterationTime(textTimes.back());
  }
  const double core = Median(coreTimes);
  state.counters["core_s"] = core;
  state.counters["text_s"] = Median(textTimes);
  state.counters["json_s"] = Median(jsonTimes);
  state.counters["text_over_core"] = Median(textTimes) / core;
  state.counters["json_over_core"] = Median(jsonTimes) / core;
  state.counters["input_bytes"] = static_cast<double>(triple.bytes);
}

BENCHMARK(BM_StartUpReport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportLink)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace linkload::bench

BENCHMARK_MAIN();
