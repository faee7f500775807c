// Copying from the Function app's Plot view (Shift View), its crosshair marks and blinking cursor on
// the fake clock, the crosshair key, the contextual menu of the Menu key and box zoom, driven as a
// user does and read back from the screen, the clipboard and Home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "builtins/graphics.h"
#include "kit/pictures/plot_setup_image.h"
#include "calc/core/calc.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/zoom.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/timers.h"
#include "ui/gfx/theme.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/window_hooks.h"

namespace {

using homeentry::Enter;
using plotsession::OnView;
using plotsession::OpenChooser;
using plotsession::PlotF1;
using plotsession::Tick;
constexpr auto Eval = homeentry::EvalPlain;

constexpr unsigned kRgb = 0xFFFFFF;
// What the crosshair stripes do to a pixel.
constexpr unsigned kStripeXor = 0xFFFF80;

std::wstring ClipboardText(CCalcHarness &h) {
  std::wstring text = L"<empty>";
  h.RunOnCalc([&](CCalc &calc) {
    TClipboard *c = calc.Clipboard();
    if (!c) return;
    bool owned = false;
    wchar_t *t = c->GetText(owned);
    text = t ? t : L"<null>";
    if (owned) std::free(t);
  });
  return text;
}

// The chooser that has the keys: a captured one, else the key target.
CChoose2 *KeyChooser() {
  if (CChoose2 *c = OpenChooser()) return c;
  return Desktop ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
}

struct TChooserSeen {
  long rows = -1, selected = -1;
  std::vector<std::wstring> texts;
};

TChooserSeen SeeChooser(CCalcHarness &h) {
  TChooserSeen seen;
  h.RunOnCalc([&](CCalc &) {
    CChoose2 *c = KeyChooser();
    if (!c) return;
    seen.rows = c->GetNbObjs();
    seen.selected = c->Selected();
    for (long i = 0; i < seen.rows; ++i) {
      const wchar_t *t = c->GetNthItemText(i);
      seen.texts.push_back(t ? t : L"");
    }
  });
  return seen;
}

std::wstring StringOf(CCalcHarness &h, TStringID id) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    const wchar_t *t = CResourceFile::StringFromID(id, 0);
    text = t ? t : L"";
  });
  return text;
}

void Keys(CCalcHarness &h, long key, int times) {
  for (int i = 0; i < times; ++i) h.PostKey(key);
  h.WaitIdle();
}

class PlotCopyAnimTest : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace

TEST_F(PlotCopyAnimTest, ShiftViewOffersElevenRowsAndCopiesTheStrikePointWithAllItsDigits) {
  PlotF1(h, L"X^2");
  Keys(h, K_Right, 3);
  h.PostKey(KS_View);
  h.WaitIdle();
  const TChooserSeen seen = SeeChooser(h);
  // Nine pictures, no trace row (X is the strike x), then X and Y; the strike x is preselected.
  ASSERT_EQ(seen.rows, 11);
  EXPECT_EQ(seen.selected, 9);
  EXPECT_EQ(seen.texts[0], L"Plot to G1");
  EXPECT_EQ(seen.texts[8], L"Plot to G9");
  EXPECT_EQ(seen.texts[9], L"X");
  EXPECT_EQ(seen.texts[10], L"Y");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(ClipboardText(h), L"0.3");
  h.PostKey(KS_View);
  Keys(h, K_Down, 1);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(ClipboardText(h), L"0.09");
  // The view is back, still tracing at 0.3.
  EXPECT_NE(h.KeyTargetText().find(L"/CAP/ X: 0.3"), std::wstring::npos) << h.KeyTargetText();
}

