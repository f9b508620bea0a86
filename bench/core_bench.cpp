// How long the linking core takes on big object programs, against the cost of merely reading
// them. Each figure runs at three input sizes a factor of ten apart, so that growth can be read
// off beside the absolute times; scripts/bench turns the output into the table of
// docs/performance.md.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "fake_host.h"
#include "link_run.h"
#include "object_generator.h"

namespace linkload::bench {

namespace {

// The typed load address; any will do, this one is in the range a loader would pick.
constexpr const char* kLoadAddress = "4000";

// Three generated programs, once as files and once as loaded slots. Made on first use and kept
// for the whole run, so that every repetition times the same input.
struct Input {
  std::array<std::string, 3> programs;
  std::array<std::string, 3> paths;
  ObjectSlots slots;
  std::size_t bytes = 0;
};

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

const Input& InputFor(const ObjectShape& shape) {
  static std::map<std::pair<int, int>, std::unique_ptr<Input>> inputs;
  auto& input = inputs[{shape.symbols, shape.textBytes}];
  if (!input) {
    input = std::make_unique<Input>();
    input->programs = GenerateObjectPrograms(shape);
    input->bytes = TotalSize(input->programs);
    const auto folder =
        Folder().Path() / (std::to_string(shape.symbols) + "-" + std::to_string(shape.textBytes));
    std::filesystem::create_directory(folder);
    input->paths = WriteObjectFiles(folder, input->programs);
    input->slots = SlotsFromPrograms(input->programs);
  }
  return *input;
}

// The input of a figure's size argument, given in kilobytes of file text.
const Input& InputOfSize(const benchmark::State& state) {
  return InputFor(ShapeForSize(static_cast<std::size_t>(state.range(0)) * 1000));
}

using Clock = std::chrono::steady_clock;

void SetIterationTime(benchmark::State& state, Clock::time_point start) {
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// A session holding the input's slots and nothing else yet, as after Load Files.
std::unique_ptr<LinkSession> FreshSession(const Input& input) {
  auto session = std::make_unique<LinkSession>();
  session->objectSlots = input.slots;
  return session;
}

// One link run on a fresh session, checked outside the timed part: it must get through the
// memory phase without reporting a duplicate.
bool LinksCleanly(benchmark::State& state, const Input& input) {
  const std::unique_ptr<LinkSession> session = FreshSession(input);
  testing::FakeHost host;
  host.loadAddress = kLoadAddress;
  try {
    Run(*session, host);
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
    return false;
  }
  if (!host.shownBoxes.empty()) {
    state.SkipWithError("the generated programs report duplicate names");
    return false;
  }
  return true;
}

// Times the link run alone: the session is made before the clock starts and dropped after it
// stops, as the window's lists outlive a run. Error boxes answer Cancel, so a duplicate name
// would be counted rather than end the program.
void TimeLinkRuns(benchmark::State& state, const Input& input) {
  if (!LinksCleanly(state, input)) return;
  testing::FakeHost host;
  host.loadAddress = kLoadAddress;
  for (auto _ : state) {
    std::unique_ptr<LinkSession> session = FreshSession(input);
    const auto start = Clock::now();
    Run(*session, host);
    SetIterationTime(state, start);
    benchmark::DoNotOptimize(session->state);
    session.reset();
  }
}

void SetInputCounters(benchmark::State& state, const Input& input) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.bytes));
  state.counters["input_bytes"] = static_cast<double>(input.bytes);
}

}  // namespace

// Figure 1, the baseline: reading the three files and cutting them into line lists, as Load
// Files does.
void BM_LoadObjectFiles(benchmark::State& state) {
  const Input& input = InputOfSize(state);
  std::optional<ObjectSlots> slots;
  for (auto _ : state) {
    slots.emplace();
    const auto start = Clock::now();
    slots->ListBox1.LoadFromFile(input.paths[0]);
    slots->ListBox2.LoadFromFile(input.paths[1]);
    slots->ListBox3.LoadFromFile(input.paths[2]);
    SetIterationTime(state, start);
    benchmark::DoNotOptimize(*slots);
    slots.reset();
  }
  SetInputCounters(state, input);
}

