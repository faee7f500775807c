// The drawing commands of programs and the CAS's plot ranges see the window the Function app
// shows: a point drawn in plot coordinates lights the pixel its Plot view maps the point to, at
// Home and in the Plot view, before and after a zoom; the CAS's x minimum follows Xmin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "kit/core/graphix.h"
#include "calc/core/calc.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/cas_ranges.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

using homeentry::Enter;

constexpr unsigned kRed = 0xFF0000;

struct TPoint {
  double x, y;
};

TPixL MapThrough(const Mapper &mapping, TPoint p) {
  zqreal x, y;
  fDoubleToZQ(p.x, &x);
  fDoubleToZQ(p.y, &y);
  return mapping.MapToPix(x, y);
}

// The pixel at which the open Plot view shows the point, by its sketch's own mapping.
TPixL ShownAt(TPoint p) {
  const ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view != nullptr && view->Sketch() != nullptr ? MapThrough(view->Sketch()->Mapping(), p) : TPixL{-1, -1};
}

// Runs PIXON on the point in red and answers whether the screen's own pixel (below every window)
// lit red, read before the next pass draws the windows again.
bool PixonLights(CCalcHarness &h, TPoint p, TPixL pixel) {
  bool red = false;
  h.RunOnCalc([&](CCalc &) {
    const std::wstring command = L"PIXON(" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L",#FF0000h)";
    ASSERT_GE(pixel.x, 0);
    ASSERT_GE(pixel.y, 0);
    unsigned &screen = Desktop->pixels[pixel.y * Desktop->width + pixel.x];
    screen = 0xFFFFFF;
    TZQObj *result = EvalText(command.c_str());
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->IsError());
    if (result->refCount == 0) result->Delete();
    red = (screen & 0xFFFFFF) == kRed;
  });
  return red;
}

class ProgramDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t *e : {L"Xmin:=0", L"Xmax:=10", L"Ymin:=0", L"Ymax:=10", L"F1:=\"X\"", L"CHECK(1)"}) Enter(h, e);
    h.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// Points inside the window before and after a zoom in about its centre.
const TPoint kPoints[] = {{5, 5}, {3, 6}, {7, 3.5}};

TEST_F(ProgramDrawing, AtHomeAPointLightsWhereThePlotViewShowsIt) {
  // The Plot view's mapping of the window, read while it is open.
  h.PostKey(K_Plot);
  h.WaitIdle();
  TPixL shown[std::size(kPoints)];
  h.RunOnCalc([&](CCalc &) {
    for (size_t i = 0; i < std::size(kPoints); ++i) shown[i] = ShownAt(kPoints[i]);
  });
  EXPECT_EQ(shown[0].x, 160) << "the middle column of 0..10";
  EXPECT_EQ(shown[0].y, 109) << "the middle of rows 0 to 218";
  h.PostKey(K_Home);
  h.WaitIdle();
  for (size_t i = 0; i < std::size(kPoints); ++i)
    EXPECT_TRUE(PixonLights(h, kPoints[i], shown[i])) << kPoints[i].x << "," << kPoints[i].y;
}

TEST_F(ProgramDrawing, AfterAZoomAPointLightsWhereThePlotViewShowsIt) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  TPixL before[std::size(kPoints)], shown[std::size(kPoints)];
  h.RunOnCalc([&](CCalc &) {
    for (size_t i = 0; i < std::size(kPoints); ++i) before[i] = ShownAt(kPoints[i]);
  });
  h.PostKey(K_Plus);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    for (size_t i = 0; i < std::size(kPoints); ++i) shown[i] = ShownAt(kPoints[i]);
  });
  EXPECT_NE(shown[1].x, before[1].x) << "the zoom moved (3, 6)";
  // In the Plot view, through its sketch.
  for (size_t i = 0; i < std::size(kPoints); ++i)
    EXPECT_TRUE(PixonLights(h, kPoints[i], shown[i])) << kPoints[i].x << "," << kPoints[i].y;
  // At Home, through the window the zoom left in the app.
  h.PostKey(K_Home);
  h.WaitIdle();
  for (size_t i = 0; i < std::size(kPoints); ++i)
    EXPECT_TRUE(PixonLights(h, kPoints[i], shown[i])) << "at Home: " << kPoints[i].x << "," << kPoints[i].y;
}

// PX→C answers the plot point at the centre of the pixel, by the same mapping.
TEST_F(ProgramDrawing, PixelsMapBackThroughThePlotView) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  double x = 0, y = 0, expectedY = 0;
  h.RunOnCalc([&](CCalc &) {
    const TPix_ZQ_Real centre = ABCPlotUI::BaseThis()->Sketch()->Mapping().MapFromPix({160, 110});
    expectedY = ZQRealToDouble(&centre.y);
    TZQObj *result = EvalText(L"PX\u2192C(160,110)");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Kind(), ZQObjList);
    EXPECT_TRUE(result->List()->Item(0)->GetDouble(x));
    EXPECT_TRUE(result->List()->Item(1)->GetDouble(y));
    if (result->refCount == 0) result->Delete();
  });
  EXPECT_EQ(x, 5);
  EXPECT_NEAR(y, 5, 0.05) << "pixel 110 spans 5 down to 5 - 10/219";
  EXPECT_EQ(y, expectedY);
}

using casranges::XMin;

TEST_F(ProgramDrawing, TheCasXMinimumFollowsXmin) {
  h.PostKey(K_Cas);
  h.WaitIdle();
  EXPECT_EQ(XMin(h), 0);
  h.PostKey(K_Home);
  Enter(h, L"Xmin:=-2");
  h.PostKey(K_Cas);
  h.WaitIdle();
  EXPECT_EQ(XMin(h), -2);
}

}  // namespace
