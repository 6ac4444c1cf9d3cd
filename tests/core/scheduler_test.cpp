/*
 * Checks RepeatingTimer on the virtual clock and RunLoop in real time. A timer fires once per
 * interval until it is stopped, and it may stop itself from its own handler. The run loop runs
 * posted tasks before timers, runs due timers in order with same-time timers in the order they
 * were set, and wakes for a post from another thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "VirtualScheduler.h"
#include "services/RunLoop.h"

namespace sonvarro {
namespace {

TEST(RepeatingTimer, TicksEveryIntervalUntilStopped) {
  test::VirtualScheduler clock;
  std::vector<int64_t> ticks;
  // 1600 ms at a 500 ms interval gives ticks at 500, 1000 and 1500.
  RepeatingTimer timer(clock, 500, [&] { ticks.push_back(clock.Now()); });
  timer.Start();
  clock.AdvanceBy(1600);
  EXPECT_EQ(ticks, (std::vector<int64_t>{500, 1000, 1500}));
  timer.Stop();
  clock.AdvanceBy(2000);
  EXPECT_EQ(ticks.size(), 3u);
  EXPECT_FALSE(timer.Enabled());
}

TEST(RepeatingTimer, HandlerMayStopItsOwnTimer) {
  test::VirtualScheduler clock;
  int count = 0;
  RepeatingTimer* self = nullptr;
  RepeatingTimer timer(clock, 100, [&] {
    if (++count == 2) self->Stop();
  });
  // Set after construction; the handler reads it through the captured reference on its second
  // call.
  self = &timer;
  timer.Start();
  clock.AdvanceBy(1000);
  EXPECT_EQ(count, 2);
  // No timer is left queued, so the stop inside the handler also drops the next tick.
  EXPECT_EQ(clock.PendingTimers(), 0u);
}

}  // namespace
}  // namespace sonvarro

namespace sonvarro {
namespace {

TEST(RunLoop, RunsPostsThenTimersInTheOrderTheyComeDueUntilDone) {
  RunLoop loop;
  std::vector<std::string> ran;
  loop.After(20, [&] { ran.push_back("late"); });
  const IScheduler::TimerId cancelled = loop.After(10, [&] { ran.push_back("cancelled"); });
  loop.After(5, [&] { ran.push_back("early"); });
  loop.After(5, [&] { ran.push_back("early, set second"); });
  loop.Post([&] { ran.push_back("posted"); });
  loop.Cancel(cancelled);
  // A post from another thread wakes the loop while it sleeps for the last timer.
  std::thread other([&] { loop.Post([&] { ran.push_back("from another thread"); }); });
  // Five tasks: the post, both 5 ms timers, the 20 ms timer and the other thread's post; the
  // cancelled 10 ms timer is not among them.
  loop.RunUntil([&] { return ran.size() == 5; });
  other.join();
  EXPECT_EQ(ran.front(), "posted");
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "from another thread"), 1);
  // The timers in the order they came due, those due together as they were set.
  std::vector<std::string> timers;
  // The other thread's post may land anywhere in the order, so only the timers' order is compared.
  std::copy_if(ran.begin(), ran.end(), std::back_inserter(timers),
               [](const std::string& task) { return task != "posted" && task != "from another thread"; });
  EXPECT_EQ(timers, (std::vector<std::string>{"early", "early, set second", "late"}));
}

}  // namespace
}  // namespace sonvarro
