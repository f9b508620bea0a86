// What the user waits for: the link run of GO! through the real windows until the table and the
// listing are painted, a second GO! appending to a long listing, a key press in a long memo, and
// how much memory a process holds at its peak. Each is read beside the core's own link run timed
// in the same process, and the smaller runs beside one repaint of the whole window; scripts/bench
// runs them on the offscreen platform and puts them into docs/performance.md.
//
//   linkload_window_bench [benchmark flags]    the figures
//   linkload_window_bench --peak-memory FOLDER  one Load Files and GO! on FOLDER/prog1.obj to
//                                               prog3.obj in a fresh process, as figure 5 starts
//                                               it; prints the peak resident size before and after
//   linkload_window_bench --undo-rounds FOLDER  the same GO!, then ten rounds of select-all,
//                                               Delete, Ctrl+Z in the memo; prints the peak
//                                               resident size after the first round and the tenth

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Unit3.h"
#include "application_bench_main.h"
#include "bench_input.h"
#include "contents_memo.h"
#include "fake_host.h"
#include "file_dialogs.h"
#include "launch.h"
#include "link_run.h"
#include "link_session.h"
#include "message_boxes.h"
#include "paint_watch.h"
#include "program_fixture.h"
#include "program_windows.h"
#include "textbook_commands.h"
#include "trace_commands.h"
#include "trace_window.h"

namespace linkload::bench {

namespace {

QStringList QtPaths(const std::array<std::string, 3>& paths) {
  QStringList files;
  for (const std::string& path : paths) files << QFile::decodeName(path.c_str());
  return files;
}

// Three sections with one symbol each and code enough for `lines` lines of the listing: a second
// GO! on them meets six duplicate names and appends to every line.
const BenchInput& InputOfLines(const benchmark::State& state) {
  return InputFor(ObjectShape{1, static_cast<int>(state.range(0) * 16 / 3)});
}

// A watch on every widget that shows a run's result: the four table columns, the memory address
// column and the contents memo.
class ResultWatch : public PaintWatch {
 public:
  explicit ResultWatch(TForm1& form)
      : PaintWatch({form.ListBox1(), form.ListBox2(), form.ListBox3(), form.ListBox4(),
                    form.ListBox9(), form.Memo1()}) {}
};

// The windows as the window tests have them, the main window on screen.
struct ShownWindows : ProgramFixture {
  ShownWindows() {
    form1().show();
    ProcessPendingEvents();
  }
  TForm1& Form1() { return form1(); }

  // Load Files with the three files chosen and the prompt answered, then the load address typed.
  void LoadFiles(const QStringList& files) {
    boxes::ResetForTests();
    ProgramFixture::LoadFiles(files);
    Form1().Edit1()->setText(QString::fromLatin1(kLoadAddress));
    // Should GO! meet a box after all, it is answered at once, and counted below.
    boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
  }
  // Every box of the run so far beyond the load-address prompt.
  std::size_t UnexpectedBoxes() const { return boxes::History().size() - 1; }
};

// What a clean run of the generated programs leaves on screen: a row in every column for each
// section and symbol, and the memo holding a line for every address.
std::string CheckShownResult(TForm1& form) {
  const int rows = form.ListBox2()->model()->rowCount();
  for (QAbstractItemView* column : {form.ListBox1(), form.ListBox3(), form.ListBox4()}) {
    if (column->model()->rowCount() != rows) return "the table's columns differ in length";
  }
  if (rows < 3) return "the table shows fewer rows than sections";
  const int addresses = form.ListBox9()->model()->rowCount();
  if (addresses == 0) return "the memory address column is empty";
  if (form.Memo1()->Lines().Count() < addresses) return "the memo holds fewer lines than addresses";
  return {};
}

using Clock = std::chrono::steady_clock;

// Ends the figure with the reason when a GO! was not painted, showed a box or left a result
// other than a clean run's.
bool SkippedForFault(benchmark::State& state, ShownWindows& windows, bool painted) {
  std::string fault;
  if (!painted) {
    fault = "the result was not painted within five seconds";
  } else if (windows.UnexpectedBoxes() != 0) {
    fault = "the run showed a box: " + boxes::History().back().text.toStdString();
  } else {
    fault = CheckShownResult(windows.Form1());
  }
  if (!fault.empty()) state.SkipWithError(fault.c_str());
  return !fault.empty();
}

}  // namespace

// Figure 3: GO! pressed on the loaded programs until the table and the listing are painted: the
// link run, the models and the memo brought up to date, and the window's pending layouts and
// paints delivered. Load Files comes before the clock starts, in every iteration.
void BM_WindowLinkRun(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state);
  const QStringList files = QtPaths(input.paths);
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ResultWatch watch(form);
  for (auto _ : state) {
    windows.LoadFiles(files);
    ProcessPendingEvents();  // the emptied display is painted before the clock starts
    watch.Reset();
    const auto start = Clock::now();
    form.BitBtn1()->click();
    const bool painted = ProcessUntilPainted(watch);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (SkippedForFault(state, windows, painted)) break;
  }
  SetInputCounters(state, input);
}

