// The Function app's Symbolic view and the Fcn tools of its Plot view, end to end through the
// calculator: keys and taps on the soft keys, results read at Home.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apps/function/function_app.h"
#include "apps/function/function_plot_ui.h"
#include "apps/function/function_symb.h"
#include "calc/views/apps/apps_library.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "decimal/value_ops.h"
#include "tests/support/build_paths.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "widgets/picker/complex_color_picker.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/printed.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

#include <QDir>

namespace {

// The language resource files of the build, found before the calculator starts.
struct TResourcePaths {
  TResourcePaths() : saved(QDir::searchPaths(QStringLiteral("resource"))) {
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  }
  ~TResourcePaths() { QDir::setSearchPaths(QStringLiteral("resource"), saved); }
  QStringList saved;
};

void Type(CCalcHarness &h, const wchar_t *text) {
  h.PostText(text);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

CFunctionPlotUI *Plot() { return dynamic_cast<CFunctionPlotUI *>(ABCPlotUI::BaseThis()); }

// A Fcn tool as a user picks it: the full menu when the caption stands over the soft keys, the
// Fcn key, then the row's number key.
void FcnMenu(CCalcHarness &h, long rowKey) {
  if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) softkeys::Tap(h, 6);
  softkeys::Tap(h, 5);
  h.PostKey(rowKey);
  h.WaitIdle();
}

std::wstring CaptionText(CCalcHarness &h) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    CFunctionPlotUI *v = Plot();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->Caption(), nullptr);
    wchar_t text[256] = L"";
    const CStrScaff_NC s{255, text, text};
    v->Caption()->Drat(&s);
    out = text;
  });
  return out;
}

// The value a name has at Home.
std::wstring AtHome(CCalcHarness &h, const wchar_t *name) {
  h.PostKey(K_Home);
  h.WaitIdle();
  Type(h, name);
  std::wstring ans;
  h.RunOnCalc([&](CCalc &calc) { ans = PrintedText(calc.Ans); });
  return ans;
}

class FunctionSymbView : public ::testing::Test {
 protected:
  TResourcePaths paths;
  CCalcFolder folder;
  CCalcHarness h;

  // Apps, the Function app, Enter.
  void OpenFunctionApp() {
    h.PostKey(K_Apps);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &calc) {
      ASSERT_NE(appsView::OpenLibrary(), nullptr);
      for (long i = 0; i < appsView::GetAppCount(); ++i)
        if (appsView::NthListedApp(i)->record.base->id == 0) appsView::OpenLibrary()->SetSelected(i);
    });
    h.PostKey(K_Enter);
    h.WaitIdle();
    // The app's view opens from the main loop's queue of view changes, after the key's turn.
    bool open = false;
    for (int tries = 0; tries < 50 && !open; ++tries) {
      h.RunOnCalc([&](CCalc &) { open = FunctionSymb::Current() != nullptr; });
      if (!open) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

TEST_F(FunctionSymbView, EndToEndRootSlopeAndSignedArea) {
  OpenFunctionApp();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(FunctionSymb::Current(), nullptr); });
  // The F1 row: its formula cell is current.
  Type(h, L"X^2-4");
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(FunctionSymb::IsFunctionCheckedCB(0));
    EXPECT_EQ(std::wstring(FunctionSymb::FormulaTextCB(0, 2, true)), L"X^2-4");
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(Plot(), nullptr); });
  // Menu, then Go To 1 on the trace.
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 3);
  Type(h, L"1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    TStrung s;
    s.Set(Plot()->State().tracingValue, LONG_MAX, 0);
    EXPECT_STREQ(s.text, L"1");
  });
  // One function: Sketch, Definition, Transform, Root, Slope, Signed area, ...
  FcnMenu(h, K_4);
  EXPECT_EQ(CaptionText(h), L"Root: 2");
  h.PostKey(K_Enter);  // out of the solution mode
  h.WaitIdle();
  FcnMenu(h, K_5);
  EXPECT_EQ(CaptionText(h), L"Slope: 4");
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Plot()->Tool(), CFunctionPlotUI::ToolNone); });
  FcnMenu(h, K_6);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Plot()->Tool(), CFunctionPlotUI::ToolSignedArea); });
  softkeys::Tap(h, 1);
  Type(h, L"0");
  h.PostKey(K_Enter);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  Type(h, L"2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  EXPECT_EQ(CaptionText(h), L"Area: \u22125.33333333333");
  EXPECT_EQ(AtHome(h, L"Root"), L"2");
  EXPECT_EQ(AtHome(h, L"Slope"), L"4");
  EXPECT_EQ(AtHome(h, L"SignedArea"), L"\u22125.33333333333");
}

