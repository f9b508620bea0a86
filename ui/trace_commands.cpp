/*
 * Takes a link run on step by step and keeps the trace window in line with it. Step and RunToEnd
 * go through Advance, which makes a run when none is held, moves it on inside RunCommand and then
 * shows the trace. A finished run, Stop and EndForLoadFiles lead to EndStepping, which drops the
 * run; holding one is what Stepping reports. In the other direction, a row chosen in the window
 * comes back to ShowTarget, which selects what that step produced in the main window's lists and
 * memo.
 */
#include "trace_commands.h"

#include <QScopeGuard>
#include <QScreen>
#include <QTableView>

#include "Unit1.h"
#include "command_guard.h"
#include "contents_memo.h"
#include "list_box.h"
#include "origin_queries.h"
#include "shortcut_keys.h"
#include "textbook_commands.h"

namespace {

const QString kStepping =
    QStringLiteral("Stepping: F8 takes the next step, F9 runs to the end, Stop Stepping ends it");

// Under the main window where the screen has room for it, so that both are seen at once.
void PlaceBelow(QWidget& window, const QWidget& main) {
  const QScreen* screen = main.screen();
  if (screen == nullptr) return;
  const QPoint below = main.frameGeometry().bottomLeft() + QPoint(0, 8);
  // A window that would not fit whole below the main one stays where it is.
  if (screen->availableGeometry().contains(QRect(below, window.frameGeometry().size()))) {
    window.move(below);
  }
}

}  // namespace

TraceCommands::TraceCommands(TForm1& window, linkload::LinkSession& session, MainScreen& screen)
    : QObject(&window), form_(window), session_(session), screen_(screen) {}

TraceCommands::~TraceCommands() = default;

TraceWindow& TraceCommands::MadeWindow() {
  // A QPointer reads null again once its window is destroyed, so the next call would make and
  // connect a new one. The form is the parent and owns it.
  if (window_ == nullptr) {
    window_ = new TraceWindow(&form_);
    window_->recordText = [this](const linkload::TraceRow& row) {
      const auto line =
          linkload::LineOf(linkload::SlotFile(session_.objectSlots, row.slot), row.line - 1);
      return std::string(line.value_or(""));
    };
    connect(window_, &TraceWindow::rowChosen, this, &TraceCommands::ShowTarget);
    PlaceBelow(*window_, form_);
    // The menu's Ctrl keys act here as in the program's other windows.
    if (auto* keys = form_.findChild<ShortcutKeys*>()) keys->AddWindow(window_);
  }
  return *window_;
}

void TraceCommands::ShowTrace() {
  TraceWindow& window = MadeWindow();
  Refresh();
  window.show();
  window.raise();
  window.activateWindow();
}

void TraceCommands::Refresh() {
  if (window_ == nullptr) return;
  std::optional<linkload::TraceRow> next;
  // With no run, or none of its steps left, next stays empty and the trace ends at the last step
  // taken.
  if (run_ && run_->Next()) next = linkload::NextRow(session_, *run_->Next());
  window_->ShowTrace(&session_, std::move(next));
}

void TraceCommands::Step() {
  Advance([this] { run_->Step(screen_); });
}

void TraceCommands::RunToEnd() {
  if (!run_) Step();  // no stepped run yet: one is started, then finished
  // That first step may already have finished the run and reset run_, so it is tested again.
  if (run_) Advance([this] { run_->RunToEnd(screen_); });
}

void TraceCommands::Advance(const std::function<void()>& take) {
  if (!run_) run_ = std::make_unique<linkload::SteppedRun>(session_);
  RunCommand([this, &take] {
    // The guard syncs the screen however the command is left, by an exception too, and after the
    // RunToEnd below as well as after the step.
    const auto show = qScopeGuard([this] { screen_.Sync(); });
    take();
    // OK in a duplicate-name box ends the program once the command is over, as after a GO!:
    // the run is finished first, as GO! finishes it.
    if (session_.closing.Closing()) run_->RunToEnd(screen_);
  });
  if (run_->Finished()) {
    // The run is dropped first, so Stepping() is already false when AfterRun is called.
    EndStepping(QStringLiteral("The stepped run is over"));
    form_.Textbook()->AfterRun();  // what a GO! shows after its run, in the same order
  } else {
    MadeWindow().SetStatus(kStepping);
  }
  ShowTrace();
}

void TraceCommands::Stop() {
  if (!run_) return;
  run_->Stop();
  screen_.Sync();
  EndStepping(QStringLiteral("The stepped run was stopped where it stood"));
  form_.Textbook()->AfterRun();
  // Unlike ShowTrace, this brings the rows up to date without showing or raising the window.
  Refresh();
}

void TraceCommands::FinishForGo() {
  // Meant for when a run is being stepped: without one, RunToEnd would start a new one. The status
  // below replaces the one RunToEnd leaves.
  RunToEnd();
  if (window_ != nullptr) window_->SetStatus(QStringLiteral("GO! finished the stepped run"));
}

void TraceCommands::EndForLoadFiles() {
  if (!run_) return;
  run_->Stop();
  EndStepping(QStringLiteral("Load Files ended the stepped run"));
}

void TraceCommands::AfterRun() {
  if (window_ == nullptr) return;
  // A hidden window forgets the trace it showed, which its session no longer holds.
  if (window_->isVisible()) {
    Refresh();
  } else {
    window_->ShowTrace(nullptr, std::nullopt);
  }
}

void TraceCommands::EndStepping(const QString& status) {
  run_.reset();
  MadeWindow().SetStatus(status);
}

void TraceCommands::ShowTarget(const linkload::TraceRow& row) {
  const linkload::TraceTarget& target = row.target;
  auto select = [](ListBox* list, int index) {
    // A row the list does not have leaves its selection as it was.
    if (index < 0 || index >= list->model()->rowCount()) return;
    const QModelIndex at = list->model()->index(index, 0);
    list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(at);
  };
  if (target.rows > 0) {
    // The four lists are selected at the same row number, firstRow.
    for (ListBox* list : {form_.ListBox1(), form_.ListBox2(), form_.ListBox3(), form_.ListBox4()}) {
      select(list, target.firstRow);
    }
  }
  if (target.addresses > 0) select(form_.ListBox9(), target.firstAddress);
  const linkload::SpanResult span = linkload::ContentsSpanOf(session_, target);
  if (span.status == linkload::SpanStatus::Shown) {
    ContentsMemo* memo = form_.Memo1();
    memo->SetCaret({span.span.firstLine, span.span.firstColumn});
    memo->SetCaret({span.span.lastLine, span.span.endColumn}, true);
  }
  QString status;
  if (span.status == linkload::SpanStatus::Edited) {
    status = QStringLiteral("What this step listed was edited since: the lines no longer show it");
  } else if (target.items > 0 && span.status == linkload::SpanStatus::None) {
    status = QStringLiteral("What this step listed is no longer in the contents");
  } else if (!target.Any()) {
    status = Stepping() ? kStepping : QString();
  }
  // A null text leaves the status line as it was, which is the case when the span was shown.
  if (window_ != nullptr && !status.isNull()) window_->SetStatus(status);
}
