// The scope's time scale and trigger on a running calculator with the simulated box on the fake
// clock: the window the label names is the window the data fills, for one channel and for several
// interleaved ones; an armed trigger holds the rising crossing at its column from frame to frame.
#include <gtest/gtest.h>

#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "calc/core/calc.h"
#include "tests/e2e_streamer/streamer_session.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

namespace {

using streamer::Streamer;

class StreamerScope : public streamertest::CStreamerSession {
 protected:
  void StartApp() {
    h.PostKey(K_Home);
    h.WaitIdle();
    h.RunOnCalc([](CCalc& calc) { calc.StartApp(explorersession::FindApp(L"Data Streamer"), true, true, false); });
    h.WaitIdle();
  }
};

struct TSpanCase {
  const char* box;
  long channels;
};

class StreamerScopeSpan : public StreamerScope, public ::testing::WithParamInterface<TSpanCase> {};

// 9.4 s recorded into the default window of 10 s fill about 94 % of its 320 columns, and the
// label and the run's time agree with the fake clock, however many channels share the box.
TEST_P(StreamerScopeSpan, TheLabelledWindowIsTheSpanTheDataFills) {
  Plug(GetParam().box);
  StartApp();
  Run(1000);
  softkeys::Tap(h, 5);
  Run(9400);
  softkeys::Tap(h, 5);
  Run(200);
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer(), nullptr);
    ASSERT_TRUE(Streamer()->stopped);
    EXPECT_EQ(Streamer()->driver->ActivePortCount(), GetParam().channels);
    EXPECT_EQ(Streamer()->windowTimeLabel, 10000);
    EXPECT_NEAR(double(Streamer()->GetWindowTime()), 10000.0, 200.0);
    const double run = double(Streamer()->GetBufferTime());
    // The box's set-up takes a moment of the calculator's own clock before the first reading.
    EXPECT_GT(run, 5000.0) << "the run's time";
    EXPECT_LT(run, 9500.0) << "the run's time";
    const double filled = double(Streamer()->GetCount()) * 320.0 / double(Streamer()->windowPoints);
    EXPECT_NEAR(filled, run / 10000.0 * 320, 4.0) << "the columns the data fills";
  });
}

INSTANTIATE_TEST_SUITE_P(Channels, StreamerScopeSpan,
                         ::testing::Values(TSpanCase{"ramp", 1}, TSpanCase{"ramp,sine", 2},
                                           TSpanCase{"ramp,sine,2128,none", 3}, TSpanCase{"ramp,sine,2128,ramp", 4}));

// A mark dropped while tracing a stopped run makes both labels differences; once the arrows pan
// instead, neither label is one.
TEST_F(StreamerScope, TheDeltaLabelsOnlyWithAnActiveMark) {
  Plug("ramp");
  StartApp();
  Run(1000);
  softkeys::Tap(h, 5);
  Run(3000);
  softkeys::Tap(h, 5);
  Run(200);
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  h.PostKey(K_Left);
  h.WaitIdle();
  Run(100);
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer()->markMode, 0);
    EXPECT_EQ(Streamer()->plot->xLabel.rfind(L"\u0394x: ", 0), 0u);
    EXPECT_EQ(Streamer()->plot->yLabel.rfind(L"\u0394y: ", 0), 0u);
    Streamer()->UpdateArrowKeys(1);
    Streamer()->plot->flags |= Cwindow::kRepaint;
  });
  Run(100);
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(Streamer()->plot->xLabel.rfind(L"x: ", 0), 0u);
    EXPECT_EQ(Streamer()->plot->yLabel.rfind(L"y: ", 0), 0u) << "no mark is active while panning";
  });
}

struct TTriggerCase {
  uint32_t recorded;  // ms recorded before SCOPE: within the ring, and once it has wrapped
};

class StreamerScopeTrigger : public StreamerScope, public ::testing::WithParamInterface<TTriggerCase> {};

// Zoomed to about 4.9 s, START, then SCOPE arms the rising trigger: the view locks at once and,
// from frame to frame, a rising crossing of the level stays at the trigger's column (within the
// one column a point's grid may shift by as the ring moves on).
TEST_P(StreamerScopeTrigger, TheArmedTriggerHoldsTheCrossingAtItsColumn) {
  Plug("ramp");
  StartApp();
  Run(1000);
  h.RunOnCalc([](CCalc&) {
    for (int k = 0; k < 8; ++k) Streamer()->Zoom(-1, 0);
    EXPECT_NEAR(double(Streamer()->windowTimeLabel), 4900.0, 150.0);
  });
  softkeys::Tap(h, 5);
  Run(GetParam().recorded);
  softkeys::Tap(h, 4);
  h.RunOnCalc([](CCalc&) {
    ASSERT_TRUE(Streamer()->driver->triggerArmed);
    ASSERT_EQ(Streamer()->triggerMode, 1);
  });
  long locked = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Run(50);
    h.RunOnCalc([&](CCalc&) {
      streamer::CStreamer& s = *Streamer();
      long left = 0, right = 0;
      s.GetPlotBounds(left, right);
      if (!s.driver->triggerFound) return;
      ++locked;
      const streamer::CPort& b = *s.GetActiveBlock();
      const long at = left + s.triggerScreenX;
      auto value = [&](long column) { return s.GetPointValue(b, column, s.virtualWidth, s.bufferSize, 0); };
      EXPECT_LT(value(at - 2), s.triggerLevel) << "frame " << frame;
      EXPECT_GE(value(at + 1), s.triggerLevel) << "frame " << frame;
    });
  }
  EXPECT_GE(locked, 45) << "the view locks within half a second";
}

INSTANTIATE_TEST_SUITE_P(Ring, StreamerScopeTrigger, ::testing::Values(TTriggerCase{9000}, TTriggerCase{32000}));

}  // namespace