// The functions of X given at Home, checked, then the Plot view.
void PlotFunctions(CCalcHarness &h, std::initializer_list<std::pair<int, const wchar_t *>> functions) {
  for (const auto &[n, text] : functions) {
    Type(h, (L"F" + std::to_wstring(n) + L":=\"" + text + L"\"").c_str());
    Type(h, (L"CHECK(" + std::to_wstring(n) + L")").c_str());
  }
  h.PostKey(K_Plot);
  h.WaitIdle();
}

// The first edge at a, then the second at b, against the curve the chooser gives (none: the
// chooser is not offered).
std::wstring AreaBetween(CCalcHarness &h, int32_t a, int32_t b, long chooserRow = -1) {
  h.RunOnCalc([&](CCalc &) {
    CFunctionPlotUI *v = Plot();
    ASSERT_NE(v, nullptr);
    v->Fcn_Do(FcnSignedArea);
    v->Goto(zqv::Int(a));
    v->SignedArea_FirstEdgeOK(false);
    if (chooserRow >= 0) v->SignedArea_Chosen(chooserRow);
    v->Goto(zqv::Int(b));
    v->SignedArea_SecondEdgeOK();
  });
  const std::wstring caption = CaptionText(h);
  h.RunOnCalc([](CCalc &) { Plot()->SignedArea_Cleanup(); });
  return caption;
}

// The sketch's pixels (the screen above the soft keys).
std::vector<unsigned> SketchPixels(CCalcHarness &h) {
  std::vector<unsigned> out = h.Framebuffer();
  out.resize(219 * 320);
  return out;
}

long Differing(const std::vector<unsigned> &a, const std::vector<unsigned> &b) {
  long n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace

TEST_F(FunctionSymbView, RowCallbacksKeepTheCheckRule) {
  OpenFunctionApp();
  h.RunOnCalc([](CCalc &) {
    TFunctionData *d = TFunctionData::Current();
    ASSERT_NE(d, nullptr);
    // Checking an empty row does nothing.
    FunctionSymb::ToggleGroupCheckCB(4);
    EXPECT_FALSE(FunctionSymb::IsFunctionCheckedCB(4));
    // Stored through the view: checked; cleared: unchecked.
    TZQObj *x = DialogHooks.calc.parseObject(L"X");
    ASSERT_TRUE(FunctionSymb::SetFormulaCB(4, 2, x));
    x->Delete();
    EXPECT_TRUE(FunctionSymb::IsFunctionCheckedCB(4));
    EXPECT_TRUE(FunctionSymb::SetFormulaCB(4, 2, nullptr));
    EXPECT_FALSE(FunctionSymb::IsFunctionCheckedCB(4));
    EXPECT_EQ(FunctionSymb::FormulaTextCB(4, 2, true), nullptr);
    // Stored through the plot's access record: the check stays as it was.
    TZQObj *y = DialogHooks.calc.parseObject(L"2*X");
    ASSERT_TRUE(TFunctionData::access.SetDefn(5, 0, y));
    y->Delete();
    EXPECT_FALSE(FunctionSymb::IsFunctionCheckedCB(5));
    FunctionSymb::ToggleGroupCheckCB(5);
    TZQObj *z = DialogHooks.calc.parseObject(L"3*X");
    ASSERT_TRUE(TFunctionData::access.SetDefn(5, 0, z));
    z->Delete();
    EXPECT_TRUE(FunctionSymb::IsFunctionCheckedCB(5));
    // A string is no formula: refused, nothing changes.
    TZQObj *text = DialogHooks.calc.parseObject(L"\"abc\"");
    EXPECT_FALSE(FunctionSymb::SetFormulaCB(5, 2, text));
    text->Delete();
    EXPECT_STREQ(FunctionSymb::FormulaTextCB(5, 2, true), L"3*X");
  });
}

TEST_F(FunctionSymbView, ColoursByGridIndex) {
  OpenFunctionApp();
  h.RunOnCalc([](CCalc &) {
    struct {
      long index;
      unsigned colour;
    } cases[] = {{0, ColorLoop[0]}, {9, ColorLoop[1]}, {7, ColorLoop[7]}, {long(int32_t(0x80123456u)), 0x123456}};
    for (const auto &c : cases) {
      FunctionSymb::SetColorByGridIndexCB(2, 3, c.index);
      EXPECT_EQ(FunctionSymb::GetGridColorCB(2), c.colour) << c.index;
    }
    FunctionSymb::ResetColorCB(2);
    EXPECT_EQ(FunctionSymb::GetGridColorCB(2), 0x008000u);
    EXPECT_EQ(FunctionSymb::GetGridIndexForColorCB(2), 2);
  });
}

TEST_F(FunctionSymbView, TextsFollowTheNumberFormat) {
  OpenFunctionApp();
  const wchar_t *first = nullptr;
  std::wstring firstText;
  uint32_t firstFormat = 0;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *f = DialogHooks.calc.parseObject(L"0.5*X");
    ASSERT_TRUE(FunctionSymb::SetFormulaCB(0, 2, f));
    f->Delete();
    first = FunctionSymb::FormulaTextCB(0, 2, false);
    ASSERT_NE(first, nullptr);
    firstText = first;
    firstFormat = TFunctionData::Current()->symb.format;
    // The same form in the same format: the cached text.
    EXPECT_EQ(FunctionSymb::FormulaTextCB(0, 2, false), first);
  });
  h.PostKey(K_Home);
  Type(h, L"HFormat:=1");
  h.RunOnCalc([&](CCalc &) {
    const wchar_t *again = FunctionSymb::FormulaTextCB(0, 2, false);
    ASSERT_NE(again, nullptr);
    // Printed again in the new format, which the cache now records.
    EXPECT_EQ(TFunctionData::Current()->symb.format, uint32_t(CurrentNumberFormatting()));
    EXPECT_NE(TFunctionData::Current()->symb.format, firstFormat);
    EXPECT_EQ(FunctionSymb::FormulaTextCB(0, 2, false), again);
  });
}

