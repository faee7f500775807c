// Zoom and autoscale of the Function app's Plot view, driven as a user does (the Zoom soft key,
// its chooser, the + and - keys, the Views rows) and read back through the app's variables at Home
// and the pixels of the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "objects/core/exam_restrict.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "decimal/strscaff.h"
#include "apps/function/function_app.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/zoom.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "widgets/chooser/choose2.h"

namespace {

using homeentry::Enter;
constexpr auto Eval = homeentry::EvalPlain;

constexpr unsigned kF1Blue = 0x0000FF;

struct TWindowText {
  std::wstring xmin, xmax, ymin, ymax;
};

// The plot window as Home reads it (the view closed by Home first).
TWindowText HomeWindow(CCalcHarness &h) {
  h.PostKey(K_Home);
  h.WaitIdle();
  return {Eval(h, L"Xmin"), Eval(h, L"Xmax"), Eval(h, L"Ymin"), Eval(h, L"Ymax")};
}

// Rows of column c in the F1 colour.
std::vector<long> CurveRows(CCalcHarness &h, long c) {
  std::vector<long> rows;
  for (long y = 0; y < 219; ++y)
    if ((h.Pixel(c, y) & 0xFFFFFF) == kF1Blue) rows.push_back(y);
  return rows;
}

// The curve y = x^2 lies where the window puts it in the columns checked (off the grid lines,
// whose labels may cover the curve near the x axis).
void ExpectParabola(CCalcHarness &h, double xmin, double xmax, double ymin, double ymax) {
  for (long c : {60L, 100L, 150L, 170L, 210L, 250L}) {
    const double x = xmin + (xmax - xmin) * double(c - 1) / 318.0;
    const double row = (ymax - x * x) / (ymax - ymin) * 218.0;
    const std::vector<long> rows = CurveRows(h, c);
    // Off the chart: nothing; within a row of its edges the curve may or may not touch it.
    if (row < -1 || row > 219) {
      EXPECT_TRUE(rows.empty()) << "column " << c;
      continue;
    }
    if ((row < 1 || row > 217) && rows.empty()) continue;
    ASSERT_FALSE(rows.empty()) << "column " << c << " expects row " << row;
    bool near = false;
    for (long y : rows) near |= std::abs(double(y) - row) <= 2.0;
    EXPECT_TRUE(near) << "column " << c << " expects row " << row << ", first " << rows.front();
  }
}

void PlotSquare(CCalcHarness &h) {
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
}

// The chooser, a menu that captures the keys.
CChoose2 *OpenChooser() { return MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr; }

bool ChooserOpen(CCalcHarness &h) {
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = OpenChooser() != nullptr; });
  return open;
}

// Opens the zoom chooser: the full soft-key menu first when the caption stands over the keys (its
// sixth key), then the first key.
void OpenZoomChooser(CCalcHarness &h) {
  h.WaitIdle();
  if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  ASSERT_TRUE(ChooserOpen(h));
}

