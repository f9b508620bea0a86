#include "stepped_run.h"

#include <utility>

#include "link_run.h"
#include "run_events.h"

namespace linkload {

// Stops the run at each step until the caller says go on.
class SteppedRun::Gate : public StepGate {
 public:
  explicit Gate(SteppedRun& run) : run_(run) {}
  void Before(const StepPlace& place) override {
    std::unique_lock lock(run_.mutex_);
    if (!run_.runToEnd_) {
      run_.next_ = place;
      run_.turn_ = Turn::Caller;
      run_.changed_.notify_all();
      run_.WaitForTurn(Turn::Run, lock);
    }
    if (run_.stopping_) throw StepStopped();
    ++run_.steps_;
  }
  bool WillStop() override {
    const std::scoped_lock lock(run_.mutex_);
    return !run_.runToEnd_;
  }

 private:
  SteppedRun& run_;
};

// The host the run sees: each call is made by the caller's host, on the caller's thread.
class SteppedRun::CallerHost : public LinkHost {
 public:
  explicit CallerHost(SteppedRun& run) : run_(run) {}
  std::string LoadAddressText() override {
    std::string text;
    run_.CallOnCaller([&text](LinkHost& host) { text = host.LoadAddressText(); });
    return text;
  }
  BoxAnswer ShowErrorBox(const std::string& message) override {
    BoxAnswer answer = BoxAnswer::Cancel;
    run_.CallOnCaller([&](LinkHost& host) { answer = host.ShowErrorBox(message); });
    return answer;
  }
  void CloseMainWindow() override {
    run_.CallOnCaller([](LinkHost& host) { host.CloseMainWindow(); });
  }

 private:
  SteppedRun& run_;
};

SteppedRun::SteppedRun(LinkSession& session) : session_(session) {}

SteppedRun::~SteppedRun() {
  if (started_ && !finished_) Stop();
  if (thread_.joinable()) thread_.join();
}

void SteppedRun::Step(LinkHost& host) {
  if (finished_) return;
  if (!started_) {
    started_ = true;
    // The run waits for its first turn, which Resume gives it: a thread that reached its first
    // step before the turn was given would otherwise be given a second one and take two steps.
    thread_ = std::thread([this] { Work(); });
  }
  Resume(&host, false);
}

void SteppedRun::RunToEnd(LinkHost& host) {
  if (finished_) return;
  runToEnd_ = true;
  Step(host);
}

void SteppedRun::Stop() {
  if (finished_) return;
  if (!started_) {
    finished_ = true;
    return;
  }
  Resume(nullptr, true);
}

void SteppedRun::Work() {
  std::unique_lock lock(mutex_);
  WaitForTurn(Turn::Run, lock);
  lock.unlock();
  Gate gate(*this);
  CallerHost host(*this);
  session_.stepGate = &gate;
  std::exception_ptr failure;
  try {
    Run(session_, host);
  } catch (const StepStopped&) {  // the user's Stop: the run simply ends, its failure noted
  } catch (...) {
    failure = std::current_exception();
  }
  session_.stepGate = nullptr;
  lock.lock();
  runFailure_ = failure;
  finished_ = true;
  next_.reset();
  turn_ = Turn::Caller;
  changed_.notify_all();
}

void SteppedRun::Resume(LinkHost* host, bool stopping) {
  std::unique_lock lock(mutex_);
  host_ = host;
  stopping_ = stopping;
  next_.reset();
  turn_ = Turn::Run;
  changed_.notify_all();
  for (;;) {
    WaitForTurn(Turn::Caller, lock);
    if (pendingCall_ == nullptr) break;
    const std::function<void(LinkHost&)>& call = *pendingCall_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      if (host_ == nullptr) throw StepStopped();
      call(*host_);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    callFailure_ = failure;
    pendingCall_ = nullptr;
    turn_ = Turn::Run;
    changed_.notify_all();
  }
  host_ = nullptr;
  if (!finished_) return;
  lock.unlock();
  thread_.join();
  if (runFailure_) std::rethrow_exception(std::exchange(runFailure_, nullptr));
}

void SteppedRun::WaitForTurn(Turn turn, std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this, turn] { return turn_ == turn; });
}

void SteppedRun::CallOnCaller(const std::function<void(LinkHost&)>& call) {
  std::unique_lock lock(mutex_);
  pendingCall_ = &call;
  turn_ = Turn::Caller;
  changed_.notify_all();
  WaitForTurn(Turn::Run, lock);
  if (callFailure_) std::rethrow_exception(std::exchange(callFailure_, nullptr));
}

}  // namespace linkload
