// Navigation over a recorded run: the export range and its points, the trigger, zoom, pan and
// the cursor, and timed experiments, on a streamer whose blocks are filled by hand or by the
// simulated box on the fake clock.
#include <gtest/gtest.h>

#include "apps/streamer/streamer.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "tests/streamer/streamer_fixture.h"

namespace {

using namespace streamer;
using streamertest::CStreamerFixture;
using streamertest::StatusFrame;

class Navigation : public CStreamerFixture {
 protected:
  // One probe, a stopped run of the readings given by value(i).
  template <class F>
  void Recorded(long points, F value) {
    s->StrmInit();
    s->driver->StatusHandler(StatusFrame({133}).data(), 53);
    s->driver->SendSetupCommand();
    s->ReInitStream(0);
    CPort& b = *s->driver->GetBlockForPort(0);
    for (long i = 0; i < points; ++i) b.WriteSample(i, uint16_t(value(i)));
    b.writeIndex = int32_t(points);
    s->collecting = 0;
    s->stopped = 1;
  }
  void Recorded(long points) {
    Recorded(points, [](long i) { return 1000 + i % 7; });
  }
  CPort& Block() { return *s->driver->GetBlockForPort(0); }
  static double Seconds(const zqreal& v) { return ZQRealToDouble(&v); }
};

TEST_F(Navigation, ExportCountLimits) {
  Recorded(1000);
  s->exportCount = 318;
  EXPECT_EQ(s->ExportCountChanger(5), 500);
  EXPECT_EQ(s->exportCount, 320);
  s->exportCount = 10;
  EXPECT_EQ(s->ExportCountChanger(-1), 250);
  EXPECT_EQ(s->exportCount, 10);
  // The first count sets the bounds to the screen; a count beyond 999 or beyond the points
  // between the bounds is cut.
  s->exportCount = 0;
  s->SetExportCount(5000);
  EXPECT_LE(s->exportCount, 999);
  EXPECT_LE(s->exportCount, s->GetRightExportBound() - s->GetLeftExportBound());
  EXPECT_GT(s->exportCount, 0);
  s->exportLeft = 0;
  s->exportRight = 1000;
  s->SetExportCount(5000);
  EXPECT_EQ(s->exportCount, 999);
}

TEST_F(Navigation, ANarrowRangeWidensToTheCount) {
  Recorded(1000);
  s->exportLeft = 100;
  s->exportRight = 104;
  s->exportCount = 10;
  s->ExportBracketCheck();
  EXPECT_EQ(s->exportLeft, 100);
  EXPECT_EQ(s->exportRight, 110);
  // Near the end the range ends at the run's end.
  s->exportLeft = 996;
  s->exportRight = 998;
  s->ExportBracketCheck();
  EXPECT_EQ(s->exportLeft, 990);
  EXPECT_EQ(s->exportRight, 1000);
  // A run of 9 points or fewer shows no range.
  Block().writeIndex = 9;
  s->ExportBracketCheck();
  EXPECT_EQ(s->exportCount, 0);
}

TEST_F(Navigation, ExportPointsLieAtTheCentresOfTheirIntervals) {
  Recorded(1000, [](long i) { return i; });
  s->exportLeft = 0;
  s->exportRight = 1000;
  s->exportCount = 100;
  zqreal first{}, last{}, beyond{};
  ASSERT_TRUE(s->GetNthExportTime(1, first));
  ASSERT_TRUE(s->GetNthExportTime(100, last));
  EXPECT_NEAR(Seconds(first), s->PointToExtendedTime(5) / 10000.0, 1e-9);
  EXPECT_NEAR(Seconds(last), s->PointToExtendedTime(995) / 10000.0, 1e-9);
  EXPECT_FALSE(s->GetNthExportTime(0, beyond));
  EXPECT_FALSE(s->GetNthExportTime(101, beyond));
  // The readings of the intervals: a ramp of one unit a point gives the interval's mean.
  s->exportFilter = 0;
  zqreal v1{}, v100{};
  ASSERT_TRUE(s->GetNthExportValue(0, 1, v1));
  ASSERT_TRUE(s->GetNthExportValue(0, 100, v100));
  EXPECT_NEAR(Seconds(v1), Seconds(SampleToValue(0, 4)), 0.01);
  EXPECT_NEAR(Seconds(v100), Seconds(SampleToValue(0, 994)), 0.01);
  // Without an export range nothing is written.
  s->exportCount = 0;
  EXPECT_FALSE(s->GetNthExportValue(0, 1, v1));
}

TEST_F(Navigation, BoundsAreOrderedAndKeptWithinTheRun) {
  Recorded(1000);
  s->exportCount = 100;
  s->exportLeft = 100;
  s->exportRight = 200;
  // A left bound beyond the right one: the two change places.
  const long at600 = s->TimeToPoint(s->PointToTime(600));
  s->SetExportLeft(s->PointToTime(600));
  EXPECT_EQ(s->exportLeft, 200);
  EXPECT_EQ(s->exportRight, at600);
  // A bound before the run's start is its start.
  s->SetExportRight(-5000);
  EXPECT_EQ(s->exportLeft, 0);
  EXPECT_EQ(s->exportRight, 200);
  s->SetExportRight(s->PointToTime(5000));
  EXPECT_EQ(s->exportRight, 1000);
  EXPECT_GE(s->GetExportCount(), 10);
  EXPECT_LE(s->GetExportCount(), 999);
}

// Readings prev, next around the level of a rising trigger.
TEST_F(Navigation, RisingTriggerFiresAtOrAboveTheLevelFromBelow) {
  const struct {
    long before, after;
    bool fires;
  } cases[] = {{1990, 2010, true}, {2000, 2010, false}, {1999, 2000, true}, {2010, 1990, false}};
  for (const auto& c : cases) {
    s = std::make_unique<CStreamer>(false);
    Recorded(2000, [&](long i) { return i < 1000 ? c.before : c.after; });
    // A column a point: the window holds the screen's 320 points.
    s->SetWindow(320);
    ASSERT_EQ(s->virtualWidth, s->bufferSize);
    s->collecting = 1;
    s->driver->triggerArmed = 1;
    s->triggerMode = 1;
    s->triggerLevel = 2000;
    s->triggerScreenX = 20;
    s->triggerMarkerX = 500;
    EXPECT_EQ(s->ScanForTrigger(), c.fires) << c.before << " -> " << c.after;
    // A column's reading takes in the first point of the next column: the crossing may show one
    // column early.
    if (c.fires) {
      EXPECT_NEAR(s->GetTriggerScreenX(), 1000, 1);
      EXPECT_EQ(s->screenOffset, s->GetTriggerScreenX() - 20);
      EXPECT_TRUE(s->driver->triggerFound);
    }
  }
  // Falling: from above to at or below.
  s = std::make_unique<CStreamer>(false);
  Recorded(2000, [](long i) { return i < 1200 ? 2500 : 2000; });
  s->SetWindow(320);
  s->collecting = 1;
  s->triggerMode = 2;
  s->triggerLevel = 2000;
  s->triggerScreenX = 20;
  s->triggerMarkerX = 500;
  EXPECT_TRUE(s->ScanForTrigger());
  EXPECT_NEAR(s->GetTriggerScreenX(), 1200, 1);
}

TEST_F(Navigation, TheLaterOfTwoCrossingsWins) {
  Recorded(2000, [](long i) { return (i >= 800 && i < 1000) || i >= 1400 ? 3000 : 1000; });
  s->SetWindow(320);
  s->collecting = 1;
  s->driver->triggerArmed = 1;
  s->triggerMode = 1;
  s->triggerLevel = 2000;
  s->triggerScreenX = 20;
  s->triggerMarkerX = 500;
  ASSERT_TRUE(s->ScanForTrigger());
  const long fired = s->GetTriggerScreenX();
  EXPECT_NEAR(fired, 1400, 1);
  // The next scan starts a screen later; nothing new, nothing found.
  EXPECT_EQ(s->triggerMarkerX, fired + 320);
  EXPECT_FALSE(s->ScanForTrigger());
  // The bounds lock on the trigger: its point at the trigger's screen column.
  long left = 0, right = 0;
  const long current = s->GetPlotBounds(left, right);
  EXPECT_EQ(current, fired);
  EXPECT_EQ(current - left, 20);
  EXPECT_EQ(right - left, 319);
}

TEST_F(Navigation, UpdateTriggerTwiceLeavesItDisarmed) {
  Recorded(1000);
  s->collecting = 1;
  s->UpdateTrigger();
  EXPECT_TRUE(s->driver->triggerArmed);
  s->driver->triggerFound = 1;
  s->UpdateTrigger();
  EXPECT_FALSE(s->driver->triggerArmed);
  EXPECT_FALSE(s->driver->triggerFound);
}

TEST_F(Navigation, TheTriggerMovesWithTheArrowsWithinItsLimits) {
  Recorded(1000);
  s->collecting = 1;
  s->driver->triggerArmed = 1;
  s->UpdateArrowKeys(3);
  s->triggerScreenX = 315;
  s->MoveLeftRight(20);
  EXPECT_EQ(s->triggerScreenX, 319);
  CPort& b = Block();
  b.viewLow = 0;
  b.viewHigh = 2180;
  s->triggerLevel = 1000;
  s->MoveUpDown(5);
  EXPECT_EQ(s->triggerLevel, 1050);
  s->MoveUpDown(-500);
  EXPECT_EQ(s->triggerLevel, 0);
}

// A stop while the trigger holds: the cursor at the trigger's column, the trigger disarmed.
TEST_F(Navigation, StoppingWhileArmedPutsTheCursorAtTheTrigger) {
  Recorded(2000, [](long i) { return i < 1000 ? 1000 : 3000; });
  s->SetWindow(320);
  s->command = kCommandRun;
  s->collecting = 1;
  s->stopped = 0;
  s->driver->triggerArmed = 1;
  s->triggerMode = 1;
  s->triggerLevel = 2000;
  s->triggerScreenX = 20;
  s->triggerMarkerX = 500;
  ASSERT_TRUE(s->ScanForTrigger());
  s->stopped = 1;
  s->MainStreamerLoop();
  EXPECT_FALSE(s->collecting);
  EXPECT_FALSE(s->driver->triggerArmed);
  EXPECT_NEAR(s->IndexToScreen(s->cursorIndex), 1000, 1);
}

TEST_F(Navigation, VerticalZoomRefusedOnANarrowRange) {
  Recorded(1000);
  CPort& b = Block();
  b.viewLow = 1000;
  b.viewHigh = 1230;
  s->Zoom(0, -1);
  EXPECT_EQ(b.viewLow, 1000);
  EXPECT_EQ(b.viewHigh, 1230);
  b.viewHigh = 3400;
  s->Zoom(0, -1);
  EXPECT_EQ(b.viewHigh - b.viewLow, 2400 - 200);
}

TEST_F(Navigation, HorizontalZoomKeepsThePointAtTheCursorsColumn) {
  Recorded(60000);
  s->SetWindow(20000);
  s->triggerMode = 1;
  s->UpdateArrowKeys(2);
  s->cursorIndex = 30000;
  s->screenOffset = s->IndexToScreen(30000) - 100;
  const long before = s->IndexToScreen(30000) - s->screenOffset;
  s->Zoom(-1, 0);
  EXPECT_LT(s->windowPoints, 20000);
  EXPECT_NEAR(s->IndexToScreen(30000) - s->screenOffset, before, 1);
}

// Zoomed in to two columns a point, a step of one column would land on the same point.
TEST_F(Navigation, MoveCursorStepsPastAColumnThatHoldsNoNewPoint) {
  Recorded(1000);
  s->windowPoints = 160;
  s->virtualWidth = 2 * s->bufferSize;
  s->UpdateArrowKeys(2);
  s->cursorIndex = 100;
  s->MoveCursor(1);
  EXPECT_EQ(s->cursorIndex, 101);
  s->MoveCursor(-1);
  EXPECT_EQ(s->cursorIndex, 100);
}

TEST_F(Navigation, PanningDragsTheCursorAlong) {
  Recorded(60000);
  s->SetWindow(20000);
  s->UpdateArrowKeys(1);
  s->cursorIndex = s->ScreenToIndex(10);
  s->screenOffset = 0;
  s->Pan(50, 0);
  EXPECT_EQ(s->screenOffset, 50);
  EXPECT_GE(s->IndexToScreen(s->cursorIndex), 50) << "the cursor came onto the screen";
}

TEST_F(Navigation, MarksSwapAndTheLeftMarkStaysAtTheCursor) {
  Recorded(1000);
  s->UpdateArrowKeys(2);
  s->cursorIndex = 300;
  s->UpdateMarkMode(1);
  EXPECT_EQ(s->exportLeft, 300);
  EXPECT_EQ(s->markMode, 1);
  s->cursorIndex = 500;
  s->UpdateMarkMode(2);
  EXPECT_EQ(s->cursorIndex, 300);
  EXPECT_EQ(s->exportLeft, 500);
}

// An experiment of 10 s ends by itself 10.1 s after its first point: stopped, a range of 100
// export points over the whole experiment, the right mark moving.
TEST_F(Navigation, ATimedExperimentEndsByItself) {
  Plug("2128");
  StartLoop();
  Run(300);
  s->experimentOn = 1;
  s->experimentExportCount = 100;
  s->SetExperimentWindow(10000);
  s->ToggleStreamer(true);
  Run(500);
  ASSERT_TRUE(s->collecting);
  ASSERT_GT(s->GetCount(), 0);
  const uint32_t first = s->runStartTime;
  EXPECT_EQ(s->experimentEndTime, first + 10100);
  EXPECT_EQ(s->experimentLength, 10000u);
  streamertest::FakeNowMs = first + 10050;
  box->Tick(streamertest::FakeNowMs);
  s->MainStreamerLoop();
  EXPECT_TRUE(s->collecting) << "still within the experiment";
  Run(100);
  EXPECT_FALSE(s->collecting);
  EXPECT_TRUE(s->stopped);
  EXPECT_EQ(s->exportCount, 100);
  EXPECT_EQ(s->exportLeft, 0);
  EXPECT_EQ(s->exportRight, std::min(s->TimeToPoint(10000), s->GetCount()));
  EXPECT_EQ(s->markMode, 2);
  EXPECT_EQ(s->arrowMode, 2);
  EXPECT_FALSE(s->experimentOn);
  EXPECT_EQ(s->experimentExportCount, 0u);
}

}  // namespace