TEST_F(FunctionSymbView, ViewKeysEditCheckAndReset) {
  OpenFunctionApp();
  Type(h, L"X+1");
  h.RunOnCalc([](CCalc &) {
    CEQList *list = FunctionSymb::Current();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(FunctionSymb::IsFunctionCheckedCB(0));
    // Enter stored the formula and moved down to F2's formula.
    EXPECT_EQ(list->CurrentEntry(), 1);
    EXPECT_EQ(list->CurrentItem(), 2);
  });
  // Up to F1, Check: unchecked; Backspace: the formula reset (cleared and unchecked).
  h.PostKey(K_Up);
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(FunctionSymb::IsFunctionCheckedCB(0)); });
  softkeys::Tap(h, 2);
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(FunctionSymb::IsFunctionCheckedCB(0)); });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_FALSE(FunctionSymb::IsFunctionCheckedCB(0));
    EXPECT_EQ(FunctionSymb::FormulaTextCB(0, 2, true), nullptr);
  });
  // An empty confirmed line resets the formula too.
  Type(h, L"X");
  h.PostKey(K_Up);
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) {
    CCommandLine *line = TheCommandLine();
    ASSERT_NE(line, nullptr);
    line->Clear();
  });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(FunctionSymb::FormulaTextCB(0, 2, true), nullptr); });
}

TEST_F(FunctionSymbView, SolutionsByKindAndResult) {
  PlotFunctions(h, {{1, L"X^2-4"}, {3, L"2-X"}});
  struct {
    int32_t start;
    void (*act)(CFunctionPlotUI &);
    const wchar_t *caption;
  } cases[] = {
      {1, [](CFunctionPlotUI &v) { v.GotoRoot(); }, L"Root: 2"},
      {-1, [](CFunctionPlotUI &v) { v.GotoRoot(); }, L"Root: \u22122"},
      {1, [](CFunctionPlotUI &v) { v.GotoExtremum(); }, L"Extremum (0, \u22124)"},
      // F1 against F3 (chooser row 0, the traced F1 skipped): X^2-4 = 2-X at 2.
      {1, [](CFunctionPlotUI &v) { v.Ion_OK(0); }, L"Intersection (2, 0)"},
      // The row after the last formula: the x axis, with the intersection messages.
      {-1, [](CFunctionPlotUI &v) { v.Ion_OK(1); }, L"Intersection (\u22122, 0)"},
  };
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      ASSERT_NE(v, nullptr);
      v->Goto(zqv::Int(c.start));
      c.act(*v);
    });
    EXPECT_EQ(CaptionText(h), std::wstring(c.caption));
    h.PostKey(K_Enter);
    h.WaitIdle();
    h.RunOnCalc([](CCalc &) { EXPECT_FALSE(Plot()->Soln().shown); });
  }
  h.RunOnCalc([](CCalc &) {
    const TFunctionData *d = TFunctionData::Current();
    TStrung r, e, i;
    r.Set(d->plot.root, LONG_MAX, 0);
    e.Set(d->plot.extremum, LONG_MAX, 0);
    i.Set(d->plot.isect, LONG_MAX, 0);
    EXPECT_STREQ(r.text, L"\u22122");
    EXPECT_STREQ(e.text, L"0");
    EXPECT_STREQ(i.text, L"\u22122");
  });
}

// The screen's pixels in the rectangle [x0, x1) x [y0, y1).
std::vector<unsigned> Area(CCalcHarness &h, long x0, long y0, long x1, long y1) {
  const std::vector<unsigned> all = h.Framebuffer();
  std::vector<unsigned> out;
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x) out.push_back(all[size_t(y * 320 + x)]);
  return out;
}

