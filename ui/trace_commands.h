#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "link_session.h"
#include "link_trace.h"
#include "main_screen.h"
#include "stepped_run.h"
#include "trace_window.h"

class TForm1;

// Program > Link Trace, Step, Run to End and Stop Stepping. The trace is built from the last
// run's records when its window is shown or a step is taken; a GO! with the window closed makes
// none. A stepped run is the link GO! makes, stopped before every step, the window showing what
// it made so far (core/stepped_run.h).
class TraceCommands : public QObject {
  Q_OBJECT

 public:
  TraceCommands(TForm1& window, linkload::LinkSession& session, MainScreen& screen);
  ~TraceCommands() override;

  void ShowTrace();
  void Step();
  void RunToEnd();
  void Stop();

  bool Stepping() const { return run_ != nullptr; }
  // GO! during a stepped run finishes it: it is the same link, so nothing is lost.
  void FinishForGo();
  // Load Files during a stepped run ends it first, as Stop does.
  void EndForLoadFiles();
  // After GO!: a trace on screen shows the new run.
  void AfterRun();

  // The window, made when first shown; null before.
  TraceWindow* Window() const { return window_; }

 private:
  TraceWindow& MadeWindow();
  // Takes the stepped run on with `take`, a command as GO! is, and shows where it stands.
  void Advance(const std::function<void()>& take);
  void Refresh();
  void EndStepping(const QString& status);
  // Selects and scrolls to what `row` produced in the main window.
  void ShowTarget(const linkload::TraceRow& row);

  TForm1& form_;
  linkload::LinkSession& session_;
  MainScreen& screen_;
  QPointer<TraceWindow> window_;
  std::unique_ptr<linkload::SteppedRun> run_;
};
