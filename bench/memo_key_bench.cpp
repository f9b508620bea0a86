// Figure 12: a key in the contents memo until painted, at 10,000, 800,000 and 3,000,000 lines, at
// the top, the middle and the end of the memo: Return, Backspace joining two lines, a typed
// character, Ctrl+Z and Ctrl+Shift+Z. Only the key is timed; what sets it up (the break that
// Backspace takes away again, the character Ctrl+Z undoes) and what puts the text back comes
// between, untimed, so that every iteration meets the same text.
//
// Each size has a main window of its own, made once, and every iteration takes a turn at each
// size, the sizes taking turns at going first: the window made the active one, then the key
// pressed eight times. A key's cost at a size against its cost at 10,000 lines is the median, over
// the iterations, of the turn's median key at that size against the one at 10,000 lines in the
// same iteration, taken within some milliseconds of each other: a shared machine's slow spells,
// which last seconds and slow every key alike, then fall on both sides of a ratio instead of on
// whichever size ran at the time.
//
//   linkload_memo_bench [--times=FILE] [benchmark flags]   on the platform given (offscreen by
//       default); with --times, every timed key is added to FILE as a line "lines at key µs".
//   linkload_memo_bench --reader [...]  with a screen reader listening: a private session bus,
//       the AT-SPI registry and a reader (tests/support/atspi_reader.py) that follows the text and
//       caret events of the three memos and asks for the caret's line at each caret event, as a
//       reader speaking lines does. Qt's bridge runs on X: run it under Xvfb with
//       QT_QPA_PLATFORM=xcb. The figures are named BM_MemoKeyWithReader.

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contents_memo.h"
#include "link_session.h"
#include "paint_watch.h"
#include "program_fixture.h"
#include "screen_reader.h"

