// The 3D app's setup pages, Numeric view and benchmark key driven through the harness: the limits
// and messages of the fields, which fields show for which choices, the reset of the box page, the
// colour swatches with the picker and a typed colour; the surfaces tabulated over X and Y with the
// cells that are still to come, a changed step clearing the rows, a build-your-own table; the
// benchmark while tracing, ended by the ON bit with the counts so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "kit/form/dialog_brush_porter.h"
#include "kit/numview/base_num.h"
#include "apps/threed/app/threed_app.h"
#include "apps/threed/app/threed_bench.h"
#include "apps/threed/app/threed_num.h"
#include "apps/threed/app/threed_plot.h"
#include "apps/threed/app/threed_setup.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/strscaff.h"
#include "runtime/calc_services.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "widgets/picker/complex_color_picker.h"

namespace {

using graphingapp::Value;
namespace Setup = ThreeD::PlotSetup;

class ThreeDSetup : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 18); }
  void TearDown() override {
    h.RunOnCalc([](CCalc &) {
      if (BaseNum::Current() != nullptr) BaseNum::Exit(nullptr);
    });
  }
  TThreeDData *Data() { return ThreeDDataOf(CurrentApp()); }
  static Cdialog *Dialog() { return Cdialog::GetFocusedDialog(); }
  // Opens Plot Setup on page n (1 to 4).
  void OpenPage(long n) {
    h.RunOnCalc([&](CCalc &) {
      Setup::Start(nullptr);
      for (long i = 1; i < n; ++i) Dialog()->NextPage();
    });
    h.WaitIdle();
  }
  // What the page's handler says of a typed value for an edit field: the refusal, 0 when taken.
  TStringID Typed(long edit, const zqreal &value) {
    TStringID id = 99;
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = Dialog();
      ASSERT_NE(d, nullptr);
      TDialogEventCallBack cb;
      cb.real = value;
      d->error = 0;
      d->def->handler(d, kDlgEvAcceptEdit, &cb, DialogFieldId(kFieldEdit, edit));
      id = d->error;
    });
    return id;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ThreeDSetup, TheGridTheCheckerAndTheBoxScaleKeepTheirLimits) {
  OpenPage(2);
  for (const zqreal &v : {ZQLit("0"), ZQLit("101"), ZQLit("2.5")})
    EXPECT_EQ(Typed(Setup::Page2::EditGridX, v), 0x3E11u) << ZQRealToDouble(&v);
  EXPECT_EQ(Typed(Setup::Page2::EditGridY, ZQLit("100")), 0u);
  EXPECT_EQ(Typed(Setup::Page2::EditCheckerX, ZQ_0), 0x3E32u);
  EXPECT_EQ(Typed(Setup::Page2::EditCheckerY, ZQ_1), 0u);
  h.RunOnCalc([](CCalc &) { Dialog()->NextPage(), Dialog()->NextPage(); });
  EXPECT_EQ(Typed(0, ZQLit("0.4")), 0x3E27u);
  EXPECT_EQ(Typed(0, ZQ_2), 0u);
  wchar_t buffer[201] = L"";
  CStrScaff_NC out{200, buffer, buffer};
  EXPECT_EQ(std::wstring(Setup::BoxScaleMessage(nullptr, out)), L"The box scale must be between 0.5 and 2");
}