TEST_F(PlotCopyAnimTest, CopyingTheScreenIntoG3TwiceReusesOnePicture) {
  PlotF1(h, L"X^2");
  const Cbitmap *first = nullptr;
  const unsigned *firstPixels = nullptr;
  for (int copy = 0; copy < 2; ++copy) {
    h.PostKey(KS_View);
    // From the strike x up to the third picture row.
    Keys(h, K_Up, 7);
    h.PostKey(K_Enter);
    h.WaitIdle();
    const std::vector<unsigned> screen = h.Framebuffer();
    long width = 0, height = 0, differing = -1;
    h.RunOnCalc([&](CCalc &) {
      Cbitmap *g = StoredGraphicsBitmap(3);
      if (!g) return;
      if (copy == 0) {
        first = g;
        firstPixels = g->pixels;
      } else {
        EXPECT_EQ(g, first);
        EXPECT_EQ(g->pixels, firstPixels);
      }
      width = g->width;
      height = g->height;
      differing = 0;
      for (long y = 0; y < 219; ++y)
        for (long x = 0; x < 320; ++x)
          if ((g->pixels[y * width + x] & kRgb) != (screen[size_t(y * 320 + x)] & kRgb)) ++differing;
    });
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 219);
    EXPECT_EQ(differing, 0) << "copy " << copy;
  }
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"GROBW_P(G3)"), L"320");
  EXPECT_EQ(Eval(h, L"GROBH_P(G3)"), L"219");
  EXPECT_EQ(Eval(h, L"GROBW_P(G4)"), L"0");
}

namespace {

// The pixels of the cursor's row away from the cursor: how many show the stripes of a phase over
// the picture, and how many differ from it in any other way.
struct TStripes {
  long matching = 0, other = 0;
};

TStripes RowStripes(CCalcHarness &h, uint64_t phase) {
  TStripes s;
  OnView(h, [&](CPlotUI &, CPlotSketch &sketch) {
    const unsigned long mask = CPlotSketch::BarberpoleMask(phase) & 63;
    const long y = sketch.Cursor().y;
    const Cbitmap &picture = sketch.Picture();
    for (long x = 0; x < sketch.width; ++x) {
      if (std::labs(x - sketch.Cursor().x) <= 5) continue;
      const unsigned under = picture.pixels[y * picture.width + x] & kRgb;
      const unsigned shown = sketch.GetPixel(x, y) & kRgb;
      const bool striped = ((mask >> ((x + y) % 6)) & 1) != 0;
      if (shown == (striped ? under ^ kStripeXor : under))
        ++s.matching;
      else
        ++s.other;
    }
  });
  return s;
}

struct TAnimSeen {
  uint64_t flags = 0, phase = 0;
  long period = 0;
};

TAnimSeen Anim(CCalcHarness &h) {
  TAnimSeen seen;
  OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    seen.flags = view.Anim().flags;
    seen.phase = view.Anim().phase;
    const long id = view.Anim().timer;
    seen.period = id > 0 && Timerss ? long(Timerss->slots[id - 1].period) : 0;
  });
  return seen;
}

// The colour of the cursor's left arm (ink 0 of the cross).
unsigned CursorArm(CCalcHarness &h) {
  unsigned c = 1;
  OnView(h,
         [&](CPlotUI &, CPlotSketch &sketch) { c = sketch.GetPixel(sketch.Cursor().x - 3, sketch.Cursor().y) & kRgb; });
  return c;
}

}  // namespace

TEST_F(PlotCopyAnimTest, BlinkingCursorAndCrosshairShareTheAnimationTimer) {
  Enter(h, L"Cursor:=2");
  PlotF1(h, L"X^2");
  Keys(h, K_Right, 3);
  unsigned fg = 0, bg = 0;
  h.RunOnCalc([&](CCalc &) {
    fg = GetColorFG() & kRgb;
    bg = GetColorBG() & kRgb;
  });
  // Cursor 2 blinks: three phases every 498 ms, the colours swapped in phases 3 to 5.
  Tick(h, 1);
  TAnimSeen a = Anim(h);
  EXPECT_EQ(a.flags, ABCPlotUI::CAnim::Blink);
  EXPECT_EQ(a.period, 498);
  EXPECT_EQ(CursorArm(h), fg);
  Tick(h, 498);
  EXPECT_EQ(Anim(h).phase, 3u);
  EXPECT_EQ(CursorArm(h), bg);
  Tick(h, 498);
  EXPECT_EQ(Anim(h).phase, 0u);
  EXPECT_EQ(CursorArm(h), fg);

  // Enter turns the marks on: they win, 166 ms a phase, one phase a step.
  h.PostKey(K_Enter);
  h.WaitIdle();
  Tick(h, 1);
  a = Anim(h);
  EXPECT_EQ(a.flags, ABCPlotUI::CAnim::Blink | ABCPlotUI::CAnim::Crosshair);
  EXPECT_EQ(a.period, 166);
  const uint64_t start = a.phase;
  TStripes s = RowStripes(h, start);
  EXPECT_EQ(s.other, 0);
  EXPECT_GT(s.matching, 300);
  for (uint64_t step = 1; step <= 6; ++step) {
    Tick(h, 166);
    const uint64_t expected = (start + step) % 6;
    EXPECT_EQ(Anim(h).phase, expected) << step;
    s = RowStripes(h, expected);
    EXPECT_EQ(s.other, 0) << step;
  }
  // The marks follow the trace, and Enter takes them off exactly.
  Keys(h, K_Right, 2);
  EXPECT_EQ(RowStripes(h, Anim(h).phase).other, 0);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Anim(h).flags, ABCPlotUI::CAnim::Blink);
  const uint64_t phase = Anim(h).phase;
  // Without stripes every pixel of the row is the picture's: the stripes of any mask but this
  // phase's would show as other pixels.
  s = RowStripes(h, phase);
  long plain = 0;
  OnView(h, [&](CPlotUI &, CPlotSketch &sketch) {
    const long y = sketch.Cursor().y;
    for (long x = 0; x < sketch.width; ++x)
      if (std::labs(x - sketch.Cursor().x) > 5 &&
          (sketch.GetPixel(x, y) & kRgb) == (sketch.Picture().pixels[y * sketch.Picture().width + x] & kRgb))
        ++plain;
  });
  EXPECT_EQ(plain, 320 - 11);
}

