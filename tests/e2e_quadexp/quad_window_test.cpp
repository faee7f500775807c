// The quadratic explorer's window driven by keys and touches: the equation forms, the steps of a
// along its table, the limits of h and v, the drag's half-unit snapping and the curve's pixels.
#include <utility>

#include "calc/views/apps/apps_library.h"
#include "tests/e2e_quadexp/quad_session.h"
#include "tests/support/soft_keys.h"
#include "ui/gfx/theme.h"

namespace {

using namespace quadsession;

constexpr long X0 = 320 / 4 - 2, Y0 = 219 / 2 - 2;

std::wstring FirstLine(const std::wstring &text) { return text.substr(0, text.find(L'\n')); }

TEST_F(QuadExplorer, OpensOnTheDefaultCurveWithBothForms) {
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=X²");
  const TQuadExplorer r = Record();
  EXPECT_EQ(r.a[0], 10);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.blink[quadexpapp::BlinkGraph], 1);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(5), classroom::Text(4102));
    EXPECT_EQ(softkeys::Label(2), classroom::Text(4100)) << "graph mode is marked";
  });
}

TEST_F(QuadExplorer, CompactAndEditForms) {
  Set(1, 5, 0);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=0.1(X+0.5)²");
  Set(0, 0, 0);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=0");
  Set(0, 0, 25);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=2.5");
  Set(-10, -20, -15);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=-1(X-2)²-1.5");
  Set(20, 0, 10, false);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=2(X+0)²+1");
}

TEST_F(QuadExplorer, PlusAndMinusWalkTheTableOfA) {
  const std::tuple<int32_t, long, int32_t> cases[] = {
      {50, K_Plus, 50}, {1, K_Minus, 0}, {-1, K_Plus, -2}, {0, K_Plus, 1},
      {10, K_Plus, 20}, {4, K_Plus, 10}, {7, K_Minus, 5},  {-50, K_Minus, -20},
  };
  for (const auto &[from, key, to] : cases) {
    Set(from, 0, 0);
    Key(key);
    EXPECT_EQ(Record().a[0], to) << from << " key " << key;
    EXPECT_EQ(Record().blink[quadexpapp::BlinkChanged], 1);
  }
  Set(10, 0, 0);
  Key(K_Neg);
  EXPECT_EQ(Record().a[0], -10);
}

TEST_F(QuadExplorer, ArrowsMoveTheCurveWithinTheLimitsWithoutABeep) {
  Set(10, 50, 0);
  With([](TQuadExplorer &r, CQuadExp &) { r.increment = 1; });
  EXPECT_EQ(Beeps([&] { Key(K_Left); }), 0);
  EXPECT_EQ(Record().a[1], 50) << "left is refused at 5.0 with the step 2.0";
  Key(K_Right);
  EXPECT_EQ(Record().a[1], 30);
  Set(10, 0, 70);
  Key(K_Up);
  EXPECT_EQ(Record().a[2], 70);
  Key(K_Down);
  EXPECT_EQ(Record().a[2], 50);
  // A key the window does not take beeps.
  EXPECT_EQ(Beeps([&] { Key(K_7); }), 1);
}

TEST_F(QuadExplorer, EquationModeSelectsAndStepsOneParameter) {
  Set(10, 0, 0, false);
  Key(K_Right);
  Key(K_Up);
  EXPECT_EQ(Record().a[1], 10);
  Key(K_Left);
  Key(K_Left);
  Key(K_Down);
  EXPECT_EQ(Record().a[2], -10) << "left from h wraps round a to v";
  Key(K_Right);
  Key(K_Up);
  EXPECT_EQ(Record().a[0], 20);
  With([](TQuadExplorer &, CQuadExp &w) { EXPECT_EQ(w.selected, quadexpapp::ParamA); });
}

// A touch message of the kind handed to the window.
bool Touch(CQuadExp &w, TMessageType type, long extraX = 0, long extraY = 0) {
  TMouseEvent e{type, 0, 0, extraX, extraY, 0, nullptr};
  return w.MouseEvent(&e, false);
}

TEST_F(QuadExplorer, ADragMovesTheVertexInHalfUnits) {
  Set(10, 0, 0);
  With([](TQuadExplorer &r, CQuadExp &w) {
    EXPECT_TRUE(Touch(w, msgTouchDown));
    const std::tuple<long, long, int32_t, int32_t> steps[] = {
        {7, 0, 0, 0}, {8, 0, -5, 0}, {-8, 0, 5, 0}, {0, 8, 0, -5}, {0, -22, 0, 10}, {-2000, 2000, 50, -70},
    };
    for (const auto &[dx, dy, hh, v] : steps) {
      EXPECT_TRUE(Touch(w, msgDrag, dx, dy));
      EXPECT_EQ(r.a[1], hh) << dx << "," << dy;
      EXPECT_EQ(r.a[2], v) << dx << "," << dy;
    }
    EXPECT_FALSE(Touch(w, msgLongPress));
  });
  // A real finger dragged to the left moves the vertex to the left (h grows).
  Set(10, 0, 0);
  h.Touch(100, 150, 0);
  h.WaitIdle();
  h.Touch(60, 150, 0);
  h.WaitIdle();
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(Record().a[1], 25);
}