TEST_F(ThreeDSetup, TheFieldsShownFollowTheStyleTheKeyAxesAndTheSides) {
  OpenPage(2);
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    EXPECT_FALSE(d->Visible(kFieldEdit, Setup::Page2::EditCheckerX)) << "style 0: no checker";
    EXPECT_TRUE(d->Visible(kFieldChoose, Setup::Page2::ChooseKeyZ)) << "the key axes are on";
    d->ChangeChooseFieldValue(Setup::Page2::ChooseStyle, 1);
    EXPECT_TRUE(d->Visible(kFieldEdit, Setup::Page2::EditCheckerX));
    EXPECT_TRUE(d->Visible(kFieldEdit, Setup::Page2::EditCheckerY));
    d->live->checks &= ~1u;
    TDialogEventCallBack cb;
    d->def->handler(d, kDlgEvValueChanged, &cb, DialogFieldId(kFieldCheck, 0));
    for (long k : {Setup::Page2::ChooseKeyX, Setup::Page2::ChooseKeyY, Setup::Page2::ChooseKeyZ})
      EXPECT_FALSE(d->Visible(kFieldChoose, k)) << k;
    d->NextPage();
    d->ChangeChooseFieldValue(Setup::Page3::ChooseSides, 2);
    EXPECT_FALSE(d->Visible(kFieldChoose, Setup::Page3::ChooseBoxX));
    EXPECT_FALSE(d->Visible(kFieldChoose, Setup::Page3::ChooseBoxY));
    EXPECT_TRUE(d->Visible(kFieldChoose, Setup::Page3::ChooseBoxZ)) << "z-min: the floor's colour alone";
    d->ChangeChooseFieldValue(Setup::Page3::ChooseFrame, 0);
    EXPECT_FALSE(d->Visible(kFieldChoose, Setup::Page3::ChooseFrameColour)) << "no frame: no colour";
  });
  EXPECT_EQ(Value(h, L"Surface"), L"{1,5,5}");
  EXPECT_EQ(Value(h, L"KeyAxes"), L"0");
  EXPECT_EQ(Value(h, L"BoxSides"), L"2");
  EXPECT_EQ(Value(h, L"BoxFrame"), L"0");
}

TEST_F(ThreeDSetup, ResettingTheBoxPageKeepsTheCursorAndTheKeyAxes) {
  Value(h, L"Cursor:=2");
  Value(h, L"KeyAxes:=0");
  Value(h, L"BoxFrame:=0");
  Value(h, L"BoxDots:=2");
  Value(h, L"Labels:=1");
  OpenPage(3);
  uint32_t flags = 0;
  h.RunOnCalc([&](CCalc &) {
    Cdialog *d = Dialog();
    d->def->handler(d, kDlgEvUserReset, nullptr, 0);
    flags = Data()->grdata.flags;
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrame], 2);
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseDots], 1);
  });
  EXPECT_EQ(flags & Setup::Page3::kPageBits, 0x2FDu);
  EXPECT_EQ(Value(h, L"Cursor"), L"2");
  EXPECT_EQ(Value(h, L"KeyAxes"), L"0");
  EXPECT_EQ(Value(h, L"BoxFrame"), L"2");
  EXPECT_EQ(Value(h, L"BoxDots"), L"1");
}

TEST_F(ThreeDSetup, TheSwatchesPickerAndTypedColours) {
  OpenPage(3);
  h.RunOnCalc([&](CCalc &) {
    Cdialog *d = Dialog();
    d->SetCurrentField(kFieldChoose, Setup::Page3::ChooseFrameColour);
    // The ninth cell opens the colour picker on the brush's colour.
    CChoose2 *grid = d->NewChoose();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(TDialogBrushPorter::HandleEvent(grid, grid->root, kChooseEvChoose, reinterpret_cast<void *>(intptr_t(8))),
              0);
    auto *picker = dynamic_cast<CComplexColorPicker *>(Desktop->keyTarget);
    ASSERT_NE(picker, nullptr);
    delete picker;
    ASSERT_EQ(Dialog(), d);
    // A picked default colour moves the choice to its index.
    TDialogBrushPorter::SetColorForCB(ColorLoop[2], nullptr);
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrameColour], 2);
    EXPECT_EQ(Data()->plot.box.frame.AsRGB(), ColorLoop[2]);
    TDialogBrushPorter::SetColorForCB(0x123456, nullptr);
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrameColour], 8);
    EXPECT_EQ(Data()->plot.box.frame.AsRGB(), 0x123456u);
    // A typed colour: a default one moves the choice; one out of range changes nothing.
    zqreal red = ZQLit("16711680");
    EXPECT_EQ(TDialogBrushPorter::HandleEditOK(d, Setup::Page3::ChooseFrameColour, red), 0u);
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrameColour], 1);
    zqreal wide = ZQLit("16777216");
    EXPECT_EQ(TDialogBrushPorter::HandleEditOK(d, Setup::Page3::ChooseFrameColour, wide), 13330u);
    EXPECT_EQ(Data()->plot.box.frame.AsRGB(), 0xFF0000u);
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrameColour], 1);
    // Resetting the page gives every colour its default and its index.
    d->def->handler(d, kDlgEvUserReset, nullptr, 0);
    EXPECT_EQ(Data()->plot.box.frame.AsRGB(), TThreeDData::defaults.plot.box.frame.AsRGB());
    EXPECT_EQ(d->live->chooseValues[Setup::Page3::ChooseFrameColour],
              TThreeDData::defaults.plot.box.frame.GetGridIndexForColor());
  });
}

