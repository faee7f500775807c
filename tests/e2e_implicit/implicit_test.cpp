// The Implicit app driven through the harness: its settings and checks, the refusals of what the
// interval compiler cannot use, a stored app read back, and the Plot view whose first frame is
// full and whose background refinement carves the relation out while keys are handled.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "kit/curve/formula_access.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/interval/ia_report.h"
#include "cas/app_cas.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "kit/plot/view/sketch_2d.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/printed.h"
#include "kit/plot/tools/popup_defn.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/ff_message_box.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"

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
  // The colour of the screen's pixel at a point of the plane, in the Plot view's mapping.
  uint32_t PixelAt(double x, double y) {
    TPixL p{};
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      zqreal px, py;
      fDoubleToZQ(x, &px);
      fDoubleToZQ(y, &py);
      p = view->Sketch()->Mapping().MapToPix(px, py);
    });
    return h.Pixel(p.x, p.y) & 0xFFFFFF;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// The Plot view loads its relations over X and has no traced variable for a copy to take along.
TEST_F(ImplicitApp, ThePlotViewIsOverXWithNoTracedVariable) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetVariableName(), L"X");
    EXPECT_EQ(view->TracedVariableName(), nullptr);
    EXPECT_EQ(view->Copy_Trace_NumItems(), 0);
  });
}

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

// A relation refused in the Symbolic view tells why in one message box, with the error icon, and
// that box is drawn when it is marked for drawing, not again at every pass of the desktop.
TEST_F(ImplicitApp, ARefusedRelationIsToldInOneBoxDrawnOnlyWhenMarked) {
  for (const wchar_t *entry : {L"X+Y", L"SIN(X)"}) {
    h.PostKey(K_Symb);
    h.WaitIdle();
    h.PostText(entry);
    h.PostKey(K_Enter);
    h.WaitIdle();
    // After the passes that followed, the box is on the screen: its frame's corner, in its text
    // colour, where it stands.
    long boxX = -1, boxY = -1;
    unsigned frame = 0;
    h.RunOnCalc([&](CCalc &) {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) {
        boxX = box->x;
        boxY = box->y;
        frame = box->GetPixel(0, 0);
      }
    });
    ASSERT_GE(boxX, 0);
    EXPECT_EQ(h.Pixel(boxX, boxY) & 0xFFFFFF, frame & 0xFFFFFF) << "the box is shown";
    EXPECT_NE(h.Pixel(boxX - 1, boxY) & 0xFFFFFF, frame & 0xFFFFFF) << "its frame begins there";
    h.RunOnCalc([&](CCalc &) {
      long boxes = 0;
      for (Cbitmap *child = Desktop->firstChild; child != nullptr; child = child->nextSibling)
        boxes += dynamic_cast<CMessageBox *>(child) != nullptr;
      EXPECT_EQ(boxes, 1) << "one message for " << static_cast<const void *>(entry);
      auto *box = dynamic_cast<CFFMessageBox *>(Desktop->keyTarget);
      ASSERT_NE(box, nullptr) << "the refusal's own box has the keys";
      EXPECT_EQ(std::wstring(box->text), ImplicitRefusalText({0x2E07, L""}));
      EXPECT_EQ(box->icon, &ErrorBitmap);
      // Drawn once by now: a pixel changed inside it stays through a pass, until the box is marked.
      const long x = box->width / 2, y = 1;
      const unsigned drawn = box->GetPixel(x, y);
      box->SetPixel(x, y, drawn ^ 0xFFFFFF);
      Desktop->DoDraw();
      EXPECT_EQ(box->GetPixel(x, y), drawn ^ 0xFFFFFF) << "not drawn again unmarked";
      box->flags |= Cwindow::kRepaint;
      Desktop->DoDraw();
      EXPECT_EQ(box->GetPixel(x, y), drawn) << "drawn again once marked";
    });
    // The box closes, the edit is given up: nothing was stored.
    h.PostKey(K_Enter);
    h.PostKey(K_Esc);
    h.WaitIdle();
    EXPECT_EQ(Value(h, L"V1"), L"error 64");
  }
}

