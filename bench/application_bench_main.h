#pragma once

// What the main() of every benchmark executable over the windows shares.

#include <benchmark/benchmark.h>

#include <QApplication>

namespace linkload::bench {

// Runs the benchmarks the command line names inside a QApplication, on the offscreen platform
// unless told otherwise, so that no display is needed.
inline int RunBenchmarksInApplication(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace linkload::bench