TEST_F(QuadExplorer, APinchStepsAAlongItsSignedTable) {
  Set(10, 0, 0);
  With([](TQuadExplorer &r, CQuadExp &w) {
    EXPECT_TRUE(Touch(w, msgTouchDown));
    EXPECT_TRUE(Touch(w, msgPinch, 3, 4));  // the first step only sets the start
    EXPECT_EQ(r.a[0], 10);
    EXPECT_TRUE(Touch(w, msgPinch, 12, 16));  // 15 further: one step
    EXPECT_EQ(r.a[0], 20);
    EXPECT_TRUE(Touch(w, msgPinch, -60, -80));  // -105 from the start: 7 steps back, past 0
    EXPECT_EQ(r.a[0], -2);
    EXPECT_TRUE(Touch(w, msgPinch, -600, -800));
    EXPECT_EQ(r.a[0], -50);
    EXPECT_EQ(r.blink[quadexpapp::BlinkChanged], 1) << "touches leave the changed mark as it was";
  });
}

TEST_F(QuadExplorer, ThePixelOneUnitRightOfTheOriginFollowsA) {
  const unsigned fg = 0x00FFFFFF & GetColorFG();
  // Foreground pixels of the column one unit right of the origin between the grid rows at one
  // and two units.
  auto between = [&] {
    long n = 0;
    for (long y = Y0 - 29; y <= Y0 - 17; ++y) n += (h.Pixel(X0 + 15, y) & 0x00FFFFFF) == fg;
    return n;
  };
  Set(10, 0, 0);
  EXPECT_EQ(h.Pixel(X0 + 15, Y0 - 15) & 0x00FFFFFF, fg);
  EXPECT_EQ(h.Pixel(X0 + 16, Y0 - 17) & 0x00FFFFFF, fg) << "the curve at 16 columns";
  EXPECT_EQ(between(), 0);
  Key(K_Plus);
  EXPECT_EQ(Record().a[0], 20);
  EXPECT_GT(between(), 0) << "the curve climbs to 30 rows";
  EXPECT_EQ(h.Pixel(X0 + 16, Y0 - 34) & 0x00FFFFFF, fg);
}

// Y=-(X+1)²+2 at 15 pixels a unit: the curve in the ink's colour at columns between the grid
// columns (the height of column c right of the origin is 15·(-(c/15+1)²+2), its row within one of
// the curve's), and the paper where neither the curve, the dotted Y=X², an axis nor a grid dot lies.
TEST_F(QuadExplorer, TheShiftedCurveIsDrawnThroughItsPoints) {
  With([](TQuadExplorer &r, CQuadExp &) { r.level = 3; });
  Set(-10, 10, 20);
  const unsigned fg = 0x00FFFFFF & GetColorFG(), bg = 0x00FFFFFF & GetColorBG();
  ASSERT_NE(fg, bg);
  // {column right of the origin, rows above the origin}: -35 gives 3.3, -20 28.3, -5 23.3, 20 -51.7.
  const std::pair<long, long> on[] = {{-35, 3}, {-20, 28}, {-5, 23}, {20, -51}};
  for (const auto &[c, up] : on) {
    long inked = 0;
    for (long y = Y0 - up - 1; y <= Y0 - up + 1; ++y) inked += (h.Pixel(X0 + c, y) & 0x00FFFFFF) == fg;
    EXPECT_GT(inked, 0) << "column " << c;
  }
  const std::pair<long, long> off[] = {{8, 60}, {-50, -60}, {40, 40}, {-5, 60}};
  for (const auto &[c, up] : off) EXPECT_EQ(h.Pixel(X0 + c, Y0 - up) & 0x00FFFFFF, bg) << c << "," << up;
}

TEST_F(QuadExplorer, ClearResetsTheRecordOutsideATest) {
  Set(-20, 30, -40, false);
  Key(KS_Esc);
  const TQuadExplorer r = Record();
  EXPECT_EQ(r.a[0], 10);
  EXPECT_EQ(r.a[1], 0);
  EXPECT_EQ(r.a[2], 0);
  EXPECT_EQ(r.blink[quadexpapp::BlinkGraph], 1);
}

}  // namespace

namespace {

using namespace quadsession;

// The user's copy started from the Apps library by a tap on its icon (four icons a row, 80 by 66
// pixels each below the title bar), then the plus key in graph mode and Clear.
TEST_F(QuadExplorer, StartedFromTheAppsLibraryByATap) {
  Key(K_Home);
  Key(K_Apps);
  long index = -1;
  h.RunOnCalc([&](CCalc &) { index = appsView::ListedIndexOf(FindApp(AppName)); });
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 12) << "the icon is on the first page";
  h.Touch(40 + 80 * (index % 4), 40 + 66 * (index / 4), 0);
  h.WaitIdle();
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CQuadExp *>(Desktop->keyTarget), nullptr); });
  const unsigned fg = 0x00FFFFFF & GetColorFG();
  EXPECT_EQ(h.Pixel(X0 + 16, Y0 - 17) & 0x00FFFFFF, fg);
  Key(K_Plus);
  EXPECT_EQ(Record().a[0], 20);
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=2X²");
  EXPECT_EQ(h.Pixel(X0 + 16, Y0 - 34) & 0x00FFFFFF, fg) << "one unit right of the origin now 30 rows up";
  Key(KS_Esc);
  EXPECT_EQ(Record().a[0], 10);
}

}  // namespace
