// The 3D app driven through the harness: its settings with their limits and colour forms, the
// checks of its surfaces, a stored block read back within its limits, the Symbolic view's two
// colours a surface and its edit keys, and the Plot view: a surface sampled in the background and
// shown in its colours, a drag that turns the box, the pose kept in the app, the blinking cursor and
// the background picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "kit/core/app_record.h"
#include "kit/curve/graphing_symb.h"
#include "apps/threed/app/threed_app.h"
#include "apps/threed/app/threed_plot.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"
#include "tests/support/build_paths.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/cmdline/command_line.h"

// Qt last: its keywords would otherwise reach the firmware's headers.
#include <QDir>
#include <QStringList>

namespace {

using graphingapp::Value;

class ThreeDApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 18); }
  TThreeDData *Data() { return ThreeDDataOf(CurrentApp()); }
  // Waits up to a minute for the open view's walk to end; false when it did not.
  bool WaitForTheWalk() {
    for (int i = 0; i < 6000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) {
        auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
        done = view != nullptr && view->Sketch3() != nullptr && !view->WantsAction();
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

TEST_F(ThreeDApp, SettingsOfAFreshAppAndTheirLimits) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"Xmin", L"-4"},
      {L"Zmax", L"4"},
      {L"GridX", L"40"},
      {L"GridY", L"40"},
      {L"PoseXaxis", L"3"},
      {L"PoseYaxis", L"1"},
      {L"PoseTurn", L"4.8"},
      {L"BoxScale", L"1"},
      {L"BoxScale:=2", L"2"},
      {L"BoxScale:=2.01", L"error 18"},
      {L"BoxScale:=0.4", L"error 18"},
      {L"BoxScale", L"2"},
      {L"GridX:=0", L"error 18"},
      {L"GridX:=101", L"error 18"},
      {L"GridX:=100", L"100"},
      {L"Ztick:=0", L"error 18"},
      {L"Zzoom:=1", L"error 18"},
      {L"BoxSides", L"2"},
      {L"BoxFrame", L"2"},
      {L"BoxLines", L"1"},
      {L"KeyAxes", L"1"},
      {L"BoxFrame:=1", L"1"},
      {L"BoxFrame", L"1"},
      {L"BoxFrame:=2", L"2"},
      {L"BoxFrame", L"2"},
      {L"BoxDots:=3", L"error 18"},
      {L"BoxDots:=0.5", L"error 24"},
      {L"KeyAxes:=2", L"error 18"},
      {L"BoxSides:=0", L"0"},
      {L"Cursor:=2", L"2"},
      {L"Cursor:=3", L"error 18"},
      {L"Cursor:=1.5", L"error 24"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  h.RunOnCalc([this](CCalc &) {
    TThreeDData *d = Data();
    ASSERT_NE(d, nullptr);
    // Frame kept as both bits for the user's 2, sides none, cursor 2; the rest of the default word.
    EXPECT_EQ(d->grdata.flags, (0x62FDu & ~0x1806u) | 3u << 3 | 2u << 11);
    EXPECT_EQ(d->plot.grid.x, 100u);
    EXPECT_EQ(d->symb.group[0].Brush(0).AsRGB(), 0x0000FFu) << "FZ1 blue";
    EXPECT_EQ(d->symb.group[0].Brush(1).AsRGB(), 0x00FFFFu) << "and cyan";
    EXPECT_EQ(d->symb.group[9].Brush(1).AsRGB(), 0x0099D7u) << "FZ0's second colour";
  });
}

TEST_F(ThreeDApp, TheSurfaceStyleTakesListsOfItsShape) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"Surface", L"{0}"},
      {L"Surface:={1,10,20}", L"{1,10,20}"},
      {L"Surface", L"{1,10,20}"},
      {L"Surface:={1,0,5}", L"error 18"},
      {L"Surface:={1,10,101}", L"error 18"},
      {L"Surface:={4}", L"error 18"},
      {L"Surface:={-1}", L"error 18"},
      {L"Surface:={2,3}", L"error 24"},
      {L"Surface:={1,2}", L"error 24"},
      {L"Surface:={}", L"error 24"},
      {L"Surface:=2", L"error 47"},
      {L"Surface:={1.5}", L"error 47"},
      {L"Surface:={3}", L"{3}"},
      {L"Surface", L"{3}"},
      {L"Surface:={1}", L"{1}"},
      {L"Surface", L"{1,10,20}"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
}