// The middle of the screen, where a message box stands.
std::vector<unsigned> Middle(CCalcHarness &h) { return Area(h, 90, 95, 230, 145); }
// The title's text, left of the clock.
std::vector<unsigned> TitleText(CCalcHarness &h) { return Area(h, 60, 0, 240, 20); }

TEST_F(FunctionSymbView, TheListDrawsAgainWhereTheErrorBoxWas) {
  OpenFunctionApp();
  h.PostText(L"2+*");
  h.WaitIdle();
  const std::vector<unsigned> before = Middle(h);
  h.PostKey(K_Enter);
  h.WaitIdle();
  ASSERT_GT(Differing(before, Middle(h)), 100) << "the syntax error's box";
  softkeys::Tap(h, 6);  // the box's OK
  EXPECT_EQ(Differing(before, Middle(h)), 0) << "the list again, not the box";
}

// A minus typed first into a formula (as the PC keyboard sends it) negates: the rule that a lone operator takes Ans is
// Home's entry line's only.
TEST_F(FunctionSymbView, ALeadingMinusInAFormulaNegates) {
  h.PostKey(K_Home);
  Type(h, L"1");
  OpenFunctionApp();
  for (int i = 0; i < 4; ++i) h.PostKey(K_Down);  // to F5
  h.PostText(L"-");
  h.PostText(L"X");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(AtHome(h, L"F5(2)"), L"\u22122") << "not Ans-X with Ans 1";
  // At Home the lone minus still works on Ans.
  Type(h, L"5");
  h.PostText(L"-");
  Type(h, L"2");
  h.RunOnCalc([](CCalc &calc) { EXPECT_EQ(PrintedText(calc.Ans), L"3"); });
}

// The calculator's own minus key typed first into a formula negates in every entry mode: F6 -X is
// stored and F6(2) is -2, not "Invalid equation" nor Ans-X with Ans 1.
TEST_F(FunctionSymbView, TheMinusKeyFirstInAFormulaNegates) {
  h.PostKey(K_Home);
  Type(h, L"1");
  for (const wchar_t *mode : {L"Entry:=0", L"Entry:=1", L"Entry:=2"}) {
    SCOPED_TRACE(mode);
    graphingapp::Value(h, mode);
    OpenFunctionApp();
    for (int i = 0; i < 5; ++i) h.PostKey(K_Down);  // to F6
    // As the skin presses it: the key is down while its press is handled.
    h.SetKeysDown(1ull << K_Minus);
    h.PostKey(K_Minus);
    h.WaitIdle();
    h.SetKeysDown(0);
    h.PostText(L"X");
    h.PostKey(K_Enter);
    h.WaitIdle();
    EXPECT_EQ(graphingapp::Value(h, L"F6(2)"), L"-2") << "F6 is " << graphingapp::Value(h, L"F6");
    graphingapp::Value(h, L"F6:=\"\"");
  }
}

TEST_F(FunctionSymbView, CancellingAnEditInAScrolledListKeepsTheTitle) {
  OpenFunctionApp();
  const std::vector<unsigned> title = TitleText(h);
  for (int i = 0; i < 9; ++i) h.PostKey(K_Down);  // to F0, the list scrolled
  h.PostText(L"X+1");
  h.WaitIdle();
  softkeys::Tap(h, 5);  // Cancel
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(FunctionSymb::Current(), nullptr);
    EXPECT_FALSE(FunctionSymb::Current()->Editing());
    EXPECT_EQ(FunctionSymb::Current()->CurrentEntry(), 9);
  });
  EXPECT_EQ(Differing(title, TitleText(h)), 0) << "the title bar over the list";
}

// A double root at 0: the search creeps towards it from one side until the square rounds to 0 at
// some tiny x; the root shown is 0, and a root that is tiny but real keeps its value.
TEST_F(FunctionSymbView, ARootAtZeroWithinTheToleranceIsZero) {
  PlotFunctions(h, {{1, L"X^2/4"}, {2, L"X-1E-300"}});
  struct {
    uint32_t traced;
    zqreal start;
    const wchar_t *caption;
  } cases[] = {{0, ZQLit("1.5"), L"Root: 0"},
               {0, ZQLit("-0.7853981634"), L"Root: 0"},
               {1, ZQLit("1.5"), L"Root: 1\u1D07\u2212300"}};
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      ASSERT_NE(v, nullptr);
      v->ChangeLastTracedEQTo(c.traced, true);
      v->Goto(c.start);
      v->GotoRoot();
    });
    EXPECT_EQ(CaptionText(h), std::wstring(c.caption));
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
}

