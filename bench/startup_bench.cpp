// Figure 4, start-up: how long the program takes from its start until its main window is on
// screen, against a bare Qt window program (bench/bare_window.cpp) built beside it. They are
// started as processes on the offscreen platform, one after the other in turn, so that all meet
// the same load on the machine; each ends once its main window has been painted for the first
// time (linkload because LINKLOAD_QUIT_WHEN_SHOWN is set). The time of a launch is the wall time
// from spawning the process to its end, the orderly exit included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "launch.h"

namespace linkload::bench {

// Each iteration launches the four programs, linkload, the bare window, the bare window with a
// line of text and the fair yardstick (the bare window with the program's fonts and a menu bar),
// in an order that turns round from one iteration to the next; its time is linkload's launch.
// The counters give the median launch of each over the iterations, and linkload's against the
// bare window's and the fair yardstick's. The machine's speed drifts over a run by more than the
// difference measured; the launches of one iteration follow one another within a fraction of a
// second, so over_fair_paired, the median over the iterations of linkload's launch against the
// fair yardstick's in the same iteration, is the steadier figure.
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
      std::vector<std::string> command = {program.path};
      if (program.argument != nullptr) command.emplace_back(program.argument);
      const double seconds = Launch(command);
      if (seconds < 0) {
        state.SkipWithError((program.path + " did not start and end by itself").c_str());
        return;
      }
      program.times.push_back(seconds);
    }
    first = (first + 1) % programs.size();
    state.SetIterationTime(programs[0].times.back());
  }
  std::vector<double> paired;
  for (std::size_t i = 0; i < programs[0].times.size(); ++i) {
    paired.push_back(programs[0].times[i] / programs[3].times[i]);
  }
  const double linkload = Median(programs[0].times), bare = Median(programs[1].times);
  state.counters["linkload_s"] = linkload;
  state.counters["bare_window_s"] = bare;
  state.counters["bare_window_with_text_s"] = Median(programs[2].times);
  state.counters["over_bare"] = linkload / bare;
  state.counters["fair_yardstick_s"] = Median(programs[3].times);
  state.counters["over_fair"] = linkload / Median(programs[3].times);
  if (!paired.empty()) state.counters["over_fair_paired"] = Median(paired);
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
