// What an edit of the contents lines costs in the core, at 1,000 lines and at 3 million: a break
// typed and removed again (Return, then Backspace or Ctrl+Z), a character typed and erased, and
// the same break followed by the question a screen reader asks at each key, where the caret's
// line starts. Each at the top, the middle and the end of the lines; the memo's figures through
// the windows are in memo_key_bench.cpp.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "contents_lines.h"

namespace linkload::bench {

namespace {

enum Edit { kBreak, kCharacter, kBreakAndOffset };

void BM_ContentsLinesEdit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int line = state.range(1) == 0 ? 0 : state.range(1) == 1 ? count / 2 : count - 1;
  const auto edit = static_cast<Edit>(state.range(2));
  std::string text;
  const std::string_view listed = "A54DCA18 2530BB1D 6D132CDE D6237B2E";
  text.reserve(static_cast<std::size_t>(count) * (listed.size() + 1));
  for (int k = 0; k < count; ++k) {
    if (k != 0) text += '\n';
    text += listed;
  }
  ContentsLines lines;
  lines.SetText(text);
  for (auto _ : state) {
    if (edit == kCharacter) {
      lines.InsertInLine(line, 17, "A");
      lines.EraseInLine(line, 17, 1);
    } else {
      lines.SplitLine(line, 17);
      if (edit == kBreakAndOffset) benchmark::DoNotOptimize(lines.OffsetOfLine(line + 1));
      lines.JoinWithNext(line);
    }
  }
  state.counters["lines"] = lines.Count();
}

// A listing of N lines written as the link run writes it: each line lengthened by a whole line
// of items in place, then a break; and a second run's appends to every line of it.
void BM_ContentsLinesListing(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool second = state.range(1) != 0;
  const std::string_view listed = "A54DCA18 2530BB1D 6D132CDE D6237B2E";
  for (auto _ : state) {
    ContentsLines lines;
    for (int line = 0; line < count; ++line) {
      std::copy(listed.begin(), listed.end(), lines.Lengthen(line, listed.size()).begin());
      lines.AppendEmptyLine();
    }
    if (second) {
      for (int line = 0; line < count; ++line) lines.AppendToLine(line, " 01020304");
    }
    benchmark::DoNotOptimize(lines.LongestLine());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_ContentsLinesListing)
    ->ArgNames({"lines", "second"})
    ->ArgsProduct({{80000, 800000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentsLinesEdit)
    ->ArgNames({"lines", "at", "edit"})
    ->ArgsProduct({{1000, 10000, 800000, 3000000},
                   {0, 1, 2},
                   {kBreak, kCharacter, kBreakAndOffset}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace linkload::bench