// Load Files, then GO! until painted: whether it was, and the seconds it took from the click.
std::pair<bool, double> GoUntilPainted(ShownWindows& windows, const QStringList& files,
                                       PaintWatch& watch) {
  windows.LoadFiles(files);
  ProcessPendingEvents();
  watch.Reset();
  const auto start = Clock::now();
  windows.Form1().BitBtn1()->click();
  const bool painted = ProcessUntilPainted(watch);
  return {painted, std::chrono::duration<double>(Clock::now() - start).count()};
}

// Program > Link Trace after a GO!: building the trace from the run's records and showing it,
// until its rows are painted, beside that GO! itself (until painted) in the same iteration. The
// counter trace_over_go is the ratio of the two, summed over the iterations and shown as their
// mean (target 1.1 at 3 MB).
void BM_TraceShown(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state);
  const QStringList files = QtPaths(input.paths);
  ShownWindows windows;
  ResultWatch watch(windows.Form1());
  TraceCommands& trace = windows.Form1().Trace();
  double ratios = 0, buildSeconds = 0;
  for (auto _ : state) {
    if (TraceWindow* window = trace.Window()) window->hide();  // GO! with the trace closed
    const auto [painted, go] = GoUntilPainted(windows, files, watch);
    const auto built = Clock::now();
    benchmark::DoNotOptimize(BuildTrace(windows.Form1().Session()));
    buildSeconds += std::chrono::duration<double>(Clock::now() - built).count();
    ProcessPendingEvents();
    const auto start = Clock::now();
    windows.Form1().LinkTrace1()->trigger();
    PaintWatch traceWatch({trace.Window()->View()});
    const bool shown = ProcessUntilPainted(traceWatch);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (!painted || !shown || trace.Window()->Model()->rowCount() < 3) {
      state.SkipWithError("the run or its trace was not shown");
      break;
    }
    ratios += seconds / go;
  }
  state.counters["trace_over_go"] = benchmark::Counter(ratios, benchmark::Counter::kAvgIterations);
  state.counters["build_s"] = benchmark::Counter(buildSeconds, benchmark::Counter::kAvgIterations);
  SetInputCounters(state, input);
}

// Figure 10: GO! with Program > Hexadecimal Fields and Relocate and Link on, on the figure's
// programs written in hexadecimal, until painted, beside the described GO! on the same programs
// in decimal, until painted, in the same iteration; the iteration's time is the first.
// textbook_over_go is the ratio of the two, summed over the iterations and shown as their mean
// (target 1.3 at 3 MB and 30 MB).
void BM_WindowTextbookGo(benchmark::State& state) {
  const QStringList described = QtPaths(InputOfSize(state).paths);
  const BenchInput& input = InputOfSize(state, NumberBase::Hexadecimal);
  const QStringList textbook = QtPaths(input.paths);
  ShownWindows windows;
  ResultWatch watch(windows.Form1());
  TextbookCommands& commands = *windows.Form1().Textbook();
  const auto choose = [&commands](bool on) {
    commands.HexadecimalFields1()->setChecked(on);
    commands.RelocateandLink1()->setChecked(on);
  };
  double ratios = 0;
  for (auto _ : state) {
    choose(false);
    const auto [goPainted, go] = GoUntilPainted(windows, described, watch);
    choose(true);
    const auto [painted, seconds] = GoUntilPainted(windows, textbook, watch);
    state.SetIterationTime(seconds);
    if (SkippedForFault(state, windows, goPainted && painted)) break;
    ratios += seconds / go;
  }
  state.counters["textbook_over_go"] =
      benchmark::Counter(ratios, benchmark::Counter::kAvgIterations);
  SetInputCounters(state, input);
}