TEST_F(ThreeDApp, ColoursOfSurfacesAndOfTheBox) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"FZ3(COLOR,3)", L"error 18"},
      {L"FZ3(COLOR,0)", L"error 18"},
      {L"FZ3(COLOR,1.5)", L"error 47"},
      {L"FZ2(COLOR,2):=255", L"255"},
      {L"FZ2(COLOR):={1,2}", L"{1,2}"},
      {L"FZ2(COLOR):={1}", L"error 24"},
      {L"FZ2(COLOR,1):=16777216", L"error 18"},
      {L"BoxSides(COLOR):={1,2,3}", L"{1,2,3}"},
      {L"BoxSides(COLOR):={4,5}", L"error 24"},
      {L"BoxSides(COLOR):={4,5,16777216}", L"error 18"},
      {L"BoxFrame(COLOR):=7", L"7"},
      {L"BoxFrame(COLOR):={7,8}", L"error 24"},
      {L"BoxFrame(1)", L"error 47"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  h.RunOnCalc([this](CCalc &) {
    TThreeDData *d = Data();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->symb.group[1].Brush(0).AsRGB(), 1u);
    EXPECT_EQ(d->symb.group[1].Brush(1).AsRGB(), 2u);
    // A refused colour of a list changes none of them.
    EXPECT_EQ(d->plot.box.x.AsRGB(), 1u);
    EXPECT_EQ(d->plot.box.z.AsRGB(), 3u);
    EXPECT_EQ(d->plot.box.frame.AsRGB(), 7u);
    EXPECT_EQ(d->plot.key_axes.z.AsRGB(), 0x0099FFu) << "the key axes keep theirs";
  });
}

TEST_F(ThreeDApp, ChecksNameTheSurfacesByTheirDigit) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"CHECK(5)", L"error 64"},   {L"CHECK(-1)", L"error 18"}, {L"CHECK(10)", L"error 18"},
      {L"CHECK(1.5)", L"error 47"}, {L"FZ0:=\"X*Y\"", L"X*Y"},   {L"ISCHECK(0)", L"0"},
      {L"CHECK(0)", L"1"},          {L"ISCHECK(0)", L"1"},       {L"UNCHECK(0)", L"1"},
      {L"ISCHECK(0)", L"0"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  EXPECT_EQ(Value(h, L"FZ0(2,3)"), L"6") << "a surface is a function of X and Y";
}

// A block read from a struct file: fields outside the limits the drawing relies on take their
// defaults, the others stay as stored.
TEST_F(ThreeDApp, AStoredBlockIsReadBackWithinItsLimits) {
  h.RunOnCalc([](CCalc &) {
    struct Case {
      TVector2<uint32_t> grid, checker;
      zqreal scale;
      uint32_t style;
      TVector2<uint32_t> gridRead, checkerRead;
      zqreal scaleRead;
      uint32_t styleRead;
    };
    const Case cases[] = {
        {{5000, 17}, {0, 100}, ZQLit("3"), 7, {40, 17}, {5, 100}, ZQ_1, 0},
        {{0, 101}, {101, 1}, ZQLit("0.4"), 4, {40, 40}, {5, 1}, ZQ_1, 0},
        {{100, 1}, {3, 4}, ZQLit("0.5"), 3, {100, 1}, {3, 4}, ZQLit("0.5"), 3},
        {{20, 30}, {7, 8}, ZQ_2, 1, {20, 30}, {7, 8}, ZQ_2, 1},
    };
    for (const Case &c : cases) {
      auto *d = static_cast<TThreeDData *>(malloc(sizeof(TThreeDData)));
      memcpy(static_cast<void *>(d), &TThreeDData::defaults, sizeof *d);
      d->plot.grid = c.grid;
      d->plot.coloring = {c.style, c.checker};
      d->plot.tilt.scale = c.scale;
      d->plot.tilt.angle = ZQLit("1.25");
      CPersistenceMemoryStream out;
      ASSERT_EQ(SaveStruct(out, TThreeDData::Kit::Record(), d, nullptr), 0);
      free(d);
      CPersistenceMemoryStream in(out.Bytes(), out.Length());
      void *loaded = nullptr;
      ASSERT_EQ(LoadStruct(in, TThreeDData::Kit::Record(), loaded, nullptr), 0);
      // The last stage of an app's load, as the app's reader runs it.
      TPersistedTypeBase::TPointerSizePair pair = {loaded, long(sizeof(TThreeDData))};
      TThreeDData::Kit::Record()->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
      auto *back = static_cast<TThreeDData *>(loaded);
      EXPECT_EQ(back->plot.grid.x, c.gridRead.x) << c.grid.x;
      EXPECT_EQ(back->plot.grid.y, c.gridRead.y) << c.grid.y;
      EXPECT_EQ(back->plot.coloring.checker.x, c.checkerRead.x) << c.checker.x;
      EXPECT_EQ(back->plot.coloring.checker.y, c.checkerRead.y) << c.checker.y;
      const zqreal angle = ZQLit("1.25");
      EXPECT_TRUE(zq::EQ(back->plot.tilt.scale, c.scaleRead)) << c.style;
      EXPECT_TRUE(zq::EQ(back->plot.tilt.angle, angle)) << "the pose as stored";
      EXPECT_EQ(back->plot.coloring.style, c.styleRead) << c.style;
      EXPECT_EQ(back->grdata.flags, 0x62FDu);
      EXPECT_EQ(back->symb.group[2].Brush(1).AsRGB(), 0xFFFF00u) << "the second colours come back";
      back->symb.FreeFormulas();
      free(back->numb.table.data);
      free(back);
    }
  });
}