// Opens the zoom chooser and picks row n.
void ZoomRow(CCalcHarness &h, long n) {
  OpenZoomChooser(h);
  for (long i = 0; i < n; ++i) h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

long ZoomChooserRows(CCalcHarness &h) {
  OpenZoomChooser(h);

  long rows = -1;
  h.RunOnCalc([&](CCalc &) {
    if (CChoose2 *c = OpenChooser()) rows = c->GetNbObjs();
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  return rows;
}

class PlotZoomTest : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace

TEST_F(PlotZoomTest, InUndoAndAutoscaleOfTheSquare) {
  PlotSquare(h);
  ExpectParabola(h, -15.9, 15.9, -10.9, 10.9);
  // No zoom yet: 10 rows, Autoscale and the three presets, no Undo.
  EXPECT_EQ(ZoomChooserRows(h), 14);

  ZoomRow(h, ZoomKindIn);
  ExpectParabola(h, -7.95, 7.95, -5.45, 5.45);
  TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-7.95");
  EXPECT_EQ(w.xmax, L"7.95");
  EXPECT_EQ(w.ymin, L"-5.45");
  EXPECT_EQ(w.ymax, L"5.45");

  // The window before the zoom survives leaving the view; Undo is the last row.
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(ZoomChooserRows(h), 15);
  ZoomRow(h, 14);
  ExpectParabola(h, -15.9, 15.9, -10.9, 10.9);
  w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-15.9");
  EXPECT_EQ(w.xmax, L"15.9");
  EXPECT_EQ(w.ymin, L"-10.9");
  EXPECT_EQ(w.ymax, L"10.9");

  // One formula: Autoscale computes without a chooser.
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(h, ZoomKindAutoscale);
  ExpectParabola(h, -15.9, 15.9, 0, 256);
  w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-15.9");
  EXPECT_EQ(w.xmax, L"15.9");
  EXPECT_EQ(w.ymin, L"0");
  EXPECT_EQ(w.ymax, L"256");
}

TEST_F(PlotZoomTest, PlusAndMinusZoomAboutTheCentre) {
  PlotSquare(h);
  h.PostKey(K_Plus);
  h.WaitIdle();
  ExpectParabola(h, -7.95, 7.95, -5.45, 5.45);
  h.PostKey(K_Minus);
  h.PostKey(K_Minus);
  h.WaitIdle();
  const TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-31.8");
  EXPECT_EQ(w.xmax, L"31.8");
  EXPECT_EQ(w.ymin, L"-21.8");
  EXPECT_EQ(w.ymax, L"21.8");
}

// Zooming in about a traced point far above a very thin y window: the point's row lies beyond any
// count of pixels, so Recenter centres on the point itself; the window that gives is too thin in y
// and the zoom is refused with the window kept.
TEST_F(PlotZoomTest, PlusAboutAPointFarOutsideAThinWindowIsRefused) {
  for (const wchar_t *e : {L"Xmin:=-2", L"Xmax:=2", L"Ymin:=-1E-20", L"Ymax:=1E-20", L"F1:=\"X^2+1\"", L"CHECK(1)"})
    Enter(h, e);
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Plus);
  h.WaitIdle();
  bool warned = false;
  h.RunOnCalc([&](CCalc &) { warned = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
  EXPECT_TRUE(warned);
  const TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.ymin, L"-1\u1D07-20");
  EXPECT_EQ(w.ymax, L"1\u1D07-20");
}

TEST_F(PlotZoomTest, PresetRowsOfTheChooser) {
  Enter(h, L"Xmin:=-3");
  Enter(h, L"Xmax:=5");
  Enter(h, L"Ymin:=-1");
  Enter(h, L"Ymax:=2");
  PlotSquare(h);
  struct TCase {
    long row;
    const wchar_t *xmin, *xmax, *ymin, *ymax;
  };
  // Integer keeps the y range now visible; Trig follows the angle mode (radians by default).
  const TCase cases[] = {
      {ZoomKindInteger, L"-159", L"159", L"-1", L"2"},
      {ZoomKindDecimal, L"-15.9", L"15.9", L"-10.9", L"10.9"},
      {ZoomKindTrig, L"-10.406525665", L"10.406525665", L"-10.9", L"10.9"},
  };
  for (const TCase &c : cases) {
    h.PostKey(K_Plot);
    h.WaitIdle();
    ZoomRow(h, c.row);
    const TWindowText w = HomeWindow(h);
    EXPECT_EQ(w.xmin, c.xmin) << c.row;
    EXPECT_EQ(w.xmax, c.xmax) << c.row;
    EXPECT_EQ(w.ymin, c.ymin) << c.row;
    EXPECT_EQ(w.ymax, c.ymax) << c.row;
  }
}

TEST_F(PlotZoomTest, ViewsRowsActOnTheAppWindowFirst) {
  Enter(h, L"Ymin:=-1");
  Enter(h, L"Ymax:=2");
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  struct TCase {
    long kind;
    const wchar_t *xmin, *xmax, *ymin, *ymax;
  };
  // From the Views, Integer changes x only; Autoscale at the start samples the chart's columns
  // by five, from the leading one (x = -16), and keeps the x window.
  const TCase cases[] = {
      {10, L"-159", L"159", L"-1", L"2"},
      {9, L"-15.9", L"15.9", L"-10.9", L"10.9"},
      {8, L"-15.9", L"15.9", L"0", L"256"},
  };
  for (const TCase &c : cases) {
    bool plotted = false;
    h.RunOnCalc([&](CCalc &calc) { calc.SetAppView(c.kind, nullptr, false); });
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) { plotted = ABCPlotUI::BaseThis() && ABCPlotUI::BaseThis()->Sketch(); });
    EXPECT_TRUE(plotted) << c.kind;
    const TWindowText w = HomeWindow(h);
    EXPECT_EQ(w.xmin, c.xmin) << c.kind;
    EXPECT_EQ(w.xmax, c.xmax) << c.kind;
    EXPECT_EQ(w.ymin, c.ymin) << c.kind;
    EXPECT_EQ(w.ymax, c.ymax) << c.kind;
  }
}

TEST_F(PlotZoomTest, AutoscaleChoosesAmongFormulas) {
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"F2:=\"X/2\"");
  Enter(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(h, ZoomKindAutoscale);
  long rows = -1;
  std::wstring first;
  h.RunOnCalc([&](CCalc &) {
    if (CChoose2 *c = OpenChooser()) rows = c->GetNbObjs();
    if (ABCAutoscale *a = ABCPlotUI::BaseThis()->Autoscale()) first = a->Item_Text_OnePlot(0);
  });
  EXPECT_EQ(rows, 3) << "one row per formula and All";
  EXPECT_EQ(first, L"F1(X)=X^2") << "the formula's line";
  // The second row: F2 alone.
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.ymin, L"-8");
  EXPECT_EQ(w.ymax, L"7.95");
  // The last row: both.
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(h, ZoomKindAutoscale);
  h.PostKey(K_Down);
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  w = HomeWindow(h);
  EXPECT_EQ(w.ymin, L"-8");
  EXPECT_EQ(w.ymax, L"256");
}

