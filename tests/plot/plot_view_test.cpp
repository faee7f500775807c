// The Plot view of the Function app driven as a user does: the trace and its keys (with the
// repeat on the fake clock), the free cursor, taps, the caption, the plot state kept across
// entries and the values stored at Home when the view closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/core/app_types.h"
#include "kit/pictures/plot_background.h"
#include "kit/pictures/plot_setup_image.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "kit/plot/view/curtain.h"
#include "ui/gfx/theme.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "kit/core/app_clock.h"
#include "kit/plot/abort_latch.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "runtime/calc_services.h"
#include "tests/support/plot_support.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace {

using homeentry::Enter;
using homeentry::Eval;

constexpr unsigned long long Key(long k) { return 1ull << k; }

TPlotState State(CCalcHarness &h) {
  TPlotState copy;
  h.RunOnCalc([&](CCalc &calc) { copy = calc.plotState; });
  return copy;
}

// All the digits, with a plain minus sign.
std::wstring Printed(const zqreal &v) {
  wchar_t *text = ExactlyStrung(v);
  std::wstring s = text ? text : L"";
  std::free(text);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

TPixL Cursor(CCalcHarness &h) {
  TPixL p{-1, -1};
  h.RunOnCalc([&](CCalc &) {
    if (ABCPlotUI *view = ABCPlotUI::BaseThis(); view && view->Sketch()) p = view->Sketch()->Cursor();
  });
  return p;
}

void OnView(CCalcHarness &h, void (*job)(CPlotUI &)) {
  h.RunOnCalc([&](CCalc &) {
    if (auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis())) job(*view);
  });
}

class PlotViewTest : public ::testing::Test {
 protected:
  // F1 (and F2 when asked) checked, then the Plot key.
  void PlotSine(bool second = false) {
    Enter(h, L"F1:=\"SIN(X)\"");
    Enter(h, L"CHECK(1)");
    if (second) {
      Enter(h, L"F2:=\"X/4\"");
      Enter(h, L"CHECK(2)");
    }
    h.PostKey(K_Plot);
    h.WaitIdle();
  }

  // A work folder of the test's own: tests running side by side never share the calculator's files.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(PlotViewTest, TraceTenColumnsRightThenHomeKeepsXAndY) {
  PlotSine();
  for (int i = 0; i < 10; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  const std::wstring text = h.KeyTargetText();
  EXPECT_NE(text.find(L" TR:0"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"/CAP/ X: 1 F1(X): 0.8414"), std::wstring::npos) << text;
  EXPECT_EQ(Cursor(h).x, 170);

  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"X"), L"1");
  EXPECT_EQ(Eval(h, L"Y"), L"0.841470984808");

  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(Printed(State(h).tracingValue), L"1");
  EXPECT_EQ(Cursor(h).x, 170);
  EXPECT_NE(h.KeyTargetText().find(L"/CAP/ X: 1 F1(X): 0.8414"), std::wstring::npos);
}

// The periods a held key's repeat asks for, with the column after each step: the press steps at
// once and asks 400 ms; then 80 ms; from the 18th step 12 ms and two columns a step.
TEST_F(PlotViewTest, HeldRightRepeatsAndAccelerates) {
  PlotSine();
  h.SetKeysDown(Key(K_Right));
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Cursor(h).x, 161);
  struct Step {
    unsigned period;
    long column;
  };
  std::vector<Step> steps;
  unsigned firstPeriod = 0;
  h.RunOnCalc([&](CCalc &) {
    firstPeriod = Timerss->slots[Desktop->repeatTimer - 1].period;
    CPlotSketch *sketch = ABCPlotUI::BaseThis()->Sketch();
    for (int k = 2; k <= 20; ++k) {
      const unsigned period = sketch->KeyRepeat(1);
      steps.push_back({period, sketch->Cursor().x});
    }
  });
  EXPECT_EQ(firstPeriod, 400u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const long k = long(i) + 2;
    const Step expected = k < 18 ? Step{80, 160 + k} : Step{12, 177 + 2 * (k - 17)};
    EXPECT_EQ(steps[i].period, expected.period) << "step " << k;
    EXPECT_EQ(steps[i].column, expected.column) << "step " << k;
  }
  h.SetKeysDown(0);
}

