// linkload-report as a script runs it: a process per triple. Its start-up, with the time to spawn
// /bin/true beside it as the floor no program beats, and a link of generated triples through it
// against the core's own load and run of the same files in this process. The launches and the
// core's runs take turns, so that both meet the same load on the machine. Then its peak memory,
// text and JSON, on generated triples and on floods of one name.
//
//   linkload_report_bench [benchmark flags]      the figures
//   linkload_report_bench --core-peak F1 F2 F3   the core's load and run of the three files in a
//                                                fresh process; prints its peak resident size
//                                                once the files are loaded and after the run

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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

constexpr int kRunFailedStatus = 2;  // linkload-report's exit status for a failed run

// The windows' part of a run that keeps nothing: every box answered Cancel unseen, as the report
// answers them, so that the core's peak is the core's own.
class ForgetfulHost : public LinkHost {
 public:
  std::string LoadAddressText() override { return "4000"; }
  BoxAnswer ShowErrorBox(const std::string&) override { return BoxAnswer::Cancel; }
  void CloseMainWindow() override {}
};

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

// Three object programs written to a folder of their own.
struct Triple {
  explicit Triple(const std::array<std::string, 3>& programs) : bytes(TotalSize(programs)) {
    const auto dialogOrder = WriteObjectFiles(folder.Path(), programs);
    paths = {dialogOrder[2], dialogOrder[1], dialogOrder[0]};
  }
  // Generated programs of about `totalBytes` in all.
  explicit Triple(std::size_t totalBytes)
      : Triple(GenerateObjectPrograms(ShapeForSize(totalBytes))) {}

  TempFolder folder;
  std::array<std::string, 3> paths;  // in link order
  std::size_t bytes = 0;
};

// Three sections whose define records hold `names` entries of one name each: the name meets
// every equal entry before it, so the run shows (3 names)(3 names - 1) / 2 boxes.
std::array<std::string, 3> FloodOfOneName(int names) {
  std::array<std::string, 3> programs;
  for (int section = 0; section < 3; ++section) {
    std::string define = "D";
    for (int entry = 0; entry < names; ++entry) {
      char field[16];
      std::snprintf(field, sizeof field, "SAME  %06d", entry % 1000000);
      define += field;
    }
    programs[section] = "HSECT" + std::to_string(section) + " 000000000100\r\n" + define +
                        "\r\nR\r\nT00000004AABBCCDD\r\nM\r\nE\r\n";
  }
  return programs;
}

std::vector<std::string> ReportCommand(const Triple& triple, bool json,
                                       const char* address = "4000") {
  std::vector<std::string> command = {BesideThis("linkload-report"), "--address", address};
  if (json) command.push_back("--json");
  command.insert(command.end(), triple.paths.begin(), triple.paths.end());
  return command;
}

// The report's peak memory, text and JSON, against the same program stopped once the files are
// loaded (an address that is no number fails the run at its first step), as what it holds above
// the loaded files over the input; beside it the core's own load and run in a fresh process,
// which holds the table and the listing that the report prints.
void ReportPeakMemory(benchmark::State& state, const Triple& triple) {
  double loaded = 0, text = 0, json = 0, coreLoaded = 0, coreRun = 0;
  for (auto _ : state) {
    loaded = LaunchPeakBytes(ReportCommand(triple, false, "no-number"), kRunFailedStatus);
    text = LaunchPeakBytes(ReportCommand(triple, false));
    json = LaunchPeakBytes(ReportCommand(triple, true));
    std::string core;
    if (loaded < 0 || text < 0 || json < 0 ||
        !RunAndRead(
            {ThisExecutable(), "--core-peak", triple.paths[0], triple.paths[1], triple.paths[2]},
            core) ||
        std::sscanf(core.c_str(), "%lf %lf", &coreLoaded, &coreRun) != 2) {
      state.SkipWithError("linkload-report or the core did not link the triple");
      return;
    }
  }
  const double input = static_cast<double>(triple.bytes);
  state.counters["input_bytes"] = input;
  state.counters["loaded_bytes"] = loaded;
  state.counters["text_peak_bytes"] = text;
  state.counters["json_peak_bytes"] = json;
  state.counters["text_above_loaded_over_input"] = (text - loaded) / input;
  state.counters["json_above_loaded_over_input"] = (json - loaded) / input;
  state.counters["core_above_loaded_over_input"] = (coreRun - coreLoaded) / input;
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

// Peak memory on generated triples: about a tenth of each is its define record, and from 7 MB
// on the define records take what the code cannot (2 million symbols at 30 MB).
void BM_ReportPeakMemory(benchmark::State& state) {
  ReportPeakMemory(state, Triple(static_cast<std::size_t>(state.range(0)) * 1000));
}

// Peak memory on a flood of one name, N entries a section: at 1,000, 4.5 million boxes; at
// 2,000, four times as many, which must cost no more memory.
void BM_ReportFloodPeakMemory(benchmark::State& state) {
  const Triple triple(FloodOfOneName(static_cast<int>(state.range(0))));
  ReportPeakMemory(state, triple);
  state.counters["boxes"] =
      1.5 * static_cast<double>(state.range(0)) * static_cast<double>(3 * state.range(0) - 1);
}

BENCHMARK(BM_StartUpReport)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportLink)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPeakMemory)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportFloodPeakMemory)
    ->ArgName("names")
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The child of --core-peak: the peak resident size with the files loaded, then after the run.
int MeasureCorePeak(const std::array<std::string, 3>& paths) {
  LinkSession session;
  session.objectSlots.ListBox1.LoadFromFile(paths[2]);
  session.objectSlots.ListBox2.LoadFromFile(paths[1]);
  session.objectSlots.ListBox3.LoadFromFile(paths[0]);
  const double loaded = PeakResidentBytes();
  ForgetfulHost host;
  Run(session, host);
  std::printf("%.0f %.0f\n", loaded, PeakResidentBytes());
  return 0;
}

}  // namespace linkload::bench

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--core-peak") == 0) {
    return linkload::bench::MeasureCorePeak({argv[2], argv[3], argv[4]});
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