TEST_F(PlotZoomTest, AutoscaleWithoutAPointWarnsAndKeepsTheWindow) {
  Enter(h, L"F1:=\"LN(-1-X^2)\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(h, ZoomKindAutoscale);
  const std::wstring text = h.KeyTargetText();
  const wchar_t *expected = nullptr;
  h.RunOnCalc([&](CCalc &) { expected = CResourceFile::StringFromID(0x1C5A, 0); });
  ASSERT_NE(expected, nullptr);
  EXPECT_NE(text.find(expected), std::wstring::npos) << text;
  h.PostKey(K_Enter);
  const TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-15.9");
  EXPECT_EQ(w.ymax, L"10.9");
}

namespace {

// A view of graphs over X on the bare desktop with a window and zoom factors of its own.
class CZoomView : public CFXPlotUI {
 public:
  explicit CZoomView(const TDRect &window, const zqreal &xFactor, const zqreal &yFactor) {
    data.r = window;
    data.zoom[0] = xFactor;
    data.zoom[1] = yFactor;
    data.tick[0] = data.tick[1] = ZQ_1;
    data.flags = 1;
  }
  const TGrapherData &GrapherData() const override { return data; }
  TGrapherData *WritableGrapherData() override { return &data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}
  const uint8_t *Fcn_CurrentlyAvailable() const override { return codes; }

  TGrapherData data{};
  const uint8_t *codes = nullptr;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }
};

// All the digits, with a plain minus sign.
std::wstring Text(const zqreal &v) {
  wchar_t *text = ExactlyStrung(v);
  std::wstring s = text ? text : L"";
  std::free(text);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

struct TZoomCase {
  const char *what;
  zqreal xmin, xmax, ymin, ymax;  // the window
  unsigned flags;
  int answer;
  const wchar_t *xl, *xr, *yb, *yt;  // the window after
};

}  // namespace

TEST(PlotZoomWindow, CalcZoomRectAndZoomTo) {
  const TZoomCase cases[] = {
      // x factor 4, centre column 160 shows 0: 5 x 159 / 318 each side.
      {"in", ZQLit("-10"), ZQLit("10"), ZQLit("-10.9"), ZQLit("10.9"), 11, 2, L"-2.5", L"2.5", L"-5.45", L"5.45"},
      {"x out", ZQLit("-10"), ZQLit("10"), ZQLit("-10.9"), ZQLit("10.9"), 17, 2, L"-40", L"40", L"-10.9", L"10.9"},
      {"y in", ZQLit("-10"), ZQLit("10"), ZQLit("-10.9"), ZQLit("10.9"), 10, 2, L"-10", L"10", L"-5.45", L"5.45"},
      // The y height is the x width x 218 / 318, about the centre row.
      {"square", ZQLit("-10"), ZQLit("10"), ZQLit("-1"), ZQLit("1"), 34, 2, L"-10", L"10", L"-6.85534591195",
       L"6.85534591195"},
      // Beyond the reals the zoom is refused and nothing changes.
      {"overflow", ZQLit("-9E499"), ZQLit("9E499"), ZQLit("-1"), ZQLit("1"), 17, 1, L"-9\u1D07499", L"9\u1D07499",
       L"-1", L"1"},
  };
  CFirmwareHarness h;
  for (const TZoomCase &c : cases) {
    std::wstring after[4];
    int answer = 0;
    bool undo[2] = {};
    bool warned = false;
    h.RunOnFirmware([&] {
      const TDRect window{{c.xmin, c.xmax}, {c.ymin, c.ymax}};
      auto *view = new CZoomView(window, ZQLit("4"), ZQ_2);
      view->Start(ABCPlotUI::StartSkipNote);
      view->State().beforeZoom.xX.lower = ZQ_NaN;
      undo[0] = view->CanUnZoom();
      answer = view->Zoom(c.flags);
      undo[1] = view->CanUnZoom();
      warned = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr;
      const TDRect &r = view->data.r;
      after[0] = Text(r.xX.lower);
      after[1] = Text(r.xX.upper);
      after[2] = Text(r.yY.lower);
      after[3] = Text(r.yY.upper);
      if (warned) delete Desktop->keyTarget;
      view->Delete();
    });
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(after[0], c.xl) << c.what;
    EXPECT_EQ(after[1], c.xr) << c.what;
    EXPECT_EQ(after[2], c.yb) << c.what;
    EXPECT_EQ(after[3], c.yt) << c.what;
    EXPECT_FALSE(undo[0]) << c.what;
    EXPECT_EQ(undo[1], c.answer == 2) << c.what << ": Undo only after a zoom";
    EXPECT_EQ(warned, c.answer == 1) << c.what;
  }
}

TEST(PlotMenus, FcnChooserListsTheViewsCodesAndGreysForbiddenOnes) {
  static const uint8_t codes[] = {FcnDefnCaption, FcnRoot, FcnSculpt, FcnEnd};
  CFirmwareHarness h;
  long rows = -1, selected = -1;
  bool greyed[3] = {};
  bool definitionShown = false;
  h.RunOnFirmware([&] {
    const TDRect window{{ZQLit("-10"), ZQLit("10")}, {ZQLit("-5"), ZQLit("5")}};
    auto *view = new CZoomView(window, ZQ_2, ZQ_2);
    view->codes = codes;
    view->Start(ABCPlotUI::StartSkipNote);
    const TExamRestriction saved = ExamRestrictions()[1];
    ExamRestrictions()[1].active = 1;
    ExamRestrictions()[1].Set(0x25, true);
    if (CChoose2 *c = view->ShowChooser(ChooserFcn, 4)) {
      rows = c->GetNbObjs();
      selected = c->Selected();
      for (long i = 0; i < 3 && i < rows; ++i) greyed[i] = c->GetNthItem(i)->Has(kChooseDisabled);
      // The first row: the definition in the caption.
      c->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(0L));
    }
    ExamRestrictions()[1] = saved;
    definitionShown = view->Caption() && (view->Caption()->flags & ABCCaption::ShowDefinition) != 0;
    view->Delete();
  });
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(selected, 0) << "nothing is on: no row of its own";
  EXPECT_FALSE(greyed[0]);
  EXPECT_FALSE(greyed[1]);
  EXPECT_TRUE(greyed[2]) << "the sculpting feature is off";
  EXPECT_TRUE(definitionShown);
}