TEST_F(PlotCopyAnimTest, TheFunctionViewShowsNoCreditNotice) {
  PlotF1(h, L"X^2");
  for (int tick = 0; tick < 4; ++tick) Tick(h, 166);
  long y = -1;
  OnView(h, [&](CPlotUI &view, CPlotSketch &) { y = view.Caption()->y; });
  EXPECT_EQ(y, ABCCaption::kY);
  EXPECT_EQ(Anim(h).flags & ABCPlotUI::CAnim::CaptionSteps, 0u);
}

// A dialog over the view hides a shown caption until the view has the keys again; a caption already hidden (the full
// menu) stays hidden.
TEST_F(PlotCopyAnimTest, ACaptionHidesUnderADialogAndComesBackOnlyIfItWasShown) {
  PlotF1(h, L"X^2");
  struct TSeen {
    bool hidden = false;
  };
  auto see = [&] {
    TSeen seen;
    OnView(h, [&](CPlotUI &view, CPlotSketch &) { seen.hidden = view.Caption()->IsHidden(); });
    return seen;
  };
  auto openGoto = [&] {
    bool opened = false;
    OnView(h, [&](CPlotUI &view, CPlotSketch &) {
      view.ShowGoto();
      opened = Desktop && dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr;
    });
    h.WaitIdle();
    return opened;
  };
  ASSERT_FALSE(see().hidden);
  ASSERT_TRUE(openGoto());
  EXPECT_TRUE(see().hidden) << "under the dialog";
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(see().hidden);

  softkeys::Tap(h, 6);
  ASSERT_TRUE(see().hidden) << "the full menu hides the caption";
  ASSERT_TRUE(openGoto());
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_TRUE(see().hidden) << "the full menu is still up";
}

