/*
 * After and Post add work under mutex_ and notify woken_. RunUntil takes one task under the lock
 * and runs it after releasing the lock, so a task may call After, Post or Cancel without blocking.
 */
#include "services/RunLoop.h"

#include <algorithm>
#include <utility>

namespace sonvarro {

IScheduler::TimerId RunLoop::After(int delayMs, Task task) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids start at 1 and only grow, which makes them a stable tie-break for equal due times.
  const TimerId id = ++lastId_;
  // A negative delay counts as 0, so the timer is due at once.
  timers_.emplace(id, Timer{Clock::now() + std::chrono::milliseconds(std::max(0, delayMs)), std::move(task)});
  woken_.notify_all();
  return id;
}

// An unknown id, or one that already ran, erases nothing. This call does not notify woken_: a
// sleeping RunUntil wakes at the old due time and looks again.
void RunLoop::Cancel(TimerId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  timers_.erase(id);
}

void RunLoop::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(task));
  }
  woken_.notify_all();
}

void RunLoop::RunUntil(const std::function<bool()>& done) {
  while (!done()) {
    Task task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      for (;;) {
        if (!posted_.empty()) {
          task = std::move(posted_.front());
          posted_.pop_front();
          break;
        }
        // Timers due at the same moment run in the order they were set.
        const auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
          return a.second.due < b.second.due || (a.second.due == b.second.due && a.first < b.first);
        });
        if (next != timers_.end() && next->second.due <= Clock::now()) {
          task = std::move(next->second.task);
          timers_.erase(next);
          break;
        }
        // A spurious wake only repeats the search.
        if (next == timers_.end())
          woken_.wait(lock);
        else
          woken_.wait_until(lock, next->second.due);
      }
    }
    task();
  }
}

}  // namespace sonvarro
