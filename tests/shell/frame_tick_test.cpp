#include <gtest/gtest.h>

#include "shell/frame_tick.h"

namespace {

// The firmware as the tick sees it: its idle byte, its presented frames, and what the tick did.
struct TCounts {
  bool exists = true;
  bool waiting = true;
  bool stale = false;
  bool watching = false;
  unsigned long version = 0;
  int copies = 0, busyCopies = 0, upkeeps = 0, batteries = 0, busySteps = 0, asks = 0;
  // The version the last copy took.
  unsigned long copied = 0;
};
TCounts Counts;

const TFrameTickHost FakeHost{
    [] { return Counts.exists; },
    [] { return Counts.waiting; },
    [] {
      const bool was = Counts.stale;
      Counts.stale = false;
      return was;
    },
    [] { return Counts.version; },
    [](bool withBusy) {
      ++Counts.copies;
      if (withBusy) ++Counts.busyCopies;
      Counts.copied = Counts.version;
      return withBusy;
    },
    [] { ++Counts.busySteps; },
    [](bool on) { Counts.watching = on; },
    [] { ++Counts.asks; },
};

// The firmware leaves its wait; draws a new frame; finishes its pass and waits (the queue sets both
// bits).
void BeginPass() { Counts.waiting = false; }
void Draw() { ++Counts.version; }
void FinishPassAndWait() {
  Draw();
  Counts.waiting = true;
  Counts.stale = true;
}

class FrameTick : public ::testing::Test {
 protected:
  void SetUp() override {
    Counts = TCounts{};
    // The first run at start-up: the firmware's first frame.
    FinishPassAndWait();
    EXPECT_EQ(tick.Run(1000, FakeHost), CFrameTick::kSleep);
    Counts.copies = 0;
  }
  CFrameTick tick;
};

TEST_F(FrameTick, AFinishedPassIsCopiedOnItsWakeUpThenTheWindowSleeps) {
  BeginPass();
  FinishPassAndWait();
  EXPECT_EQ(tick.Run(2000, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies, 1);
  EXPECT_EQ(Counts.copied, Counts.version);
  EXPECT_FALSE(Counts.watching);
  // A wake-up with nothing new copies nothing, however late.
  EXPECT_EQ(tick.Run(90000, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies, 1);
}

TEST_F(FrameTick, ANewFrameOfARunningFirmwareIsCopiedAtOnceThenSpacedBy25Ms) {
  BeginPass();
  Draw();
  EXPECT_EQ(tick.Run(2000, FakeHost), CFrameTick::kBusyDelay);
  EXPECT_EQ(Counts.copies, 1);
  EXPECT_TRUE(Counts.watching);
  Draw();
  EXPECT_EQ(tick.Run(2010, FakeHost), 15);  // within the gap: the timer brings it
  EXPECT_EQ(Counts.copies, 1);
  tick.Run(2025, FakeHost);
  EXPECT_EQ(Counts.copies, 2);
  EXPECT_EQ(Counts.copied, Counts.version);
  // Going idle with the same frame: the stale bit still brings one last copy.
  Counts.waiting = Counts.stale = true;
  EXPECT_EQ(tick.Run(2030, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies, 3);
  EXPECT_FALSE(Counts.watching);
}

// A key's answer right after a copy of the idle firmware (its cursor's blink): the gap spaces the
// copies within a run, so the run's first frame is copied at once.
TEST_F(FrameTick, TheFirstFrameOfARunIsCopiedAtOnceHoweverRecentTheLastCopy) {
  FinishPassAndWait();  // the blink, drawn while idle
  EXPECT_EQ(tick.Run(2000, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies, 1);
  BeginPass();
  Draw();
  tick.Run(2005, FakeHost);
  EXPECT_EQ(Counts.copies, 2);
  EXPECT_EQ(Counts.copied, Counts.version);
  Draw();
  EXPECT_EQ(tick.Run(2010, FakeHost), 20) << "the next frame of the same run waits out the gap";
  EXPECT_EQ(Counts.copies, 2);
}

TEST_F(FrameTick, TheBusyIndicatorShowsAfterTheDelayStepsEveryQuarterSecondAndGoesWithTheIdle) {
  BeginPass();
  EXPECT_EQ(tick.Run(2000, FakeHost), long(CFrameTick::kBusyDelay));
  EXPECT_EQ(Counts.copies + Counts.busySteps, 0);  // a short pass shows no indicator
  EXPECT_EQ(tick.Run(2025, FakeHost), long(CFrameTick::kScreenPeriod));
  EXPECT_EQ(Counts.busyCopies, 1);
  uint32_t now = 2025;
  for (int step = 0; step < 8; ++step) {
    now += CFrameTick::kBusyPeriod;
    EXPECT_EQ(tick.Run(now, FakeHost), long(CFrameTick::kScreenPeriod));
  }
  EXPECT_EQ(Counts.busyCopies, 9);
  EXPECT_EQ(Counts.busySteps, 9);
  FinishPassAndWait();
  EXPECT_EQ(tick.Run(now + 5, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies, 10);
  EXPECT_EQ(Counts.busyCopies, 9);
  // The next pass waits out the delay again.
  BeginPass();
  EXPECT_EQ(tick.Run(now + 100, FakeHost), long(CFrameTick::kBusyDelay));
  EXPECT_EQ(Counts.busyCopies, 9);
}

// The timer never spins: the indicator's copy due right after a frame's copy waits out the gap.
TEST_F(FrameTick, TheIndicatorCopyWaitsOutTheGapAfterAFrameCopy) {
  BeginPass();
  tick.Run(2000, FakeHost);
  Draw();
  EXPECT_EQ(tick.Run(2020, FakeHost), 25);
  EXPECT_EQ(Counts.copies, 1);
  EXPECT_EQ(tick.Run(2025, FakeHost), 20);  // woken meanwhile: the indicator is due, the gap is not
  EXPECT_EQ(Counts.copies, 1);
  EXPECT_EQ(tick.Run(2045, FakeHost), long(CFrameTick::kScreenPeriod));
  EXPECT_EQ(Counts.busyCopies, 1);
}

// A running program draws outside the draw passes: the tick asks the running firmware for its
// screen at every gap, and an idle one never.
TEST_F(FrameTick, ARunningFirmwareIsAskedForItsScreenEveryGap) {
  EXPECT_EQ(Counts.asks, 0);
  BeginPass();
  uint32_t now = 2000;
  for (int i = 0; i < 10; ++i) now += uint32_t(tick.Run(now, FakeHost));
  EXPECT_EQ(Counts.asks, 10);
  EXPECT_EQ(now, 2000u + 10 * CFrameTick::kScreenPeriod);
  // What it presents on the ask is copied at the next run.
  Draw();
  tick.Run(now, FakeHost);
  EXPECT_EQ(Counts.copied, Counts.version);
  FinishPassAndWait();
  tick.Run(now + 1, FakeHost);
  const int asked = Counts.asks;
  EXPECT_EQ(tick.Run(now + 500, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.asks, asked);
}

void CountUpkeep() { ++Counts.upkeeps; }
void CountBattery() { ++Counts.batteries; }

// The exam LEDs blink while the calculator idles: the upkeep's timer does not depend on the
// firmware running.
TEST(UpkeepTick, UpkeepAndBatteryRunFirstThenByTheirPeriodsBusyOrIdle) {
  Counts = TCounts{};
  CUpkeepTick tick;
  EXPECT_EQ(tick.Run(500, false, true, CountUpkeep, CountBattery), long(CUpkeepTick::kUpkeepPeriod));
  EXPECT_EQ(Counts.upkeeps + Counts.batteries, 0) << "nothing before the calculator exists";
  EXPECT_EQ(tick.Run(1000, true, true, CountUpkeep, CountBattery), long(CUpkeepTick::kUpkeepPeriod));
  EXPECT_EQ(Counts.upkeeps, 1);
  EXPECT_EQ(Counts.batteries, 1);
  for (uint32_t t = 1250; t <= 11000; t += 250) tick.Run(t, true, true, CountUpkeep, CountBattery);
  EXPECT_EQ(Counts.upkeeps, 1 + 10);
  EXPECT_EQ(Counts.batteries, 1 + 2);
  EXPECT_EQ(tick.Run(11600, true, true, CountUpkeep, CountBattery), 400);
}

// The timer the shell runs the tick on, over a simulated minute: it fires when the tick asked for
// it, and the firmware's wake-ups (every 250 ms here) run the tick too while the timer sleeps. The
// count of timer firings is the count of the window's wake-ups for the upkeep.
struct TUpkeepMinute {
  int timerWakes = 0;
};
TUpkeepMinute RunMinute(CUpkeepTick &tick, uint32_t start, bool (*dueAt)(uint32_t)) {
  TUpkeepMinute minute;
  long wait = tick.Run(start, true, dueAt(start), CountUpkeep, CountBattery);
  uint32_t fireAt = start + uint32_t(wait);
  for (uint32_t t = start + 1; t <= start + 60000; ++t) {
    const bool fires = wait != CUpkeepTick::kSleep && t == fireAt;
    const bool woken = wait == CUpkeepTick::kSleep && (t - start) % 250 == 0;
    if (!fires && !woken) continue;
    if (fires) ++minute.timerWakes;
    wait = tick.Run(t, true, dueAt(t), CountUpkeep, CountBattery);
    if (wait != CUpkeepTick::kSleep) fireAt = t + uint32_t(wait);
  }
  return minute;
}

// Without an exam the upkeep has nothing to show: after the calculator's first appearance its
// timer never fires, however often the firmware wakes the window.
TEST(UpkeepTick, WithNothingDueTheTimerSleeps) {
  Counts = TCounts{};
  CUpkeepTick tick;
  const TUpkeepMinute minute = RunMinute(tick, 1000, [](uint32_t) { return false; });
  EXPECT_EQ(minute.timerWakes, 0);
  EXPECT_EQ(Counts.upkeeps, 1) << "once, when the calculator first appears";
  EXPECT_EQ(Counts.batteries, 1);
}

// An exam's LED plan that starts 10 s into the minute and ends at 40 s: the upkeep runs at once
// when it starts, every second while it lasts, once more when it ends (the LEDs go dark), and
// then sleeps.
TEST(UpkeepTick, AnExamPlanRunsTheUpkeepWhileItLasts) {
  Counts = TCounts{};
  CUpkeepTick tick;
  const TUpkeepMinute minute = RunMinute(tick, 1000, [](uint32_t t) { return t >= 11000 && t < 41000; });
  // The first appearance, then the plan's start at 11000 and every second to 40000, and its end.
  EXPECT_EQ(Counts.upkeeps, 1 + 30 + 1);
  EXPECT_EQ(Counts.batteries, 1 + 6 + 1);
  // The timer fired at each second of the plan after its start and at the first second after it.
  EXPECT_EQ(minute.timerWakes, 30);
}

// The fault of a window that stayed white at start-up: a copy made while the first pass was still
// drawing must not pass for the idle firmware's last frame.
TEST_F(FrameTick, ACopyDuringAPassStillGetsThatPassFinalFrame) {
  for (uint32_t pass = 0; pass < 3; ++pass) {
    BeginPass();
    Draw();
    tick.Run(2000 + 100 * pass, FakeHost);  // mid-draw: copies what is there so far
    FinishPassAndWait();
    tick.Run(2000 + 100 * pass + 5, FakeHost);  // inside the 25 ms gap, but the firmware is idle
    EXPECT_EQ(Counts.copied, Counts.version) << pass;
  }
}

TEST_F(FrameTick, DeadlinesSurviveTheClockWrap) {
  BeginPass();
  Draw();
  tick.Run(0xFFFFFFF0u, FakeHost);
  Draw();
  EXPECT_EQ(tick.Run(0xFFFFFFFAu, FakeHost), 15);
  EXPECT_EQ(Counts.copies, 1);
  tick.Run(0x9u, FakeHost);
  EXPECT_EQ(Counts.copies, 2);
}

TEST_F(FrameTick, ANewScreenIsCopiedWithoutANewFrame) {
  tick.Invalidate();
  tick.Run(2000, FakeHost);
  EXPECT_EQ(Counts.copies, 1);
}

TEST(FrameTickStart, NothingBeforeTheFirmwareExists) {
  Counts = TCounts{};
  Counts.exists = false;
  Counts.waiting = false;
  Counts.stale = true;
  Counts.version = 3;
  CFrameTick tick;
  EXPECT_EQ(tick.Run(1000, FakeHost), CFrameTick::kSleep);
  EXPECT_EQ(Counts.copies + Counts.busySteps, 0);
}

}  // namespace
