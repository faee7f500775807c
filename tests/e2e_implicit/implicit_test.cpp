// The Implicit app driven through the harness: its settings and checks, the refusals of what the
// interval compiler cannot use, a stored app read back, and the Plot view whose first frame is
// full and whose background refinement carves the relation out while keys are handled.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "apps/framework/graphing/formula_access.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "plot/view/sketch_2d.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;
constexpr unsigned kV1Blue = 0x0000FF;

class ImplicitApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 17); }
  // Whether the main sketch's refinement has finished past the given count of evaluations,
  // waiting for it up to a minute.
  bool WaitForRefinement(uint64_t past = 0) {
    for (int i = 0; i < 6000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) {
        auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
        done =
            view != nullptr && view->Mine() != nullptr && view->Mine()->Finished() && view->Mine()->evaluations > past;
      });
      if (done) {
        h.WaitIdle();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ImplicitApp, SettingsOfAFreshAppAndTheChecksOfItsRelations) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"Xmin", L"-15.9"},         {L"Xmax", L"15.9"},           {L"Ymin", L"-10.9"},
      {L"Ymax", L"10.9"},          {L"ISCHECK(1)", L"0"},        {L"CHECK(3)", L"error 64"},
      {L"CHECK(-1)", L"error 18"}, {L"CHECK(1.5)", L"error 47"}, {L"CHECK(10)", L"error 18"},
      {L"V0:=\"X<Y\"", L"X<Y"},    {L"CHECK(0)", L"1"},          {L"ISCHECK(0)", L"1"},
      {L"UNCHECK(0)", L"1"},       {L"ISCHECK(0)", L"0"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  h.RunOnCalc([](CCalc &) {
    TImplicitData *d = ImplicitDataOf(CurrentApp());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->symb.group[0].brush.AsRGB(), 0x0000FFu) << "V1 is blue";
    EXPECT_EQ(d->symb.group[9].brush.AsRGB(), 0xFFD700u) << "V0 is gold";
  });
}

TEST_F(ImplicitApp, DefinitionsTheCompilerCannotUseAreRefusedWithTheirReasons) {
  Value(h, L"V2:=\"X<1\"");
  struct Case {
    const wchar_t *text;
    uint32_t id;
    std::wstring inserted;
  };
  const Case cases[] = {
      {L"X^2+Y^2<4", 0, L""},      {L"V2 OR X>0", 0x2E00, L""},         {L"SIN(X)", 0x2E07, L""},
      {L"X<[[1,2]]", 0x2E0E, L""}, {L"X<EVALLIST({1,2})", 0x2E0D, L""}, {L"X<(1+2*i)", 0x2E0C, L""},
      {L"X!<2", 0x2E08, L"!"},
  };
  h.RunOnCalc([&](CCalc &) {
    for (const Case &c : cases) {
      TZQObj *o = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, true);
      o->IncRef();
      const TImplicitRefusal r = ImplicitRefusalOf(o);
      EXPECT_EQ(r.id, c.id) << static_cast<const void *>(c.text);
      EXPECT_EQ(r.inserted, c.inserted) << static_cast<const void *>(c.text);
      TZQObj::Release(o);
    }
    const std::wstring text = ImplicitRefusalText({0x2E08, L"V12"});
    EXPECT_NE(text.find(L"V12"), std::wstring::npos) << "the name is in the message";
  });
}

TEST_F(ImplicitApp, TheFirstFrameIsFullAndRefinementCarvesTheRelationOut) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  TPixL outside{-1, -1}, inside{-1, -1}, right{-1, -1};
  unsigned first = 0;
  h.RunOnCalc([&](CCalc &) {
    // The view's first frame, drawn before any refinement could run.
    ImplicitPlot::Start(nullptr);
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Sketch(), nullptr);
    outside = view->Sketch()->Mapping().MapToPix(ZQLit("3.5"), ZQLit("3.5"));
    inside = view->Sketch()->Mapping().MapToPix(ZQLit("0.5"), ZQLit("0.5"));
    right = view->Sketch()->Mapping().MapToPix(ZQLit("3.5"), ZQLit("0.5"));
    view->Sketch()->flags |= Cwindow::kRepaint;
    view->Sketch()->Draw();
    first = view->Sketch()->Picture().LowLevelGetPixel(outside.x, outside.y);
  });
  EXPECT_EQ(first & 0xFFFFFF, kV1Blue) << "the first frame is full";
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForRefinement());
  EXPECT_NE(h.Pixel(outside.x, outside.y) & 0xFFFFFF, kV1Blue) << "(3.5, 3.5) is carved away";
  EXPECT_EQ(h.Pixel(inside.x, inside.y) & 0xFFFFFF, kV1Blue) << "(0.5, 0.5) stays";
  EXPECT_NE(h.Pixel(right.x, right.y) & 0xFFFFFF, kV1Blue) << "(3.5, 0.5) is carved away: X counts";
}

TEST_F(ImplicitApp, AKeyDuringRefinementIsHandled) {
  Value(h, L"V1:=\"SIN(X)=COS(Y)\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  long before = 0, after = 0;
  bool unfinished = false;
  plotsession::OnView(h, [&](CPlotUI &, CPlotSketch &sketch) { before = sketch.Cursor().x; });
  h.PostKey(K_Right);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    after = view->Sketch()->Cursor().x;
    unfinished = !view->Mine()->Finished();
  });
  EXPECT_EQ(after, before + 1) << "the key moved the cursor";
  EXPECT_TRUE(unfinished) << "while the refinement was still going on";
}

TEST_F(ImplicitApp, AZoomAfterTheEndRefinesTheNewWindow) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForRefinement());
  uint64_t evaluations = 0, afterZoom = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    evaluations = view->Mine()->evaluations;
    view->Zoom(CPlotUI::CSketch::ZoomX | CPlotUI::CSketch::ZoomY | CPlotUI::CSketch::ZoomIn);
  });
  h.WaitIdle();
  // The zoom's drawing starts the work again, which runs to its end in the background.
  ASSERT_TRUE(WaitForRefinement(evaluations));
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    afterZoom = view->Mine()->evaluations;
  });
  EXPECT_GT(afterZoom, evaluations) << "the zoomed window was refined anew";
}

TEST_F(ImplicitApp, AStoredAppKeepsItsRelationAndColour) {
  Value(h, L"V1:=\"X<Y\"");
  Value(h, L"CHECK(1)");
  h.RunOnCalc([](CCalc &) {
    TImplicitData *d = ImplicitDataOf(CurrentApp());
    d->symb.group[0].brush.SetRGB(0x123456);
    MarkCurrentAppChanged(AppStateSave | AppStatePlot);
    EXPECT_TRUE(CurrentApp()->Save());
    CurrentApp()->unload();
    TImplicitData *back = ImplicitDataOf(CurrentApp());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->symb.group[0].brush.AsRGB(), 0x123456u);
    EXPECT_TRUE(back->symb.group[0].flags & FormulaChecked);
  });
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
  EXPECT_EQ(Value(h, L"STRING(V1)"), L"\"X<Y\"");
}

}  // namespace
