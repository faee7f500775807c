// The Data Streamer on a running calculator with the simulated box on the fake clock: started from
// the Apps library by a tap, the status without a box, a run of probe 0 reading 2128 drawn on the
// scope, its value in the meter view, and the stop that turns the arrows to tracing.
#include <gtest/gtest.h>

#include <memory>

#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "calc/core/calc.h"
#include "calc/views/apps/apps_library.h"
#include "io/sensor_box_sim.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "tests/e2e_streamer/streamer_session.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

using streamer::Streamer;

using streamertest::String;

class DataStreamerApp : public streamertest::CStreamerSession {
 protected:
  // The Apps library, then a tap on the app's icon.
  void StartFromTheLibrary() {
    h.PostKey(K_Home);
    h.WaitIdle();
    h.PostKey(K_Apps);
    h.WaitIdle();
    long index = -1;
    h.RunOnCalc([&](CCalc&) { index = appsView::ListedIndexOf(explorersession::FindApp(L"Data Streamer")); });
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 12) << "the icon is on the first page";
    h.Touch(40 + 80 * (index % 4), 40 + 66 * (index / 4), 0);
    h.WaitIdle();
    h.Release(0);
    h.WaitIdle();
  }
};

TEST_F(DataStreamerApp, WithoutABoxOnlyTheStatusAndStartIsBlank) {
  StartFromTheLibrary();
  Run(500);
  EXPECT_EQ(h.KeyTargetText(), String(7766));
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer(), nullptr);
    EXPECT_EQ(Streamer()->loopPeriod, 250u);
    EXPECT_EQ(softkeys::Label(5), L"");
    ASSERT_NE(dynamic_cast<CStreamerPlot*>(Desktop->keyTarget), nullptr);
  });
  softkeys::Tap(h, 5);
  h.RunOnCalc([](CCalc&) {
    auto* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr) << "the not-connected message";
  });
  EXPECT_NE(h.KeyTargetText().find(String(7776)), std::wstring::npos);
}

TEST_F(DataStreamerApp, KeyOfAPortWithoutProbeWarns) {
  Plug("2128");
  StartFromTheLibrary();
  Run(1000);
  static long beeps;
  beeps = 0;
  h.RunOnCalc([](CCalc&) { WindowHooks.calc.warning = [] { ++beeps; }; });
  h.PostKey(K_2);
  h.WaitIdle();
  EXPECT_EQ(beeps, 1);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(Streamer()->activePort, 0); });
}

// Two probes: the channel key opens the channel keys, which pick the active port; the keys 1 to 4
// do the same.
TEST_F(DataStreamerApp, ChannelKeysPickTheActivePort) {
  Plug("2128,133@ramp");
  StartFromTheLibrary();
  Run(1000);
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(Streamer()->blockCount, 2);
    EXPECT_EQ(softkeys::Label(1), String(7760));
  });
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc&) {
    EXPECT_EQ(softkeys::Label(1), L"1\u2022");
    EXPECT_EQ(softkeys::Label(2), L"2");
    EXPECT_EQ(softkeys::Label(3), L"");
  });
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(Streamer()->activePort, 1); });
  softkeys::Tap(h, 6);
  h.PostKey(K_1);
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(Streamer()->activePort, 0); });
}

// The window shown goes into the record when the view ends ("xMin", "xMax" in seconds) and comes
// back from it when the view starts again.
TEST_F(DataStreamerApp, TheWindowComesBackAfterLeavingThePlotView) {
  Plug("2128");
  StartFromTheLibrary();
  Run(1000);
  h.PostKey(K_Minus);  // zoom out: the window grows by a twelfth of its time
  h.WaitIdle();
  long points = 0, label = 0;
  h.RunOnCalc([&](CCalc&) {
    points = Streamer()->windowPoints;
    label = Streamer()->windowTimeLabel;
  });
  EXPECT_GT(label, 10000);
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc&) {
    ASSERT_NE(Streamer(), nullptr);
    EXPECT_EQ(Streamer()->plot, nullptr) << "the window goes with the view";
    const DataStreamer::TDataStreamer* r = DataStreamer::Current();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(streamer::SecondsToMs(r->xMin), 0);
    EXPECT_EQ(streamer::SecondsToMs(r->xMax), Streamer()->GetWindowTime());
    // The streamer lives on with the app: only the record can bring the window back.
    Streamer()->SetWindowTime(5000, false);
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  Run(100);
  h.RunOnCalc([&](CCalc&) {
    ASSERT_NE(Streamer()->plot, nullptr);
    EXPECT_EQ(Streamer()->windowPoints, points);
    EXPECT_EQ(Streamer()->windowTimeLabel, label);
  });
}