TEST_F(ImplicitApp, TheFirstFrameIsFullAndRefinementCarvesTheRelationOut) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  TPixL outside{-1, -1}, inside{-1, -1}, right{-1, -1};
  unsigned first = 0;
  h.RunOnCalc([&](CCalc &) {
    // The view's first frame, drawn before any refinement could run.
    const TView &row = BaseApps[17]->views[ViewPlot];
    row.Start(&row);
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

// Opening the Plot view is enough: the idle loop carves the disc with no further key, every time.
TEST_F(ImplicitApp, ThePlotIsCarvedWithoutAKeyAtEveryOpening) {
  for (const wchar_t *entry :
       {L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19", L"V1:=\"X^2+Y^2<4\"", L"CHECK(1)"})
    Value(h, entry);
  // The sketch is 320 by 219 pixels over -3.19..3.19 by -2.19..2.19: (3, 2) lies in column 310,
  // row 9, outside the disc.
  constexpr long kOutsideX = 310, kOutsideY = 9;
  for (int opening = 0; opening < 20; ++opening) {
    h.PostKey(opening % 2 == 0 ? K_Home : K_Symb);
    h.WaitIdle();
    h.PostKey(K_Plot);
    h.WaitIdle();
    // Only the screen is read meanwhile: nothing reaches the calculator that could wake it.
    bool carved = false;
    for (int wait = 0; wait < 1000 && !carved; ++wait) {
      carved = (h.Pixel(kOutsideX, kOutsideY) & 0xFFFFFF) != kV1Blue;
      if (!carved) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(carved) << "opening " << opening;
    // The last erasures are drawn too: once the row through the disc's middle has stood still for
    // a while (at most 60 s of waiting on a loaded machine), it shows what the skin holds, still
    // without a key or any other call on the calculator.
    constexpr long kRow = 100;
    auto row = [&] {
      std::vector<unsigned> pixels;
      for (long x = 0; x < 320; ++x) pixels.push_back(h.Pixel(x, kRow) & 0xFFFFFF);
      return pixels;
    };
    std::vector<unsigned> shown = row();
    for (int still = 0, wait = 0; still < 12 && wait < 240; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      std::vector<unsigned> now = row();
      still = now == shown ? still + 1 : 0;
      shown = std::move(now);
    }
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      ASSERT_TRUE(view->Mine()->Finished()) << "opening " << opening;
      const CSkin &skin = view->Onion()->Skin(0);
      for (long x = 0; x < 320; ++x)
        EXPECT_EQ(shown[size_t(x)] == kV1Blue, skin.Get(x, kRow)) << "opening " << opening << ", column " << x;
    });
  }
}

// The firmware's own loop alone, as the emulator runs it: after the Plot key nothing reaches the
// calculator (no harness message, so no draw or idle call of the harness's), and only the screen
// is read. Each opening starts from another view, the first after the relation was checked, and
// the disc must be carved and shown without a key.
TEST_F(ImplicitApp, TheLoopAloneCarvesThePlotAfterThePlotKey) {
  for (const wchar_t *entry : {L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19"}) Value(h, entry);
  // (3, 2) lies in column 310, row 9 of the sketch, outside the disc; (0.5, 0.5) in column 185,
  // row 84, inside.
  constexpr long kOutsideX = 310, kOutsideY = 9, kInsideX = 185, kInsideY = 84;
  for (int opening = 0; opening < 20; ++opening) {
    h.PostKey(opening % 2 == 0 ? K_Home : K_Symb);
    h.WaitIdle();
    if (opening % 4 == 0) {
      Value(h, L"UNCHECK(1)");
      Value(h, L"V1:=\"X^2+Y^2<4\"");
      Value(h, L"CHECK(1)");
    }
    h.PostKey(K_Plot);
    bool carved = false;
    for (int wait = 0; wait < 3000 && !carved; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      carved =
          (h.Pixel(kOutsideX, kOutsideY) & 0xFFFFFF) != kV1Blue && (h.Pixel(kInsideX, kInsideY) & 0xFFFFFF) == kV1Blue;
    }
    ASSERT_TRUE(carved) << "opening " << opening << ": the plot waits for a key";
  }
}

// The main loop's own order, with nothing else to wake it: the Plot view opens, then the loop
// draws, runs the idle work, and would sleep once the idle work has taken itself away (no hook,
// so no timer keeps the loop turning). By then the plot must be carved and on the screen.
TEST_F(ImplicitApp, OpeningThePlotCarvesItBeforeTheLoopSleeps) {
  for (const wchar_t *entry :
       {L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19", L"V1:=\"X^2+Y^2<4\"", L"CHECK(1)"})
    Value(h, entry);
  for (int opening = 0; opening < 4; ++opening) {
    h.PostKey(opening % 2 == 0 ? K_Home : K_Symb);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      // The harness's own wake-up messages pile up in the queue while this runs; the calculator
      // sees none, as with a user who presses nothing.
      CMessageQueue *const queue = MessageQueue;
      MessageQueue = nullptr;
      WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
      int passes = 0;
      do {
        Desktop->DoDraw();
        if (CalcServices->idleHook != nullptr) CalcServices->idleHook(CalcServices->idleArgument);
      } while (CalcServices->idleHook != nullptr && ++passes < 100000);
      MessageQueue = queue;
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      ASSERT_NE(view->Mine(), nullptr);
      ASSERT_TRUE(view->Mine()->Finished()) << "opening " << opening << ": the loop sleeps on an uncarved plot";
      const std::vector<unsigned> screen = h.Framebuffer();
      const CSkin &skin = view->Onion()->Skin(0);
      // The sketch starts at the screen's top left corner. A pixel carved away but still shown in
      // V1's colour is one the loop would sleep on.
      long carved = 0, stale = 0;
      for (long y = 0; y < skin.Height(); ++y)
        for (long x = 0; x < skin.Width(); ++x) {
          if (skin.Get(x, y)) continue;
          ++carved;
          stale += (screen[size_t(y * 320 + x)] & 0xFFFFFF) == kV1Blue;
        }
      EXPECT_EQ(stale, 0) << "opening " << opening << ": of " << carved << " pixels carved away, after " << passes
                          << " passes";
      EXPECT_GT(carved, 0) << "the window reaches outside the disc";
    });
  }
}

// Where two relations hold, the pixel shows both: V2's red with V1's blue averaged over it.
TEST_F(ImplicitApp, OverlappingRelationsAreBlendedHalfAndHalf) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"V2:=\"Y<X\"");
  Value(h, L"CHECK(1)");
  Value(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForRefinement());
  TPixL both{}, onlyV1{}, onlyV2{};
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    both = view->Sketch()->Mapping().MapToPix(ZQLit("0.5"), ZQLit("-0.5"));
    onlyV1 = view->Sketch()->Mapping().MapToPix(ZQLit("-0.5"), ZQLit("0.5"));
    onlyV2 = view->Sketch()->Mapping().MapToPix(ZQLit("5"), ZQLit("-5"));
  });
  EXPECT_EQ(h.Pixel(both.x, both.y) & 0xFFFFFF, 0x800080u) << "red and blue half and half";
  EXPECT_EQ(h.Pixel(onlyV1.x, onlyV1.y) & 0xFFFFFF, kV1Blue);
  EXPECT_EQ(h.Pixel(onlyV2.x, onlyV2.y) & 0xFFFFFF, 0xFF0000u);
}

