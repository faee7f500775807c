#include <gtest/gtest.h>

#include "shell/frame_tick.h"

namespace {

struct TCounts {
  bool exists = true;
  bool active = false;
  int copies = 0, upkeeps = 0, batteries = 0;
};
TCounts Counts;

const TFrameTickHost FakeHost{
    [] { return Counts.exists; },
    [] { return Counts.active; },
    [] { ++Counts.copies; },
    [] { ++Counts.upkeeps; },
    [] { ++Counts.batteries; },
};

class FrameTick : public ::testing::Test {
 protected:
  void SetUp() override { Counts = TCounts{}; }
  // Ticks every 25 ms from start for span milliseconds.
  void Run(uint32_t start, uint32_t span) {
    for (uint32_t t = 0; t < span; t += 25) tick.Tick(start + t, FakeHost);
  }
  CFrameTick tick;
};

TEST_F(FrameTick, CopiesOnlyWhileTheFirmwareIsActive) {
  Counts.active = true;
  tick.Tick(1000, FakeHost);
  tick.Tick(1010, FakeHost);  // within the 25 ms: no copy
  EXPECT_EQ(Counts.copies, 1);
  Run(1030, 100);
  EXPECT_EQ(Counts.copies, 5);
  Counts.active = false;
  Run(1200, 1000);
  EXPECT_EQ(Counts.copies, 5);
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
  Counts.active = true;
  Run(1000, 2000);
  EXPECT_EQ(Counts.copies + Counts.upkeeps + Counts.batteries, 0);
}

}  // namespace