// The Numeric Setup page the Implicit and 3D apps share: the six reals of the two gratings with
// their refusals, and the table type, stored in each app's own block.
TEST(XYNumSetup, ThePageOfBothAppsOfTwoVariables) {
  for (long type : {17L, 18L}) {
    CCalcFolder folder;
    CCalcHarness h;
    graphingapp::StartAppOfType(h, type);
    Value(h, L"NumYStart:=2");
    h.PostKey(KS_Num);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = Cdialog::GetFocusedDialog();
      ASSERT_NE(d, nullptr) << type;
      EXPECT_EQ(d->def->editCount, 6);
      zqreal y{};
      ASSERT_TRUE(d->GetRealValue(1, &y));
      EXPECT_TRUE(fEQ(&y, &ZQ_2)) << "the y start shows";
      const struct {
        long field;
        zqreal value;
        TStringID refusal;
      } cases[] = {{2, ZQ_0, 0x2E28}, {3, ZQ_0, 0x2E29}, {4, ZQ_1, 0x2E2A}, {5, ZQ_1, 0x2E2B}, {3, ZQ_2, 0}};
      for (const auto &c : cases) {
        TDialogEventCallBack cb;
        cb.real = c.value;
        d->error = 0;
        d->def->handler(d, kDlgEvAcceptEdit, &cb, DialogFieldId(kFieldEdit, c.field));
        EXPECT_EQ(d->error, c.refusal) << type << " field " << c.field;
      }
      d->ChangeChooseFieldValue(0, 1);
    });
    EXPECT_EQ(Value(h, L"NumType"), L"1") << type;
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// ---- The Numeric view ---------------------------------------------------------------------------

class ThreeDNum : public ThreeDSetup {
 protected:
  ThreeD::CNum3View_Base *View() { return dynamic_cast<ThreeD::CNum3View_Base *>(BaseNum::Current()); }
  void Open() {
    h.PostKey(K_Num);
    h.WaitIdle();
  }
  void Fill() {
    for (int i = 0; i < 3000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) {
        auto *v = View();
        if (!v || !v->IsLaidOut()) return;
        if (v->cache.rows > 0 && v->cache.Active()) v->cache.Spin();
        done = v->cache.rows > 0 && !v->cache.Active();
      });
      if (done) return;
      h.WaitIdle();
    }
    ADD_FAILURE() << "the cells were not filled";
  }
  std::wstring Cell(int64_t index, long col) {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      auto *v = View();
      ASSERT_NE(v, nullptr);
      wchar_t buffer[ABCNumView::kTextCapacity + 1];
      const wchar_t *t = v->TextFor(v->RowOf(index), col, ABCNumView::kForCell, 200, buffer);
      text = t ? t : L"";
    });
    return text;
  }
};

TEST_F(ThreeDNum, TheSurfacesOverXAndYRowsFillInAndAStepChangeClearsThem) {
  Value(h, L"FZ1:=\"X+Y\"");
  Value(h, L"CHECK(1)");
  for (const wchar_t *s : {L"NumXStart:=0", L"NumYStart:=0", L"NumXStep:=0.1", L"NumYStep:=0.1"}) Value(h, s);
  Open();
  h.RunOnCalc([&](CCalc &) {
    auto *v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(dynamic_cast<ThreeD::CNum3View *>(v), nullptr);
    // Cells not computed yet read as an ellipsis.
    v->ClearCache();
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    const wchar_t *t = v->TextFor(v->RowOf(3), 2, ABCNumView::kForCell, 200, buffer);
    EXPECT_STREQ(t, L"\u2026");
  });
  Fill();
  EXPECT_EQ(Cell(3, 0), L"0.3");
  EXPECT_EQ(Cell(3, 1), L"0.3");
  EXPECT_EQ(Cell(3, 2), L"0.6");
  // A new x step: the rows cached before are gone when the window is placed again.
  h.RunOnCalc([&](CCalc &) {
    auto *v = View();
    Data()->numb.x.step = ZQ_1;
    v->PlaceCache();
    uint64_t cell = 0;
    EXPECT_TRUE(v->cache.Cell(3, 0, cell));
    EXPECT_EQ(cell, ABCXYNumView::CCache::PZQ_NotYet);
  });
  Fill();
  EXPECT_EQ(Cell(3, 0), L"3");
  EXPECT_EQ(Cell(3, 2), L"3.3");
}