// The engine's gcd (and igcd) and its two-argument logarithm are relations the plot draws.
TEST_F(ImplicitApp, RelationsWithGcdAndLogbArePlotted) {
  const struct {
    std::vector<const wchar_t *> entries;
    std::vector<std::pair<double, double>> lit, dark;
  } cases[] = {
      {{L"Xmin:=-1", L"Xmax:=62.6", L"Ymin:=-1", L"Ymax:=42.6", L"V1:=\"gcd(X,Y)=1\""},
       {{2.5, 3.5}, {7.5, 10.5}},
       {{2.5, 4.5}, {6.5, 9.5}}},
      {{L"V1:=\"igcd(X,Y)=2\""}, {{2.5, 4.5}}, {{2.5, 3.5}}},
      {{L"Xmin:=-15.9", L"Xmax:=15.9", L"Ymin:=-10.9", L"Ymax:=10.9", L"V1:=\"Y=logb(X,2)\""},
       {{8, 3}, {0.5, -1}},
       {{8, 0}, {-4, 2}}},
  };
  for (const auto &c : cases) {
    for (const wchar_t *entry : c.entries) Value(h, entry);
    Value(h, L"CHECK(1)");
    h.PostKey(K_Plot);
    h.WaitIdle();
    ASSERT_TRUE(WaitForRefinement());
    for (const auto &[x, y] : c.lit) EXPECT_EQ(PixelAt(x, y), kV1Blue) << c.entries.back() << " at " << x << "," << y;
    for (const auto &[x, y] : c.dark) EXPECT_NE(PixelAt(x, y), kV1Blue) << c.entries.back() << " at " << x << "," << y;
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// Home's gcd and the plot's agree: the plot takes gcd(X,Y) of whole numbers, so Home refuses the
// gcd of non-integers instead of answering 1 for gcd(4.2,6.9), whose cell the plot leaves dark.
TEST_F(ImplicitApp, HomesGcdOfNonIntegersIsRefusedWhereThePlotLeavesTheirCellDark) {
  const auto typedAtHome = [&](const wchar_t *entry) {
    h.PostKey(K_Home);
    h.PostText(entry);
    h.PostKey(K_Enter);
    h.WaitIdle();
    std::wstring shown;
    h.RunOnCalc([&](CCalc &calc) {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget))
        shown = box->text;
      else if (calc.calcData.stackSize >= 2)
        shown = PrintedText(calc.stacko[0]);
    });
    h.PostKey(K_Esc);
    h.PostKey(K_Esc);
    h.WaitIdle();
    return shown;
  };
  const struct {
    const wchar_t *entry, *shown;
  } atHome[] = {
      {L"gcd(4.2,6.9)", L"Wrong argument type"},
      {L"gcd(4,6.5)", L"Wrong argument type"},
      {L"igcd(4.2,6.9)", L"Wrong argument type"},
      {L"gcd(4,6)", L"2"},
      {L"gcd(-4,6)", L"2"},
      {L"gcd(4,7)", L"1"},
  };
  for (const auto &c : atHome) EXPECT_EQ(typedAtHome(c.entry), c.shown) << c.entry;

  for (const wchar_t *entry :
       {L"Xmin:=-1", L"Xmax:=62.6", L"Ymin:=-1", L"Ymax:=42.6", L"V1:=\"gcd(X,Y)=1\"", L"CHECK(1)"})
    Value(h, entry);
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForRefinement());
  EXPECT_NE(PixelAt(4.2, 6.9), kV1Blue) << "the cell [4,5)x[6,7): gcd 2";
  EXPECT_EQ(PixelAt(4.5, 7.5), kV1Blue) << "the cell [4,5)x[7,8): gcd 1";
}

