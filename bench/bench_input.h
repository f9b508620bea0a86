#pragma once

// What every benchmark executable over the generated programs shares: its input, made once for
// each size, and the way a figure reports it.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "object_generator.h"

namespace linkload::bench {

// The typed load address of every figure; any will do, this one is in the range a loader would
// pick.
inline constexpr const char* kLoadAddress = "4000";

// Three generated programs of one shape, as texts and as files. Made on first use and kept for
// the whole run, so that every repetition times the same input.
struct BenchInput {
  std::array<std::string, 3> programs;
  std::filesystem::path folder;
  std::array<std::string, 3> paths;
  std::size_t bytes = 0;
};

const BenchInput& InputFor(const ObjectShape& shape, NumberBase base = NumberBase::Decimal);

// The folder every benchmark writes its files in, removed with them when the process ends.
TempFolder& BenchFolder();

// The input of a figure's size argument, given in kilobytes of file text.
const BenchInput& InputOfSize(const benchmark::State& state, NumberBase base = NumberBase::Decimal);
// The same for inputs of one shape at every size: `defineTenths` of the text in define records
// (ShapeOfShare).
const BenchInput& InputOfShare(const benchmark::State& state, int defineTenths);

// A figure at the three sizes, 30 kB, 300 kB and 3 MB of file text, a factor of ten apart, so
// that growth can be read off beside the absolute times; each step timed by hand.
void AtEverySize(benchmark::internal::Benchmark* figure);
// The same and 30 MB.
void AtEverySizeAndThirtyMegabytes(benchmark::internal::Benchmark* figure);

// The bytes processed and the input's size, as bench/report.py reads them.
void SetInputCounters(benchmark::State& state, const BenchInput& input);

// Every figure is timed on memory the process already holds. With the allocator's defaults a
// run's output, once dropped, may go back to the system, to be faulted in again by the next run;
// whether a run pays for that depends on its size and on the allocator's history rather than on
// the code timed. Set LINKLOAD_BENCH_DEFAULT_MALLOC to time the runs that way all the same.
void KeepFreedMemory();

}  // namespace linkload::bench
