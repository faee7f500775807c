// The timer table on an injected clock.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/events_test_util.h"
#include "ui/events/timers.h"

namespace {

uint32_t fakeNow = 0;
uint32_t FakeClock() { return fakeNow; }

// What the callbacks saw and what they are to answer.
struct TScript {
  static inline std::vector<long> calls;
  static inline unsigned answer = 1;
  static inline uint32_t runTime = 0;  // the clock advances this much during each callback
  static inline std::atomic<unsigned>* desktopFlags = nullptr;
  static inline bool drawsItself = false;
  static unsigned Callback(long id, Cwindow*) {
    calls.push_back(id);
    fakeNow += runTime;
    if (drawsItself && desktopFlags) *desktopFlags |= kDesktopNothingToRedraw;
    return answer;
  }
};

class EventsTimers : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    fakeNow = 1000;
    TScript::calls.clear();
    TScript::answer = 1;
    TScript::runTime = 0;
    TScript::desktopFlags = &desktop.flags;
    TScript::drawsItself = false;
  }
  CTimers timers{FakeClock};
};

TEST_F(EventsTimers, TwelveSlotsAndTheirIds) {
  for (long id = 1; id <= 12; ++id) EXPECT_EQ(timers.GetTimer(100, TScript::Callback, nullptr), id);
  EXPECT_EQ(timers.GetTimer(100, TScript::Callback, nullptr), 0);
  timers.DeleteTimer(5);
  timers.DeleteTimer(0);
  timers.DeleteTimer(13);
  timers.DeleteTimer(-5);
  EXPECT_EQ(timers.GetTimer(100, TScript::Callback, nullptr), 5);
  EXPECT_EQ(timers.GetTimer(100, TScript::Callback, nullptr), 0);

  CTimers fresh(FakeClock);
  EXPECT_EQ(fresh.GetTimer(0, TScript::Callback, nullptr), 0);
  EXPECT_EQ(fresh.GetTimer(10, nullptr, nullptr), 0);
  EXPECT_EQ(fresh.GetTimer(0xF0000000u, TScript::Callback, nullptr), 1);
  EXPECT_EQ(fresh.slots[0].period, CTimers::kLongestSpan);
}

TEST_F(EventsTimers, FindNextNamesTheEarliestTimer) {
  EXPECT_EQ(timers.FindNext(), 0xFFFFFFFFu);
  EXPECT_EQ(timers.next, 0);
  timers.GetTimer(100, TScript::Callback, nullptr);
  timers.GetTimer(50, TScript::Callback, nullptr);
  timers.GetTimer(50, TScript::Callback, nullptr);
  EXPECT_EQ(timers.FindNext(), 50u);
  EXPECT_EQ(timers.next, 3);  // equal due times: the later slot
  fakeNow += 60;
  EXPECT_EQ(timers.FindNext(), 0u);
  EXPECT_EQ(timers.next, -2);  // the first slot found due
  timers.DeleteTimer(2);
  EXPECT_EQ(timers.next, 0);
  timers.DeleteTimer(3);
  EXPECT_EQ(timers.FindNext(), 40u);
  EXPECT_EQ(timers.next, 1);
  EXPECT_TRUE(TScript::calls.empty());
}

TEST_F(EventsTimers, DueWithinTwoMillisecondsFires) {
  struct {
    uint32_t period;
    bool fires;
  } const cases[] = {{1, true}, {2, true}, {3, false}, {100, false}};
  for (auto c : cases) {
    CTimers table(FakeClock);
    TScript::calls.clear();
    long id = table.GetTimer(c.period, TScript::Callback, nullptr);
    EXPECT_EQ(table.ExecuteAllTimers(), c.fires) << c.period;
    EXPECT_EQ(TScript::calls.size(), c.fires ? 1u : 0u) << c.period;
    if (c.fires) {
      EXPECT_EQ(TScript::calls[0], id);
    }
  }
}