// Where a step jumps, a cell across the jump meets both steps; a relation that uses the step twice
// must not pair the lower step of one use with the upper step of the other. The parabolic steps
// y = FLOOR(X) + (X - FLOOR(X))^2 join at every integer n at (n, n): nothing is drawn at (n, n - 1)
// or (n, n + 1), where such pairs would land.
TEST_F(ImplicitApp, AStepUsedTwiceDrawsNothingBetweenItsBranches) {
  for (const wchar_t *entry : {L"Xmin:=-3.19", L"Xmax:=3.19", L"Ymin:=-2.19", L"Ymax:=2.19",
                               L"V1:=\"Y=FLOOR(X)+(X-FLOOR(X))^2\"", L"CHECK(1)"})
    Value(h, entry);
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForRefinement());
  const std::pair<double, double> joins[] = {{1, 1}, {0, 0}, {-1, -1}};
  const std::pair<double, double> between[] = {{1, 0}, {1, 2}, {0, -1}, {0, 1}, {-1, -2}, {-1, 0}};
  for (const auto &[x, y] : joins) EXPECT_EQ(PixelAt(x, y), kV1Blue) << "the curve at " << x << "," << y;
  for (const auto &[x, y] : between) EXPECT_NE(PixelAt(x, y), kV1Blue) << "no pixel at " << x << "," << y;
}

TEST_F(ImplicitApp, AKeyDuringRefinementIsHandled) {
  Value(h, L"V1:=\"SIN(X)=COS(Y)\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  long before = 0, after = 0;
  bool unfinished = false;
  // Without the trace the key moves the free cursor by one pixel (the trace moves by search).
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    view.SetTracing(false, false);
    before = sketch.Cursor().x;
  });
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