TEST_F(PlotViewTest, HeldUpChangesFunctionEvery400Ms) {
  PlotSine(true);
  EXPECT_EQ(State(h).tracedFormula, 0u);
  h.SetKeysDown(Key(K_Up));
  h.PostKey(K_Up);
  h.WaitIdle();
  EXPECT_EQ(State(h).tracedFormula, 1u) << "Up from the first function wraps to the last";
  std::vector<unsigned> periods;
  std::vector<uint32_t> traced;
  h.RunOnCalc([&](CCalc &calc) {
    CPlotSketch *sketch = ABCPlotUI::BaseThis()->Sketch();
    for (int k = 2; k <= 20; ++k) {
      periods.push_back(sketch->KeyRepeat(-1));
      traced.push_back(calc.plotState.tracedFormula);
    }
  });
  h.SetKeysDown(0);
  for (size_t i = 0; i < periods.size(); ++i) {
    EXPECT_EQ(periods[i], 400u) << "step " << i + 2;
    EXPECT_EQ(traced[i], i % 2 == 0 ? 0u : 1u) << "step " << i + 2;
  }
  const std::wstring text = h.KeyTargetText();
  EXPECT_NE(text.find(State(h).tracedFormula == 0 ? L"F1(X): " : L"F2(X): "), std::wstring::npos) << text;
}

TEST_F(PlotViewTest, FreeCursorMovesDiagonallyAndTheCaptionShowsXAndY) {
  PlotSine();
  OnView(h, [](CPlotUI &view) { view.ToggleTracing(); });
  h.WaitIdle();
  const TPixL before = Cursor(h);
  h.SetKeysDown(Key(K_Up) | Key(K_Right));
  h.PostKey(K_Up);
  h.WaitIdle();
  TPixL after = Cursor(h);
  EXPECT_EQ(after.x, before.x + 1);
  EXPECT_EQ(after.y, before.y - 1);
  h.RunOnCalc([&](CCalc &) {
    CPlotSketch *sketch = ABCPlotUI::BaseThis()->Sketch();
    sketch->KeyRepeat(1);
    after = sketch->Cursor();
  });
  EXPECT_EQ(after.x, before.x + 2);
  EXPECT_EQ(after.y, before.y - 2);
  h.SetKeysDown(0);
  const std::wstring text = h.KeyTargetText();
  EXPECT_NE(text.find(L" TR:(0)"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"/CAP/ X: "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" Y: "), std::wstring::npos) << text;
}

TEST_F(PlotViewTest, StepFromAValueOffAColumnCentreLandsOnTheNextCentre) {
  PlotSine();
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &calc) { calc.plotState.tracingValue = ZQLit("1.03"); });
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(Printed(State(h).tracingValue), L"1.03");
  EXPECT_EQ(Cursor(h).x, 170);
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Printed(State(h).tracingValue), L"1.1");
}

TEST_F(PlotViewTest, TraceAtTheEndsOfTheWindowIsKept) {
  PlotSine();
  struct Case {
    const char *name;
    zqreal value;
    const wchar_t *kept;
  };
  const Case cases[] = {{"Xmin", ZQLit("-15.9"), L"-15.9"}, {"Xmax", ZQLit("15.9"), L"15.9"}};
  for (const Case &c : cases) {
    h.PostKey(K_Home);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &calc) { calc.plotState.tracingValue = c.value; });
    h.PostKey(K_Plot);
    h.WaitIdle();
    EXPECT_EQ(Printed(State(h).tracingValue), c.kept) << c.name;
  }
  // Shift Left goes to the left end of the visible range, one column before Xmin.
  h.PostKey(KS_Left);
  h.WaitIdle();
  EXPECT_EQ(Printed(State(h).tracingValue), L"-16");
  EXPECT_EQ(Cursor(h).x, 0);
}