TEST(PlotMenus, ChooserKindsWithoutAPrototypeBeepAndOpenNothing) {
  CFirmwareHarness h;
  bool opened[3] = {true, true, true};
  h.RunOnFirmware([&] {
    const TDRect window{{ZQLit("-10"), ZQLit("10")}, {ZQLit("-5"), ZQLit("5")}};
    auto *view = new CZoomView(window, ZQ_2, ZQ_2);
    view->Start(ABCPlotUI::StartSkipNote);
    long n = 0;
    for (long kind : {3L, 5L, 12L}) opened[n++] = view->ShowChooser(kind, 6) != nullptr;
    view->Delete();
  });
  for (bool o : opened) EXPECT_FALSE(o);
}

TEST_F(PlotZoomTest, ZoomFactorsDialogRefusesOneAndStoresFour) {
  PlotSquare(h);
  ZoomRow(h, ZoomKindFactors);
  h.PostText(L"1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  const wchar_t *refusal = nullptr;
  h.RunOnCalc([&](CCalc &) { refusal = CResourceFile::StringFromID(0x1C31, 0); });
  ASSERT_NE(refusal, nullptr);
  EXPECT_NE(h.KeyTargetText().find(refusal), std::wstring::npos) << h.KeyTargetText();
  // The refused entry stays on the entry line to be corrected.
  h.PostKey(K_Enter);
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.PostText(L"4");
  h.PostKey(K_Enter);
  h.WaitIdle();
  // Enter on an empty entry line accepts the dialog.
  h.PostKey(K_Enter);
  h.WaitIdle();
  ZoomRow(h, ZoomKindIn);
  const TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.xmin, L"-3.975");
  EXPECT_EQ(w.xmax, L"3.975");
  EXPECT_EQ(w.ymin, L"-5.45");
  EXPECT_EQ(w.ymax, L"5.45");
}