// The core's own run of `held` in this process, on a fresh session and the in-memory screen of
// the core's tests, as the core's figures use them: `untimedRuns` runs first, then one more that is
// the iteration's time. Returns how many boxes the runs asked for.
int TimeCoreRun(benchmark::State& state, const ObjectSlots& held, int untimedRuns) {
  auto session = std::make_unique<LinkSession>();
  session->objectSlots = held;
  testing::FakeHost host;
  host.loadAddress = kLoadAddress;
  for (int run = 0; run < untimedRuns; ++run) Run(*session, host);
  const auto start = Clock::now();
  Run(*session, host);
  state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  return host.boxRequests;
}

// The core's own link run of figure 3's programs in this process, the yardstick of GO!'s ratio:
// the in-memory screen, fresh for every run, as the core's figures use it.
void BM_CoreLinkRun(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state);
  const ObjectSlots held = SlotsFromPrograms(input.programs);
  for (auto _ : state) {
    if (TimeCoreRun(state, held, 0) != 0) {
      state.SkipWithError("the run reported a duplicate");
      break;
    }
  }
  SetInputCounters(state, input);
}

// Asks every widget of the main window to paint again and waits until the result views have
// painted: one repaint of the whole window as GO! waits for it, the platform's pacing of paints
// included (Qt delivers a window's update request up to 5 ms after it is asked for).
double TimeWholeRepaint(TForm1& form, PaintWatch& watch) {
  watch.Reset();
  const auto start = Clock::now();
  form.update();
  for (QWidget* widget : form.findChildren<QWidget*>()) widget->update();
  if (!ProcessUntilPainted(watch)) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One repaint of the whole main window showing figure 3's result: at the small sizes a paint of
// the window outweighs the link run, so GO! is read against the core's run plus this.
void BM_WindowRepaint(benchmark::State& state) {
  const BenchInput& input = InputOfSize(state);
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ResultWatch watch(form);
  windows.LoadFiles(QtPaths(input.paths));
  form.BitBtn1()->click();
  if (!ProcessUntilPainted(watch)) state.SkipWithError("the result was not painted");
  for (auto _ : state) {
    const double seconds = TimeWholeRepaint(form, watch);
    if (seconds < 0) {
      state.SkipWithError("the window was not painted again");
      break;
    }
    state.SetIterationTime(seconds);
  }
  SetInputCounters(state, input);
}

// Figure 7: a second GO! without Load Files, appending to every line of a listing of N lines
// until painted. The sections have one symbol each, so the run meets six duplicate names, each
// answered Cancel, and the figure is the listing's. The first GO! comes before the clock starts.
void BM_WindowSecondGo(benchmark::State& state) {
  const BenchInput& input = InputOfLines(state);
  const QStringList files = QtPaths(input.paths);
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ResultWatch watch(form);
  double repaints = 0;
  for (auto _ : state) {
    windows.LoadFiles(files);
    form.BitBtn1()->click();
    ProcessUntilPainted(watch);
    boxes::ResetForTests();
    for (int name = 0; name < 6; ++name) boxes::SetNextAnswer(boxes::BoxAnswer::Cancel);
    watch.Reset();
    const auto start = Clock::now();
    form.BitBtn1()->click();
    const bool painted = ProcessUntilPainted(watch);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!painted || boxes::History().size() != 6 ||
        form.Memo1()->Lines().Count() < state.range(0)) {
      state.SkipWithError("the second run did not show its listing");
      break;
    }
    repaints += TimeWholeRepaint(form, watch);
  }
  // One repaint of the whole window showing the result, the other half of the yardstick.
  state.counters["repaint_s"] =
      repaints / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["lines"] = form.Memo1()->Lines().Count();
  SetInputCounters(state, input);
}

// The core's own second run of the same programs, in this process: figure 6's yardstick.
void BM_CoreSecondGo(benchmark::State& state) {
  const BenchInput& input = InputOfLines(state);
  const ObjectSlots held = SlotsFromPrograms(input.programs);
  for (auto _ : state) {
    if (TimeCoreRun(state, held, 1) != 6) {
      state.SkipWithError("the second run did not meet the six names again");
      break;
    }
  }
  SetInputCounters(state, input);
}

