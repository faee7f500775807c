// The two emulated hardware timers: slot allocation, arming, firing and the timer service.
#include "runtime/hwtimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "runtime/thread.h"

namespace {

using namespace std::chrono_literals;

int firedSlot0 = 0;
int firedSlot1 = 0;
void CountSlot0(unsigned int& due) {
  ++firedSlot0;
  due = 1;
}
void CountSlot1(unsigned int& due) {
  ++firedSlot1;
  due = 1;
}
int firedLeavingWord = 0;
void LeaveWord(unsigned int&) { ++firedLeavingWord; }

class HWTimers : public ::testing::Test {
 protected:
  void SetUp() override { firedSlot0 = firedSlot1 = firedLeavingWord = 0; }
  CHWTimers timers;
};

TEST_F(HWTimers, ThirdAllocationFindsNoSlot) {
  long a = -1, b = -1, c = -1;
  EXPECT_TRUE(timers.Set(a, 0, nullptr, 100));
  EXPECT_TRUE(timers.Set(b, 0, nullptr, 100));
  EXPECT_FALSE(timers.Set(c, 750, CountSlot0, 100));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, -1);
  long wrong = 2, negative = -5;
  EXPECT_FALSE(timers.Set(wrong, 10, CountSlot0, 100));
  EXPECT_FALSE(timers.Set(negative, 10, CountSlot0, 100));
  timers.FireDue(100000);
  EXPECT_EQ(firedSlot0, 0);
}

TEST_F(HWTimers, AllocatingASecondSlotKeepsTheFirstArmed) {
  long first = -1, second = -1;
  ASSERT_TRUE(timers.Set(first, 750, CountSlot0, 1000));
  ASSERT_TRUE(timers.Set(second, 0, nullptr, 1000));
  EXPECT_EQ(second, 1);
  timers.FireDue(1749);
  EXPECT_EQ(firedSlot0, 0);
  timers.FireDue(1750);
  EXPECT_EQ(firedSlot0, 1);
}

TEST_F(HWTimers, DisarmedAtOnceNeverFires) {
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 750, CountSlot0, 5000));
  ASSERT_TRUE(timers.Set(id, 0, nullptr, 5000));
  EXPECT_EQ(id, 0);
  for (uint32_t later : {5000u, 5750u, 6000u, 100000u}) EXPECT_EQ(timers.FireDue(later), CHWTimers::kNothingDue);
  EXPECT_EQ(firedSlot0, 0);
  // A span of 1 ms also only disarms; the slot stays taken.
  ASSERT_TRUE(timers.Set(id, 1, CountSlot0, 5000));
  timers.FireDue(10000);
  EXPECT_EQ(firedSlot0, 0);
  long other = -1;
  ASSERT_TRUE(timers.Set(other, 0, nullptr, 5000));
  EXPECT_EQ(other, 1);
}

TEST_F(HWTimers, FiresInSlotOrderOnceDueAndReportsTheWait) {
  long a = -1, b = -1;
  ASSERT_TRUE(timers.Set(a, 300, CountSlot0, 0x100));
  ASSERT_TRUE(timers.Set(b, 200, CountSlot1, 0x100));
  EXPECT_EQ(timers.FireDue(0x100), 200u);
  EXPECT_EQ(timers.FireDue(0x100 + 200), 100u);
  EXPECT_EQ(firedSlot1, 1);
  EXPECT_EQ(timers.FireDue(0x100 + 300), CHWTimers::kNothingDue);
  EXPECT_EQ(firedSlot0, 1);
  timers.FireDue(0x100 + 5000);  // both wrote 1: stopped
  EXPECT_EQ(firedSlot0 + firedSlot1, 2);
}

// The service sleeps right up to a due time however far it lies, and without one until a timer
// changes: an idle calculator's timer thread does not wake on its own.
TEST_F(HWTimers, TheServiceSleepsToTheDueTimeOrUntilAChange) {
  EXPECT_EQ(timers.FireDue(0), CHWTimers::kNothingDue) << "no slot taken";
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 5000, CountSlot0, 0));
  EXPECT_EQ(timers.FireDue(0), 5000u);
  EXPECT_EQ(timers.FireDue(1500), 3500u);
  EXPECT_EQ(timers.FireDue(5000), CHWTimers::kNothingDue) << "fired and disarmed";
  EXPECT_EQ(firedSlot0, 1);
}

TEST_F(HWTimers, AWordLeftAtItsDueTimeFiresAgainAtOnce) {
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 50, LeaveWord, 0));
  EXPECT_EQ(timers.FireDue(60), 0u);
  EXPECT_EQ(timers.FireDue(61), 0u);
  EXPECT_EQ(firedLeavingWord, 2);
}

TEST_F(HWTimers, ArmedWithoutCallbackNeverFiresNorHurriesTheService) {
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 50, nullptr, 0));
  EXPECT_EQ(timers.FireDue(1000), CHWTimers::kNothingDue);
}

TEST_F(HWTimers, DueTimesSurviveTheClockWrap) {
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 0x200, CountSlot0, 0xFFFFFF00u));  // due 0x100 after the wrap
  EXPECT_EQ(timers.FireDue(0xFFFFFFFFu), 0x101u);
  EXPECT_EQ(firedSlot0, 0);
  timers.FireDue(0xFFu);
  EXPECT_EQ(firedSlot0, 0);
  timers.FireDue(0x100u);
  EXPECT_EQ(firedSlot0, 1);
}

