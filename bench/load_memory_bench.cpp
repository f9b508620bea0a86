// How much memory Load Files takes to hold one object file: a file of short lines loaded into a
// slot in a fresh process, its peak resident size (VmHWM) before and after, against the file's
// size. Short lines are the worst case for a list of lines: their bookkeeping outweighs their
// bytes.
//
//   linkload_load_memory_bench [benchmark flags]  the figures
//   linkload_load_memory_bench --load FILE        loads FILE into a slot; prints the peak resident
//                                                 size before and after

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launch.h"
#include "object_generator.h"
#include "object_program.h"

namespace linkload::bench {

namespace {

// A file of `megabytes` million bytes of ten-byte text records ("T0000" and a count, CR LF).
std::filesystem::path WriteShortLines(const std::filesystem::path& folder, int megabytes) {
  const std::filesystem::path path = folder / ("short-" + std::to_string(megabytes) + ".obj");
  std::ofstream file(path, std::ios::binary);
  std::string block;
  for (int line = 0; line < 100000; ++line) {
    char record[16];
    std::snprintf(record, sizeof record, "T0%06d\r\n", line);
    block += record;
  }
  for (int written = 0; written < megabytes; ++written) file << block;
  return path;
}

int LoadAndReport(const char* path) {
  const double idle = PeakResidentBytes();
  ObjectFile slot;
  slot.LoadFromFile(path);
  std::printf("%.0f %.0f %d\n", idle, PeakResidentBytes(), slot.Count());
  return 0;
}

}  // namespace

// The figure: peak memory above the idle process for one loaded file, and that against the
// file's size. The time is the child's whole life and means little.
void BM_LoadPeakMemory(benchmark::State& state) {
  static TempFolder folder;
  const auto path = WriteShortLines(folder.Path(), static_cast<int>(state.range(0)));
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
  double idle = 0, peak = 0;
  int lines = 0;
  for (auto _ : state) {
    std::string output;
    if (!RunAndRead({ThisExecutable(), "--load", path.string()}, output) ||
        std::sscanf(output.c_str(), "%lf %lf %d", &idle, &peak, &lines) != 3) {
      state.SkipWithError(("the loading process failed: " + output).c_str());
      return;
    }
  }
  std::filesystem::remove(path);
  state.counters["file_bytes"] = fileBytes;
  state.counters["lines"] = lines;
  state.counters["idle_bytes"] = idle;
  state.counters["peak_bytes"] = peak;
  state.counters["peak_over_file"] = (peak - idle) / fileBytes;
}

BENCHMARK(BM_LoadPeakMemory)
    ->ArgName("MB")
    ->Arg(2)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace linkload::bench

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
    return linkload::bench::LoadAndReport(argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