TEST_F(ThreeDApp, TheSymbolicViewShowsTwoColoursASurface) {
  using Symb = TGraphingSymb<TThreeDData>;
  EXPECT_EQ(Symb::symb_list.itemsPerLine, 5);
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostText(L"SIN(X)*COS(Y)");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([this](CCalc &) {
    ASSERT_NE(Symb::Current(), nullptr);
    wchar_t name[8];
    EXPECT_STREQ(Symb::NameCB(0, 1, name, 8), L"FZ1");
    EXPECT_STREQ(Symb::NameCB(9, 1, name, 8), L"FZ0");
    EXPECT_EQ(Symb::symb_list.GetEqListItem(0, 4)->colourOf(0, 4), 0x00FFFFu);
    TThreeDData *d = Data();
    EXPECT_STREQ(d->symb.FormulaText(0, 0, true), L"SIN(X)*COS(Y)");
    EXPECT_TRUE(d->symb.group[0].flags & FormulaChecked) << "a complete definition is checked";
  });
}

// The formula being edited has the name FZ and the letters X and Y on its soft keys.
TEST_F(ThreeDApp, TheSymbolicViewsEditKeysTypeXYAndTheName) {
  using Symb = TGraphingSymb<TThreeDData>;
  const TEQListItem *cell = Symb::symb_list.GetEqListItem(0, 2);
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(cell->menus, nullptr);
  EXPECT_STREQ(cell->menus[0]->GetText(), L"X");
  EXPECT_STREQ(cell->menus[1]->GetText(), L"Y");
  EXPECT_STREQ(cell->menus[2]->GetText(), L"FZ");
  h.PostKey(K_Symb);
  h.WaitIdle();
  // While editing: FZ on the first key, X and Y on the third and fourth.
  h.PostText(L"2*");
  h.PostKey(-3);
  h.PostText(L"*");
  h.PostKey(-4);
  h.WaitIdle();
  std::wstring line;
  h.RunOnCalc([&](CCalc &) {
    if (CCommandLine *l = TheCommandLine()) line = l->GetText(false, false);
  });
  EXPECT_EQ(line, L"2*X*Y");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([this](CCalc &) { EXPECT_STREQ(Data()->symb.FormulaText(0, 0, true), L"2*X*Y"); });
  h.PostKey(K_Down);
  h.PostText(L"3+");
  h.PostKey(-1);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    if (CCommandLine *l = TheCommandLine()) line = l->GetText(false, false);
  });
  EXPECT_EQ(line, L"3+FZ");
}

// With no surface checked the view draws the box and samples nothing.
TEST_F(ThreeDApp, WithoutSurfacesTheViewDrawsTheBoxAndAsksForNoSampling) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  long width = 0, height = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Sketch3(), nullptr);
    EXPECT_FALSE(view->WantsAction());
    width = view->Sketch3()->width;
    height = view->Sketch3()->height;
  });
  long frame = 0, floor = 0;
  const std::vector<unsigned> screen = h.Framebuffer();
  // The floor, seen from above, tints what lies under it: 0x252525 with transparency 0x60.
  const unsigned ground = screen[0] & 0xFFFFFF;
  unsigned tint = 0;
  for (int shift = 0; shift < 24; shift += 8)
    tint |= ((0x25u * (256 - 0x60) + (ground >> shift & 0xFF) * 0x60) / 256) << shift;
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x) {
      const unsigned p = screen[size_t(y * 320 + x)] & 0xFFFFFF;
      frame += p == 0xCCCCCCu;
      floor += p == tint;
    }
  EXPECT_GT(frame, 100) << "the box's edges";
  EXPECT_GT(floor, 1000) << "its floor";
}