// A typed "A" or a Backspace, pressed and let go on `widget`.
void TypeOrErase(QWidget* widget, bool type) {
  const Qt::Key key = type ? Qt::Key_A : Qt::Key_Backspace;
  const QString typed = type ? QStringLiteral("A") : QStringLiteral("\b");
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

// Figure 8: a key press in the middle of a memo of N listing lines, until the memo has painted
// it; a typed character and a Backspace in turn, so the line keeps its length. With reader:1 a
// screen reader's questions follow every key (the caret's offset, its line, the text's length),
// with accessibility switched on as a reader would (it takes effect where the platform has a bus).
void BM_MemoKeyPress(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const bool reader = state.range(1) != 0;
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ContentsMemo* memo = form.Memo1();
  form.Session().contents.SetText(ListingText(lines));
  memo->Refresh();
  memo->setFocus();
  memo->SetCaret({lines / 2, 17});
  if (reader) QAccessible::setActive(true);
  QAccessibleTextInterface* readerText =
      reader ? QAccessible::queryAccessibleInterface(memo)->textInterface() : nullptr;
  ProcessPendingEvents();
  PaintWatch watch({memo});
  bool type = true;
  for (auto _ : state) {
    watch.Reset();
    const auto start = Clock::now();
    TypeOrErase(memo, type);
    if (readerText != nullptr) {
      int from = 0, to = 0;
      const int caret = readerText->cursorPosition();
      benchmark::DoNotOptimize(
          readerText->textAtOffset(caret, QAccessible::LineBoundary, &from, &to));
      benchmark::DoNotOptimize(readerText->characterCount());
    }
    const bool painted = ProcessUntilPainted(watch);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!painted) {
      state.SkipWithError("the memo did not paint the key");
      break;
    }
    type = !type;
  }
  state.counters["lines"] = memo->Lines().Count();
  state.counters["accessibility_active"] = QAccessible::isActive() ? 1 : 0;
  if (reader) QAccessible::setActive(false);
}

// Figure 8b: a key in the middle of one line of N characters (a listing's groups pasted as one
// line), typed and erased in turn until painted, in the memo and, in the same iteration, in a
// plain text edit of the memo's size and font holding the same line, in a window of its own: the
// manual time is the memo's, `plain_text_edit_s` the edit's, `ratio` the memo's over the edit's.
void BM_MemoLongLineKey(benchmark::State& state) {
  const auto characters = static_cast<std::size_t>(state.range(0));
  std::string line;
  while (line.size() < characters) line += "A54DCA18 2530BB1D ";
  line.resize(characters);
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ContentsMemo* memo = form.Memo1();
  form.Session().contents.SetText(line);
  memo->Refresh();
  memo->setFocus();
  const int middle = static_cast<int>(characters / 2);
  memo->SetCaret({0, middle});
  // A window of its own, so that neither hides the other from the paints.
  auto* edit = new QPlainTextEdit;
  edit->resize(memo->size());
  edit->setFont(memo->font());
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  edit->setPlainText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(middle);
  edit->setTextCursor(cursor);
  edit->show();
  line = {};
  ProcessPendingEvents();
  PaintWatch memoPainted({memo});
  PaintWatch editPainted({edit});
  double memoSeconds = 0, editSeconds = 0;
  bool type = true;
  for (auto _ : state) {
    memoPainted.Reset();
    auto start = Clock::now();
    TypeOrErase(memo, type);
    bool painted = ProcessUntilPainted(memoPainted);
    const double memoKey = std::chrono::duration<double>(Clock::now() - start).count();
    editPainted.Reset();
    start = Clock::now();
    TypeOrErase(edit, type);
    painted = ProcessUntilPainted(editPainted) && painted;
    editSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    memoSeconds += memoKey;
    state.SetIterationTime(memoKey);
    if (!painted || memo->Lines().Line(0).size() != characters + (type ? 1 : 0)) {
      state.SkipWithError("a key was not painted, or the memo does not hold the line");
      break;
    }
    type = !type;
  }
  const double iterations = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  state.counters["plain_text_edit_s"] = editSeconds / iterations;
  state.counters["ratio"] = editSeconds > 0 ? memoSeconds / editSeconds : 0;
  delete edit;
}

// Runs this executable with `mode` on the figure's input folder in a fresh process, for each
// iteration, and sets the two figures it prints as the counters `first` and `second`; false, with
// the state told, if it failed.
bool MeasureInChild(benchmark::State& state, const char* mode, const char* first,
                    const char* second) {
  const BenchInput& input = InputOfSize(state);
  double figures[2] = {0, 0};
  for (auto _ : state) {
    std::string output;
    if (!RunAndRead({ThisExecutable(), mode, input.folder.string()}, output) ||
        std::sscanf(output.c_str(), "%lf %lf", &figures[0], &figures[1]) != 2) {
      state.SkipWithError(("the measuring process failed: " + output).c_str());
      return false;
    }
  }
  state.counters[first] = figures[0];
  state.counters[second] = figures[1];
  SetInputCounters(state, input);
  return true;
}