namespace linkload::bench {

namespace {

enum Key { kReturn, kJoin, kType, kUndo, kRedo };
enum Place { kTop, kMiddle, kEnd };

constexpr std::array<int, 3> kSizes = {10000, 800000, 3000000};

ScreenReader* reader = nullptr;  // with --reader
std::FILE* times = nullptr;      // with --times

// A main window on screen, made once, its memo holding the lines of one size.
struct Setting {
  Setting() {
    fixture.form1().show();
    ProcessPendingEvents();
  }
  ContentsMemo* Memo() { return fixture.form1().Memo1(); }
  void ShowLines(int count) {
    fixture.form1().Session().contents.SetText(ListingText(count));
    Memo()->Refresh();
    lines = count;
  }
  // Makes this window the active one and its memo the focus, as the user's click would, so that
  // its caret is drawn as it is for the user.
  bool Focus() {
    QWidget& window = fixture.form1();
    if (QApplication::activeWindow() != &window) {
      window.activateWindow();
      QElapsedTimer waited;
      waited.start();
      while (QApplication::activeWindow() != &window && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
      }
    }
    Memo()->setFocus();
    ProcessPendingEvents();
    return Memo()->hasFocus();
  }
  ProgramFixture fixture;
  int lines = 0;
};
std::vector<std::unique_ptr<Setting>> settings;  // one for each of kSizes

// The windows side by side, so that none hides another: on X the server draws only what is in
// sight, and a window under the others would paint for less. False when they do not fit on X.
bool MakeSettings() {
  if (!settings.empty()) return true;
  int left = 0;
  for (std::size_t k = 0; k < kSizes.size(); ++k) {
    settings.push_back(std::make_unique<Setting>());
    QWidget& window = settings.back()->fixture.form1();
    window.move(left, 0);
    ProcessPendingEvents();
    left += window.frameGeometry().width();
  }
  const QRect screen = settings.front()->fixture.form1().screen()->geometry();
  return QGuiApplication::platformName() != QLatin1String("xcb") || left <= screen.width();
}

void ShowSizes() {
  if (settings.front()->lines != 0) return;
  for (std::size_t k = 0; k < kSizes.size(); ++k) settings[k]->ShowLines(kSizes[k]);
  ProcessPendingEvents();
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

void PressKey(QWidget* memo, Key key) {
  switch (key) {
    case kReturn:
      return Press(memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case kJoin:
      return Press(memo, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case kType:
      return Press(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    case kUndo:
      return Press(memo, Qt::Key_Z, Qt::ControlModifier);
    case kRedo:
      return Press(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
}

// The key pressed before the timed key in each iteration, and the one after it that gives the
// text back, if any.
std::optional<Key> Before(Key key) {
  if (key == kJoin) return kReturn;
  if (key == kUndo) return kType;
  return std::nullopt;
}
std::optional<Key> After(Key key) {
  if (key == kReturn || key == kType) return kJoin;
  if (key == kRedo) return kUndo;
  return std::nullopt;
}

// An untimed key, pressed and painted.
bool PressUntimed(QWidget* memo, std::optional<Key> key, PaintWatch& watch) {
  if (!key) return true;
  watch.Reset();
  PressKey(memo, *key);
  return ProcessUntilPainted(watch);
}

// The keys timed at one size in a row, in each turn.
constexpr int kTurnKeys = 8;

// One turn at one size: the memo made the focus, then kTurnKeys times the key before, the timed
// key and the key after. The seconds each timed key took until painted, or why there are none.
struct Turn {
  std::vector<double> seconds;
  const char* failure = nullptr;
};
Turn TakeTurn(Setting& setting, Key key, PaintWatch& watch) {
  ContentsMemo* memo = setting.Memo();
  Turn turn;
  if (!setting.Focus()) return {{}, "the memo did not take the focus"};
  for (int k = 0; k < kTurnKeys; ++k) {
    if (!PressUntimed(memo, Before(key), watch))
      return {{}, "the memo did not paint the key before"};
    watch.Reset();
    const auto start = std::chrono::steady_clock::now();
    PressKey(memo, key);
    const bool painted = ProcessUntilPainted(watch);
    turn.seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!painted) return {{}, "the memo did not paint the key"};
    if (!PressUntimed(memo, After(key), watch)) return {{}, "the memo did not paint the key after"};
  }
  return turn;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_MemoKey(benchmark::State& state) {
  const auto place = static_cast<Place>(state.range(0));
  const auto key = static_cast<Key>(state.range(1));
  ShowSizes();
  std::vector<std::unique_ptr<PaintWatch>> watches;
  for (const auto& setting : settings) {
    ContentsMemo* memo = setting->Memo();
    const int lines = setting->lines;
    setting->Focus();
    memo->SetCaret({place == kTop ? 0 : place == kMiddle ? lines / 2 : lines - 1, 17});
    if (key == kRedo) {  // a step to redo
      PressKey(memo, kType);
      PressKey(memo, kUndo);
    }
    watches.push_back(
        std::make_unique<PaintWatch>(std::initializer_list<QAbstractScrollArea*>{memo}));
    ProcessUntilPainted(*watches.back());
  }
  if (reader != nullptr) reader->Reset();
  // Every key timed at each size, and each turn's median.
  std::array<std::vector<double>, kSizes.size()> taken, turns;
  std::size_t first = 0;  // the size that goes first in this iteration, in turn
  for (auto _ : state) {
    double total = 0;
    for (std::size_t turn = 0; turn < kSizes.size() && !state.error_occurred(); ++turn) {
      const std::size_t size = (first + turn) % kSizes.size();
      const Turn done = TakeTurn(*settings[size], key, *watches[size]);
      if (done.failure != nullptr) {
        state.SkipWithError(done.failure);
        break;
      }
      for (const double seconds : done.seconds) {
        taken[size].push_back(seconds);
        total += seconds;
        if (times != nullptr) {
          std::fprintf(times, "%d %d %d %.3f\n", kSizes[size], static_cast<int>(place),
                       static_cast<int>(key), seconds * 1e6);
        }
      }
      turns[size].push_back(Median(done.seconds));
    }
    first = (first + 1) % kSizes.size();
    state.SetIterationTime(total);
  }
  for (std::size_t size = 0; size < kSizes.size(); ++size) {
    if (settings[size]->Memo()->Lines().Count() != kSizes[size]) {
      state.SkipWithError("the memo's lines changed in number");
    }
    // The median key at each size, and its cost against the key at the first size: the median,
    // over the iterations, of the turn at this size against the turn at the first in the same
    // iteration.
    const std::string name = std::to_string(kSizes[size]);
    state.counters["s_" + name] = Median(taken[size]);
    if (size == 0) continue;
    std::vector<double> paired;
    const std::size_t count = std::min(turns[0].size(), turns[size].size());
    for (std::size_t k = 0; k < count; ++k) paired.push_back(turns[size][k] / turns[0][k]);
    state.counters["over_first_" + name] = Median(paired);
  }
  state.counters["accessibility_active"] = QAccessible::isActive() ? 1 : 0;
  if (reader != nullptr) {
    // The events the reader met, so the figure shows it listened.
    const std::optional<ScreenReader::View> view = reader->Dump();
    const double keys = static_cast<double>(state.iterations() * kSizes.size() * kTurnKeys);
    state.counters["reader_events"] = view ? view->events / keys : 0;
    state.counters["reader_lines_read"] = view ? view->linesRead / keys : 0;
    state.counters["reader_lines_failed"] = view ? view->linesFailed / keys : 0;
  }
}

void RegisterFigures(const char* name) {
  benchmark::RegisterBenchmark(name, BM_MemoKey)
      ->ArgNames({"at", "key"})
      ->ArgsProduct({{kTop, kMiddle, kEnd}, {kReturn, kJoin, kType, kUndo, kRedo}})
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

// Takes the program's own flag off the command line, wherever it is: what follows the flag (its
// "=value", or nothing), or no value when it is not there.
std::optional<std::string> TakeFlag(int& argc, char** argv, std::string_view flag) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view word = argv[k];
    if (word.substr(0, flag.size()) != flag) continue;
    const std::string_view rest = word.substr(flag.size());
    if (!rest.empty() && rest.front() != '=') continue;
    std::copy(argv + k + 1, argv + argc + 1, argv + k);  // argv[argc] is null
    --argc;
    return std::string(rest.empty() ? rest : rest.substr(1));
  }
  return std::nullopt;
}

}  // namespace

}  // namespace linkload::bench

int main(int argc, char** argv) {
  using namespace linkload::bench;
  const bool withReader = TakeFlag(argc, argv, "--reader").has_value();
  if (const std::optional<std::string> file = TakeFlag(argc, argv, "--times")) {
    times = std::fopen(file->c_str(), "a");
    if (times == nullptr) return 1;
  }
  std::unique_ptr<ScreenReader> listening;
  if (withReader) {
    // Before the application, so that Qt's bridge finds the reader running as it starts.
    listening = std::make_unique<ScreenReader>(true);
    if (!listening->Failure().empty()) return 1;
    reader = listening.get();
  } else if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication application(argc, argv);
  RegisterFigures(withReader ? "BM_MemoKeyWithReader" : "BM_MemoKey");
  if (!MakeSettings()) {
    std::fprintf(stderr, "The screen is too narrow for the three windows side by side.\n");
    return 1;
  }
  // The reader follows the memos, as it would the field a user works in.
  if (withReader && !listening->Watch(QStringLiteral("Contents"))) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  settings.clear();
  if (times != nullptr) std::fclose(times);
  return 0;
}
