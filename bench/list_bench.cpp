// The list boxes at 80,000 rows (the memory address column of a 3 MB program, or a large loaded
// object file): what it costs to bring a view up to date with the core's list until it is
// painted, and to paint it again scrolled to its end. The candidate views are measured in the
// same process, one after the other at each repetition:
//
//   ListView   QListView with uniform item sizes over CoreListModel
//   TableView  a one-column QTableView over the same model, rows of a fixed 13 pixels
//   ListBox    the program's list box (ui/list_box.h): a QListView whose rows stand where their
//              numbers put them, no layout made
//   Painted    a painted list of its own over the core's list, visible rows only (a sketch that
//              paints and scrolls, nothing more: the bound of what a view of our own could gain)

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "application_bench_main.h"
#include "core_list_model.h"
#include "latin1.h"
#include "list_box.h"
#include "string_list.h"

namespace linkload::bench {

namespace {

constexpr int kRowHeight = 13;

class PaintedList : public QAbstractScrollArea {
 public:
  explicit PaintedList(const ReadableList& list) : list_(list) {}
  void Sync() {
    shown_ = list_.Count();
    verticalScrollBar()->setRange(0, std::max(0, shown_ - viewport()->height() / kRowHeight));
    verticalScrollBar()->setPageStep(viewport()->height() / kRowHeight);
    viewport()->update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    const int first = verticalScrollBar()->value();
    const int rows = viewport()->height() / kRowHeight + 1;
    for (int row = first; row < std::min(shown_, first + rows); ++row) {
      const QRect place(2, (row - first) * kRowHeight, viewport()->width() - 2, kRowHeight);
      painter.drawText(place, Qt::AlignVCenter | Qt::AlignLeft, latin1::ToQt(list_.Get(row)));
    }
  }

 private:
  const ReadableList& list_;
  int shown_ = 0;
};

// Delivers pending events until the viewport has painted once more.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* viewport) { viewport->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void ProcessUntilPainted(PaintCounter& counter) {
  const int before = counter.paints;
  QElapsedTimer waited;
  waited.start();
  while (counter.paints == before && waited.elapsed() < 5000) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// One candidate: the widget on screen and how it is told that the list changed.
struct Candidate {
  std::unique_ptr<QAbstractScrollArea> view;
  std::function<void()> sync;
};

Candidate MakeListView(const ReadableList& list) {
  auto model = std::make_shared<CoreListModel>(list, kRowHeight);
  auto* view = new QListView;
  view->setUniformItemSizes(true);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideNone);
  view->setModel(model.get());
  return {std::unique_ptr<QAbstractScrollArea>(view), [model] { model->Sync(); }};
}

Candidate MakeTableView(const ReadableList& list) {
  auto model = std::make_shared<CoreListModel>(list, kRowHeight);
  auto* view = new QTableView;
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setMinimumSectionSize(kRowHeight);
  view->verticalHeader()->setDefaultSectionSize(kRowHeight);
  view->setShowGrid(false);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideNone);
  view->setWordWrap(false);
  view->setTabKeyNavigation(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setModel(model.get());
  view->setColumnWidth(0, 41);
  return {std::unique_ptr<QAbstractScrollArea>(view), [model] { model->Sync(); }};
}

Candidate MakeListBox(const ReadableList& list) {
  auto model = std::make_shared<CoreListModel>(list, kRowHeight);
  auto* view = new ListBox(nullptr, model.get(), kRowHeight);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setTextElideMode(Qt::ElideNone);
  return {std::unique_ptr<QAbstractScrollArea>(view), [model] { model->Sync(); }};
}

Candidate MakePainted(const ReadableList& list) {
  auto* view = new PaintedList(list);
  return {std::unique_ptr<QAbstractScrollArea>(view), [view] { view->Sync(); }};
}

using Clock = std::chrono::steady_clock;

// Each iteration: the list emptied and shown empty, then filled with `rows` entries and shown
// (timed: the sync and the paint it leads to), then scrolled to its end and painted (timed).
void TimeView(benchmark::State& state, Candidate (*make)(const ReadableList&)) {
  const int rows = static_cast<int>(state.range(0));
  StringList list;
  Candidate candidate = make(list);
  candidate.view->setGeometry(264, 80, 41, 345);
  candidate.view->show();
  PaintCounter counter(candidate.view->viewport());
  ProcessUntilPainted(counter);
  double scrollSeconds = 0;
  for (auto _ : state) {
    list.Clear();
    candidate.sync();
    ProcessUntilPainted(counter);
    for (int row = 0; row < rows; ++row) list.Append(std::to_string(4000 + row));

    const auto start = Clock::now();
    candidate.sync();
    ProcessUntilPainted(counter);
    const auto filled = Clock::now();
    candidate.view->verticalScrollBar()->setValue(candidate.view->verticalScrollBar()->maximum());
    ProcessUntilPainted(counter);
    scrollSeconds += std::chrono::duration<double>(Clock::now() - filled).count();
    state.SetIterationTime(std::chrono::duration<double>(filled - start).count());
  }
  state.counters["scroll_paint_s"] =
      benchmark::Counter(scrollSeconds, benchmark::Counter::kAvgIterations);
}

void BM_ListFill_ListView(benchmark::State& state) { TimeView(state, MakeListView); }
void BM_ListFill_TableView(benchmark::State& state) { TimeView(state, MakeTableView); }
void BM_ListFill_ListBox(benchmark::State& state) { TimeView(state, MakeListBox); }
void BM_ListFill_Painted(benchmark::State& state) { TimeView(state, MakePainted); }

BENCHMARK(BM_ListFill_ListView)
    ->ArgName("rows")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill_TableView)
    ->ArgName("rows")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill_ListBox)
    ->ArgName("rows")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill_Painted)
    ->ArgName("rows")
    ->Arg(80000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace linkload::bench

int main(int argc, char** argv) { return linkload::bench::RunBenchmarksInApplication(argc, argv); }