TEST_F(ThreeDNum, BuildYourOwnPairsTabulateTheirOwnXAndY) {
  Value(h, L"FZ2:=\"X*Y\"");
  Value(h, L"CHECK(2)");
  Value(h, L"NumType:=1");
  Value(h, L"NumIndep:={[2,3],[-1,5]}");
  Open();
  h.RunOnCalc([&](CCalc &) { ASSERT_NE(dynamic_cast<ThreeD::CBYONum3View *>(View()), nullptr); });
  Fill();
  EXPECT_EQ(Cell(0, 2), L"6");
  EXPECT_EQ(Cell(1, 0), L"\u22121");
  EXPECT_EQ(Cell(1, 2), L"\u22125");
}

// ---- The benchmark ------------------------------------------------------------------------------

TEST_F(ThreeDSetup, TheBenchmarkKeyWhileTracingStopsAtTheOnBitAndShowsTheCounts) {
  Value(h, L"FZ1:=\"X*Y/4\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  h.PostKey(K_Templ);
  h.WaitIdle();
  CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  bool shown = false;
  h.RunOnCalc([&](CCalc &) {
    auto *r = Desktop ? dynamic_cast<CBenchTriangles::CResults *>(Desktop->keyTarget) : nullptr;
    shown = r != nullptr;
    if (r) {
      EXPECT_EQ(r->mosaic->counts[1], 0u) << "the run stopped in the first configuration";
    }
  });
  EXPECT_TRUE(shown);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Desktop ? dynamic_cast<CBenchTriangles::CResults *>(Desktop->keyTarget) : nullptr, nullptr);
  });
}

// Counts of seven digits, as a fast machine gives: the label, the yellow count and the white one of
// each pair keep apart in the sidebar.
TEST_F(ThreeDSetup, TheBenchmarksCountsKeepApart) {
  h.RunOnCalc([&](CCalc &) {
    auto mosaic = std::make_unique<CBenchTriangles::CResults::TMosaic>();
    for (unsigned long f = 0; f < CBenchTriangles::kConfigurations; ++f) mosaic->counts[f] = 8888888 - f;
    auto *results = new CBenchTriangles::CResults(std::move(mosaic));
    results->flags |= Cwindow::kRepaint;
    results->Draw();
    // The boxes of the first pair's label (colour 0x80), yellow and white count.
    struct TBox {
      long x0 = LONG_MAX, y0 = LONG_MAX, x1 = -1, y1 = -1;
      void Add(long x, long y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
      bool Meets(const TBox &o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    } label, yellow, white;
    const long left = results->width - CBenchTriangles::CResults::kSidebar;
    // The first pair's lines lie within the sidebar's top 22 rows.
    for (long y = 0; y < 22; ++y)
      for (long x = left; x < results->width; ++x) {
        const unsigned c = results->GetPixel(x, y) & 0xFFFFFF;
        if (c == 0x80) label.Add(x, y);
        if (c == 0xFFFF00) yellow.Add(x, y);
        if (c == 0xFFFFFF) white.Add(x, y);
      }
    delete results;
    ASSERT_GE(label.x1, 0);
    ASSERT_GE(yellow.x1, 0);
    ASSERT_GE(white.x1, 0);
    EXPECT_FALSE(yellow.Meets(white)) << "the two counts run into each other";
    EXPECT_FALSE(label.Meets(yellow)) << "the first count runs into the label";
    EXPECT_FALSE(label.Meets(white)) << "the second count runs into the label";
  });
}

}  // namespace