// The point's x gets half the caption's room after the message, so its digits show, not a whole
// number.
TEST_F(FunctionSymbView, TheExtremumCaptionShowsTheDigitsOfX) {
  PlotFunctions(h, {{1, L"(X-1.37)^2+0.5"}, {2, L"SIN(X)"}});
  struct {
    uint32_t traced;
    const wchar_t *caption;
  } cases[] = {{0, L"Extremum (1.37, 0.5)"}, {1, L"Extremum (1.5708"}};
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      ASSERT_NE(v, nullptr);
      v->ChangeLastTracedEQTo(c.traced, true);
      v->Goto(ZQ_1);
      v->GotoExtremum();
    });
    const std::wstring caption = CaptionText(h);
    EXPECT_EQ(caption.substr(0, std::wcslen(c.caption)), c.caption) << caption;
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
}

TEST_F(FunctionSymbView, NothingFoundMovesNothing) {
  PlotFunctions(h, {{1, L"5"}, {2, L"2*X+1"}});
  struct {
    uint32_t traced;
    bool extremum;
    const wchar_t *caption;
  } cases[] = {
      {0, false, L"The function is constant and has no root"},
      {1, true, L"The function is linear and has no extremum"},
  };
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      v->Data().plot.root = v->Data().plot.extremum = ZQLit("7");
      v->ChangeLastTracedEQTo(c.traced, true);
      v->Goto(ZQ_1);
      if (c.extremum)
        v->GotoExtremum();
      else
        v->GotoRoot();
      TStrung t, r, e;
      t.Set(v->State().tracingValue, LONG_MAX, 0);
      r.Set(v->Data().plot.root, LONG_MAX, 0);
      e.Set(v->Data().plot.extremum, LONG_MAX, 0);
      EXPECT_STREQ(t.text, L"1");
      EXPECT_STREQ(r.text, L"7");
      EXPECT_STREQ(e.text, L"7");
    });
    EXPECT_EQ(CaptionText(h), std::wstring(c.caption));
    h.PostKey(K_Esc);
    h.WaitIdle();
  }
}

TEST_F(FunctionSymbView, SlopeFollowsTheTrace) {
  PlotFunctions(h, {{1, L"X^2"}});
  h.RunOnCalc([](CCalc &) {
    Plot()->Goto(ZQ_2);
    Plot()->Fcn_Do(FcnSlope);
  });
  EXPECT_EQ(CaptionText(h), L"Slope: 4");
  h.PostKey(K_Right);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    CFunctionPlotUI *v = Plot();
    const zqreal kFour = ZQLit("4");
    const zqreal expected = zqv::Twice(v->State().tracingValue);
    EXPECT_TRUE(fEQ(&v->Data().plot.slope, &expected));
    EXPECT_FALSE(fEQ(&v->Data().plot.slope, &kFour));
  });
}

TEST_F(FunctionSymbView, SignedAreaCases) {
  PlotFunctions(h, {{1, L"X"}, {2, L"X^2"}});
  EXPECT_EQ(AreaBetween(h, 0, 2), L"Area: 2");
  EXPECT_EQ(AreaBetween(h, 2, 0), L"Area: \u22122");
  EXPECT_EQ(AreaBetween(h, 1, 1), L"Area: 0");
  EXPECT_EQ(AreaBetween(h, 0, 1, 0), L"Area: 0.166666666667");
}

TEST_F(FunctionSymbView, DismissedChooserMeasuresAgainstTheAxis) {
  PlotFunctions(h, {{1, L"X"}, {2, L"X^2"}});
  h.RunOnCalc([](CCalc &) {
    CFunctionPlotUI *v = Plot();
    v->Fcn_Do(FcnSignedArea);
    v->Goto(ZQLit("0"));
    v->SignedArea_FirstEdgeOK(true);
  });
  // The chooser of the other curve, dismissed.
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    CFunctionPlotUI *v = Plot();
    EXPECT_EQ(v->Tool(), CFunctionPlotUI::ToolSignedArea);
    v->Goto(ZQLit("2"));
    v->SignedArea_SecondEdgeOK();
  });
  EXPECT_EQ(CaptionText(h), L"Area: 2");
}