TEST_F(PlotViewTest, FirstEntryResetsReEntryKeepsAndAppChangeResets) {
  // A stale state of another app, and no function to plot: the note stops the start after the
  // reset, so the reset state itself shows.
  h.RunOnCalc([](CCalc &calc) {
    calc.plotState.plottedApp = 12345;
    calc.plotState.tracedFormula = 3;
    calc.plotState.tracingValue = ZQ_1;
    calc.plotState.savedStrikeX = ZQ_1;
    calc.plotState.savedStrikeY = ZQ_1;
    calc.plotState.beforeZoom.xX.lower = ZQ_1;
    calc.plotState.SaveCursor(10, 20, false);
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  TPlotState s = State(h);
  EXPECT_EQ(s.tracedFormula, 0xFFFFFFFFu);
  EXPECT_TRUE(zqIsNaN(&s.tracingValue));
  EXPECT_TRUE(zqIsNaN(&s.savedStrikeX));
  EXPECT_TRUE(zqIsNaN(&s.savedStrikeY));
  EXPECT_TRUE(zqIsNaN(&s.beforeZoom.xX.lower));
  EXPECT_EQ(s.SavedRow(), 255u);
  EXPECT_NE(s.plottedApp, 12345u);

  h.PostKey(K_Home);
  h.WaitIdle();
  PlotSine();
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.PostKey(K_Home);
  h.WaitIdle();
  h.PostKey(K_Plot);
  h.WaitIdle();
  s = State(h);
  EXPECT_EQ(Printed(s.tracingValue), L"0.2") << "re-entry keeps the trace";
  EXPECT_EQ(s.SavedColumn(), 162u);

  // A change of the window marks the app's plot state stale.
  h.PostKey(K_Home);
  Enter(h, L"Xmin:=-10");
  h.PostKey(K_Plot);
  h.WaitIdle();
  s = State(h);
  EXPECT_NE(Printed(s.tracingValue), L"0.2");
  EXPECT_EQ(Cursor(h).x, 160) << "no saved cursor after the reset";
}

TEST_F(PlotViewTest, NoFunctionShowsTheNoteAndOkStartsWithoutIt) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText().find(L"+ #EQ:0"), std::wstring::npos) << "the note covers the plot";
  h.PostKey(K_Enter);
  h.WaitIdle();
  const std::wstring text = h.KeyTargetText();
  EXPECT_EQ(text.rfind(L"+ #EQ:0", 0), 0u) << text;
  EXPECT_NE(text.find(L" TR:(0)"), std::wstring::npos) << text;
}

// While the note is up the plot area shows the curtain's pattern in the curtain's colours, not a
// plot; OK takes the curtain down with the note. Leaving the view while the note is up takes the
// note and the curtain along.
TEST_F(PlotViewTest, TheNoteStandsOnACurtainThatGoesWithItOrWithTheView) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  unsigned colours[4] = {};
  bool covered = false;
  h.RunOnCalc([&](CCalc &) {
    ABCPlotUI *view = ABCPlotUI::BaseThis();
    ASSERT_NE(view, nullptr);
    covered = view->Curtain() != nullptr;
    // The curtain's inks: the foreground, the background and the first two theme shades.
    const unsigned inks[4] = {GetColorFG(), GetColorBG(), ThemeColour(kThemeShade1), ThemeColour(kThemeShade0)};
    for (int i = 0; i < 4; ++i) colours[i] = inks[i] & 0xFFFFFF;
  });
  ASSERT_TRUE(covered);
  // The top-left corner lies outside the note; the pattern's first rows hold more than one ink.
  std::vector<unsigned> seen;
  for (long y = 0; y < 6; ++y)
    for (long x = 0; x < 6; ++x) {
      const unsigned p = h.Pixel(x, y) & 0xFFFFFF;
      EXPECT_NE(std::find(colours, colours + 4, p), colours + 4) << x << "," << y;
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  EXPECT_GE(seen.size(), 2u) << "a pattern, not a plain fill";
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(ABCPlotUI::BaseThis(), nullptr);
    EXPECT_EQ(ABCPlotUI::BaseThis()->Curtain(), nullptr);
  });
  // Again, and this time the view ends (a program switches to Home) while the note is up.
  h.PostKey(K_Home);
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    ASSERT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr);
    calc.SetView(&SystemViews.rows[ViewHome], true);
  });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(ABCPlotUI::BaseThis(), nullptr);
    for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling) {
      EXPECT_EQ(dynamic_cast<CMessageBox *>(w), nullptr) << "no note left behind";
      EXPECT_EQ(dynamic_cast<CPatWindow *>(w), nullptr) << "no curtain left behind";
    }
  });
}

