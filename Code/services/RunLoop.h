#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "services/Scheduler.h"

namespace sonvarro {

// A scheduler in real time for a program without an event loop of its own
// (the command line): its tasks run on the thread that calls RunUntil, one
// at a time, posted tasks first, then timers in the order they come due.
// An error that escapes a task leaves RunUntil.
class RunLoop final : public IScheduler {
 public:
  TimerId After(int delayMs, Task task) override;
  void Cancel(TimerId id) override;
  // Thread-safe; wakes RunUntil.
  void Post(Task task) override;

  // Runs tasks as they come, sleeping while none is due, until done() holds;
  // done() is asked before the first task and after each one.
  void RunUntil(const std::function<bool()>& done);

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    Clock::time_point due;
    Task task;
  };

  std::mutex mutex_;
  std::condition_variable woken_;
  std::deque<Task> posted_;
  std::map<TimerId, Timer> timers_;
  TimerId lastId_ = 0;
};

}  // namespace sonvarro
