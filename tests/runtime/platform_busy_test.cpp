// The busy indicator on a clock the test sets.
#include "runtime/platform_busy.h"

#include <gtest/gtest.h>

#include <atomic>

#include "runtime/thread.h"
#include "ui/gfx/bitmap.h"

namespace {

struct TFrames {
  TBitmap bitmaps[7] = {};
  const TBitmap* list[7];
  TFrames() {
    for (int i = 0; i < 7; ++i) list[i] = &bitmaps[i];
  }
};

TEST(BusyIndicator, FirstFrameHalfASecondThenAQuarterPerTick) {
  TFrames f;
  CBusyIndicator busy;
  const uint32_t t = 10000;
  busy.Start(f.list, 7, t);
  EXPECT_EQ(busy.Frame(t), f.list[0]);
  EXPECT_EQ(busy.Frame(t + 500), f.list[0]);
  busy.Advance(t + 500);  // the deadline is not yet behind
  EXPECT_EQ(busy.Frame(t + 500), f.list[0]);
  EXPECT_EQ(busy.Frame(t + 501), nullptr);  // passed, and no tick has moved it on
  busy.Advance(t + 501);
  EXPECT_EQ(busy.Frame(t + 501), f.list[1]);
  EXPECT_EQ(busy.Frame(t + 750), f.list[1]);  // the new deadline is t + 750
  EXPECT_EQ(busy.Frame(t + 751), nullptr);
  busy.Advance(t + 750);
  EXPECT_EQ(busy.Frame(t + 750), f.list[1]);
  // A late tick moves one frame only; after the last frame comes the first again.
  busy.Advance(t + 9000);
  EXPECT_EQ(busy.Frame(t + 1000), f.list[2]);
  for (uint32_t step = 3; step <= 7; ++step) busy.Advance(t + 9000);
  EXPECT_EQ(busy.Frame(t + 2000), f.list[0]);
}

TEST(BusyIndicator, StopAndEmptyFrameListsTurnItOff) {
  TFrames f;
  CBusyIndicator busy;
  busy.Advance(100);  // never started: nothing to do
  EXPECT_EQ(busy.Frame(100), nullptr);
  busy.Start(f.list, 7, 0);
  busy.Advance(501);
  busy.Stop();
  EXPECT_EQ(busy.Frame(600), nullptr);
  busy.Advance(900);
  EXPECT_EQ(busy.Frame(900), nullptr);
  busy.Start(f.list, 7, 1000);
  EXPECT_EQ(busy.Frame(1000), f.list[0]);  // starts over at frame 0
  busy.Start(f.list, 0, 1000);
  EXPECT_EQ(busy.Frame(1000), nullptr);
  busy.Advance(5000);
  busy.Start(nullptr, 7, 1000);
  EXPECT_EQ(busy.Frame(1000), nullptr);
}

TEST(BusyIndicator, DeadlinesSurviveTheClockWrap) {
  TFrames f;
  CBusyIndicator busy;
  busy.Start(f.list, 7, 0xFFFFFF00u);  // deadline 0xF4 after the wrap
  EXPECT_EQ(busy.Frame(0xFFFFFFFFu), f.list[0]);
  busy.Advance(0xFFFFFFFFu);
  EXPECT_EQ(busy.Frame(0xF4u), f.list[0]);
  busy.Advance(0xF5u);
  EXPECT_EQ(busy.Frame(0xF5u), f.list[1]);
  // A deadline landing on 0, the off marker, still shows.
  busy.Start(f.list, 7, 0u - 500u);
  EXPECT_EQ(busy.Frame(0u - 1u), f.list[0]);
  busy.Advance(2);
  EXPECT_EQ(busy.Frame(2), f.list[1]);
}

TEST(BusyIndicator, PlatformIndicatorGoesOff) {
  TFrames f;
  PlatformBusy(true, f.list, 0);
  EXPECT_EQ(PlatformBusyFrame(), nullptr);
  PlatformBusy(true, f.list, 7);
  PlatformBusy(false, nullptr, 0);
  PlatformBusyAdvance();
  EXPECT_EQ(PlatformBusyFrame(), nullptr);
}

// The emulator thread switches between a long and a short frame list while the shell's thread
// advances and reads: every frame read must belong to the list it was published with.
struct TShared {
  CBusyIndicator busy;
  TFrames longList;
  TFrames shortList;
  std::atomic<bool> stop{false};
  std::atomic<bool> stray{false};
};

void Switcher(void* context) {
  TShared* shared = static_cast<TShared*>(context);
  for (uint32_t i = 0; i < 20000; ++i) {
    if (i % 3 == 2)
      shared->busy.Stop();
    else
      shared->busy.Start(i % 2 ? shared->shortList.list : shared->longList.list, i % 2 ? 2 : 7, 0);
  }
  shared->stop = true;
}

TEST(BusyIndicator, ReadersNeverSeeAFrameOutsideItsList) {
  TShared shared;
  CThread* switcher = new CThread(Switcher, &shared);
  uint32_t now = 0;
  while (!shared.stop.load()) {
    shared.busy.Advance(now);
    const TBitmap* frame = shared.busy.Frame(now);
    bool inLong = frame >= &shared.longList.bitmaps[0] && frame <= &shared.longList.bitmaps[6];
    bool inShort = frame >= &shared.shortList.bitmaps[0] && frame <= &shared.shortList.bitmaps[1];
    if (frame && !inLong && !inShort) shared.stray = true;
    now = (now + 7) % 2000;  // both before and after the deadlines, so ticks step the frames
  }
  EXPECT_TRUE(CThread::Delete(&switcher));
  EXPECT_FALSE(shared.stray.load());
}

}  // namespace
