// Sculpting the traced function by dragging: which drags start a conduct, how the live number
// snaps, how pinches scale about an axis, and the janitor that ends a drag whose release never
// arrived, reading the fingers only through the gesture recogniser's lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "kit/plot/tools/sculptwin.h"
#include "tests/support/function_plot_session.h"
#include "ui/events/gestures.h"

using plotsession::CSession;
using plotsession::Drag;
using plotsession::kRowSculpt;
using plotsession::Lift;
using plotsession::Warnings;

namespace {

bool Same(const zqreal &a, const zqreal &b) { return fEQ(&a, &b); }

}  // namespace

TEST(SculptDrag, ShortAndDiagonalPathsStartNothing) {
  struct TCase {
    long dx, dy;
    ABCSculptwin::TConduct conduct;
  };
  const std::vector<TCase> cases = {
      {5, 0, ABCSculptwin::ConductNone},     // under 8 pixels
      {0, 7, ABCSculptwin::ConductNone},     //
      {20, 10, ABCSculptwin::ConductNone},   // 8 m - 32 = 48 above the longer extent
      {20, 6, ABCSculptwin::ConductMoveX},   // 8 m - 32 = 16
      {6, -20, ABCSculptwin::ConductMoveY},  //
      {0, 8, ABCSculptwin::ConductMoveY},    // exactly 8
  };
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  for (const TCase &c : cases) {
    s.OnSculptwin([&](ABCPlotSculptwin &w) {
      TMouseEvent e = Drag(c.dx, c.dy);
      w.MouseEvent(&e, false);
      EXPECT_EQ(w.Conduct(), c.conduct) << c.dx << "," << c.dy;
      e = Lift();
      w.MouseEvent(&e, false);
      w.Reset();
    });
  }
  EXPECT_EQ(s.Formula(0), L"X^2");
}

TEST(SculptDrag, ATranslationNearZeroIsExactlyZeroAndDropsOut) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  s.OnSculptwin([&](ABCPlotSculptwin &w) {
    TMouseEvent e = Drag(0, -12);
    w.MouseEvent(&e, false);
    EXPECT_EQ(w.Conduct(), ABCSculptwin::ConductMoveY);
    // 1.2 rounded to the fewest digits within two pixels' worth (0.2).
    EXPECT_TRUE(Same(w.Special(), ZQ_1));
    // 5 pixels up: 0.5, within six pixels' worth of 0.
    e = Drag(0, 7);
    w.MouseEvent(&e, false);
    EXPECT_TRUE(zqIsZero(&w.Special()));
    e = Lift();
    w.MouseEvent(&e, false);
    EXPECT_TRUE(w.IsUnsculpted());
  });
  EXPECT_EQ(s.Formula(0), L"X^2");
  // Two pixels' worth of rounding: 13 pixels right shifts by 1.3 exactly.
  s.OnSculptwin([&](ABCPlotSculptwin &w) {
    TMouseEvent e = Drag(13, 0);
    w.MouseEvent(&e, false);
    e = Lift();
    w.MouseEvent(&e, false);
  });
  EXPECT_EQ(s.Formula(0), L"(X-1.3)^2");
}

TEST(SculptDrag, ScaleFactorsSnapToOneAndStayWithinATenfold) {
  struct TCase {
    long p, q;
    zqreal scale;
  };
  // The start separation p and now q (horizontal pinch: S = |p| / |q| with start 1).
  const std::vector<TCase> cases = {
      {100, 100, ZQ_1}, {100, 101, ZQ_1}, {1000, 10, ZQLit("10")}, {10, 1000, ZQLit("0.1")}, {100, 150, ZQLit("0.67")},
  };
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  s.OnSculptwin([&](ABCPlotSculptwin &w) {
    w.SetSpecialBeginningForScaling(320, ZQ_1);
    for (const TCase &c : cases) EXPECT_TRUE(Same(w.SpecialForScaling(c.p, c.q), c.scale)) << c.p << "/" << c.q;
  });
}

