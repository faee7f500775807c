// The Implicit app's gallery through the harness: opened from the Plot view's context menu and
// left with Esc, typed numbers, slides by keys and taps on a simulated clock, the layers of a
// room, and saving an example as a new app.
#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <thread>
#include <string>

#include "kit/core/app_core.h"
#include "apps/implicit/gallery/gallery.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "ui/gfx/theme.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

using Implicit::CGallery;

class ImplicitGallery : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 17); }
  void TearDown() override {
    h.RunOnCalc([&](CCalc &) { WindowHooks.calc.warning = savedWarning; });
  }
  // Opens the gallery as a view of the app, on the harness's clock, counting warnings.
  void Open() {
    h.RunOnCalc([&](CCalc &c) {
      savedWarning = WindowHooks.calc.warning;
      warnings = 0;
      WindowHooks.calc.warning = [] { ++warnings; };
      c.SetAppView(Implicit::Gallery::kViewIndex, nullptr, false);
      ASSERT_NE(CGallery::Current(), nullptr);
      CGallery::Current()->clock = CFirmwareHarness::Now;
    });
    h.WaitIdle();
  }
  // The example (1 to 28) whose slot is at x 0, 0 when none is.
  long AtZero() {
    long shown = 0;
    h.RunOnCalc([&](CCalc &) {
      CGallery *g = CGallery::Current();
      ASSERT_NE(g, nullptr);
      for (CGallery::CRoom *r : {&g->RoomA(), &g->RoomB()})
        if (r->Slot() == 0) shown = r->Index() + 1;
    });
    return shown;
  }
  // Lets the slide run to its end in 50 ms steps of the clock.
  void Slide() {
    for (int i = 0; i < 400; ++i) {
      bool sliding = false;
      h.RunOnCalc([&](CCalc &) { sliding = CGallery::Current() != nullptr && CGallery::Current()->Sliding(); });
      if (!sliding) return;
      h.Advance(CGallery::kSlidePeriod);
    }
    FAIL() << "the slide did not end";
  }
  void Type(const wchar_t *text) {
    h.PostText(text);
    h.WaitIdle();
  }
  static inline long warnings = 0;
  void (*savedWarning)() = nullptr;
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ImplicitGallery, TheContextMenuOfThePlotViewOpensItAndEscReturnsToThePlot) {
  graphingapp::Value(h, L"V1:=\"X^2+Y^2=4\"");
  graphingapp::Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Menu);
  h.WaitIdle();
  long entries = 0;
  h.RunOnCalc([&](CCalc &) {
    CChoose2 *menu = plotsession::OpenChooser();
    ASSERT_NE(menu, nullptr);
    entries = menu->GetNbObjs();
    // The gallery is the last entry, after the background image.
    menu->SetSelected(entries - 1);
  });
  ASSERT_GT(entries, 1);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(CGallery::Current(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, CGallery::Current());
    EXPECT_EQ(CGallery::Current()->RoomA().Index(), 0);
    EXPECT_EQ(CGallery::Current()->RoomB().Slot(), CGallery::kSlot);
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(CGallery::Current(), nullptr);
    EXPECT_NE(dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis()), nullptr);
  });
}

TEST_F(ImplicitGallery, DigitsTypedWithinASecondMakeOneNumber) {
  Open();
  Type(L"1");
  EXPECT_EQ(AtZero(), 1);
  h.Advance(400);
  Type(L"2");
  EXPECT_EQ(AtZero(), 12) << "1 then 2 within a second";
  h.Advance(1500);
  Type(L"3");
  EXPECT_EQ(AtZero(), 3);
  h.Advance(1500);
  Type(L"5");
  EXPECT_EQ(AtZero(), 5) << "3, a pause, then 5";
  EXPECT_EQ(warnings, 0);
  h.Advance(1500);
  Type(L"2");
  EXPECT_EQ(AtZero(), 2);
  Type(L"9");
  EXPECT_EQ(warnings, 1) << "29 is no example";
  EXPECT_EQ(AtZero(), 2);
  Type(L"x");
  EXPECT_EQ(warnings, 2) << "a text that is no number";
}

TEST_F(ImplicitGallery, SlidesWrapAroundTheStripAndEndWithASlotAtZero) {
  Open();
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->JumpTo(28); });
  EXPECT_EQ(AtZero(), 28);
  h.PostKey(K_Right);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 1) << "28 is followed by 1";
  h.PostKey(K_Left);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 28) << "1 is preceded by 28";
  // Five quick presses slide five rooms in one motion.
  for (int i = 0; i < 5; ++i) h.PostKey(K_Plus);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 5);
  h.PostKey(K_Minus);
  h.PostKey(K_Minus);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 3);
}