// Windows whose ends lie beyond a long's range of tick multiples: the view leaves their ticks
// out and draws the box and the surface.
TEST_F(ThreeDApp, WindowsBeyondTheTicksRangeStillDraw) {
  Value(h, L"FZ1:=\"X+Y\"");
  Value(h, L"CHECK(1)");
  const wchar_t *windows[] = {L"Xmin:=-1E19",   L"Xmin:=-1E300",  L"Ymax:=1E300",
                              L"Zmin:=-9.3E18", L"Xtick:=1E-300", L"Xmax:=1E499"};
  for (const wchar_t *window : windows) {
    const std::string name(window, window + wcslen(window));
    ASSERT_EQ(Value(h, L"Xmin:=-5") + Value(h, L"Xmax:=5") + Value(h, L"Ymax:=5") + Value(h, L"Zmin:=-5") +
                  Value(h, L"Xtick:=1"),
              L"-555-51");
    ASSERT_EQ(Value(h, window).rfind(L"error", 0), std::wstring::npos) << name;
    h.PostKey(K_Plot);
    h.WaitIdle();
    ASSERT_TRUE(WaitForTheWalk()) << name;
    long width = 0, height = 0;
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      width = view->Sketch3()->width;
      height = view->Sketch3()->height;
    });
    const std::vector<unsigned> screen = h.Framebuffer();
    long frame = 0;
    for (long y = 0; y < height; ++y)
      for (long x = 0; x < width; ++x) frame += (screen[size_t(y * 320 + x)] & 0xFFFFFF) == 0xCCCCCCu;
    EXPECT_GT(frame, 100) << name << ": the box's edges";
    h.PostKey(K_Symb);
    h.WaitIdle();
  }
}

TEST_F(ThreeDApp, ASurfaceFillsInAndADragTurnsTheBox) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostText(L"SIN(X)*COS(Y)");
  h.PostKey(K_Enter);
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForTheWalk());
  long cx = 0, cy = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view->Sketch3(), nullptr);
    cx = view->Sketch3()->width / 2;
    cy = view->Sketch3()->height / 2;
    const CFabric::CSurf &s = *view->Sketch3()->Fabric().surfaces[0];
    EXPECT_EQ(s.levels[view->Sketch3()->Fabric().Point(20, 20)], 0) << "the box's centre lies on the surface";
  });
  // The surface at the centre in FZ1's blue or cyan, shaded.
  const unsigned centre = h.Pixel(cx, cy) & 0xFFFFFF;
  EXPECT_EQ(centre >> 16, 0u) << std::hex << centre;
  EXPECT_GT(centre & 0xFF, 0u) << std::hex << centre;
  std::vector<unsigned> column;
  for (long y = 0; y < 2 * cy; ++y) column.push_back(h.Pixel(cx, y));
  const std::wstring turn = Value(h, L"PoseTurn"), axis = Value(h, L"PoseZaxis");

  for (long x = cx - 20; x <= cx + 20; x += 5) {
    h.Touch(x, cy, 0);
    h.WaitIdle();
  }
  h.Release(0);
  h.WaitIdle();
  ASSERT_TRUE(WaitForTheWalk());
  EXPECT_TRUE(Value(h, L"PoseTurn") != turn || Value(h, L"PoseZaxis") != axis) << "the pose is the app's";
  long changed = 0;
  for (long y = 0; y < 2 * cy; ++y) changed += column[size_t(y)] != h.Pixel(cx, y);
  EXPECT_GT(changed, 5) << "the centre column after the turn";

  // Opened again, the view shows the pose the app keeps, to 3 decimals.
  h.PostKey(K_Symb);
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([this](CCalc &) {
    auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view->Sketch3(), nullptr);
    const auto &tilt = Data()->plot.tilt;
    for (const zqreal *v : {&tilt.axis.x, &tilt.axis.y, &tilt.axis.z, &tilt.angle}) {
      const double d = ZQRealToDouble(v) * 1000;
      EXPECT_NEAR(d, std::round(d), 1e-6) << "three decimals";
    }
    const double w = ZQRealToDouble(&view->Sketch3()->Pose().w);
    EXPECT_NEAR(w, std::cos(ZQRealToDouble(&tilt.angle) / 2), 1e-9);
  });
}