TEST_F(PlotCopyAnimTest, TheAnimationStopsUnderAChooserAndComesBackWithTheKeys) {
  PlotF1(h, L"X^2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  Tick(h, 1);
  EXPECT_EQ(Anim(h).period, 166);
  h.PostKey(KS_View);
  h.WaitIdle();
  Tick(h, 166);
  const uint64_t stopped = Anim(h).phase;
  EXPECT_EQ(Anim(h).period, 0) << "no timer while the chooser has the keys";
  Tick(h, 500);
  EXPECT_EQ(Anim(h).phase, stopped);
  h.PostKey(K_Esc);
  h.WaitIdle();
  // The keys back, the marks step on from where they stopped, over the chart shown again.
  Tick(h, 1);
  Tick(h, 166);
  EXPECT_NE(Anim(h).phase, stopped);
  EXPECT_EQ(Anim(h).period, 166);
  EXPECT_EQ(RowStripes(h, Anim(h).phase).other, 0);
  long stale = 0;
  OnView(h, [&](CPlotUI &, CPlotSketch &sketch) {
    const TPixL c = sketch.Cursor();
    // Between the title strip, which the desktop draws over the top of the sketch, and the rows
    // of the command line, kept over its bottom.
    for (long y = CDesktop::kTitleHeight; y < 200; ++y)
      for (long x = 0; x < sketch.width; ++x)
        if (x != c.x && y != c.y && (std::labs(x - c.x) > 4 || std::labs(y - c.y) > 4))
          stale += (sketch.GetPixel(x, y) & kRgb) != (sketch.Picture().pixels[y * sketch.Picture().width + x] & kRgb);
  });
  EXPECT_EQ(stale, 0) << "nothing of the chooser is left";
}

namespace {

// The columns of soft key 1 whose pixels from row 224 to 234 all have the colour: the vertical
// stroke of the cross.
std::vector<long> CrossColumns(CCalcHarness &h, unsigned colour) {
  std::vector<long> columns;
  for (long x = 2; x < 50; ++x) {
    bool all = true;
    for (long y = 224; y <= 234; ++y) all &= (h.Pixel(x, y) & kRgb) == colour;
    if (all) columns.push_back(x);
  }
  return columns;
}

}  // namespace

TEST_F(PlotCopyAnimTest, TheCrosshairKeyOfTheRootMenuShowsACrossThenACrossAndABullet) {
  PlotF1(h, L"X^2-1");
  // The full menu, Fcn, then its fourth row: Root.
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 5);
  Keys(h, K_Down, 3);
  h.PostKey(K_Enter);
  h.WaitIdle();
  unsigned bg = 0;
  h.RunOnCalc([&](CCalc &) { bg = GetColorBG() & kRgb; });
  // Off: a plain cross centred in the key, nothing else in its colour right of it.
  EXPECT_EQ(CrossColumns(h, bg), std::vector<long>{26});
  for (long x = 21; x <= 31; ++x) EXPECT_EQ(h.Pixel(x, 229) & kRgb, bg) << x;
  const std::vector<unsigned> off = h.Framebuffer();
  softkeys::Tap(h, 1);
  bool on = false;
  h.RunOnCalc([&](CCalc &) { on = ABCPlotUI::BaseThis() && ABCPlotUI::BaseThis()->BarberpolesOn(); });
  EXPECT_TRUE(on);
  // On: the cross moved left, a bullet beside it.
  const std::vector<long> moved = CrossColumns(h, bg);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_LT(moved[0], 26);
  // Beside the cross, away from where it stood, the bullet changed pixels.
  long bullet = 0;
  for (long y = 221; y <= 237; ++y)
    for (long x = moved[0] + 6; x <= 48; ++x)
      if (x != 26 && y != 229) bullet += (h.Pixel(x, y) & kRgb) != (off[size_t(y * 320 + x)] & kRgb);
  EXPECT_GT(bullet, 0);
  softkeys::Tap(h, 1);
  EXPECT_EQ(CrossColumns(h, bg), std::vector<long>{26});
  const std::vector<unsigned> again = h.Framebuffer();
  for (long y = 219; y < 240; ++y)
    for (long x = 0; x < 52; ++x) EXPECT_EQ(again[size_t(y * 320 + x)], off[size_t(y * 320 + x)]) << x << "," << y;
}

TEST_F(PlotCopyAnimTest, TheMenuKeyOpensOnTheBackgroundImageWhichLeadsToPlotSetup) {
  PlotF1(h, L"X^2");
  h.PostKey(K_Menu);
  h.WaitIdle();
  const TChooserSeen seen = SeeChooser(h);
  long fixed = 0;
  h.RunOnCalc([&](CCalc &) { fixed = WindowHooks.calc.contextMenuFixedSize(); });
  ASSERT_EQ(seen.rows, fixed + 1);
  EXPECT_EQ(seen.selected, fixed);
  EXPECT_EQ(seen.texts.back(), StringOf(h, 0x2030));
  h.PostKey(K_Enter);
  h.WaitIdle();
  bool plotViewGone = false, imagePage = false;
  h.RunOnCalc([&](CCalc &) {
    plotViewGone = ABCPlotUI::BaseThis() == nullptr;
    auto *dialog = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
    imagePage = dialog != nullptr && dialog->def != nullptr &&
                dialog->def->handler == BasePlotSetup::ImagePage::HandleDialogEvent;
  });
  EXPECT_TRUE(plotViewGone);
  EXPECT_TRUE(imagePage) << "Plot Setup on its background picture page";
}