TEST_F(FunctionSymbView, BandAndTangentLeaveNoTrace) {
  PlotFunctions(h, {{1, L"X^2/4-3"}});
  auto traceAtZero = [&] { h.RunOnCalc([](CCalc &) { Plot()->Goto(ZQ_0); }); };
  traceAtZero();
  const std::vector<unsigned> clean = SketchPixels(h);
  h.RunOnCalc([](CCalc &) {
    Plot()->Fcn_Do(FcnSignedArea);
    Plot()->Goto(ZQLit("0"));
    Plot()->SignedArea_FirstEdgeOK(false);
  });
  for (int i = 0; i < 30; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  const std::vector<unsigned> right = SketchPixels(h);
  EXPECT_GT(Differing(clean, right), 300);
  // Past x1 to the left: the right band goes, a left one comes (the cursor, 9 pixels wide, moved
  // off x1 too).
  for (int i = 0; i < 50; ++i) h.PostKey(K_Left);
  h.WaitIdle();
  const std::vector<unsigned> left = SketchPixels(h);
  long rightOfStart = 0, leftOfStart = 0;
  for (long y = 0; y < 219; ++y)
    for (long x = 0; x < 320; ++x) {
      const size_t i = size_t(y * 320 + x);
      if (left[i] == clean[i]) continue;
      if (x > 165) ++rightOfStart;
      if (x < 155) ++leftOfStart;
    }
  EXPECT_EQ(rightOfStart, 0);
  EXPECT_GT(leftOfStart, 300);
  h.PostKey(K_Esc);
  h.WaitIdle();
  traceAtZero();
  EXPECT_EQ(Differing(clean, SketchPixels(h)), 0);
  // The tangent: on, then off again.
  h.RunOnCalc([](CCalc &) { Plot()->Fcn_Do(FcnTangent); });
  EXPECT_GT(Differing(clean, SketchPixels(h)), 100);
  h.RunOnCalc([](CCalc &) { Plot()->Fcn_Do(FcnTangent); });
  EXPECT_EQ(Differing(clean, SketchPixels(h)), 0);
}

TEST_F(FunctionSymbView, ColourGridAndPicker) {
  OpenFunctionApp();
  // The colour cell right of F1's formula; Edit drops the grid down over it.
  h.PostKey(K_Right);
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
  for (int i = 0; i < 3; ++i) h.PostKey(K_Right);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(FunctionSymb::GetGridColorCB(0), ColorLoop[3]);
    EXPECT_NE(FunctionSymb::Current(), nullptr);
  });
  // The last cell opens the complex picker; its OK gives F1 the colour under the cross-hair.
  softkeys::Tap(h, 1);
  // From the current cell (3, row 1): down to 6, right to 8.
  h.PostKey(K_Down);
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.PostKey(K_Enter);
  h.WaitIdle();
  unsigned picked = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *picker = dynamic_cast<CComplexColorPicker *>(Desktop->keyTarget);
    ASSERT_NE(picker, nullptr);
    picker->SetOkPos(10, 100);
    picked = picker->Colour() & 0xFFFFFF;
    picker->ok();
  });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(FunctionSymb::GetGridColorCB(0), picked);
    EXPECT_EQ(FunctionSymb::GetGridIndexForColorCB(0), 8);
  });
}

TEST_F(FunctionSymbView, EvalExpandsOthersAndKeepsItsOwnName) {
  OpenFunctionApp();
  h.RunOnCalc([](CCalc &) {
    TZQObj *f2 = DialogHooks.calc.parseObject(L"X^2");
    ASSERT_TRUE(FunctionSymb::SetFormulaCB(1, 2, f2));
    f2->Delete();
    TZQObj *f1 = DialogHooks.calc.parseObject(L"F2(X)+F1(X)");
    ASSERT_TRUE(FunctionSymb::SetFormulaCB(0, 2, f1));
    f1->Delete();
  });
  // Eval on F1's formula.
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(FunctionSymb::Current(), nullptr);
    FunctionSymb::Current()->MoveTo(0, 2);
    FunctionSymb::Current()->Eval();
    const std::wstring text = FunctionSymb::FormulaTextCB(0, 2, true);
    // F2 expanded once; F1 itself not expanded at all.
    EXPECT_EQ(text, L"X^2+F1(X)");
  });
}

TEST_F(FunctionSymbView, TangentEnds) {
  PlotFunctions(h, {{1, L"3"}, {2, L"X^2"}});
  h.RunOnCalc([](CCalc &) {
    CFunctionPlotUI *v = Plot();
    v->Goto(ZQ_1);
    v->Fcn_Do(FcnTangent);
    ASSERT_TRUE(v->TangentOn());
    // Horizontal: from one column left of the view to one column right of it.
    const CFunctionSketch::TTangent &flat = v->FunctionSketch()->Tangent();
    ASSERT_TRUE(flat.shown);
    EXPECT_EQ(flat.x1 >> 7, -1);
    EXPECT_EQ(flat.x2 >> 7, v->FunctionSketch()->width);
    EXPECT_EQ(flat.y1, flat.y2);
    EXPECT_FALSE(flat.steep);
    // X^2 at 3 (slope 6) leaves through the top: it ends one row above the view.
    v->ChangeLastTracedEQTo(1, true);
    v->Goto(ZQ_3);
    const CFunctionSketch::TTangent &steep = v->FunctionSketch()->Tangent();
    ASSERT_TRUE(steep.shown);
    EXPECT_TRUE(steep.steep);
    EXPECT_EQ(std::min(steep.y1, steep.y2) >> 7, -1);
    // Tracing off hides it; on again does not bring it back.
    v->SetTracing(false, false);
    EXPECT_FALSE(v->TangentOn());
    v->SetTracing(true, false);
    EXPECT_FALSE(v->TangentOn());
  });
}