TEST(HWTimerWrap, ADueTimeLandingOnAMarkerStaysArmed) {
  // now + 750 wraps to exactly 0 (the free marker) and to exactly 1 (the disarmed marker).
  struct Case {
    uint32_t now;
    uint32_t waitBeforeWrap;  // what the service is told 700 ms after arming: until 2
  };
  for (Case c : {Case{0u - 750u, 52}, Case{0u - 749u, 51}}) {
    CHWTimers timers;
    firedSlot0 = 0;
    long id = -1;
    ASSERT_TRUE(timers.Set(id, 750, CountSlot0, c.now));
    EXPECT_EQ(timers.FireDue(c.now + 700), c.waitBeforeWrap) << c.now;
    EXPECT_EQ(timers.FireDue(1), 1u) << c.now;
    EXPECT_EQ(firedSlot0, 0);
    timers.FireDue(2);
    EXPECT_EQ(firedSlot0, 1);
    long other = -1;
    ASSERT_TRUE(timers.Set(other, 0, nullptr, 0));
    EXPECT_EQ(other, 1);  // slot 0 was never mistaken for free
  }
}

TEST_F(HWTimers, SpansBeyondTheComparableRangeAreCut) {
  long id = -1;
  ASSERT_TRUE(timers.Set(id, 0xFFFFFFF0u, CountSlot0, 0));
  timers.FireDue(1000);
  EXPECT_EQ(firedSlot0, 0);  // not mistaken for a due time in the past
  timers.FireDue(CHWTimers::kLongestSpan);
  EXPECT_EQ(firedSlot0, 1);
}

// The real timers, served by a thread as the shell serves them.
struct TRearm {
  std::mutex mutex;
  std::condition_variable changed;
  int fired = 0;
  bool failed = false;
};
TRearm rearm;
long rearmId = -1;
constexpr int kRearmRounds = 5;

void RearmEvery60(unsigned int&) {
  std::lock_guard<std::mutex> hold(rearm.mutex);
  ++rearm.fired;
  bool again = rearm.fired < kRearmRounds;
  if (!SetHWTimer(rearmId, again ? 60 : 0, again ? RearmEvery60 : nullptr)) rearm.failed = true;
  rearm.changed.notify_all();
}

std::atomic<bool> serviceStop{false};
void Serve(void*) {
  while (!serviceStop.load()) HWTimerServicePass();
}

TEST(HWTimerService, ACallbackReArmingItselfKeepsFiring) {
  serviceStop = false;
  {
    // The slot stays with the test for the program's life; the count starts over on each run.
    std::lock_guard<std::mutex> hold(rearm.mutex);
    rearm.fired = 0;
    rearm.failed = false;
  }
  CThread* service = new CThread(Serve, nullptr);
  ASSERT_TRUE(SetHWTimer(rearmId, 60, RearmEvery60));
  bool reached;
  {
    std::unique_lock<std::mutex> hold(rearm.mutex);
    reached = rearm.changed.wait_for(hold, 60s, [] { return rearm.fired >= kRearmRounds; });
  }
  serviceStop = true;
  HWTimerServiceWake();
  EXPECT_TRUE(CThread::Delete(&service));
  EXPECT_TRUE(reached);
  std::lock_guard<std::mutex> hold(rearm.mutex);
  EXPECT_FALSE(rearm.failed);
  EXPECT_EQ(rearm.fired, kRearmRounds);  // disarmed after the last round
}

// Two threads serving the timers at once, as while one window closes and the next opens: the wake
// that tells one of them to stop must reach it, also when nothing is armed and it waits without a
// deadline. Each round stops the first thread, then the second.
struct TServer {
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable changed;
  bool serving = false;  // the first pass has begun
  bool ended = false;
};
void ServeUntilStopped(void* argument) {
  auto* server = static_cast<TServer*>(argument);
  while (!server->stop.load()) {
    {
      std::lock_guard<std::mutex> hold(server->mutex);
      server->serving = true;
      server->changed.notify_all();
    }
    HWTimerServicePass();
  }
  std::lock_guard<std::mutex> hold(server->mutex);
  server->ended = true;
  server->changed.notify_all();
}
// Waits (at most 30 s) for the server to be serving, or to have ended.
bool Reached(TServer& server, bool TServer::*state) {
  std::unique_lock<std::mutex> hold(server.mutex);
  return server.changed.wait_for(hold, 30s, [&server, state] { return server.*state; });
}

TEST(HWTimerService, EveryServingThreadAnswersTheWakeThatStopsIt) {
  for (int round = 0; round < 20; ++round) {
    TServer first, second;
    CThread* a = new CThread(ServeUntilStopped, &first);
    CThread* b = new CThread(ServeUntilStopped, &second);
    const bool bothServing = Reached(first, &TServer::serving) && Reached(second, &TServer::serving);
    first.stop = true;
    HWTimerServiceWake();
    const bool firstEnded = Reached(first, &TServer::ended);
    second.stop = true;
    HWTimerServiceWake();
    const bool secondEnded = Reached(second, &TServer::ended);
    EXPECT_TRUE(CThread::Delete(&a));
    EXPECT_TRUE(CThread::Delete(&b));
    ASSERT_TRUE(bothServing) << "round " << round;
    ASSERT_TRUE(firstEnded) << "round " << round;
    ASSERT_TRUE(secondEnded) << "round " << round;
  }
}

}  // namespace