// The plot takes no typed text, so the fixed entries that would type into it are greyed: their
// text is still drawn, in the theme's grey for disabled text, and choosing one only beeps.
TEST_F(PlotCopyAnimTest, TheGreyedEntriesOfTheMenuKeyShowTheirTextInTheDisabledGrey) {
  PlotF1(h, L"X^2");
  h.PostKey(K_Menu);
  h.WaitIdle();
  long left = 0, top = 0, width = 0, rowHeight = 0;
  unsigned disabled = 0, list = 0;
  bool greyed = false;
  h.RunOnCalc([&](CCalc &) {
    CChoose2 *c = KeyChooser();
    if (!c) return;
    greyed = c->GetNthItem(0) != nullptr && c->GetNthItem(0)->Has(kChooseDisabled);
    left = c->x + c->marginLeft;
    top = c->y + c->marginTop;
    width = c->width - c->marginLeft - c->marginRight;
    rowHeight = c->layout.Bottom(0);
    disabled = ChooseDisabledColour() & kRgb;
    list = ChooseListColour() & kRgb;
  });
  ASSERT_TRUE(greyed) << "Get from Home is greyed over the plot";
  EXPECT_EQ(disabled, ThemeColour(6) & kRgb) << "the theme's grey for disabled text";
  // The grey stands out from the list colour as text does: each channel at least a quarter apart.
  for (int shift = 0; shift <= 16; shift += 8)
    EXPECT_GE(std::abs(int(disabled >> shift & 0xFF) - int(list >> shift & 0xFF)), 0x40) << shift;
  // Ink: pixels of the row's text area darker than the list colour by a quarter in every channel
  // (the text's edges are blended with the background).
  long inked = 0;
  for (long y = top + 1; y < top + rowHeight - 1; ++y)
    for (long x = left + 9; x < left + width - 4; ++x) {
      const unsigned p = h.Pixel(x, y) & kRgb;
      bool dark = true;
      for (int shift = 0; shift <= 16; shift += 8) dark &= int(list >> shift & 0xFF) - int(p >> shift & 0xFF) >= 0x40;
      inked += dark;
    }
  EXPECT_GT(inked, 20) << "the entry's text, drawn in the grey";
  h.PostKey(K_1);  // the entry's hot key
  h.WaitIdle();
  EXPECT_NE(KeyChooser(), nullptr) << "choosing a greyed entry keeps the menu open";
}

namespace {

// A view of graphs over X whose contextual candidates have the priorities 1, 2 and 2, the first
// of priority 2 with a submenu of two rows.
class CCensusView : public CFXPlotUI {
 public:
  CCensusView() {
    data.r = {{ZQLit("-10"), ZQLit("10")}, {ZQLit("-5"), ZQLit("5")}};
    data.zoom[0] = data.zoom[1] = ZQ_2;
    data.tick[0] = data.tick[1] = ZQ_1;
    data.flags = 1;
  }
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}
  void ContextualCensus(CContextual &census) override {
    census.Check(&items[0], 1, static_cast<CContextual::TAction>(&CCensusView::First), nullptr);
    census.Check(&submenu, 2, nullptr, static_cast<CContextual::TSubAction>(&CCensusView::Row));
    census.Check(&items[1], 2, static_cast<CContextual::TAction>(&CCensusView::Third), nullptr);
  }
  void First() { acted = 100; }
  void Third() { acted = 300; }
  void Row(long row) { acted = row; }

  TGrapherData data{};
  long acted = -1;
  static const TChoose2Item items[2];
  static const TChoose2Item rows[2];
  static const TChoose2Obj *const rowList[2];
  static const TChoose2Container submenu;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }
};

const TChoose2Item CCensusView::items[2] = {{{Choose2Header(kChooseItem, 2), nullptr}, nullptr, 0, nullptr},
                                            {{Choose2Header(kChooseItem, 3), nullptr}, nullptr, 0, nullptr}};
const TChoose2Item CCensusView::rows[2] = {{{Choose2Header(kChooseItem, 2), nullptr}, nullptr, 0, nullptr},
                                           {{Choose2Header(kChooseItem, 3), nullptr}, nullptr, 0, nullptr}};