TEST_F(FunctionSymbView, GotoPointWhileNotTracing) {
  PlotFunctions(h, {{1, L"X"}});
  h.RunOnCalc([](CCalc &) { Plot()->SetTracing(false, false); });
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    const zqreal x = ZQ_3, y = ZQ_2;
    d->InternalChangeEditFieldValue(0, &x);
    d->InternalChangeEditFieldValue(1, &y);
    d->OkCancel(true);
    EXPECT_TRUE(fEQ(&Plot()->StrikeX(), &x));
    EXPECT_TRUE(fEQ(&Plot()->StrikeY(), &y));
  });
  EXPECT_EQ(AtHome(h, L"X"), L"3");
  EXPECT_EQ(AtHome(h, L"Y"), L"2");
}

// Two functions plotted, F1 traced: Fcn, Intersection lists the other function and the x axis
// under a title that names F1; a row solves against it.
TEST_F(FunctionSymbView, IntersectionChooserListsTheOtherFunctionsAndTheAxis) {
  PlotFunctions(h, {{1, L"X^2-4"}, {3, L"2-X"}});
  h.RunOnCalc([](CCalc &) { Plot()->Goto(ZQ_1); });
  // Two or more: Sketch, Definition, Transform, Root, Intersection, ...
  FcnMenu(h, K_5);
  std::wstring title, first, axis;
  long rows = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    rows = chooser->GetNbObjs();
    title = TChoose2Obj::Text(chooser, chooser->root, 0);
    first = chooser->GetNthItemText(0);
    axis = chooser->GetNthItemText(1);
  });
  EXPECT_EQ(rows, 2);
  EXPECT_NE(title.find(L"F1"), std::wstring::npos) << title;
  EXPECT_EQ(first.rfind(L"F3", 0), 0u) << first;
  EXPECT_NE(first.find(L"2-X"), std::wstring::npos) << first;
  EXPECT_EQ(axis, L"X-axis");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(CaptionText(h), L"Intersection (2, 0)");
}

// The solution mode ends on Esc, Enter, On or an arrow; the trace stays at the solution.
TEST_F(FunctionSymbView, SolutionModeEndsOnEscEnterOnOrAnArrow) {
  PlotFunctions(h, {{1, L"X^2-4"}});
  for (long key : {K_Esc, K_Enter, K_On, K_Left, K_Up}) {
    h.RunOnCalc([](CCalc &) {
      Plot()->Goto(ZQ_1);
      Plot()->GotoRoot();
      EXPECT_TRUE(Plot()->Soln().shown);
    });
    h.PostKey(key);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) { EXPECT_FALSE(Plot()->Soln().shown) << "key " << key; });
    EXPECT_EQ(CaptionText(h).find(L"Root"), std::wstring::npos) << "key " << key;
  }
}

// The keys of the slope and signed-area tools: Esc and ON end the tool; the signed area keeps the
// traced function on Up and Down; other keys trace as usual with the tool still running.
TEST_F(FunctionSymbView, KeysWhileASlopeOrAnAreaIsMeasured) {
  using T = CFunctionPlotUI::TTool;
  struct Case {
    uint8_t fcn;
    long key;
    T after;
    bool traceMoves;
  };
  const Case cases[] = {
      {FcnSlope, K_Esc, T::ToolNone, false},
      {FcnSlope, K_On, T::ToolNone, false},
      {FcnSlope, K_Right, T::ToolSlope, true},
      {FcnSlope, K_Up, T::ToolSlope, false},
      {FcnSignedArea, K_Esc, T::ToolNone, false},
      {FcnSignedArea, K_On, T::ToolNone, false},
      {FcnSignedArea, K_Up, T::ToolSignedArea, false},
      {FcnSignedArea, K_Down, T::ToolSignedArea, false},
      {FcnSignedArea, K_Left, T::ToolSignedArea, true},
  };
  PlotFunctions(h, {{1, L"X^2"}, {2, L"X+1"}});
  for (const Case &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      ASSERT_NE(v, nullptr);
      v->Goto(ZQ_1);
      v->Fcn_Do(c.fcn);
    });
    zqreal before = ZQ_NaN;
    h.RunOnCalc([&](CCalc &) { before = Plot()->State().tracingValue; });
    h.PostKey(c.key);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      EXPECT_EQ(v->Tool(), c.after) << "Fcn " << int(c.fcn) << " key " << c.key;
      // Up would move the trace to F2 but for the signed area.
      if (c.fcn == FcnSignedArea) {
        EXPECT_EQ(v->LastTracedEQ(), 0u) << "key " << c.key;
      }
      EXPECT_EQ(!fEQ(&v->State().tracingValue, &before), c.traceMoves) << "Fcn " << int(c.fcn) << " key " << c.key;
      v->Slope_Cancel();
      v->SignedArea_Cleanup();
      v->ChangeLastTracedEQTo(0, true);
    });
  }
  // Enter is the signed area's OK: the first edge is taken where the trace is.
  h.RunOnCalc([](CCalc &) {
    Plot()->Goto(ZQ_1);
    Plot()->Fcn_Do(FcnSignedArea);
  });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    const zqreal x1 = Plot()->SignedArea().x1;
    EXPECT_TRUE(fEQ(&x1, &ZQ_1));
    // With two functions the chooser of the other curve follows: F2, then the x axis.
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->GetNbObjs(), 2);
    EXPECT_EQ(chooser->GetNthItemText(1), std::wstring(L"X-axis"));
  });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Plot()->SignedArea().other, 1);
    EXPECT_EQ(Plot()->Tool(), CFunctionPlotUI::ToolSignedArea);
    EXPECT_EQ(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr);
  });
}