// Where the view's message over a setup problem leads: the dialog that has the keys once its OK is
// pressed, and whether it is Plot Setup on its background picture page.
struct TSetupVisit {
  bool messageShown = false, plotSetup = false, imagePage = false;
};
TSetupVisit OkOnTheSetupMessage(CCalcHarness &h) {
  TSetupVisit seen;
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc(
      [&](CCalc &) { seen.messageShown = Desktop && dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &calc) {
    auto *dialog = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
    seen.plotSetup = dialog != nullptr && calc.currentView != nullptr && calc.currentView->kind == kViewPlotSetup;
    seen.imagePage = dialog != nullptr && dialog->def != nullptr &&
                     dialog->def->handler == BasePlotSetup::ImagePage::HandleDialogEvent;
  });
  return seen;
}

TEST_F(PlotViewTest, OkOnABadWindowsMessageOpensPlotSetup) {
  Enter(h, L"F1:=\"SIN(X)\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"Xmin:=5");
  Enter(h, L"Xmax:=1");
  const TSetupVisit seen = OkOnTheSetupMessage(h);
  EXPECT_TRUE(seen.messageShown) << "the bad window's message instead of a plot";
  EXPECT_TRUE(seen.plotSetup);
  EXPECT_FALSE(seen.imagePage) << "the window's fields are on the first page";
  EXPECT_EQ(ABCPlotUI::BaseThis(), nullptr) << "the view ended with the view change";
}

TEST_F(PlotViewTest, OkOnABadBackgroundPlacementOpensItsPageOfPlotSetup) {
  PlotSine();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    TGrapherData *g = view ? view->WritableGrapherData() : nullptr;
    if (!g) return;
    g->bim.Type = ImageChoose::ImageByRange;
    fi32ToZQ(2, &g->bim.ImageExtend[0]);
    fi32ToZQ(2, &g->bim.ImageExtend[1]);  // an empty x range
    fi32ToZQ(-1, &g->bim.ImageExtend[2]);
    fi32ToZQ(1, &g->bim.ImageExtend[3]);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  const TSetupVisit seen = OkOnTheSetupMessage(h);
  EXPECT_TRUE(seen.messageShown);
  EXPECT_TRUE(seen.plotSetup);
  EXPECT_TRUE(seen.imagePage) << "the picture's placement is on the background picture page";
}

TEST_F(PlotViewTest, CursorAskedOutsideIsClampedWithTheArrowOfItsSide) {
  PlotSine();
  struct Case {
    TPixL asked;
    TPixL at;
    long image;
  };
  const Case cases[] = {
      {{-5, 300}, {0, 218}, 6},  {{-5, -5}, {0, 0}, 0},       {{160, -1}, {160, 0}, 1},
      {{400, 10}, {319, 10}, 5}, {{330, 230}, {319, 218}, 8}, {{100, 100}, {100, 100}, 4},
  };
  OnView(h, [](CPlotUI &view) { view.SetTracing(false, true); });
  for (const Case &c : cases) {
    TPixL at{};
    long image = -1;
    h.RunOnCalc([&](CCalc &) {
      CPlotSketch *sketch = ABCPlotUI::BaseThis()->Sketch();
      sketch->SetCursorPosAndType(c.asked, c.asked, false);
      at = sketch->Cursor();
      image = long(sketch->CursorImage() - PositionCursors);
    });
    EXPECT_EQ(at.x, c.at.x) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(at.y, c.at.y) << c.asked.x << "," << c.asked.y;
    EXPECT_EQ(image, c.image) << c.asked.x << "," << c.asked.y;
  }
}

TEST_F(PlotViewTest, TapMovesTheTraceToTheColumnTapped) {
  PlotSine();
  h.Touch(180, 50, 0);
  h.Release(0);
  h.WaitIdle();
  EXPECT_EQ(Cursor(h).x, 180);
  EXPECT_EQ(Printed(State(h).tracingValue), L"2");
  OnView(h, [](CPlotUI &view) { view.SetTracing(false, true); });
  h.Touch(40, 30, 0);
  h.Release(0);
  h.WaitIdle();
  const TPixL p = Cursor(h);
  EXPECT_EQ(p.x, 40);
  EXPECT_EQ(p.y, 30);
  EXPECT_EQ(Eval(h, L"Y"), L"7.9") << "row 30 of -10.9..10.9";
}

// A traced value longer than its half of the caption is shortened to the pixels it has, so that it
// ends within the caption instead of running under the sixth soft key.
TEST_F(PlotViewTest, CaptionValuesFitTheirHalf) {
  Enter(h, L"F1:=\"X/3\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Right);
  h.WaitIdle();
  std::wstring text;
  long end = 0, width = 0;
  h.RunOnCalc([&](CCalc &) {
    ABCCaption *caption = ABCPlotUI::BaseThis()->Caption();
    ASSERT_NE(caption, nullptr);
    wchar_t buffer[80] = {};
    const CStrScaff_NC s{79, buffer, buffer};
    caption->Drat(&s);
    text = buffer;
    // The second pair starts where the caption's layout puts it and must end within the caption;
    // the pixels are measured as the caption draws them.
    const auto pixels = [&](const std::wstring &t) {
      long w = 0;
      caption->TextSize(t.c_str(), &w, nullptr, long(ABCCaption::font_Caption()), LONG_MAX, LONG_MAX, 0, 0, 0);
      return w;
    };
    const size_t at = text.find(L"F1(X): ");
    ASSERT_NE(at, std::wstring::npos) << text;
    width = caption->width;
    end = (width + pixels(L"X: ") - pixels(L"F1(X): ")) / 2 + 5 + pixels(text.substr(at));
  });
  EXPECT_LE(end, width) << text;
  EXPECT_NE(text.find(L"333", text.find(L"F1(X): ")), std::wstring::npos) << "the value keeps its digits: " << text;
}

TEST_F(PlotViewTest, CaptionInsetsAndThePlottingText) {
  PlotSine();
  long atZero = 0, further = 0;
  std::wstring plotting;
  h.RunOnCalc([&](CCalc &) {
    ABCPlotUI *view = ABCPlotUI::BaseThis();
    atZero = view->Caption()->LeftInset();
    CPlottingCaption moved(*view, 5, 219, 100, 21);
    further = moved.LeftInset();
    wchar_t text[32];
    const CStrScaff_NC s{31, text, text};
    text[0] = 0;
    moved.Drat(&s);
    plotting = text;
  });
  EXPECT_EQ(atZero, 2);
  EXPECT_EQ(further, 3);
  EXPECT_EQ(plotting, L"Plotting");
}

TEST_F(PlotViewTest, SoftKeysSwapTheCaptionAndTheFullMenuAndToggleTheTrace) {
  PlotSine();
  EXPECT_NE(h.KeyTargetText().find(L" /CAP/ X: "), std::wstring::npos);
  h.PostKey(-6);  // Menu: the full menu in place of the caption
  h.WaitIdle();
  std::wstring text = h.KeyTargetText();
  EXPECT_NE(text.find(L" /MENUS/"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" TR:0"), std::wstring::npos) << text;
  h.PostKey(-2);  // Trace: off; the full menu stays
  h.WaitIdle();
  text = h.KeyTargetText();
  EXPECT_NE(text.find(L" TR:(0) "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" /MENUS/"), std::wstring::npos) << text;
  h.PostKey(-6);  // the caption again, with the free cursor
  h.WaitIdle();
  text = h.KeyTargetText();
  EXPECT_NE(text.find(L"/CAP/ X: "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" Y: "), std::wstring::npos) << text;
  h.PostKey(-6);
  h.PostKey(-2);  // Trace on again brings the caption with the traced point
  h.WaitIdle();
  text = h.KeyTargetText();
  EXPECT_NE(text.find(L" TR:0 "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"/CAP/ X: "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"F1(X): "), std::wstring::npos) << text;
}

TEST_F(PlotViewTest, ShiftEscBlanksAndPlotRedraws) {
  PlotSine();
  const unsigned axis = h.Pixel(20, 109);
  h.PostKey(KS_Esc);
  h.WaitIdle();
  EXPECT_NE(h.Pixel(20, 109), axis);
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(h.Pixel(20, 109), axis);
}

// Home's entry line stays under Home: the plot's bottom rows are the plot's, and the text typed
// on the line is there again back at Home.
TEST_F(PlotViewTest, TheBottomRowsShowThePlotAndHomeKeepsItsLine) {
  Enter(h, L"F1:=\"SIN(X)\"");
  Enter(h, L"CHECK(1)");
  ASSERT_TRUE(h.PostText(L"12"));
  h.PostKey(K_Plot);
  h.WaitIdle();
  const unsigned yAxis = h.Pixel(160, 50);
  for (long row : {203L, 210L, 217L}) EXPECT_EQ(h.Pixel(160, row), yAxis) << "row " << row;
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_NE(h.KeyTargetText().find(L"12"), std::wstring::npos) << h.KeyTargetText().c_str();
}

// A chooser or a dialog opened over the plot and closed again leaves none of its pixels behind:
// the sketch paints again what it uncovers.
TEST_F(PlotViewTest, AChooserOrDialogClosedOverThePlotLeavesNoTrace) {
  PlotSine();
  h.PostKey(-6);  // the full menu, whose keys open them
  h.WaitIdle();
  auto sketchPixels = [&] {
    std::vector<unsigned> pixels = h.Framebuffer();
    pixels.resize(219 * 320);
    return pixels;
  };
  const std::vector<unsigned> clean = sketchPixels();
  struct Case {
    const char *name;
    long softKey;
  };
  const Case cases[] = {{"Zoom chooser", -1}, {"Go To dialog", -3}, {"Fcn chooser", -5}};
  for (const Case &c : cases) {
    h.PostKey(c.softKey);
    h.WaitIdle();
    long covered = 0;
    const std::vector<unsigned> open = sketchPixels();
    for (size_t i = 0; i < open.size(); ++i) covered += open[i] != clean[i];
    EXPECT_GT(covered, 1000) << c.name << " did not open";
    h.PostKey(K_Esc);
    h.WaitIdle();
    long left = 0;
    const std::vector<unsigned> closed = sketchPixels();
    for (size_t i = 0; i < closed.size(); ++i) left += closed[i] != clean[i];
    EXPECT_EQ(left, 0) << c.name;
  }
  // A window over the caption and most of the sketch: both come back whole when it goes.
  h.PostKey(-6);
  h.WaitIdle();
  const std::vector<unsigned> screen = h.Framebuffer();
  Cwindow *cover = nullptr;
  h.RunOnCalc([&](CCalc &) {
    cover = new Cwindow(Desktop, 0, 0, 265, 240);
    Desktop->SetChildPos(cover, 0);
  });
  h.WaitIdle();
  const std::vector<unsigned> covered = h.Framebuffer();
  long hidden = 0;
  for (size_t i = 219 * 320; i < covered.size(); ++i) hidden += covered[i] != screen[i];
  EXPECT_GT(hidden, 100) << "the window covers the caption";
  h.RunOnCalc([&](CCalc &) { delete cover; });
  h.WaitIdle();
  const std::vector<unsigned> after = h.Framebuffer();
  long left = 0;
  for (size_t i = 0; i < after.size(); ++i) left += after[i] != screen[i];
  EXPECT_EQ(left, 0) << "a window over the caption";
}

TEST_F(PlotViewTest, FormulasThatMayUseAnotherAreFound) {
  Enter(h, L"A:=2");
  Enter(h, L"L1:={1,2}");
  Enter(h, L"F1:=\"SIN(X)\"");
  Enter(h, L"CHECK(1)");
  struct Case {
    const wchar_t *f3;
    bool uses;
  };
  const Case cases[] = {
      {L"F1(X)+1", true}, {L"2*F1(X-1)", true},      {L"X+1", false}, {L"SIN(X)*A", false},
      {L"X*L1", true},    {L"MAX({X,F1(X)})", true}, {L"3", false},   {L"CAS(X^2)", true},
  };
  for (const Case &c : cases) {
    Enter(h, std::wstring(L"F3:=\"").append(c.f3).append(L"\"").c_str());
    Enter(h, L"CHECK(3)");
    h.PostKey(K_Plot);
    h.WaitIdle();
    int answer = -1;
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
      if (!view || view->FormulaCount() != 2) return;
      const CFormulaDorm &dorm = view->Formulas();
      answer = view->FormulaMayOccurIn(0, 8, view->Access()->GetDefn(dorm.GroupSlot(1), 0)) ? 1 : 0;
    });
    EXPECT_EQ(answer, c.uses ? 1 : 0) << "F3 = " << c.f3;
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

TEST_F(PlotViewTest, ChangingAFunctionRecompilesTheFunctionsThatUseIt) {
  Enter(h, L"F1:=\"X\"");
  Enter(h, L"F3:=\"F1(X)+1\"");
  Enter(h, L"F4:=\"X+1\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"CHECK(3)");
  Enter(h, L"CHECK(4)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  std::wstring before, after, unrelated;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->FormulaCount(), 3u);
    zqObj::CEvalAccel accel;
    before = Printed(view->Formulas().Eval(1, ZQ_3, accel));
    TZQObj *square = TZQObj::Parse(L"X^2", nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(square->IsError());
    view->SetFormula(0, square);
    zqObj::CEvalAccel again;
    after = Printed(view->Formulas().Eval(1, ZQ_3, again));
    unrelated = Printed(view->Formulas().Eval(2, ZQ_3, again));
  });
  EXPECT_EQ(before, L"4");
  EXPECT_EQ(after, L"10");
  EXPECT_EQ(unrelated, L"4");
  EXPECT_EQ(Eval(h, L"F1(3)"), L"9") << "the app's F1 itself changed";
}

}  // namespace

// A Plot view still open when the calculator and the desktop go is ended with them: nothing is
// left linked to freed windows (the sanitizers check the rest).
TEST(PlotViewShutdown, OpenViewEndsWithTheCalculator) {
  CCalcFolder folder;
  auto h = std::make_unique<CCalcHarness>();
  Enter(*h, L"F1:=\"X\"");
  Enter(*h, L"CHECK(1)");
  h->PostKey(K_Plot);
  h->WaitIdle();
  bool open = false;
  h->RunOnCalc([&](CCalc &) { open = ABCPlotUI::BaseThis() != nullptr; });
  EXPECT_TRUE(open);
  h.reset();
}

namespace {

// A Plot view of its own over the bare desktop, which tells when it is destroyed.
class CCountedPlotUI : public CFXPlotUI {
 public:
  explicit CCountedPlotUI(bool &ended) : ended(ended) {}
  ~CCountedPlotUI() override { ended = true; }
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }

 private:
  bool &ended;
  TGrapherData data{
      {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, {ZQ_2, ZQ_2}, {ZQ_1, ZQ_1}, 1, 0, {}};
};

}  // namespace

TEST(PlotViewShutdown, TheDesktopEndsAViewStillOpen) {
  bool ended = false;
  long before = 0, after = 0;
  {
    CFirmwareHarness h;
    h.RunOnFirmware([&] {
      for (Cbitmap *c = Desktop->firstChild; c; c = c->nextSibling) ++before;
      auto *view = new CCountedPlotUI(ended);
      view->Start(ABCPlotUI::StartSkipNote);
      for (Cbitmap *c = Desktop->firstChild; c; c = c->nextSibling) ++after;
    });
    EXPECT_EQ(after - before, 2) << "the sketch and the caption";
    EXPECT_FALSE(ended);
  }
  EXPECT_TRUE(ended);
}

namespace {

// A view of two constant functions; ON is pressed anew while the first is sampled.
class COnPressedPlotUI : public CFXPlotUI {
 public:
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &plotter) override {
    plottest::CCountingEvaluator first([](const zqreal &) { return ZQ_1; },
                                       [this](int call) {
                                         if (call == 5 && pressOn) CalcEvalState.keyDownMask.store(CalcOnKeyBit);
                                       });
    plottest::CCountingEvaluator second([](const zqreal &) { return ZQ_2; });
    DrawFunction(plotter, first, PlotAdaptive);
    DrawFunction(plotter, second, PlotAdaptive);
    secondCalls = second.calls;
  }
  bool pressOn = true;
  int secondCalls = -1;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }

 private:
  TGrapherData data{
      {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, {ZQ_2, ZQ_2}, {ZQ_1, ZQ_1}, 1, 0, {}};
};

int releasePauses = 0;
void ReleaseOnSecondLook(unsigned) {
  if (++releasePauses == 2) CalcEvalState.keyDownMask.store(0);
}

}  // namespace

// ON pressed during a render: the later functions are skipped, the sketch is marked incomplete
// and the render waits for the release; the Plot key then renders it whole again.
TEST(PlotViewAbort, ANewPressOfOnLeavesTheSketchIncompleteAndPlotRendersItAgain) {
  CFirmwareHarness h;
  void (*savedPause)(unsigned) = AppClock.pause;
  AppClock.pause = ReleaseOnSecondLook;
  releasePauses = 0;
  h.RunOnFirmware([&] {
    auto *view = new COnPressedPlotUI;
    view->Start(ABCPlotUI::StartSkipNote);
    CPlotSketch *sketch = view->Sketch();
    sketch->Draw();
    EXPECT_EQ(view->secondCalls, 0);
    EXPECT_NE(sketch->flags & CPlotSketch::SF_Incomplete, 0u);
    EXPECT_EQ(releasePauses, 2) << "the render waited for the release";
    EXPECT_EQ(CalcEvalState.keyDownMask.load(), 0u);
    // The Plot key marks it for a render; this one runs to its end.
    view->pressOn = false;
    TKeyEvent plot{msgKey, K_Plot};
    sketch->KeyEvent(&plot);
    sketch->Draw();
    EXPECT_GT(view->secondCalls, 0);
    EXPECT_EQ(sketch->flags & CPlotSketch::SF_Incomplete, 0u);
    view->Delete();
  });
  AppClock.pause = savedPause;
}

namespace {

// A parametric test app below the Function app: one slot of paired formulas X(T) and Y(T) drawn
// through the parametric evaluator, with the plot engine alone.
zqObj pairedDefinitions[2];
TZQObj *PairedDefinition(long slot, long which) { return slot == 0 ? pairedDefinitions[which].Get() : nullptr; }
uint32_t PairedBrush(long, long, long) { return 0x0000FF; }

class CPairedPlotUI : public CFXPlotUI {
 public:
  CPairedPlotUI() {
    access = CFormulaDorm::access_zeroes;
    access.flags = CFormulaDorm::AccessPaired;
    access.GetDefn = PairedDefinition;
    access.GetBrush = PairedBrush;
    SetFormulas(&access, 0x1);
  }
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  const wchar_t *GetVariableName() const override { return L"T"; }
  void DrawPlots(CSketchPlotter &plotter) override {
    plotter.colour = 0x0000FF;
    for (uint64_t n = 0; n + 1 < Formulas().MainCount(); n += 2)
      if (auto evaluator = Formulas().Parametric(n)) plotter.AdaptivePlot({ZQ_0, ZQ_10}, *evaluator, 321, 4);
  }

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }

 private:
  CFormulaDorm::TAccess access;
  TGrapherData data{
      {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}}, {ZQ_2, ZQ_2}, {ZQ_1, ZQ_1}, 1, 0, {}};
};

}  // namespace

