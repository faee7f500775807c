// The Geometry app driven through the harness: it is an app of the library, it opens on its Plot
// view, the view draws a construction over the default window, the window follows the keys, and
// the construction is found again after a restart on the same folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/app_cas.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace {

CApp *GeometryApp() {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); app->record.type == GeometryAppType) return app;
  return nullptr;
}

CGeoPlot2 *OpenPlot() { return Desktop != nullptr ? dynamic_cast<CGeoPlot2 *>(Desktop->keyTarget) : nullptr; }

// Adds an instruction of that CAS text to the current construction.
void Add(TGeometry &g, const wchar_t *name, const wchar_t *text) {
  TGeoValue def;
  ASSERT_EQ(CasParseString(EngineCasParser, text, def.reset(), 1000), nullptr) << std::wstring(text);
  g.InstructionAddAtPos(new TGeometry::CGeoData(def.get(), name, &g), g.Count());
}

class GeometryApp_ : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<CCalcFolder>();
    Start();
  }
  void TearDown() override {
    h.reset();
    folder.reset();
  }
  void Start() {
    h = std::make_unique<CCalcHarness>();
    h->RunOnCalc([](CCalc &calc) {
      CApp *app = GeometryApp();
      ASSERT_NE(app, nullptr) << "a Geometry app is in the library";
      EXPECT_STREQ(app->name, L"&Geometry");
      calc.StartApp(app, false, true, true);
    });
    h->WaitIdle();
  }
  std::unique_ptr<CCalcFolder> folder;
  std::unique_ptr<CCalcHarness> h;
};

TEST_F(GeometryApp_, StartingTheAppOpensItsPlotViewOverTheDefaultWindow) {
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr) << "the Plot view opens first";
    EXPECT_EQ(view->geometry, GeometryDataOf(CurrentApp()));
    EXPECT_EQ(view->geometry->plotView, view);
    EXPECT_EQ(view->width, 320);
    EXPECT_DOUBLE_EQ(view->Screen().upp, 0.1);
  });
}

TEST_F(GeometryApp_, APointIsDrawnAsARingAtItsPixel) {
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr);
    Add(*view->geometry, L"GA", L"point(2.5,3.5)");
    view->geometry->instructionChanged(0, false, true);
    view->UpdateScreenAfterWindowChange();
  });
  h->WaitIdle();
  // (2.5, 3.5) is pixel (185, 75): the ring's top side and its inside.
  EXPECT_EQ(h->Pixel(185, 73), GetColorFG());
  EXPECT_EQ(h->Pixel(187, 75), GetColorFG());
  EXPECT_EQ(h->Pixel(185, 75), GetColorFG()) << "the centre pixel";
  EXPECT_EQ(h->Pixel(186, 76), GetColorBG());
}

TEST_F(GeometryApp_, KeysMoveThePointerAndZoomAboutIt) {
  h->PostKey(K_Right);
  h->PostKey(K_Right);
  h->PostKey(K_Up);
  h->WaitIdle();
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry->pointerPixel[0], 162);
    EXPECT_EQ(view->geometry->pointerPixel[1], 109);
    EXPECT_NEAR(view->geometry->Mouserx[0], 0.2, 1e-9);
  });
  h->PostKey(K_Plus);
  h->WaitIdle();
  h->RunOnCalc([](CCalc &) {
    const TGeometry &g = *OpenPlot()->geometry;
    EXPECT_DOUBLE_EQ(g.dims[0].CartToPix[1], 0.05);
    EXPECT_DOUBLE_EQ(g.dims[1].CartToPix[1], 0.1) << "the window before the zoom kept for undo";
    EXPECT_EQ(g.pointerPixel[0], 160) << "the pointer at the centre";
  });
}

TEST_F(GeometryApp_, TheConstructionIsFoundAgainAfterARestart) {
  h->RunOnCalc([](CCalc &calc) {
    TGeometry *g = GeometryDataOf(CurrentApp());
    ASSERT_NE(g, nullptr);
    Add(*g, L"GA", L"point(1,2)");
    Add(*g, L"GB", L"circle(GA,3)");
    g->dims[0].CartToPix[1] = 0.2;
    CurrentApp()->state |= AppStateSave;
    ASSERT_TRUE(SaveAllCalcData(calc));
  });
  h.reset();
  Start();
  h->RunOnCalc([](CCalc &) {
    TGeometry *g = GeometryDataOf(CurrentApp());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 2);
    EXPECT_STREQ(g->GeoData[1]->name, L"GB");
    EXPECT_DOUBLE_EQ(g->dims[0].CartToPix[1], 0.2);
    EXPECT_FALSE(CasIsUndefined(g->GeoData[1]->value.get())) << "evaluated when the view opened";
    EXPECT_EQ(g->GeoData[1]->displayUsed, 1) << "the circle's display item";
  });
}

}  // namespace
