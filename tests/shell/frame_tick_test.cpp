#include <gtest/gtest.h>

#include "shell/frame_tick.h"

namespace {

// The firmware's idle byte as the fake sees it: waiting, and waited since the last copy.
struct TCounts {
  bool exists = true;
  bool waiting = true;
  bool stale = false;
  int copies = 0, upkeeps = 0, batteries = 0, busySteps = 0;
  // What the firmware had finished drawing, and what the last copy took.
  int drawn = 0, copied = -1;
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
    [] {
      ++Counts.copies;
      Counts.copied = Counts.drawn;
    },
    [] { ++Counts.busySteps; },
    [] { ++Counts.upkeeps; },
    [] { ++Counts.batteries; },
};

// The firmware starts a pass, and finishes it: draws, then waits (the queue sets both bits).
void BeginPass() { Counts.waiting = false; }
void FinishPassAndWait() {
  ++Counts.drawn;
  Counts.waiting = true;
  Counts.stale = true;
}

class FrameTick : public ::testing::Test {
 protected:
  void SetUp() override { Counts = TCounts{}; }
  // Ticks every 25 ms from start for span milliseconds.
  void Run(uint32_t start, uint32_t span) {
    for (uint32_t t = 0; t < span; t += 25) tick.Tick(start + t, FakeHost);
  }
  CFrameTick tick;
};

TEST_F(FrameTick, CopiesWhileTheFirmwareRunsOnceMoreAfterItWentIdleThenNone) {
  BeginPass();
  tick.Tick(1000, FakeHost);
  tick.Tick(1010, FakeHost);  // within the 25 ms: no copy
  EXPECT_EQ(Counts.copies, 1);
  Run(1030, 100);
  EXPECT_EQ(Counts.copies, 5);
  FinishPassAndWait();
  Run(1200, 1000);
  EXPECT_EQ(Counts.copies, 6);
  EXPECT_EQ(Counts.copied, Counts.drawn);
}

TEST_F(FrameTick, AnIdleFirmwareCostsNoCopies) {
  Run(1000, 2000);
  EXPECT_EQ(Counts.copies, 0);
}

// The fault of a window that stayed white at start-up: a tick that came while the first pass was
// still drawing took that pass's frame as copied, and the idle firmware was never copied again.
TEST_F(FrameTick, ATickDuringAPassStillGetsThatPassFinalFrame) {
  for (int pass = 0; pass < 3; ++pass) {
    BeginPass();
    tick.Tick(1000 + 100 * pass, FakeHost);  // mid-draw: copies what is there so far
    EXPECT_LT(Counts.copied, pass + 1);
    FinishPassAndWait();
    tick.Tick(1000 + 100 * pass + 50, FakeHost);
    EXPECT_EQ(Counts.copied, pass + 1) << pass;
  }
  // A firmware that went idle again while a copy was under way is copied on the next tick.
  Counts.stale = true;
  tick.Tick(2000, FakeHost);
  tick.Tick(2010, FakeHost);
  Counts.stale = true;
  const int before = Counts.copies;
  tick.Tick(2030, FakeHost);
  EXPECT_EQ(Counts.copies, before + 1);
}

TEST_F(FrameTick, TheBusyIndicatorStepsOnEveryTick) {
  Run(1000, 250);
  EXPECT_EQ(Counts.busySteps, 10);
}

TEST_F(FrameTick, UpkeepAndBatteryRunFirstThenByTheirPeriods) {
  tick.Tick(1000, FakeHost);
  EXPECT_EQ(Counts.upkeeps, 1);
  EXPECT_EQ(Counts.batteries, 1);
  Run(1025, 5000);
  EXPECT_EQ(Counts.upkeeps, 1 + 5);
  EXPECT_EQ(Counts.batteries, 2);
}

TEST_F(FrameTick, DeadlinesSurviveTheClockWrap) {
  tick.Tick(0xFFFFFF00u, FakeHost);
  Run(0xFFFFFF00u + 25, 2000);
  EXPECT_EQ(Counts.upkeeps, 3);
}

TEST_F(FrameTick, NothingBeforeTheFirmwareExists) {
  Counts.exists = false;
  Counts.waiting = false;
  Counts.stale = true;
  Run(1000, 2000);
  EXPECT_EQ(Counts.copies + Counts.upkeeps + Counts.batteries + Counts.busySteps, 0);
}

}  // namespace
