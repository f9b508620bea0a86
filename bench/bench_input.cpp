/*
 * Turns a benchmark's size argument into generated object programs, held as texts and written as
 * files. InputOfSize and InputOfShare derive a shape and pass it to InputFor, whose cache
 * generates and writes only on the first request for that shape and base.
 */
#include "bench_input.h"

#include <malloc.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace linkload::bench {

TempFolder& BenchFolder() {
  static TempFolder folder;
  return folder;
}

const BenchInput& InputFor(const ObjectShape& shape, NumberBase base) {
  // Entries are never erased, so returned references stay valid and SlotsOf can key on their
  // addresses.
  static std::map<std::tuple<int, int, NumberBase>, std::unique_ptr<BenchInput>> inputs;
  auto& input = inputs[{shape.symbols, shape.textBytes, base}];
  if (!input) {
    input = std::make_unique<BenchInput>();
    input->programs = GenerateObjectPrograms(shape, base);
    input->bytes = TotalSize(input->programs);
    // The name carries the whole key: 2000 symbols with 64 text bytes give "2000-64", or
    // "2000-64-hex" in hexadecimal.
    input->folder = BenchFolder().Path() /
                    (std::to_string(shape.symbols) + "-" + std::to_string(shape.textBytes) +
                     (base == NumberBase::Hexadecimal ? "-hex" : ""));
    std::filesystem::create_directory(input->folder);
    input->paths = WriteObjectFiles(input->folder, input->programs);
  }
  return *input;
}

const BenchInput& InputOfSize(const benchmark::State& state, NumberBase base) {
  // A kilobyte is 1000 bytes here, so argument 30 asks for 30,000.
  return InputFor(ShapeForSize(static_cast<std::size_t>(state.range(0)) * 1000), base);
}

const BenchInput& InputOfShare(const benchmark::State& state, int defineTenths) {
  return InputFor(ShapeOfShare(static_cast<std::size_t>(state.range(0)) * 1000, defineTenths));
}

void AtEverySize(benchmark::internal::Benchmark* figure) {
  figure->ArgName("kB")->Arg(30)->Arg(300)->Arg(3000)->UseManualTime()->Unit(
      benchmark::kMicrosecond);
}

void AtEverySizeAndThirtyMegabytes(benchmark::internal::Benchmark* figure) {
  AtEverySize(figure);
  figure->Arg(30000);
}

void SetInputCounters(benchmark::State& state, const BenchInput& input) {
  // The total over all iterations, so call this after the timing loop.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes));
  state.counters["input_bytes"] = static_cast<double>(input.bytes);
}

void KeepFreedMemory() {
  // Even an empty value counts as set.
  if (std::getenv("LINKLOAD_BENCH_DEFAULT_MALLOC") != nullptr) return;
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace linkload::bench