TEST_F(DataStreamerApp, RunDrawnMeteredAndStopped) {
  Plug("2128");
  StartFromTheLibrary();
  Run(1000);
  EXPECT_EQ(h.KeyTargetText(), String(7774));
  h.RunOnCalc([](CCalc&) { EXPECT_EQ(softkeys::Label(5), String(7753)); });
  softkeys::Tap(h, 5);
  // The box is set up before its first readings come: the run is given the time (at most 10 s of
  // the fake clock) to fill a fifth of the window of 10 s.
  long end = 0;
  for (int k = 0; k < 100 && end < 64; ++k) {
    Run(100);
    h.RunOnCalc([&](CCalc&) { end = Streamer()->collecting ? Streamer()->GetEndScreenX() : 0; });
  }
  long row = -1, middle = -1;
  h.RunOnCalc([&](CCalc&) {
    ASSERT_TRUE(Streamer()->collecting);
    ASSERT_GT(Streamer()->GetCount(), 320);
    const streamer::CPort* b = Streamer()->GetActiveBlock();
    ASSERT_NE(b, nullptr);
    row = CStreamerPlot::ValueToPixel(*b, 2128) + Streamer()->plot->y;
    // While collecting the curve ends at the newest point; the window of 10 s is a fifth full.
    middle = Streamer()->GetEndScreenX() / 2;
    EXPECT_EQ(softkeys::Label(5), String(7754));
  });
  ASSERT_GT(middle, 20);
  EXPECT_EQ(h.Pixel(middle, row) & 0xFFFFFF, 0x0000FFu) << "the blue channel in a middle column";
  EXPECT_EQ(h.Pixel(middle, row - 3) & 0xFFFFFF, 0xFFFFFFu) << "nothing above the flat line";
  h.PostKey(K_Num);
  h.WaitIdle();
  Run(2000);
  EXPECT_NE(h.KeyTargetText().find(L"0.98"), std::wstring::npos)
      << std::string(h.KeyTargetText().begin(), h.KeyTargetText().end());
  // The value is drawn, right-aligned in the box, right of the channel's name.
  long top = 0;
  h.RunOnCalc([&](CCalc&) { top = Streamer()->plot->y; });
  long ink = 0;
  for (long y = top + 10; y < top + 51; ++y)
    for (long x = 160; x < 313; ++x) {
      const unsigned p = h.Pixel(x, y);
      ink += ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80 ? 1 : 0;
    }
  EXPECT_GT(ink, 40) << "the meter's value on the screen";
  h.PostKey(K_Plot);
  h.WaitIdle();
  softkeys::Tap(h, 5);
  Run(200);
  h.RunOnCalc([](CCalc&) {
    EXPECT_TRUE(Streamer()->stopped);
    EXPECT_FALSE(Streamer()->collecting);
    EXPECT_EQ(Streamer()->arrowMode, 2);
    const long at = Streamer()->cursorIndex;
    Streamer()->plot->flags |= Cwindow::kRepaint;
    EXPECT_GT(at, 0);
  });
  long before = 0, after = 0;
  h.RunOnCalc([&](CCalc&) { before = Streamer()->cursorIndex; });
  h.PostKey(K_Left);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc&) { after = Streamer()->cursorIndex; });
  EXPECT_LT(after, before) << "the arrows trace";
  // A reading of 4095 (no value) at the cursor reads "--".
  h.RunOnCalc([](CCalc&) {
    streamer::CPort& b = *Streamer()->GetActiveBlock();
    for (long i = 0; i < Streamer()->GetCount(); ++i) b.WriteSample(i, 4095);
    Streamer()->plot->flags |= Cwindow::kRepaint;
  });
  Run(100);
  EXPECT_NE(h.KeyTargetText().find(L"y: --"), std::wstring::npos);
}

}  // namespace
