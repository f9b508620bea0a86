// Figure 12: a key in the contents memo until painted, at 10,000, 800,000 and 3,000,000 lines, at
// the top, the middle and the end of the memo: Return, Backspace joining two lines, a typed
// character, Ctrl+Z and Ctrl+Shift+Z. Only the key is timed; what sets it up (the break that
// Backspace takes away again, the character Ctrl+Z undoes) and what puts the text back comes
// between, untimed, so that every iteration meets the same text.
//
//   linkload_memo_bench [benchmark flags]           on the platform given (offscreen by default)
//   linkload_memo_bench --reader [benchmark flags]  with a screen reader listening: a private
//       session bus, the AT-SPI registry and a reader (tests/support/atspi_reader.py) that follows
//       the text and caret events and asks for the caret's line at each caret event, as a reader
//       speaking lines does. Qt's bridge runs on X: run it under Xvfb with QT_QPA_PLATFORM=xcb.
//       The figures are named BM_MemoKeyWithReader.

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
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

ScreenReader* reader = nullptr;  // with --reader

// The main window on screen, made once, its memo holding the lines of the figure last run.
struct Setting {
  Setting() {
    fixture.form1().show();
    ProcessPendingEvents();
  }
  ContentsMemo* Memo() { return fixture.form1().Memo1(); }
  void ShowLines(int count) {
    if (lines == count) return;
    fixture.form1().Session().contents.SetText(ListingText(count));
    Memo()->Refresh();
    Memo()->setFocus();
    ProcessPendingEvents();
    lines = count;
  }
  ProgramFixture fixture;
  int lines = 0;
};
std::unique_ptr<Setting> setting;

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

void BM_MemoKey(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const auto place = static_cast<Place>(state.range(1));
  const auto key = static_cast<Key>(state.range(2));
  if (!setting) setting = std::make_unique<Setting>();
  setting->ShowLines(lines);
  ContentsMemo* memo = setting->Memo();
  const int line = place == kTop ? 0 : place == kMiddle ? lines / 2 : lines - 1;
  memo->SetCaret({line, 17});
  if (key == kRedo) {  // a step to redo
    PressKey(memo, kType);
    PressKey(memo, kUndo);
  }
  PaintWatch watch({memo});
  ProcessUntilPainted(watch);
  if (reader != nullptr) reader->Reset();
  for (auto _ : state) {
    if (!PressUntimed(memo, Before(key), watch)) {
      state.SkipWithError("the memo did not paint the key before");
      break;
    }
    watch.Reset();
    const auto start = std::chrono::steady_clock::now();
    PressKey(memo, key);
    const bool painted = ProcessUntilPainted(watch);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!painted) {
      state.SkipWithError("the memo did not paint the key");
      break;
    }
    if (!PressUntimed(memo, After(key), watch)) {
      state.SkipWithError("the memo did not paint the key after");
      break;
    }
  }
  if (memo->Lines().Count() != lines) state.SkipWithError("the memo's lines changed in number");
  state.counters["lines"] = memo->Lines().Count();
  state.counters["accessibility_active"] = QAccessible::isActive() ? 1 : 0;
  if (reader != nullptr) {
    // The events the reader met, so the figure shows it listened.
    const std::optional<ScreenReader::View> view = reader->Dump();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["reader_events"] = view ? view->events / iterations : 0;
    state.counters["reader_lines_read"] = view ? view->linesRead / iterations : 0;
    state.counters["reader_lines_failed"] = view ? view->linesFailed / iterations : 0;
  }
}

void RegisterFigures(const char* name) {
  // By size first, so that each size's lines are set up once.
  for (const int lines : {10000, 800000, 3000000}) {
    benchmark::RegisterBenchmark(name, BM_MemoKey)
        ->ArgNames({"lines", "at", "key"})
        ->ArgsProduct({{lines}, {kTop, kMiddle, kEnd}, {kReturn, kJoin, kType, kUndo, kRedo}})
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

}  // namespace linkload::bench

int main(int argc, char** argv) {
  using namespace linkload::bench;
  const bool withReader = argc > 1 && std::strcmp(argv[1], "--reader") == 0;
  if (withReader) {
    --argc;
    ++argv;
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
  if (withReader) {
    // The reader follows the memo, as it would the field a user works in.
    setting = std::make_unique<Setting>();
    if (!listening->Watch(QStringLiteral("Contents"))) return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setting.reset();
  return 0;
}
