// linkload-report as a script runs it: a process per triple. Its start-up, with the time to spawn
// /bin/true beside it as the floor no program beats, and a link of generated triples through it
// against the core's own load and run of the same files in this process. The launches and the
// core's runs take turns, so that both meet the same load on the machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_host.h"
#include "launch.h"
#include "link_run.h"
#include "object_generator.h"

namespace linkload::bench {

namespace {

using Clock = std::chrono::steady_clock;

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