// The plus and minus keys zoom the box's three ranges about their middles by the zoom factors,
// and the surface is sampled again over the new box.
TEST_F(ThreeDApp, PlusAndMinusZoomTheBoxAndSampleItAgain) {
  Value(h, L"FZ1:=\"X+Y\"");
  Value(h, L"CHECK(1)");
  Value(h, L"Zzoom:=4");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ASSERT_TRUE(WaitForTheWalk());
  h.PostKey(K_Plus);
  h.WaitIdle();
  const std::pair<const wchar_t *, const wchar_t *> zoomedIn[] = {
      {L"Xmin", L"-2"}, {L"Xmax", L"2"}, {L"Ymax", L"2"}, {L"Zmin", L"-1"}, {L"Zmax", L"1"}};
  for (const auto &[name, value] : zoomedIn) EXPECT_EQ(Value(h, name), value) << name;
  ASSERT_TRUE(WaitForTheWalk());
  h.RunOnCalc([](CCalc &) {
    auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view->Sketch3(), nullptr);
    CFabric &f = view->Sketch3()->Fabric();
    // X + Y at the grid's corner (2, 2) lies above the new ceiling at 1; at the middle on it.
    EXPECT_EQ(f.surfaces[0]->levels[f.Point(40, 40)], CFabric::LevelAbove);
    EXPECT_EQ(f.surfaces[0]->levels[f.Point(20, 20)], 0);
  });
  h.PostKey(K_Minus);
  h.PostKey(K_Minus);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Xmax"), L"8");
  EXPECT_EQ(Value(h, L"Zmax"), L"16");
}

// Cursor setting 2 makes the cursor blink: the animation shows the frame's cursor area with the
// cross and without it in turn. With setting 0 the animation leaves the frame alone.
TEST_F(ThreeDApp, WithCursorSettingTwoTheCursorBlinks) {
  Value(h, L"FZ1:=\"X*Y/4\"");
  Value(h, L"CHECK(1)");
  for (const wchar_t *setting : {L"Cursor:=2", L"Cursor:=0"}) {
    Value(h, setting);
    h.PostKey(K_Plot);
    h.WaitIdle();
    ASSERT_TRUE(WaitForTheWalk());
    const bool blinks = setting[8] == L'2';
    std::vector<unsigned> shown, hidden;
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      ASSERT_NE(view->Sketch3(), nullptr);
      EXPECT_EQ((view->Anim().flags & ABCPlotUI::CAnim::Blink) != 0, blinks);
      const auto frame = [] { return std::vector<unsigned>(Desktop->pixels, Desktop->pixels + 320 * 219); };
      view->Anim().phase = 0;
      view->Sketch3()->Animate();
      shown = frame();
      view->Anim().phase = 3;
      view->Sketch3()->Animate();
      hidden = frame();
    });
    long differ = 0;
    for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != hidden[i];
    if (blinks) {
      EXPECT_GT(differ, 8) << "the cross comes and goes";
      EXPECT_LE(differ, 16) << "only the cross";
    } else {
      EXPECT_EQ(differ, 0);
    }
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// The built-in pictures of the build, found as data files.
class ThreeDBackground : public ThreeDApp {
 protected:
  ThreeDBackground() : saved(QDir::searchPaths(QStringLiteral("data"))) {
    QDir::setSearchPaths(QStringLiteral("data"), {QString::fromUtf8(buildpaths::kBackgroundsDir)});
  }
  ~ThreeDBackground() override { QDir::setSearchPaths(QStringLiteral("data"), saved); }
  QStringList saved;
};

// The sketch is black around the box; a stretched background picture covers it.
TEST_F(ThreeDBackground, TheSketchIsBlackOrTheBackgroundPicture) {
  const auto painted = [&] {
    long n = 0;
    for (long x = 5; x < 320; x += 10)
      for (long y = 5; y < 215; y += 10) n += (h.Pixel(x, y) & 0xFFFFFF) != 0 ? 1 : 0;
    return n;
  };
  // No box, labels or key axes.
  h.RunOnCalc([this](CCalc &) { Data()->grdata.flags = 0; });
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(painted(), 0) << "nothing but black";
  h.PostKey(K_Home);
  h.WaitIdle();
  Value(h, L"ImageName:=\"Bridge.jpg\"");
  Value(h, L"ImageDisplay:=2");
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_GT(painted(), 500) << "the stretched picture covers the sketch";
}

}  // namespace