TEST_F(ImplicitApp, PlotSetupEditsTheWindowAndTheTicksAndOffersTheCursorAlone) {
  EXPECT_EQ(Value(h, L"ImageXmax"), L"30");
  EXPECT_EQ(Value(h, L"ImageOpacity"), L"75");
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->live, nullptr);
    ASSERT_EQ(d->def->editCount, 6);
    // The x range on one row, the y range on the next, the ticks below.
    const TDialogEdit *e = d->def->edits;
    EXPECT_EQ(e[0].y, e[1].y);
    EXPECT_EQ(e[2].y, e[3].y);
    EXPECT_LT(e[1].y, e[2].y);
    EXPECT_LT(e[3].y, e[4].y);
    EXPECT_LT(e[4].y, e[5].y);
    EXPECT_EQ(e[0].label.id, 0x1C06u);
    EXPECT_EQ(e[2].label.id, 0x1C07u);
    struct Entry {
      long field;
      zqreal value;
      bool refused;
    };
    const Entry entries[] = {{0, ZQLit("-3"), false}, {3, ZQLit("7"), false}, {4, ZQLit("0"), true},
                             {5, ZQLit("-1"), true},  {4, ZQLit("2"), false}, {5, ZQLit("0.5"), false}};
    for (const Entry &entry : entries) {
      TDialogEventCallBack cb{};
      cb.real = entry.value;
      const long field = long(kFieldEdit) << 8 | entry.field;
      d->error = 0;
      d->def->handler(d, kDlgEvAcceptEdit, &cb, field);
      EXPECT_EQ(d->error != 0, entry.refused) << "field " << entry.field;
      if (!entry.refused) d->def->handler(d, kDlgEvValueChanged, &cb, field);
    }
    ASSERT_NE(d->def->next, nullptr);
    EXPECT_EQ(d->def->next->chooseCount, 1) << "the cursor choice without a graphing method";
    EXPECT_EQ(d->def->next->checkCount, 4);
    ASSERT_TRUE(d->NextPage());
    // Axes off, then the page's reset puts the default word back.
    d->live->checks &= ~1u;
    TDialogEventCallBack cb{};
    d->def->handler(d, kDlgEvValueChanged, &cb, long(kFieldCheck) << 8);
    EXPECT_EQ(ImplicitDataOf(CurrentApp())->grdata.flags & 0x10Fu, 0x10Cu);
    d->def->handler(d, kDlgEvUserReset, &cb, 0);
    EXPECT_EQ(ImplicitDataOf(CurrentApp())->grdata.flags & 0x10Fu, 0x10Du);
  });
  const std::pair<const wchar_t *, const wchar_t *> stored[] = {
      {L"Xmin", L"-3"}, {L"Ymax", L"7"}, {L"Xtick", L"2"}, {L"Ytick", L"0.5"}, {L"Xmax", L"15.9"}};
  for (const auto &[name, value] : stored) EXPECT_EQ(Value(h, name), value) << name;
}

}  // namespace

namespace {

TEST_F(ImplicitApp, TheDefinitionPopupStoresOnlyRelationsTheCompilerCanUse) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(mi_defn_popup.Click(0)) << "the Defn key";
    ABCPopupDefn *popup = view->Popup();
    ASSERT_NE(popup, nullptr);
    // While editing, the keys type =, open the tests, type X and Y.
    const TMenuStructure edit = popup->CustomizedEditMenu();
    const wchar_t *const labels[] = {L"=", L"\u2264,\u2265,\u2260", L"X", L"Y"};
    for (int k = 0; k < 4; ++k) {
      ASSERT_NE(edit.items[k], nullptr) << k;
      EXPECT_STREQ(edit.items[k]->GetText(), labels[k]) << k;
    }
    const struct {
      const wchar_t *text;
      bool stored;
    } cases[] = {{L"SIN(X)", false}, {L"X<[[1,2]]", false}, {L"X<Y", true}};
    for (const auto &c : cases) {
      zqObj o(TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, true));
      EXPECT_EQ(popup->SetDefn(o, false), c.stored) << static_cast<const void *>(c.text);
      // A refusal's message box goes.
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) box->Click(true);
    }
    EXPECT_TRUE(view->Compiled(0).HasProgram()) << "the stored relation was compiled";
  });
  EXPECT_EQ(Value(h, L"STRING(V1)"), L"\"X<Y\"");
  // The popup still up, the new relation is carved: the view's background work goes on.
  ASSERT_TRUE(WaitForRefinement());
  const TPixL below = graphingapp::PixelOf(h, ZQLit("1"), ZQLit("-5"));
  const TPixL above = graphingapp::PixelOf(h, ZQLit("1"), ZQLit("5"));
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Popup(), nullptr);
    view->Sketch()->flags |= Cwindow::kRepaint;
    view->Sketch()->Draw();
    EXPECT_NE(view->Sketch()->Picture().LowLevelGetPixel(below.x, below.y) & 0xFFFFFF, kV1Blue) << "y < x fails";
    EXPECT_EQ(view->Sketch()->Picture().LowLevelGetPixel(above.x, above.y) & 0xFFFFFF, kV1Blue);
  });
}