TEST(SculptDrag, APinchAboutAnAxisOffScreenIsRefused) {
  CSession s(L"X^2", {L"Xmin:=5", L"Xmax:=20"});
  s.ChooseFcn(kRowSculpt);
  s.h.Touch(100, 70, 0);
  s.h.Touch(200, 70, 1);
  s.h.WaitIdle();
  for (long x = 210; x <= 260; x += 10) {
    s.h.Touch(x, 70, 1);
    s.h.WaitIdle();
  }
  ABCSculptwin::TConduct conduct = ABCSculptwin::ConductMoveX;
  s.OnSculptwin([&](ABCPlotSculptwin &w) { conduct = w.Conduct(); });
  s.h.Release(1);
  s.h.Release(0);
  s.h.WaitIdle();
  EXPECT_EQ(conduct, ABCSculptwin::ConductNone);
  EXPECT_GE(Warnings(), 1);
  EXPECT_EQ(s.Formula(0), L"X^2");
}

TEST(SculptDrag, AVerticalScaleThenAVerticalMoveKeepsTheScaleOutside) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  // Two fingers 40 rows apart spread to 80: twice as tall.
  s.h.Touch(160, 40, 0);
  s.h.Touch(160, 80, 1);
  s.h.WaitIdle();
  for (long y = 90; y <= 120; y += 10) {
    s.h.Touch(160, y, 1);
    s.h.WaitIdle();
  }
  s.h.Release(1);
  s.h.Release(0);
  s.h.WaitIdle();
  EXPECT_EQ(s.Formula(0), L"2*X^2");
  s.OnSculptwin([&](ABCPlotSculptwin &w) {
    TMouseEvent e = Drag(0, -20);
    w.MouseEvent(&e, false);
    EXPECT_EQ(w.Conduct(), ABCSculptwin::ConductMoveY);
    e = Lift();
    w.MouseEvent(&e, false);
  });
  EXPECT_EQ(s.Formula(0), L"2*X^2+2");
}

TEST(SculptDrag, TheJanitorEndsADragWhoseReleaseNeverCame) {
  static bool down = true;
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  s.OnSculptwin([](ABCPlotSculptwin &w) { w.fingerDown = [](long) { return down; }; });
  auto conduct = [&] {
    ABCSculptwin::TConduct c = ABCSculptwin::ConductNone;
    s.OnSculptwin([&](ABCPlotSculptwin &w) { c = w.Conduct(); });
    return c;
  };
  s.OnSculptwin([&](ABCPlotSculptwin &w) {
    TMouseEvent e = Drag(0, -20);
    w.MouseEvent(&e, false);
    EXPECT_TRUE(w.JanitorRunning());
  });
  // While a finger is down the drag goes on.
  s.Tick(120);
  EXPECT_EQ(conduct(), ABCSculptwin::ConductMoveY);
  EXPECT_EQ(s.Formula(0), L"X^2");
  // Both fingers up: the conduct is committed.
  down = false;
  for (int i = 0; i < 3; ++i) s.Tick(60);
  EXPECT_EQ(conduct(), ABCSculptwin::ConductNone);
  EXPECT_EQ(s.Formula(0), L"X^2+2");
}

TEST(SculptDrag, TheGestureCursorSitsUnderTheFinger) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  // At rest the hand stands in the middle of the plot area above the popup.
  const unsigned middle = s.h.Pixel(160, 74), corner = s.h.Pixel(60, 40);
  s.h.Touch(60, 40, 0);
  s.h.WaitIdle();
  EXPECT_NE(s.h.Pixel(60, 40), corner);
  EXPECT_NE(s.h.Pixel(160, 74), middle);
  // It follows the drag.
  const unsigned ahead = s.h.Pixel(60, 70);
  s.h.Touch(60, 70, 0);
  s.h.WaitIdle();
  EXPECT_NE(s.h.Pixel(60, 70), ahead);
  s.h.Release(0);
  s.h.WaitIdle();
}

TEST(SculptDrag, APinchBegunOnThePopupStretchesTheCurve) {
  CSession s(L"X^2");
  s.ChooseFcn(kRowSculpt);
  // The first finger on the popup, the second over the plot, spreading upward.
  s.h.Touch(160, 200, 0);
  s.h.Touch(160, 120, 1);
  s.h.WaitIdle();
  for (long y = 110; y >= 60; y -= 10) {
    s.h.Touch(160, y, 1);
    s.h.WaitIdle();
  }
  s.h.Release(1);
  s.h.Release(0);
  // The lifts reach the popup: the janitor ends the pinch.
  for (int i = 0; i < 3; ++i) s.Tick(60);
  const std::wstring f = s.Formula(0);
  EXPECT_NE(f, L"X^2");
  EXPECT_EQ(f.substr(f.size() < 4 ? 0 : f.size() - 4), L"*X^2") << std::string(f.begin(), f.end());
}