TEST_F(EventsTimers, TheCallbackResultDecidesWhatFollows) {
  struct Case {
    unsigned answer;
    uint32_t period, due;  // after the callback returned at 1000 + 100 + 7
  } const cases[] = {
      {0, 0, 0},                                // stopped: the slot is free
      {1, 100, 1207},                           // the same period, from the callback's return
      {250, 250, 1357},                         // a new period
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // suspended
      {0xF0000000u, CTimers::kLongestSpan, 1107 + CTimers::kLongestSpan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    fakeNow = 1000;
    CTimers table(FakeClock);
    table.GetTimer(100, TScript::Callback, nullptr);
    fakeNow += 100;
    TScript::answer = c.answer;
    TScript::runTime = 7;
    EXPECT_TRUE(table.ExecuteAllTimers());
    EXPECT_EQ(table.slots[0].period, c.period);
    if (c.period != 0) {
      EXPECT_EQ(table.slots[0].due, c.due);
    }
  }
}

TEST_F(EventsTimers, ASuspendedTimerKeepsItsSlotAndNeverFires) {
  long id = timers.GetTimer(10, TScript::Callback, nullptr);
  fakeNow += 10;
  TScript::answer = 0xFFFFFFFFu;
  timers.ExecuteAllTimers();
  ASSERT_EQ(TScript::calls.size(), 1u);
  for (uint32_t now : {0xFFFFFFFEu, 0xFFFFFFFFu, 0u, 5000u}) {
    fakeNow = now;
    EXPECT_EQ(timers.FindNext(), 0xFFFFFFFFu) << now;  // nothing runs: wait without limit
    EXPECT_EQ(timers.next, 0);
    EXPECT_FALSE(timers.ExecuteAllTimers());
  }
  EXPECT_EQ(TScript::calls.size(), 1u);
  EXPECT_EQ(timers.GetTimer(10, TScript::Callback, nullptr), id + 1);

  // onTimer still runs it, and a new period wakes it up.
  TScript::answer = 40;
  timers.onTimer(id);
  EXPECT_EQ(timers.slots[id - 1].period, 40u);
  EXPECT_EQ(timers.slots[id - 1].due, fakeNow + 40);
}

TEST_F(EventsTimers, OnTimerFiresAtOnceAndIgnoresBadIds) {
  long id = timers.GetTimer(500, TScript::Callback, nullptr);
  for (long bad : {0L, 13L, -1L, 7L}) timers.onTimer(bad);
  EXPECT_TRUE(TScript::calls.empty());
  TScript::answer = 0;
  timers.onTimer(id);
  EXPECT_EQ(TScript::calls, std::vector<long>{id});
  EXPECT_EQ(timers.slots[id - 1].period, 0u);
}

// Due times across the wrap of the 32-bit clock, including those that land on 0, 1 and
// 0xFFFFFFFF, which mean neither "free" nor "suspended".
TEST_F(EventsTimers, DueTimesAcrossTheWrapOfTheClock) {
  struct Case {
    uint32_t start, period;
  } const cases[] = {
      {0xFFFFFF00u, 0x200}, {0xFFFFFFFFu, 1}, {0xFFFFFFFEu, 3}, {0xFFFFFFF0u, 0xF}, {0x7FFFFFF0u, 0x20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fakeNow = c.start;
    CTimers table(FakeClock);
    TScript::calls.clear();
    long id = table.GetTimer(c.period, TScript::Callback, nullptr);
    EXPECT_EQ(table.slots[0].due, c.start + c.period);
    EXPECT_EQ(table.FindNext(), c.period);
    EXPECT_EQ(table.next, id);
    if (c.period > 3) {
      fakeNow = c.start + c.period - 3;
      EXPECT_FALSE(table.ExecuteAllTimers());
      EXPECT_EQ(table.FindNext(), 3u);
    }
    fakeNow = c.start + c.period;
    EXPECT_EQ(table.FindNext(), 0u);
    EXPECT_EQ(table.next, -id);
    TScript::answer = 1;
    EXPECT_TRUE(table.ExecuteAllTimers());
    EXPECT_EQ(TScript::calls.size(), 1u);
    EXPECT_EQ(table.slots[0].due, c.start + 2 * c.period);
  }
}

// Callbacks that take the clock along: each keeps its 1 ms period and runs for runTimes[id] ms.
struct TSlowScript {
  static inline uint32_t runTimes[13] = {};
  static inline std::vector<long> calls;
  static unsigned Callback(long id, Cwindow*) {
    calls.push_back(id);
    fakeNow += runTimes[id];
    return 1;
  }
};

TEST_F(EventsTimers, PassesRepeatWhileTimersComeDueAgain) {
  // The second timer's run makes the first due again: it fires in the next pass, once.
  TSlowScript::calls.clear();
  TSlowScript::runTimes[1] = 0;
  TSlowScript::runTimes[2] = 3;
  timers.GetTimer(1, TSlowScript::Callback, nullptr);
  timers.GetTimer(1, TSlowScript::Callback, nullptr);
  fakeNow += 1;
  EXPECT_TRUE(timers.ExecuteAllTimers());
  EXPECT_EQ(TSlowScript::calls, (std::vector<long>{1, 2, 1}));

  // Two timers that each outlast the other's period would fire for ever; the call gives the
  // main loop back after kMaxPasses passes and the rest runs in the next call.
  TSlowScript::calls.clear();
  TSlowScript::runTimes[1] = 2;
  TSlowScript::runTimes[2] = 2;
  CTimers busy(FakeClock);
  busy.GetTimer(1, TSlowScript::Callback, nullptr);
  busy.GetTimer(1, TSlowScript::Callback, nullptr);
  fakeNow += 1;
  EXPECT_TRUE(busy.ExecuteAllTimers());
  EXPECT_EQ(TSlowScript::calls.size(), size_t(2 * CTimers::kMaxPasses));
  EXPECT_EQ(busy.FindNext(), 0u);
}

struct TTableScript {
  static inline CTimers* table = nullptr;
  static inline std::vector<long> calls;
  static inline long started = 0;
  static unsigned Plain(long id, Cwindow*) {
    calls.push_back(id);
    return 0;
  }
  static unsigned StartsAnother(long id, Cwindow*) {
    calls.push_back(id);
    started = table->GetTimer(1, Plain, nullptr);
    return 0;
  }
  static unsigned DeletesItself(long id, Cwindow*) {
    calls.push_back(id);
    table->DeleteTimer(id);
    return 250;  // too late: the timer is gone
  }
  static unsigned ReplacesItself(long id, Cwindow*) {
    calls.push_back(id);
    table->DeleteTimer(id);
    started = table->GetTimer(300, Plain, nullptr);
    return 0;  // speaks for the old timer, not for the new one in its slot
  }
};

TEST_F(EventsTimers, CallbacksThatStartAndDeleteTimers) {
  TTableScript::table = &timers;
  TTableScript::calls.clear();
  // Started in a higher slot during a pass: fires in the same pass, after its starter.
  timers.GetTimer(1, TTableScript::StartsAnother, nullptr);
  fakeNow += 1;
  EXPECT_TRUE(timers.ExecuteAllTimers());
  EXPECT_EQ(TTableScript::started, 2);
  EXPECT_EQ(TTableScript::calls, (std::vector<long>{1, 2}));

  TTableScript::calls.clear();
  long self = timers.GetTimer(1, TTableScript::DeletesItself, nullptr);
  fakeNow += 1;
  timers.ExecuteAllTimers();
  EXPECT_EQ(timers.slots[self - 1].period, 0u);

  TTableScript::calls.clear();
  long replaced = timers.GetTimer(1, TTableScript::ReplacesItself, nullptr);
  fakeNow += 1;
  timers.ExecuteAllTimers();
  EXPECT_EQ(TTableScript::started, replaced);
  EXPECT_EQ(timers.slots[replaced - 1].period, 300u);
  EXPECT_EQ(timers.slots[replaced - 1].callback, TTableScript::Plain);
  EXPECT_EQ(TTableScript::calls, std::vector<long>{replaced});
}

TEST_F(EventsTimers, TheRedrawFlagFollowsWhatTheCallbacksLeft) {
  struct Case {
    bool flagBefore;
    bool fires;
    bool drawsItself;
    bool flagAfter;
  } const cases[] = {
      {false, false, false, true},  // nothing ran: nothing to redraw
      {true, true, true, true},     // every callback drew straight onto the screen
      {true, true, false, false},   // the callback left a redraw, though the flag was set before
      {false, true, true, true},
  };
  for (const Case& c : cases) {
    CTimers table(FakeClock);
    table.GetTimer(c.fires ? 1 : 50, TScript::Callback, nullptr);
    fakeNow += 1;
    desktop.flags = c.flagBefore ? kDesktopNothingToRedraw : 0;
    TScript::drawsItself = c.drawsItself;
    TScript::answer = 0;
    EXPECT_EQ(table.ExecuteAllTimers(), c.fires);
    EXPECT_EQ((desktop.flags & kDesktopNothingToRedraw) != 0, c.flagAfter);
  }
  // Two timers, only one of which draws itself: the pass still needs a redraw.
  CTimers table(FakeClock);
  static bool first;
  first = true;
  auto mixed = [](long, Cwindow*) -> unsigned {
    if (first) *TScript::desktopFlags |= kDesktopNothingToRedraw;
    first = false;
    return 0;
  };
  table.GetTimer(1, mixed, nullptr);
  table.GetTimer(1, mixed, nullptr);
  fakeNow += 1;
  desktop.flags = 0;
  EXPECT_TRUE(table.ExecuteAllTimers());
  EXPECT_EQ(desktop.flags & kDesktopNothingToRedraw, 0u);
}

}  // namespace