TEST_F(ImplicitGallery, TapsAtTheSidesSlideAndADragTidiesUpToTheNearerRoom) {
  Open();
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->JumpTo(10); });
  h.Touch(300, 100, 0);
  h.Release(0);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 11) << "a tap at the right";
  h.Touch(20, 100, 0);
  h.Release(0);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 10) << "a tap at the left";
  h.Touch(160, 100, 0);
  h.Release(0);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 10) << "a tap in the middle does nothing";
  h.Touch(260, 230, 0);
  h.Release(0);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 10) << "a tap on the menu row beside the Save key does nothing";
  h.Touch(20, 230, 0);
  h.Release(0);
  h.WaitIdle();
  Slide();
  EXPECT_EQ(AtZero(), 9) << "the menu row's empty keys hand their taps to the gallery";
  // A slow pan of a few pixels to the left snaps back.
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->Pan(-40); });
  EXPECT_EQ(AtZero(), 0);
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->SlideToTidyUp(0); });
  Slide();
  EXPECT_EQ(AtZero(), 9);
  // Past the middle it goes on to the next room.
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->Pan(-200); });
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->SlideToTidyUp(0); });
  Slide();
  EXPECT_EQ(AtZero(), 10);
}

TEST_F(ImplicitGallery, AQuickReleaseOfADragFlingsOnAndASlowOneSnapsBack) {
  Open();
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->JumpTo(10); });
  auto touch = [&](TMessageType type, long dx) {
    h.RunOnCalc([&](CCalc &) {
      TMouseEvent event{type, dx, 0, 0, 0, 0, nullptr};
      if (type == msgTouchDown) event = {type, 160, 100, 0, 0, 0, nullptr};
      CGallery::Current()->MouseEvent(&event, false);
    });
  };
  // Two drag steps of 20 pixels to the left, released at once: one room further on.
  touch(msgTouchDown, 0);
  touch(msgDrag, -20);
  touch(msgDrag, -20);
  touch(msgTouchUp, 0);
  Slide();
  EXPECT_EQ(AtZero(), 11) << "a fling to the left";
  // The same drag released after a pause: back to the nearer room.
  touch(msgTouchDown, 0);
  touch(msgDrag, -20);
  touch(msgDrag, -20);
  h.Advance(200);
  touch(msgTouchUp, 0);
  Slide();
  EXPECT_EQ(AtZero(), 11) << "a slow release";
  // A fling to the right.
  touch(msgTouchDown, 0);
  touch(msgDrag, 20);
  touch(msgDrag, 20);
  touch(msgTouchUp, 0);
  Slide();
  EXPECT_EQ(AtZero(), 10) << "a fling to the right";
}

TEST_F(ImplicitGallery, RoomsLayerTheirRelationsAndRefineThem) {
  Open();
  h.RunOnCalc([&](CCalc &) {
    CGallery *g = CGallery::Current();
    g->JumpTo(27);
    // Example 28 is in room B at slot 304, off the screen: nothing is built for it.
    EXPECT_EQ(g->RoomB().Index(), 27);
    EXPECT_EQ(g->RoomB().Onion(), nullptr);
    g->JumpTo(28);
    ASSERT_NE(g->RoomB().Onion(), nullptr);
    EXPECT_EQ(g->RoomB().Onion()->LayerCount(), 10) << "ten plots, ten layers";
    g->JumpTo(21);
    ASSERT_NE(g->RoomA().Onion(), nullptr);
    EXPECT_EQ(g->RoomA().Onion()->LayerCount(), 6) << "the black relation twice";
    EXPECT_EQ(g->RoomA().Onion()->PlotCol(0), 0u);
    EXPECT_EQ(g->RoomA().Onion()->PlotCol(1), 0u);
    EXPECT_EQ(g->RoomA().Onion()->PlotCol(2), 0xFF0000u);
    g->JumpTo(9);
    ASSERT_NE(g->RoomA().Onion(), nullptr);
    EXPECT_TRUE(g->Chiseling());
  });
  // The idle calls refine the room on the screen: example 9's smallest disc s<1 (radius 1 at .05
  // a pixel) is layer 3; the corner is carved away while the centre stays.
  bool cornerSet = true, centreSet = false;
  uint64_t evaluations = 0;
  for (int i = 0; i < 6000 && cornerSet; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.RunOnCalc([&](CCalc &) {
      CGallery::CRoom::COnion *onion = CGallery::Current()->RoomA().Onion();
      cornerSet = onion->Skins().Skin(3).Get(5, 5);
      centreSet = onion->Skins().Skin(3).Get(144, 85);
      evaluations = onion->Mine().evaluations;
    });
  }
  EXPECT_FALSE(cornerSet) << "the refinement carves the corner out";
  EXPECT_TRUE(centreSet);
  EXPECT_GT(evaluations, 0u);
}

// Example 22 (index 21) is the lattice of gcd(X,Y)=1: its relation compiles and the refinement
// carves it into squares, some kept and some taken away.
TEST_F(ImplicitGallery, TheGcdExampleDrawsItsLattice) {
  Open();
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->JumpTo(21); });
  long set = 0, all = 1;
  uint64_t evaluations = 0;
  for (int i = 0; i < 6000 && (evaluations == 0 || set >= all * 9 / 10); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    h.RunOnCalc([&](CCalc &) {
      CGallery::CRoom::COnion *onion = CGallery::Current()->RoomA().Onion();
      ASSERT_NE(onion, nullptr);
      const CSkin &skin = onion->Skins().Skin(0);
      set = skin.SetCount();
      all = skin.Width() * skin.Height();
      evaluations = onion->Mine().evaluations;
    });
  }
  EXPECT_GT(evaluations, 0u);
  EXPECT_LT(set, all * 9 / 10) << "the squares of pairs with a common divisor are carved away";
  EXPECT_GT(set, all / 10) << "the coprime squares stay";
}