namespace {

uint32_t GraphingWord(CCalcHarness &h) {
  uint32_t w = 0;
  h.RunOnCalc([&](CCalc &) {
    if (TFunctionData *d = TFunctionData::Current()) w = d->grdata.flags;
  });
  return w;
}

}  // namespace

TEST_F(PlotZoomTest, PlotSetupPagesWriteTheAppDataAtOnce) {
  Enter(h, L"F1:=\"X^2\"");
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.PostText(L"-2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  // Page 2: the first check box is Axes (on by default); Enter flips it, a field reset puts the
  // default back.
  h.PostKey(KA_Down);
  h.PostKey(KS_Up);
  h.WaitIdle();

  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-2");
  EXPECT_EQ(GraphingWord(h), 0x10Cu) << "Axes off, the other bits as they were";
  h.PostKey(KS_Bksp);
  h.WaitIdle();
  EXPECT_EQ(GraphingWord(h), 0x10Du);
  // A tick that is not above 0 is refused.
  h.PostKey(KA_Up);
  h.PostKey(KS_Up);
  h.WaitIdle();
  for (int i = 0; i < 4; ++i) h.PostKey(K_Down);
  h.PostText(L"0");
  h.PostKey(K_Enter);
  h.WaitIdle();
  const wchar_t *refusal = nullptr;
  h.RunOnCalc([&](CCalc &) { refusal = CResourceFile::StringFromID(0x2002, 0); });
  ASSERT_NE(refusal, nullptr);
  EXPECT_NE(h.KeyTargetText().find(refusal), std::wstring::npos) << h.KeyTargetText();
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xtick"), L"1");
}

TEST_F(PlotZoomTest, AutoscaleTakesOnlyThePointsWhereTheFormulaIsDefined) {
  Enter(h, L"F1:=\"\u221AX\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(h, ZoomKindAutoscale);
  const TWindowText w = HomeWindow(h);
  // From x = 0 (sampled from -16 by 0.5) to 15.9; the first column of the window is Xmin.
  EXPECT_EQ(w.xmin, L"4.98432601881\u1D07-2");
  EXPECT_EQ(w.xmax, L"15.9");
  EXPECT_EQ(w.ymin, L"0");
  EXPECT_EQ(w.ymax, L"3.98748040748");
}

TEST_F(PlotZoomTest, CancellingTheAutoscaleChooserAtTheStartPlotsTheWindowAsItIs) {
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"F2:=\"X/2\"");
  Enter(h, L"CHECK(2)");
  h.RunOnCalc([&](CCalc &calc) { calc.SetAppView(8, nullptr, false); });
  h.WaitIdle();
  ASSERT_TRUE(ChooserOpen(h));
  h.PostKey(K_Esc);
  h.WaitIdle();
  bool plotted = false;
  h.RunOnCalc([&](CCalc &) { plotted = ABCPlotUI::BaseThis() && ABCPlotUI::BaseThis()->Sketch(); });
  EXPECT_TRUE(plotted);
  const TWindowText w = HomeWindow(h);
  EXPECT_EQ(w.ymin, L"-10.9");
  EXPECT_EQ(w.ymax, L"10.9");
}
