// The run control and the loop, the frame queue and the scope's texts.
#include <gtest/gtest.h>

#include "apps/streamer/scope.h"
#include "tests/streamer/streamer_fixture.h"

namespace {

using namespace streamer;
using streamertest::CStreamerFixture;
using streamertest::StatusFrame;

// Checks the time texts and the frame queue on their own, then drives a whole streamer through
// start, stop, resume, zoom and probe removal on a fake clock. Tests that record keep one order:
// Plug, StartLoop to reach the run command, Run(300) for six box ticks with a loop pass each, and
// only then ToggleStreamer(true). Reports travel from the box through the port into the frame
// queue, and a loop pass moves them into the store. Nothing advances by itself, so a test must
// move the clock and call the loop.
TEST(DecToString, Texts) {
  // Trailing zeros go but one decimal always stays, as in 5000 to 5.0, and 45 ms is padded to
  // 0.045.
  struct {
    long ms, decimals;
    const wchar_t* text;
  } const cases[] = {{12345, 3, L"12.345"}, {12300, 3, L"12.3"}, {5000, 3, L"5.0"}, {12345, 1, L"12.3"},
                     {12345, 0, L"12.0"},   {0, 3, L"0.0"},      {45, 3, L"0.045"}, {-1500, 3, L"-1.5"}};
  for (const auto& c : cases) EXPECT_EQ(decToString(c.ms, c.decimals), c.text) << c.ms;
  EXPECT_EQ(ComputeDecPoint(123456), 2);
  EXPECT_EQ(ComputeDecPoint(99999), 3);
}

// The queue keeps the newest 256 frames and counts what it dropped.
TEST(FrameQueue, BoundedOldestDropped) {
  CFrameQueue q;
  unsigned char report[70] = {};
  for (int i = 0; i < 300; ++i) {
    // The index goes in twice, but the byte wraps at 256, so the check below uses the time stamp.
    report[4] = uint8_t(i);
    q.Push(report, 70, uint32_t(i));
  }
  std::vector<TFrame> frames;
  q.TakeAll(frames);
  ASSERT_EQ(frames.size(), kFrameQueueCapacity);
  EXPECT_EQ(q.Dropped(), 300 - long(kFrameQueueCapacity));
  // Of the stamps 0 to 299 the newest 256 remain, so the front is 300 - 256 = 44.
  EXPECT_EQ(frames.front().receivedAt, 44u);
  EXPECT_EQ(frames.front().length, kFrameBytes);
  EXPECT_EQ(q.Waiting(), 0u);
}

using Loop = CStreamerFixture;

TEST_F(Loop, WithoutBlocksAndACommandNothingIsDone) {
  s->command = kCommandRun;
  EXPECT_EQ(s->MainStreamerLoop(), 1);
  EXPECT_EQ(s->loopStatus, 6);
}

TEST_F(Loop, CheckStartSetsStatusOne) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->command = kCommandCheckStart;
  s->stopped = 1;
  s->MainStreamerLoop();
  EXPECT_EQ(s->loopStatus, 1);
  EXPECT_EQ(s->GetCount(), 0);
}

TEST_F(Loop, ResumeMovesTheStartOnByThePause) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->ToggleStreamer(true);
  Run(1000);
  ASSERT_GT(s->GetCount(), 0);
  s->SetStopped(true);
  s->MainStreamerLoop();
  ASSERT_FALSE(s->collecting);
  const uint32_t start = s->runStartTime, last = s->lastSampleTime;
  // The resume comes 5000 ms after the last sample, and the start must move by that gap so the
  // pause does not count as run time.
  streamertest::FakeNowMs = last + 5000;
  s->UpdateCollectingData(false);
  EXPECT_EQ(s->runStartTime, start + 5000);
}

// Frames that arrive through the port reach the store only through the loop; once the streamer
// is gone the port's reports go nowhere.
TEST_F(Loop, FramesPassTheQueueAndTheSinkGoesWithTheStreamer) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->ToggleStreamer(true);
  Run(200);
  // A tick without a loop pass leaves the reports waiting in the queue.
  box->Tick(streamertest::FakeNowMs += 500);
  EXPECT_GT(s->frames.Waiting(), 0u);
  const long before = s->GetCount();
  s->MainStreamerLoop();
  EXPECT_GT(s->GetCount(), before);
  EXPECT_EQ(s->frames.Waiting(), 0u);
  s.reset();
  // The port and box outlive the streamer here; a sink still attached would write into a destroyed
  // queue.
  box->Tick(streamertest::FakeNowMs += 500);
}

TEST_F(Loop, StopTurnsTheArrowsToTrace) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->ToggleStreamer(true);
  Run(1000);
  s->ToggleStreamer(true);
  Run(100);
  EXPECT_TRUE(s->stopped);
  EXPECT_FALSE(s->collecting);
  EXPECT_EQ(s->arrowMode, 2);
  EXPECT_TRUE(s->CanTrace());
  const long at = s->cursorIndex;
  s->MoveLeftRight(-1);
  EXPECT_LT(s->cursorIndex, at);
}

TEST_F(Loop, ZoomByTwelfths) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->ToggleStreamer(true);
  Run(1000);
  s->ToggleStreamer(true);
  Run(100);
  const long window = s->windowPoints;
  s->Zoom(1, 0);
  EXPECT_EQ(s->windowPoints, window + s->TimeToPoint(s->PointToTime(window) / 12));
  EXPECT_EQ(s->windowTimeLabel, s->PointToTime(s->windowPoints));
  s->Zoom(-1000, 0);
  EXPECT_EQ(s->windowPoints, 320) << "at least the screen's width";
  CPort& b = *s->GetActiveBlock();
  const int32_t low = b.viewLow, high = b.viewHigh;
  s->Zoom(0, -1);
  EXPECT_EQ(b.viewHigh - b.viewLow, (high - low) - (high - low) / 12);
  b.viewLow = 1000;
  b.viewHigh = 1230;
  // A twelfth of 230 is 19 in whole numbers, which would leave 211.
  s->Zoom(0, -1);
  EXPECT_EQ(b.viewLow, 1000) << "a range of 230 does not shrink to 211";
  EXPECT_EQ(b.viewHigh, 1230);
}

// A probe pulled while samples exist stops the run; what was recorded stays.
TEST_F(Loop, ProbePulledStopsTheRun) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->ToggleStreamer(true);
  Run(500);
  const long count = s->GetCount();
  ASSERT_GT(count, 0);
  box->SetPort(0, TSensorBoxSignal{});
  Run(200);
  EXPECT_FALSE(s->collecting);
  // Samples may still arrive before the loop notices the missing probe, so the count may grow but
  // not shrink.
  EXPECT_GE(s->GetCount(), count);
  EXPECT_EQ(s->driver->selectedProbe[0], kNoProbe);
}

}  // namespace