// A relation too wide for the plaque gets the ">" mark at the plaque's right edge: its box in the
// gap line colour, the mark on it in the foreground colour, so that it reads.
TEST_F(ImplicitGallery, ThePlaquesOverflowMarkReadsOnItsBox) {
  h.RunOnCalc([&](CCalc &) {
    TZQObj *wide = TZQObj::Parse(L"X+X^2+X^3+X^4+X^5+X^6+X^7+X^8+X^9+X^10+X^11+X^12+X^13+X^14+X^15+X^16<Y", nullptr,
                                 nullptr, nullptr, nullptr, false, true);
    ASSERT_NE(wide, nullptr);
    wide->IncRef();
    Cbitmap target(nullptr, 0, 0, CGallery::kRoomWidth, CGallery::kPlaqueHeight);
    {
      CGallery::CRoom::CPlaque plaque;
      plaque.Set({wide}, target);
      EXPECT_TRUE(plaque.Marks() & CGallery::CRoom::CPlaque::kWider);
      plaque.Draw(target, 0, 0);
    }
    TZQObj::Release(wide);
    const long bx = CGallery::kRoomWidth - 8, by = (CGallery::kPlaqueHeight - 13) / 2;
    // The light theme: the foreground is black, the gap line colour a pale grey.
    long ink = 0;
    for (long y = by; y < by + 13; ++y)
      for (long x = bx; x < CGallery::kRoomWidth; ++x) ink += (target.GetPixel(x, y) & 0xFF) < 0x80;
    EXPECT_GT(ink, 3) << "the mark shows on its box";
  });
}

TEST_F(ImplicitGallery, SaveMakesAnAppOfTheExampleShown) {
  Open();
  h.RunOnCalc([&](CCalc &) { CGallery::Current()->JumpTo(21); });
  softkeys::Tap(h, 6);
  h.RunOnCalc([&](CCalc &) { ASSERT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr); });
  auto name = [&](const wchar_t *text) {
    h.RunOnCalc([&](CCalc &) {
      auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
      ASSERT_NE(d, nullptr);
      d->InternalChangeEditFieldValue(0, text);
    });
  };
  // A name that is no identifier is refused with its message and the dialog stays.
  name(L"2x");
  softkeys::Tap(h, 6);
  EXPECT_EQ(h.KeyTargetText(), CResourceFile::StringFromID(0x20, 0));
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    EXPECT_NE(CGallery::Current(), nullptr);
    EXPECT_EQ(CurrentApp()->record.type, 17);
    EXPECT_STRNE(CurrentApp()->name, L"2x");
  });
  name(L"G21");
  softkeys::Tap(h, 6);
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(CGallery::Current(), nullptr) << "the new app's Symbolic view replaced the gallery";
    CApp *app = CurrentApp();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->name, L"G21");
    EXPECT_EQ(app->record.angleMode, 1);
    TImplicitData *d = ImplicitDataOf(app);
    ASSERT_NE(d, nullptr);
    const struct {
      long slot;
      const wchar_t *text;
      uint32_t colour;
    } expected[] = {{0, L"gcd(X,Y)=1", 0},
                    {1, L"gcd(X,Y)=1", 0},
                    {2, L"gcd(X,Y) MOD 2=0", 0xFF0000},
                    {3, L"gcd(X,Y) MOD 3=0", 0xFFFF00},
                    {4, L"gcd(X,Y) MOD 5=0", 0x00FF00},
                    {5, L"gcd(X,Y) MOD 7=0", 0x0000FF}};
    for (const auto &e : expected) {
      const auto &g = d->symb.group[e.slot];
      ASSERT_NE(g.Formula(0).obj.f, nullptr) << "V" << e.slot + 1;
      EXPECT_TRUE(g.flags & FormulaChecked) << "V" << e.slot + 1;
      EXPECT_EQ(g.brush.AsRGB(), e.colour) << "V" << e.slot + 1;
      const wchar_t *text = d->symb.FormulaText(e.slot, 0, true);
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, e.text) << "V" << e.slot + 1;
    }
    for (long slot = 6; slot < 10; ++slot) {
      EXPECT_EQ(d->symb.group[slot].Formula(0).obj.f, nullptr) << "V" << (slot + 1) % 10;
      EXPECT_FALSE(d->symb.group[slot].flags & FormulaChecked);
    }
    const TDRect &r = d->grdata.r;
    for (const auto &[value, wanted] : {std::pair{r.xX.lower, ZQLit("-1")}, std::pair{r.xX.upper, ZQLit("62.6")},
                                        std::pair{r.yY.lower, ZQLit("-1")}, std::pair{r.yY.upper, ZQLit("42.6")}}) {
      EXPECT_TRUE(fEQ(&value, &wanted)) << "a window edge";
    }
  });
}

}  // namespace