// Figure 5: the peak memory of figure 3's run in a fresh process of its own: the windows shown,
// Load Files, GO! until painted. Reported as the peak resident size (VmHWM) at the end, beside
// the peak of the same process with its windows shown and nothing loaded yet. The time reported
// is that of the whole child process and means little.
void BM_PeakMemory(benchmark::State& state) {
  MeasureInChild(state, "--peak-memory", "idle_bytes", "peak_bytes");
}

// Figure 5b: the memo's history bounded by what it can still undo. After figure 5's GO!, ten
// rounds of select-all, Delete and Ctrl+Z (the keys pressed on the memo), each ending in the same
// text: the peak resident size after the tenth round against the peak after the first.
void BM_UndoRoundsPeakMemory(benchmark::State& state) {
  if (!MeasureInChild(state, "--undo-rounds", "first_round_peak_bytes", "tenth_round_peak_bytes"))
    return;
  state.counters["tenth_over_first"] =
      state.counters["tenth_round_peak_bytes"] / state.counters["first_round_peak_bytes"];
}

// The duplicate flood through the windows: the first section's define record holds N entries
// of one name, and the first duplicate box is answered OK; GO! until the table and the listing
// are painted. Load Files comes before the clock starts, in every iteration.
void BM_WindowDuplicateFlood(benchmark::State& state) {
  const auto names = static_cast<int>(state.range(0));
  const std::filesystem::path folder = BenchFolder().Path() / ("flood-" + std::to_string(names));
  std::filesystem::create_directory(folder);
  std::string define = "D";
  for (int i = 0; i < names; ++i) define += "FLOOD 000000";
  std::ofstream(folder / "flood.txt", std::ios::binary) << "HFLOODS000000000004\r\n"
                                                        << define << "\r\nR\r\nT0000000201FF\r\nM";
  std::ofstream(folder / "other.txt", std::ios::binary)
      << "HOTHER 000000000004\r\nR\r\nR\r\nT00000001AA\r\nM";
  const std::string other = (folder / "other.txt").string();
  const QStringList files = QtPaths({other, other, (folder / "flood.txt").string()});
  ShownWindows windows;
  TForm1& form = windows.Form1();
  ResultWatch watch(form);
  for (auto _ : state) {
    windows.LoadFiles(files);
    boxes::ResetForTests();  // the box prepared for the run answers OK this time
    boxes::SetNextAnswer(boxes::BoxAnswer::Ok);
    ProcessPendingEvents();
    watch.Reset();
    const auto start = Clock::now();
    form.BitBtn1()->click();
    const bool painted = ProcessUntilPainted(watch);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!painted || form.ListBox2()->model()->rowCount() != names + 1 + 1 + 1 + 1 + 1) {
      state.SkipWithError("the run did not show its whole table");
      break;
    }
    state.counters["boxes_asked"] = static_cast<double>(boxes::AskedCount());
  }
  boxes::ResetForTests();
}

// Figure 6: Edit Object Files on a file of one line of N characters without a blank, the other
// two names a short program, until the editor is painted; then the long line's memo scrolled to
// its end until painted again. The memo keeps each iteration's text until the next replaces it.
void BM_EditorLongLine(benchmark::State& state) {
  const auto characters = static_cast<std::size_t>(state.range(0));
  const std::filesystem::path folder =
      BenchFolder().Path() / ("line-" + std::to_string(characters));
  std::filesystem::create_directory(folder);
  std::string line = "T";
  while (line.size() < characters) line += "0123456789ABCDEF";
  line.resize(characters);
  std::ofstream(folder / "long.txt", std::ios::binary) << line;
  std::ofstream(folder / "short.txt", std::ios::binary) << "HSHORT 000000000004\r\nR";
  const QStringList files =
      QtPaths({(folder / "short.txt").string(), (folder / "short.txt").string(),
               (folder / "long.txt").string()});
  ShownWindows windows;
  TForm3& editor = windows.windows->Form3();
  editor.show();
  ProcessPendingEvents();
  PaintWatch watch({editor.Memo1()});
  for (auto _ : state) {
    file_dialogs::SetNextOpenResult(files);
    watch.Reset();
    const auto start = Clock::now();
    windows.Form1().N1Click();  // the third name goes into Memo1
    bool painted = ProcessUntilPainted(watch);
    watch.Reset();
    editor.Memo1()->verticalScrollBar()->setValue(editor.Memo1()->verticalScrollBar()->maximum());
    painted = painted && ProcessUntilPainted(watch);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!painted) {
      state.SkipWithError("the editor was not painted within five seconds");
      break;
    }
    if (editor.Memo1()->document()->characterCount() != static_cast<int>(characters) + 1) {
      state.SkipWithError("the memo does not hold the line");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * characters));
}