TEST_F(ImplicitApp, ARelationWithoutAProgramIsToldBeforePlotting) {
  // A stored program's assignment does not go through the Symbolic view's check.
  Value(h, L"V1:=\"SIN(X)\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr) << "the note covers the plot";
    EXPECT_STREQ(box->text, CResourceFile::StringFromID(0x3437, 0));
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Sketch(), nullptr);
  });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Sketch(), nullptr) << "OK plots the others";
    EXPECT_FALSE(view->Compiled(0).HasProgram());
  });
}

}  // namespace

namespace {

TEST_F(ImplicitApp, TheReportTurnsItsPagesAndLoadsARegisterFromTheCas) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  // Once refined, every register holds the pieces of the last cell.
  ASSERT_TRUE(WaitForRefinement());
  const auto report = [] { return dynamic_cast<CIAReport *>(Desktop->keyTarget); };
  h.PostKey(K_Abc);
  h.WaitIdle();
  long x = -1;
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(report(), nullptr) << "a b/c opens the report";
    EXPECT_EQ(report()->page, 0);
    CCrest *crest = FirstCrestFromImplicit();
    ASSERT_NE(crest, nullptr);
    x = crest->Compiled().xRegister;
  });
  ASSERT_GE(x, 0);
  ASSERT_LE(x, 9) << "the x register is one a digit reaches";
  const struct {
    long key;
    long page, scroll;
  } steps[] = {{K_Down, 0, -50}, {K_Left, 5, 0}, {K_Right, 0, 0}, {K_Plus, 1, 0},
               {K_Up, 1, 50},    {KS_Up, 1, 0},  {K_Minus, 0, 0}, {K_Bksp, 5, 0}};
  for (const auto &s : steps) {
    h.PostKey(s.key);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      ASSERT_NE(report(), nullptr);
      EXPECT_EQ(report()->page, s.page) << s.key;
      EXPECT_EQ(report()->scroll, s.scroll) << s.key;
    });
  }
  // On the last page, digit x loads the x register from fpv<x>l and fpv<x>u: [3, 4] puts the cell
  // outside the disc for every y.
  h.RunOnCalc([&](CCalc &) {
    const std::wstring name = L"fpv" + std::to_wstring(x);
    TCasValue v = {};
    ASSERT_EQ(CasEvaluateText((name + L"l:=3").c_str(), &v), ERNone);
    CasValueRelease(&v);
    ASSERT_EQ(CasEvaluateText((name + L"u:=4").c_str(), &v), ERNone);
    CasValueRelease(&v);
  });
  const long digitKeys[10] = {K_0, K_1, K_2, K_3, K_4, K_5, K_6, K_7, K_8, K_9};
  h.PostKey(digitKeys[x]);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(report(), nullptr) << "the digit is the page's";
    CCrest *crest = FirstCrestFromImplicit();
    ASSERT_NE(crest, nullptr);
    ASSERT_FALSE(crest->Register(uint16_t(x)).empty());
    EXPECT_EQ(crest->Register(uint16_t(x))[0].lower, 3);
    EXPECT_EQ(crest->Register(uint16_t(x))[0].upper, 4);
    ASSERT_FALSE(crest->Result().empty());
    EXPECT_EQ(crest->Result()[0].upper, 0) << "the relation is false over the cell";
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(report(), nullptr);
    EXPECT_NE(dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis()), nullptr) << "the plot is still up";
  });
}

}  // namespace