const TChoose2Obj *const CCensusView::rowList[2] = {&rows[0], &rows[1]};
const TChoose2Container CCensusView::submenu = {
    {Choose2Header(kChooseContainer, 2), nullptr}, rowList, 2, nullptr, nullptr, nullptr, 0, nullptr};

}  // namespace

TEST_F(PlotCopyAnimTest, TheHighestPriorityOpensSelectedAndASubmenuRowClosesAllAndRuns) {
  CCensusView *view = nullptr;
  long fixed = 0;
  h.RunOnCalc([&](CCalc &) {
    fixed = WindowHooks.calc.contextMenuFixedSize();
    view = new CCensusView;
    view->Start(ABCPlotUI::StartSkipNote);
  });
  ASSERT_EQ(fixed, 3);
  h.PostKey(K_Menu);
  h.WaitIdle();
  TChooserSeen seen = SeeChooser(h);
  EXPECT_EQ(seen.rows, 6);
  EXPECT_EQ(seen.selected, 4) << "the first candidate of priority 2";
  // The entry with a submenu opens it and the menu stays.
  h.PostKey(K_Enter);
  h.WaitIdle();
  bool submenuOpen = false;
  h.RunOnCalc([&](CCalc &) {
    CChoose2 *c = KeyChooser();
    submenuOpen = c && c->depth == 1 && c->GetTopChooseParent() != c;
  });
  EXPECT_TRUE(submenuOpen);
  EXPECT_EQ(view->acted, -1);
  Keys(h, K_Down, 1);
  h.PostKey(K_Enter);
  h.WaitIdle();
  bool closed = false;
  h.RunOnCalc([&](CCalc &) { closed = KeyChooser() == nullptr && Desktop->keyTarget == view->Sketch(); });
  EXPECT_TRUE(closed);
  EXPECT_EQ(view->acted, 1);
  // A plain entry closes the menu and runs its action.
  h.PostKey(K_Menu);
  Keys(h, K_Down, 1);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(view->acted, 300);
  h.RunOnCalc([&](CCalc &) { view->Delete(); });
}

namespace {

bool Boxing(CCalcHarness &h) {
  bool boxing = false;
  OnView(h, [&](CPlotUI &view, CPlotSketch &) { boxing = view.IsBoxing(); });
  return boxing;
}

const TMenuItem *SoftKey6(CCalcHarness &h) {
  const TMenuItem *item = nullptr;
  h.RunOnCalc([&](CCalc &) { item = WindowHooks.menuBar ? WindowHooks.menuBar->current.items[5] : nullptr; });
  return item;
}

}  // namespace

TEST_F(PlotCopyAnimTest, BoxZoomTakesTheBoxAndHasNoOkWhileItsCornersShareARow) {
  PlotF1(h, L"X^2");
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  Keys(h, K_Down, ZoomKindBox);
  h.PostKey(K_Enter);
  h.WaitIdle();
  ASSERT_TRUE(Boxing(h));
  EXPECT_NE(h.KeyTargetText().find(StringOf(h, 0x1C45)), std::wstring::npos) << h.KeyTargetText();
  TPixL first{-1, -1};
  OnView(h, [&](CPlotUI &, CPlotSketch &sketch) { first = sketch.Cursor(); });
  EXPECT_EQ(first.x, 160);
  EXPECT_EQ(first.y, 109);
  const std::vector<unsigned> before = h.Framebuffer();
  // OK fixes the first corner; along its row the box has no height and no OK.
  h.PostKey(K_Enter);
  Keys(h, K_Right, 10);
  EXPECT_EQ(SoftKey6(h), nullptr);
  EXPECT_NE(h.KeyTargetText().find(StringOf(h, 0x1C46)), std::wstring::npos) << h.KeyTargetText();
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_TRUE(Boxing(h)) << "Enter without OK beeps";
  Keys(h, K_Down, 10);
  EXPECT_NE(SoftKey6(h), nullptr);
  // The box is inverted between the corners, the rest untouched.
  const std::vector<unsigned> boxed = h.Framebuffer();
  EXPECT_EQ(boxed[114 * 320 + 165] & kRgb, (before[114 * 320 + 165] ^ 0x1F1F40) & kRgb);
  EXPECT_EQ(boxed[114 * 320 + 150] & kRgb, before[114 * 320 + 150] & kRgb);
  EXPECT_EQ(boxed[125 * 320 + 165] & kRgb, before[125 * 320 + 165] & kRgb);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_FALSE(Boxing(h));
  h.PostKey(K_Home);
  h.WaitIdle();
  // Columns 160 to 170 are x 0 to 1, rows 109 to 119 y 0 to -1: the box spans the whole chart,
  // Xmin at column 1.
  EXPECT_EQ(Eval(h, L"Xmin"), L"3.13479623824\u1D07-3");
  EXPECT_EQ(Eval(h, L"Xmax"), L"1");
  EXPECT_EQ(Eval(h, L"Ymin"), L"-1");
  EXPECT_EQ(Eval(h, L"Ymax"), L"0");
}