// The band lies strictly between the graphs: where they share a row (here everywhere) nothing is
// painted; a graph three units off gets a band.
TEST_F(FunctionSymbView, TheBandLeavesColumnsWhereTheGraphsShareARow) {
  struct Case {
    const wchar_t *other;
    bool painted;
  } cases[] = {{L"X", false}, {L"X+3", true}};
  for (const Case &c : cases) {
    PlotFunctions(h, {{1, L"X"}, {2, c.other}});
    h.RunOnCalc([](CCalc &) { Plot()->Goto(ZQ_5); });
    const std::vector<unsigned> clean = SketchPixels(h);
    h.RunOnCalc([](CCalc &) {
      CFunctionPlotUI *v = Plot();
      v->Fcn_Do(FcnSignedArea);
      v->Goto(ZQ_0);
      v->SignedArea_FirstEdgeOK(false);
      v->SignedArea_Chosen(0);
      v->Goto(ZQ_5);
    });
    h.WaitIdle();
    const std::vector<unsigned> band = SketchPixels(h);
    // Away from the cursor, which stands at x = 5 (column 210) on F1.
    long changed = 0;
    for (long y = 0; y < 219; ++y)
      for (long x = 0; x < 320; ++x)
        if (std::abs(x - 210) > 6) changed += band[size_t(y * 320 + x)] != clean[size_t(y * 320 + x)];
    if (c.painted)
      EXPECT_GT(changed, 300) << c.other;
    else
      EXPECT_EQ(changed, 0) << c.other;
    h.RunOnCalc([](CCalc &) { Plot()->SignedArea_Cleanup(); });
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// A drag that scrolls the plot keeps the band between the graph and the axis, and a step of the
// trace afterwards extends it there: the same band as one made afresh in the scrolled window.
TEST_F(FunctionSymbView, AScrollKeepsTheBandOnTheGraphs) {
  PlotFunctions(h, {{1, L"X^2/4-3"}});
  auto startBand = [&](const zqreal &end) {
    h.RunOnCalc([&](CCalc &) {
      CFunctionPlotUI *v = Plot();
      v->Fcn_Do(FcnSignedArea);
      v->Goto(ZQ_0);
      v->SignedArea_FirstEdgeOK(false);
      v->Goto(end);
    });
    h.WaitIdle();
  };
  startBand(ZQ_2);
  for (long x = 100; x <= 140; x += 4) {
    h.Touch(x, 60, 0);
    h.WaitIdle();
  }
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    const zqreal decimalLow = ZQLit("-15.9");
    const TDRect chart = Plot()->Sketch()->Chart();
    EXPECT_FALSE(fEQ(&chart.xX.lower, &decimalLow)) << "the drag scrolled";
    Plot()->Goto(ZQ_3);
  });
  h.WaitIdle();
  const std::vector<unsigned> scrolled = SketchPixels(h);
  h.RunOnCalc([](CCalc &) { Plot()->SignedArea_Cleanup(); });
  h.WaitIdle();
  startBand(ZQ_3);
  EXPECT_EQ(Differing(scrolled, SketchPixels(h)), 0);
  // A tangent on the trace scrolls with the plot the same way.
  h.RunOnCalc([](CCalc &) {
    Plot()->SignedArea_Cleanup();
    Plot()->Fcn_Do(FcnTangent);
  });
  for (long x = 140; x >= 100; x -= 4) {
    h.Touch(x, 60, 0);
    h.WaitIdle();
  }
  h.Release(0);
  h.WaitIdle();
  const std::vector<unsigned> moved = SketchPixels(h);
  h.RunOnCalc([](CCalc &) {
    Plot()->Fcn_Do(FcnTangent);
    Plot()->Fcn_Do(FcnTangent);
  });
  h.WaitIdle();
  EXPECT_EQ(Differing(moved, SketchPixels(h)), 0);
}