// X(T) = T, Y(T) = T/2 for T in 0..10: the segment from the origin to (10, 5), and nothing left
// of the y axis.
TEST(PlotViewSeams, APairedFormulaAccessDrawsThroughTheParametricEvaluator) {
  CCalcFolder folder;
  CCalcHarness h;
  std::vector<unsigned> pixels;
  h.RunOnCalc([&](CCalc &) {
    pairedDefinitions[0] = zqObj(TZQObj::Parse(L"T", nullptr, nullptr, nullptr, nullptr, false, true));
    pairedDefinitions[1] = zqObj(TZQObj::Parse(L"T/2", nullptr, nullptr, nullptr, nullptr, false, true));
    auto *view = new CPairedPlotUI;
    EXPECT_EQ(view->Formulas().MainCount(), 2u);

    view->Start(ABCPlotUI::StartSkipNote);
    // In front of Home's windows, which this test leaves open.
    Desktop->SetChildPos(view->Sketch(), 0);
    view->Sketch()->Draw();
    for (long y = 0; y < 219; ++y)
      for (long x = 0; x < 320; ++x) pixels.push_back(view->Sketch()->GetPixel(x, y) & 0xFFFFFF);
    view->Delete();
    for (zqObj &d : pairedDefinitions) d = zqObj();
  });
  ASSERT_EQ(pixels.size(), size_t(219 * 320));
  auto blue = [&](long x, long y) { return pixels[size_t(y * 320 + x)] == 0x0000FF; };
  long left = 0;
  for (long y = 0; y < 219; ++y)
    for (long x = 0; x < 155; ++x) left += blue(x, y);
  EXPECT_EQ(left, 0);
  // Columns of x = 2, 5 and 9: the row of y = x / 2 (10 pixels a unit, origin at 160, 109).
  for (long c : {180L, 210L, 250L}) {
    const double row = 109.0 - (double(c) - 160.0) / 2.0;
    bool near = false;
    for (long y = 0; y < 219; ++y) near |= blue(c, y) && std::abs(double(y) - row) <= 2.0;
    EXPECT_TRUE(near) << "column " << c;
  }
}