TEST_F(PlotCopyAnimTest, EscLeavesBoxZoomWithTheWindowUnchanged) {
  PlotF1(h, L"X^2");
  const std::vector<unsigned> before = h.Framebuffer();
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  Keys(h, K_Down, ZoomKindBox);
  h.PostKey(K_Enter);
  h.PostKey(K_Enter);
  Keys(h, K_Down, 8);
  Keys(h, K_Left, 8);
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(Boxing(h));
  // No trace of the box on the chart.
  const std::vector<unsigned> after = h.Framebuffer();
  long differing = 0;
  for (long y = 100; y < 125; ++y)
    for (long x = 145; x < 175; ++x)
      // Away from the free cursor now and the trace cursor before.
      if ((std::labs(x - 152) > 5 || std::labs(y - 117) > 5) && (std::labs(x - 160) > 5 || std::labs(y - 109) > 5))
        differing += (after[size_t(y * 320 + x)] & kRgb) != (before[size_t(y * 320 + x)] & kRgb);
  EXPECT_EQ(differing, 0);
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-15.9");
  EXPECT_EQ(Eval(h, L"Ymax"), L"10.9");
}

TEST_F(PlotCopyAnimTest, AZoomWhileBoxingKeepsTheFirstCornerOnItsValues) {
  PlotF1(h, L"X^2");
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 1);
  Keys(h, K_Down, ZoomKindBox);
  h.PostKey(K_Enter);
  h.WaitIdle();
  // The first corner at x 2, y 0.
  Keys(h, K_Right, 20);
  h.PostKey(K_Enter);
  h.WaitIdle();
  TPixL first{-1, -1};
  OnView(h, [&](CPlotUI &view, CPlotSketch &) { first = view.Box().first; });
  EXPECT_EQ(first.x, 180);
  EXPECT_EQ(first.y, 109);
  // Plus zooms in twice about the cursor (Recenter), on x 2: the first corner, also at x 2, is now
  // in the middle.
  h.PostKey(K_Plus);
  h.WaitIdle();
  bool boxing = false;
  OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    first = view.Box().first;
    boxing = view.IsBoxing() && view.Box().active;
  });
  EXPECT_TRUE(boxing);
  EXPECT_EQ(first.x, 160);
  EXPECT_EQ(first.y, 109);
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(Boxing(h));
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"Xmin"), L"-5.95");
  EXPECT_EQ(Eval(h, L"Xmax"), L"9.95");
}

TEST_F(PlotCopyAnimTest, WithoutAStrikeYTheCrosshairHasNoRow) {
  // LN(X-1) has no real value at the trace, x 0.
  PlotF1(h, L"LN(X-1)");
  h.PostKey(K_Enter);
  h.WaitIdle();
  Tick(h, 1);
  long rowChanged = -1, columnStriped = -1;
  OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    EXPECT_TRUE(view.BarberpolesOn());
    const TPixL c = sketch.Cursor();
    const Cbitmap &picture = sketch.Picture();
    const auto differs = [&](long x, long y) {
      return (sketch.GetPixel(x, y) & kRgb) != (picture.pixels[y * picture.width + x] & kRgb);
    };
    rowChanged = columnStriped = 0;
    for (long x = 0; x < sketch.width; ++x)
      if (std::labs(x - c.x) > 4) rowChanged += differs(x, c.y);
    for (long y = CDesktop::kTitleHeight; y < 200; ++y)
      if (std::labs(y - c.y) > 4) columnStriped += differs(c.x, y);
  });
  EXPECT_EQ(rowChanged, 0);
  EXPECT_GT(columnStriped, 60);
}
