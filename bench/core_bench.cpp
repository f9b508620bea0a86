// How long the linking core takes on big object programs, against the cost of merely reading
// them. Each figure runs at input sizes a factor of ten apart, on programs of one shape, so that
// growth can be read off beside the absolute times; scripts/bench turns the output into the
// table of docs/performance.md.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "bench_input.h"
#include "fake_host.h"
#include "link_run.h"

namespace linkload::bench {

namespace {

// The input's programs as Load Files leaves them in the slots, made once for each input.
const ObjectSlots& SlotsOf(const BenchInput& input) {
  static std::map<const BenchInput*, ObjectSlots> slots;
  auto [place, added] = slots.try_emplace(&input);
  if (added) place->second = SlotsFromPrograms(input.programs);
  return place->second;
}

using Clock = std::chrono::steady_clock;

void SetIterationTime(benchmark::State& state, Clock::time_point start) {
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// A session holding the input's slots and nothing else yet, as after Load Files.
std::unique_ptr<LinkSession> FreshSession(const BenchInput& input) {
  auto session = std::make_unique<LinkSession>();
  session->objectSlots = SlotsOf(input);
  return session;
}

// One link run on a fresh session, checked outside the timed part: it must get through the
// memory phase without reporting a duplicate.
bool LinksCleanly(benchmark::State& state, const BenchInput& input) {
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
void TimeLinkRuns(benchmark::State& state, const BenchInput& input) {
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

}  // namespace

namespace {

// Reading the three files and cutting them into line lists, as Load Files does.
void TimeLoading(benchmark::State& state, const BenchInput& input) {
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

}  // namespace

// Figure 1, the baseline: loading the three files, on programs of nine tenths code at every size
// (up to 3 MB the shape of the window figures).
void BM_LoadObjectFiles(benchmark::State& state) {
  TimeLoading(state, InputOfShare(state, kTextHeavy));
}

// Figure 2: the link run of GO! on the loaded programs: pass 1 into the four table columns, then
// the memory phase into the address column and the contents lines.
void BM_LinkRun(benchmark::State& state) {
  const BenchInput& input = InputOfShare(state, kTextHeavy);
  TimeLinkRuns(state, input);
  SetInputCounters(state, input);
}

// Figures 1d and 2d: the same on programs whose define records take eight tenths of the text.
void BM_LoadDefineHeavy(benchmark::State& state) {
  TimeLoading(state, InputOfShare(state, kDefineHeavy));
}

void BM_LinkRunDefineHeavy(benchmark::State& state) {
  const BenchInput& input = InputOfShare(state, kDefineHeavy);
  TimeLinkRuns(state, input);
  SetInputCounters(state, input);
}

// The core's part of figure 10: the link run with Program > Hexadecimal Fields and Relocate and
// Link on, on the window figures' programs written in hexadecimal, on a fresh session each time.
void BM_TextbookLinkRun(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state, NumberBase::Hexadecimal);
  const ObjectSlots& slots = SlotsOf(input);
  testing::FakeHost host;
  host.loadAddress = kLoadAddress;
  for (auto _ : state) {
    auto session = std::make_unique<LinkSession>();
    session->objectSlots = slots;
    session->textbook.mode = {true, true};
    const auto start = Clock::now();
    Run(*session, host);
    SetIterationTime(state, start);
    benchmark::DoNotOptimize(session->state);
    session.reset();
  }
  SetInputCounters(state, input);
}

// The duplicate check: three sections of N distinct symbols each and next to no code, so the run
// is pass 1, which checks every name against its column before entering it. The time per symbol
// stays the same when the check does not grow with the column.
void BM_DuplicateCheck(benchmark::State& state) {
  const ObjectShape shape{static_cast<int>(state.range(0)), 64};
  const BenchInput& input = InputFor(shape);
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

// The cost of keeping what the explanations need: the link run with its origins noted against
// the same run noting nothing, alternately in the same process, so that both meet the same load.
// Timed is the run that keeps them; the counters give both times, the heap each run's result
// holds (the table, address column, contents and origins) and the two ratios.
void BM_ExplanationsCost(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state);
  if (!LinksCleanly(state, input)) return;
  testing::FakeHost host;
  host.loadAddress = kLoadAddress;
  // One run on a fresh session: its time, and the heap its result holds.
  struct Measured {
    double seconds = 0;
    double bytes = 0;
  };
  auto runOnce = [&](bool keeping) {
    const std::unique_ptr<LinkSession> session = FreshSession(input);
    session->origins.SetKeeping(keeping);
    const std::size_t before = mallinfo2().uordblks;
    const auto start = Clock::now();
    Run(*session, host);
    Measured measured;
    measured.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    measured.bytes = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(session->state);
    return measured;
  };
  double withSeconds = 0, withoutSeconds = 0, withBytes = 0, withoutBytes = 0;
  bool keepingFirst = true;
  for (auto _ : state) {
    // The order alternates, so that neither run always finds the memory the other freed.
    Measured with, without;
    if (keepingFirst) {
      with = runOnce(true);
      without = runOnce(false);
    } else {
      without = runOnce(false);
      with = runOnce(true);
    }
    keepingFirst = !keepingFirst;
    state.SetIterationTime(with.seconds);
    withSeconds += with.seconds;
    withoutSeconds += without.seconds;
    withBytes = with.bytes;
    withoutBytes = without.bytes;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["with_s"] = withSeconds / runs;
  state.counters["without_s"] = withoutSeconds / runs;
  state.counters["time_ratio"] = withSeconds / withoutSeconds;
  state.counters["with_bytes"] = withBytes;
  state.counters["without_bytes"] = withoutBytes;
  state.counters["memory_ratio"] = withBytes / withoutBytes;
  SetInputCounters(state, input);
}

BENCHMARK(BM_LoadObjectFiles)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_LinkRun)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_LoadDefineHeavy)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_LinkRunDefineHeavy)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_TextbookLinkRun)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_ExplanationsCost)->Apply(AtEverySize);
BENCHMARK(BM_DuplicateCheck)
    ->ArgName("symbols")
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(660000)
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

}  // namespace linkload::bench

int main(int argc, char** argv) {
  linkload::bench::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