BENCHMARK(BM_WindowLinkRun)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_CoreLinkRun)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_TraceShown)->Apply(AtEverySize);
BENCHMARK(BM_WindowTextbookGo)->Apply(AtEverySizeAndThirtyMegabytes);
BENCHMARK(BM_WindowRepaint)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSecondGo)
    ->ArgName("lines")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreSecondGo)
    ->ArgName("lines")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoKeyPress)
    ->ArgNames({"lines", "reader"})
    ->Args({800000, 0})
    ->Args({80000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoLongLineKey)
    ->ArgName("chars")
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDuplicateFlood)
    ->ArgName("names")
    ->Arg(10000)
    ->Arg(83333)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLongLine)
    ->ArgName("chars")
    ->Arg(100000)
    ->Arg(200000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRoundsPeakMemory)
    ->ArgName("kB")
    ->Arg(30)
    ->Arg(30000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

namespace {

// The three generated programs in `folder`, as Load Files is given them.
QStringList ProgramFiles(const std::filesystem::path& folder) {
  QStringList files;
  for (const char* file : {"prog1.obj", "prog2.obj", "prog3.obj"}) {
    files << QFile::decodeName((folder / file).c_str());
  }
  return files;
}

// Figure 5's run in a child: Load Files and GO! until painted; false, said on the output, if it
// did not show its result.
bool ShowRun(ShownWindows& windows, const std::filesystem::path& folder) {
  ResultWatch watch(windows.Form1());
  windows.LoadFiles(ProgramFiles(folder));
  ProcessPendingEvents();
  watch.Reset();
  windows.Form1().BitBtn1()->click();
  if (!ProcessUntilPainted(watch) || windows.UnexpectedBoxes() != 0 ||
      !CheckShownResult(windows.Form1()).empty()) {
    std::printf("the run did not show its result\n");
    return false;
  }
  return true;
}

// The child of figure 5.
int MeasurePeakMemory(const std::filesystem::path& folder) {
  ShownWindows windows;
  const double idle = PeakResidentBytes();
  if (!ShowRun(windows, folder)) return 1;
  std::printf("%.0f %.0f\n", idle, PeakResidentBytes());
  return 0;
}

// The child of figure 5b: figure 5's run, then the rounds.
int MeasureUndoRounds(const std::filesystem::path& folder) {
  ShownWindows windows;
  if (!ShowRun(windows, folder)) return 1;
  ContentsMemo* memo = windows.Form1().Memo1();
  const QString text = memo->Text();
  memo->setFocus();
  double first = 0;
  for (int round = 1; round <= 10; ++round) {
    memo->SelectAll();  // the context menu's Select All: Ctrl+A is the window's own key
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    ProcessPendingEvents();
    if (round == 1) first = PeakResidentBytes();
  }
  if (memo->Text() != text) {
    std::printf("the rounds did not end in the text they started from\n");
    return 1;
  }
  std::printf("%.0f %.0f\n", first, PeakResidentBytes());
  return 0;
}

}  // namespace

}  // namespace linkload::bench

int main(int argc, char** argv) {
  const bool peak = argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0;
  if (peak || (argc == 3 && std::strcmp(argv[1], "--undo-rounds") == 0)) {
    // A child measuring its memory: the figures are taken on the offscreen platform unless told
    // otherwise, with the allocator's defaults, as the program has them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int childArgc = 1;
    QApplication application(childArgc, argv);
    return peak ? linkload::bench::MeasurePeakMemory(argv[2])
                : linkload::bench::MeasureUndoRounds(argv[2]);
  }
  linkload::bench::KeepFreedMemory();
  return linkload::bench::RunBenchmarksInApplication(argc, argv);
}