// Figure 2: the link run of GO! on the loaded programs: pass 1 into the four table columns, then
// the memory phase into the address column and the contents lines.
void BM_LinkRun(benchmark::State& state) {
  const Input& input = InputOfSize(state);
  TimeLinkRuns(state, input);
  SetInputCounters(state, input);
}

// The duplicate check: three sections of N distinct symbols each and next to no code, so the run
// is pass 1, which checks every name against its column before entering it. The time per symbol
// stays the same when the check does not grow with the column.
void BM_DuplicateCheck(benchmark::State& state) {
  const ObjectShape shape{static_cast<int>(state.range(0)), 64};
  const Input& input = InputFor(shape);
  TimeLinkRuns(state, input);
  const auto symbols = 3 * state.range(0);
  state.SetItemsProcessed(state.iterations() * symbols);
  state.counters["symbols"] = static_cast<double>(symbols);
}

namespace {

// The duplicate flood: the first section's define record holds N entries of one name, and the
// first duplicate box is answered OK, as a user who meets such a file would. Every later report
// of the run would answer Cancel unshown; the figure shows what they still cost, next to the
// same run with N distinct names.
void TimeDefineRecordOfNames(benchmark::State& state, bool equal) {
  const int names = static_cast<int>(state.range(0));
  ObjectSlots slots = SlotsFromPrograms(GenerateObjectPrograms(ObjectShape{1, 64}));
  std::string define = "D";
  for (int i = 0; i < names; ++i) {
    std::string name = equal ? "FLOOD " : std::to_string(100000 + i);  // six digits
    name.resize(6, ' ');
    define += name + "000000";
  }
  ObjectFile flood;
  flood.Append(slots.ListBox3.Get(0));
  flood.Append(define);
  for (int i = 2; i < slots.ListBox3.Count(); ++i) flood.Append(slots.ListBox3.Get(i));
  slots.ListBox3 = flood;
  for (auto _ : state) {
    auto session = std::make_unique<LinkSession>();
    session->objectSlots = slots;
    testing::FakeHost host;
    host.loadAddress = kLoadAddress;
    host.answers = {BoxAnswer::Ok};
    const auto start = Clock::now();
    Run(*session, host);
    SetIterationTime(state, start);
    state.counters["boxes_asked"] = static_cast<double>(host.boxRequests);
    session.reset();
  }
  state.SetItemsProcessed(state.iterations() * names);
}

}  // namespace

// The link run with N equal names in the first define record, the first report answered OK.
void BM_DuplicateFlood(benchmark::State& state) { TimeDefineRecordOfNames(state, true); }
// The same run with N distinct names: what the flood should cost once answered.
void BM_DistinctNames(benchmark::State& state) { TimeDefineRecordOfNames(state, false); }

BENCHMARK(BM_LoadObjectFiles)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinkRun)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuplicateCheck)
    ->ArgName("symbols")
    ->Arg(2000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuplicateFlood)
    ->ArgName("names")
    ->Arg(10000)
    ->Arg(83333)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistinctNames)
    ->ArgName("names")
    ->Arg(10000)
    ->Arg(83333)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Every figure is timed on memory the process already holds. With the allocator's defaults a
// run's output, once dropped, may go back to the system, to be faulted in again by the next run;
// whether a run pays for that depends on its size and on the allocator's history rather than on
// the code timed. Set LINKLOAD_BENCH_DEFAULT_MALLOC to time the runs that way all the same.
void KeepFreedMemory() {
  if (std::getenv("LINKLOAD_BENCH_DEFAULT_MALLOC") != nullptr) return;
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace linkload::bench

int main(int argc, char** argv) {
  linkload::bench::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
