#pragma once

// Program > Step: the link run GO! makes, stopping before each of its steps (core/link_steps.h).
//
// The run is the same call GO! makes, Run(session, host), so a stepped run that reaches its end
// leaves exactly what GO! leaves. It runs on a thread of its own that never runs beside the
// caller: the caller waits while the run takes a step, and the run waits at the next step until
// it is told to go on, so the session is only ever touched by one of them at a time, and between
// steps the windows may show it and the user may edit the contents. Whatever the run asks of the
// person at the program (the load address, a duplicate-name box, the end of the program) is
// asked on the caller's thread, at the step where the run meets it.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "link_host.h"
#include "link_session.h"
#include "link_steps.h"

namespace linkload {

class SteppedRun {
 public:
  // Starts nothing yet: the first Step takes the run to its first step point.
  explicit SteppedRun(LinkSession& session);
  // A run not at its end is stopped (Stop) first.
  ~SteppedRun();
  SteppedRun(const SteppedRun&) = delete;
  SteppedRun& operator=(const SteppedRun&) = delete;

  // Takes the next step (the first call: runs up to the first step point) and waits at the one
  // after it. A failure of the run is thrown from here, as GO! throws it, and ends the run.
  void Step(LinkHost& host);
  // Takes every step left.
  void RunToEnd(LinkHost& host);
  // Ends the run where it stands, as a failure would, without a box: what it added stays.
  void Stop();

  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  // Where the run waits: what its next step reads. Empty before the first Step and at the end.
  const std::optional<StepPlace>& Next() const { return next_; }
  // The number of steps taken.
  int StepsTaken() const { return steps_; }

 private:
  class Gate;
  class CallerHost;
  enum class Turn { Caller, Run };

  void Resume(LinkHost* host, bool stopping);
  void Work();
  void WaitForTurn(Turn turn, std::unique_lock<std::mutex>& lock);
  void CallOnCaller(const std::function<void(LinkHost&)>& call);

  LinkSession& session_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Turn turn_ = Turn::Caller;
  bool started_ = false;
  bool finished_ = false;
  bool stopping_ = false;
  bool runToEnd_ = false;
  int steps_ = 0;
  std::optional<StepPlace> next_;
  // A call the run wants made on the caller's thread, and the host to make it with.
  const std::function<void(LinkHost&)>* pendingCall_ = nullptr;
  std::exception_ptr callFailure_;
  LinkHost* host_ = nullptr;
  std::exception_ptr runFailure_;
};

}  // namespace linkload
