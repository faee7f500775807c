// Selecting and dragging on the Geometry Plot view: the objects near the pointer, a point picked
// with Enter and moved with the arrows, drags that rewrite only the free points behind what is
// dragged (through one level of construction), points on objects following the projection, the
// selection rectangle, panning, deletion from the view and the two-finger zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/pictures/plot_background.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
// Qt last: its keywords are macros.
#include <QDir>
#include <QStringList>

namespace {

CApp *GeometryApp() {
  for (long i = 0; i < AppCount(); ++i)
    if (CApp *app = AppAt(i); app->record.type == GeometryAppType) return app;
  return nullptr;
}

// Null whenever something other than the plot holds the key target, such as the chooser that
// Backspace opens, so a test can also use it to see that the view has the focus again.
CGeoPlot2 *Plot() { return Desktop != nullptr ? dynamic_cast<CGeoPlot2 *>(Desktop->keyTarget) : nullptr; }
TGeometry &Data() { return *GeometryDataOf(CurrentApp()); }

// The plot coordinates of a point as its display item has them.
std::pair<double, double> At(const wchar_t *name) {
  const long i = Data().GetVarInstruction(name);
  // Anything but exactly one displayed point gives NAN. EXPECT_NEAR is false for NAN, so a point
  // that vanished or became undefined fails the comparison that follows instead of passing with
  // stale numbers.
  if (i < 0 || Data().GeoData[i]->displayUsed != 1) return {NAN, NAN};
  const TGeoDisplayData &d = *Data().GeoData[i]->displayData[0];
  if (d.Kind() != GeoDisplayPoint) return {NAN, NAN};
  return {d.plot[0], d.plot[1]};
}

long Index(const wchar_t *name) { return Data().GetVarInstruction(name); }
// The name has to exist: GetVarInstruction answers -1 for an unknown one, and that would be used
// as an index here.
bool Selected(const wchar_t *name) { return (Data().GeoData[Index(name)]->selectionFlags & GeoSelected) != 0; }

void Touch(CGeoPlot2 *view, TMessageType type, long x, long y, long extraX = 0, long extraY = 0) {
  TMouseEvent e{type, x, y, extraX, extraY, 0, nullptr};
  view->MouseEvent(&e, false);
}

class GeometryDrag : public ::testing::Test {
 protected:
  // Starts the app with the construction of the lines, on its Plot view over the default window.
  void Start(const wchar_t *construction) {
    h.RunOnCalc([&](CCalc &calc) {
      CApp *app = GeometryApp();
      ASSERT_NE(app, nullptr);
      calc.StartApp(app, false, true, true);
      TGeometry &g = Data();
      const wchar_t *p = construction;
      // Relies on FromText moving p past the line it read. The newline it stops at is stepped over
      // here, and a text it refuses is skipped one character at a time, so the loop ends for bad
      // input too; an empty string makes no object.
      while (*p != 0)
        if (TGeometry::CGeoData::FromText(p, &g) == nullptr || *p == L'\n') ++p;
      ASSERT_NE(Plot(), nullptr);
      g.instructionChanged(0, false, true);
    });
    h.WaitIdle();
  }
  // Declared before h, so it is set up before the harness starts and outlives it; swapping the two
  // members would reverse that.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(GeometryDrag, APointPickedWithEnterMovesWithTheArrowsAndItsSegmentFollows) {
  Start(L"GA:=point(0,0);\nGB:=point(3,4);\nGC:=segment(GA,GB);\n");
  h.RunOnCalc([](CCalc &) {
    // On the default window pixel (160, 110) is the origin and 10 pixels make one unit, with pixel
    // y growing downward. GB at (3, 4) is pixel (190, 70), 50 pixels away, so only GA and the
    // segment starting there are near.
    Touch(Plot(), msgTap, 160, 110);
    EXPECT_TRUE(Data().GeoData[Index(L"GA")]->selectionFlags & GeoNearPointer);
    EXPECT_TRUE(Data().GeoData[Index(L"GC")]->selectionFlags & GeoNearPointer);
    EXPECT_FALSE(Data().GeoData[Index(L"GB")]->selectionFlags & GeoNearPointer);
  });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Selected(L"GA")) << "the point under the pointer, not its segment";
    EXPECT_FALSE(Selected(L"GC"));
  });
  for (int i = 0; i < 10; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_NEAR(At(L"GA").first, 1, 1e-9);
    EXPECT_NEAR(At(L"GA").second, 0, 1e-9);
    const TGeometry::CGeoData &c = *Data().GeoData[Index(L"GC")];
    ASSERT_EQ(c.displayUsed, 1);
    const int64_t *w = c.displayData[0]->w;
    // Ten presses of one pixel each put GA at (1, 0), which is pixel (160 + 10, 110), while GB at
    // (3, 4) is pixel (160 + 30, 110 - 40): the segment was recomputed from the moved point.
    EXPECT_EQ(w[0], 170);
    EXPECT_EQ(w[1], 110);
    EXPECT_EQ(w[2], 190);
    EXPECT_EQ(w[3], 70);
  });
}

TEST_F(GeometryDrag, DraggingRewritesOnlyTheFreePointsWithinOneConstruction) {
  Start(
      L"GA:=point(0,0);\nGB:=point(2,0);\nGC:=segment(GA,GB);\nGD:=midpoint(GA,GB);\nGE:=point(1,3);\n"
      L"GG:=line(GD,GE);\n");
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = Plot();
    view->SelectObject(Index(L"GC"), 1);
    // The L suffixes pass whole pixels, and a positive second number moves up the plot: 10, 0 is
    // one unit right here, and 10, 10 further down takes GE from (1, 3) to (2, 4).
    view->MoveSelection(10L, 0L, true);
    EXPECT_NEAR(At(L"GA").first, 1, 1e-9) << "a segment moves both its ends";
    EXPECT_NEAR(At(L"GB").first, 3, 1e-9);
    EXPECT_NEAR(At(L"GE").first, 1, 1e-9);
    // Drops GC from the selection first; were it still selected, the next drag would carry GA and
    // GB along and hide whether the line reaches through the midpoint to them.
    view->CancelSelection();
    view->SelectObject(Index(L"GG"), 1);
    view->MoveSelection(10L, 10L, true);
    EXPECT_NEAR(At(L"GE").first, 2, 1e-9) << "the line's free point moves";
    EXPECT_NEAR(At(L"GE").second, 4, 1e-9);
    EXPECT_NEAR(At(L"GA").first, 1, 1e-9) << "the points behind the midpoint stay";
    EXPECT_NEAR(At(L"GB").first, 3, 1e-9);
    view->MoveSelection(10L, 0L, true);
    EXPECT_NEAR(At(L"GE").first, 3, 1e-9) << "steps add up from where the drag began";
    view->StopMoveSelection();
    EXPECT_TRUE(Selected(L"GE")) << "what the drag moved stays selected";
  });
}

TEST_F(GeometryDrag, APointOnACircleFollowsTheProjectionOntoIt) {
  Start(L"GA:=point(0,0);\nGB:=circle(GA,2);\nGC:=element(GB,0);\n");
  h.RunOnCalc([](CCalc &) {
    EXPECT_NEAR(At(L"GC").first, 2, 1e-9);
    CGeoPlot2 *view = Plot();
    view->SelectObject(Index(L"GC"), 1);
    // Minus 20 and 20 pixels are (-2, 2) units, so GC is pulled from (2, 0) to (0, 2). That lies
    // on the circle, so the expected angle is a quarter turn at radius 2.
    view->MoveSelection(-20L, 20L, true);
    const auto [x, y] = At(L"GC");
    EXPECT_NEAR(std::hypot(x, y), 2, 1e-6) << "still on the circle";
    EXPECT_NEAR(std::atan2(y, x), std::atan2(2.0, 0.0), 1e-6) << "toward (0, 2)";
    EXPECT_NEAR(At(L"GA").first, 0, 1e-9) << "the circle stays";
  });
}

TEST_F(GeometryDrag, AFingerPicksUpTheOneObjectUnderItElseThePlotPans) {
  Start(L"GA:=point(0,0);\nGB:=point(0.5,0);\nGC:=point(5,5);\n");
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = Plot();
    // GC is at pixel (210, 60), where the finger was before this step.
    view->MovePointer(210L, 60L);
    Touch(view, msgDrag, 10, 0, 10, 0);
    EXPECT_NEAR(At(L"GC").first, 6, 1e-9) << "picked up and moved";
    EXPECT_TRUE(Selected(L"GC"));
    EXPECT_DOUBLE_EQ(Data().dims[0].window_xmin[0], -16) << "no pan";
    Touch(view, msgTouchUp, 0, 0);
    EXPECT_FALSE(Selected(L"GC")) << "a picked object is let go with the finger";
    // GA and GB are both within 10 pixels of (160, 110).
    view->MovePointer(160L, 110L);
    // GB is 5 pixels from GA, so neither is picked and the same step shifts the window instead:
    // the plot follows the finger right, which takes the left edge from -16 to -17.
    Touch(view, msgDrag, 10, 0, 10, 0);
    EXPECT_DOUBLE_EQ(Data().dims[0].window_xmin[0], -17) << "two points under the finger: the plot pans";
    EXPECT_NEAR(At(L"GA").first, 0, 1e-9);
    EXPECT_NEAR(At(L"GB").first, 0.5, 1e-9);
  });
}

TEST_F(GeometryDrag, TwoPointsUnderTheFingerLeaveTheDragToPan) {
  Start(L"GA:=point(0,0);\nGB:=point(0.5,0);\n");
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = Plot();
    // GA is at pixel 160 and GB at pixel 165. From 162 they are 2 and 3 pixels away, an ambiguous
    // pick that must leave no selection; from 152 they are 8 and 13 away, and only GA is within
    // the limit.
    EXPECT_FALSE(view->FindAndSelectSingleCloseObject(162, 110));
    EXPECT_FALSE(view->HasSelection());
    EXPECT_TRUE(view->FindAndSelectSingleCloseObject(152, 110)) << "only GA within 10 pixels";
    EXPECT_TRUE(Selected(L"GA"));
  });
}

TEST_F(GeometryDrag, ARectangleSelectsWhatItMeets) {
  Start(L"GA:=point(-5,0);\nGB:=point(5,0);\nGC:=segment(GA,GB);\nGD:=point(0,5);\n");
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = Plot();
    // The long press anchors the rectangle and the drag pulls it to (170, 120), which spans -1 to
    // 1 both ways. GC runs through it along y = 0, while its ends at -5 and 5 and GD at (0, 5) lie
    // outside.
    Touch(view, msgLongPress, 150, 100);
    Touch(view, msgDrag, 20, 20, 20, 20);
    EXPECT_TRUE(view->rubberBand);
    Touch(view, msgTouchUp, 170, 120);
    EXPECT_TRUE(Selected(L"GC")) << "the segment crosses the rectangle";
    EXPECT_FALSE(Selected(L"GA"));
    EXPECT_FALSE(Selected(L"GB"));
    EXPECT_FALSE(Selected(L"GD"));
    EXPECT_FALSE(view->rubberBand);
  });
}

TEST_F(GeometryDrag, BackspaceDeletesWhatIsNearThePointerWithItsDependents) {
  Start(L"GA:=point(5,5);\nGB:=point(0,0);\nGC:=circle(GB,1);\n");
  h.RunOnCalc([](CCalc &) { Plot()->MovePointer(210L, 60L); });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Data().Count(), 2) << "one marked: gone at once";
    EXPECT_EQ(Index(L"GA"), -1);
    Plot()->MovePointer(160L, 110L);
  });
  h.PostKey(K_Bksp);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *list = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr) << "GB and the circle on it are listed";
    EXPECT_EQ(list->GetNbObjs(), 2);
  });
}

TEST_F(GeometryDrag, APinchScalesAboutTheFingersAndAPinchOnOnePixelChangesNothing) {
  Start(L"");
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = Plot();
    TGeometry::TDims &d = Data().dims[0];
    // Units per pixel and pixels per unit are reciprocals, 0.2 and 5, and have to be changed
    // together.
    d.CartToPix[1] = 0.2;
    d.CartToPix[0] = 5;
    d.window_xmin[0] = -30;
    view->UpdateScreenAfterWindowChange();
    const TGeometry::TDims before = d;
    view->Zoom(160, 110, 160, 110, 160, 110, 160, 110);
    EXPECT_DOUBLE_EQ(d.CartToPix[1], before.CartToPix[1]) << "no ratio, the window stays";
    EXPECT_DOUBLE_EQ(d.window_xmin[0], before.window_xmin[0]);
    Touch(view, msgTouchUp, 0, 0);
    // The plot point under (160, 110) stays under the midpoint as the fingers spread apart.
    const double x = d.window_xmin[0] + 160 * d.CartToPix[1];
    // Each finger is given as its start and its present place. The distance grows from 20 to 40
    // pixels, a ratio of 2, so 0.2 becomes 0.1; the next call grows it to 60, and 0.2 / 3 rounds
    // to 0.067. Taking the window just made as the start would give 0.033.
    view->Zoom(150, 110, 140, 110, 170, 110, 180, 110);
    EXPECT_DOUBLE_EQ(d.CartToPix[1], 0.1);
    EXPECT_NEAR(d.window_xmin[0] + 160 * d.CartToPix[1], x, 1e-9);
    view->Zoom(150, 110, 140, 110, 170, 110, 200, 110);
    EXPECT_DOUBLE_EQ(d.CartToPix[1], 0.067) << "from the window at the pinch's start, two digits";
  });
}

TEST_F(GeometryDrag, ShiftedArrowsGoToTheEdgeThenAScreenFurtherAndAlphaArrowsTakeBigSteps) {
  Start(L"GA:=point(1,1);\n");
  const auto pointer = [&] {
    std::pair<long, double> p;
    h.RunOnCalc([&](CCalc &) { p = {Data().pointerPixel[0], Data().dims[0].window_xmin[0]}; });
    return p;
  };
  h.PostKey(KA_Right);
  h.WaitIdle();
  EXPECT_EQ(pointer().first, 180) << "a sixteenth of the screen";
  h.PostKey(KS_Right);
  h.WaitIdle();
  EXPECT_EQ(pointer(), (std::pair<long, double>{319, -16})) << "onto the edge";
  h.PostKey(KS_Right);
  h.WaitIdle();
  EXPECT_EQ(pointer().first, 319);
  EXPECT_NEAR(pointer().second, -16 + 321 * 0.1, 1e-9) << "the window pans by its width and one";
  // The first press goes to pixel 0 and the second pans back by 319 pixels, 31.9 units: from 16.1
  // to -15.8, two pixels right of the starting -16.
  h.PostKey(KS_Left);
  h.PostKey(KS_Left);
  h.WaitIdle();
  EXPECT_EQ(pointer().first, 0);
  EXPECT_NEAR(pointer().second, -16 + 321 * 0.1 - 319 * 0.1, 1e-9) << "back by its width less one";
}

// Held arrows repeat through the key-repeat service: the press steps at once and starts the
// repeat, the calls after it step again and ask for shorter intervals; the arrows
// held together set the direction, the alpha key the large step, and a held shifted arrow goes
// on from the edge a screen further.
TEST_F(GeometryDrag, HeldArrowsRepeatFasterAndCombine) {
  Start(L"GA:=point(1,1);\n");
  const auto at = [&] {
    std::pair<long, long> p;
    h.RunOnCalc([&](CCalc &) { p = {Data().pointerPixel[0], Data().pointerPixel[1]}; });
    return p;
  };
  // Calls the repeat callback by hand in place of the timer, so the count of steps is exact. Each
  // answer is the interval until the next call.
  const auto repeat = [&](int n, long key) {
    std::vector<unsigned> answers;
    h.RunOnCalc([&](CCalc &) {
      ASSERT_NE(Desktop->repeatCallback, nullptr);
      for (int i = 0; i < n; ++i)
        answers.push_back(Desktop->repeatCallback(Desktop->keyTarget, Desktop->repeatData, key));
    });
    return answers;
  };
  const std::pair<long, long> start = at();
  // Set before the key is posted, because the direction comes from the keys held down and not from
  // the posted K_Right alone.
  h.SetKeysDown(1ull << K_Right | 1ull << K_Up);
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(at(), std::make_pair(start.first + 1, start.second - 1)) << "both held: a diagonal step";
  h.RunOnCalc([](CCalc &) { EXPECT_GT(Desktop->repeatTimer, 0) << "the repeat waits for its first call"; });
  const std::vector<unsigned> answers = repeat(30, K_Right);
  for (size_t i = 0; i < answers.size(); ++i) {
    // The press itself was call 1, so answer 0 belongs to call 2. Answers 0 to 12 are 20, answers
    // 13 to 22 are 10 and the rest are 5.
    const size_t count = i + 2;
    EXPECT_EQ(answers[i], count < 15 ? 20u : count < 25 ? 10u : 5u) << "call " << count;
  }
  EXPECT_EQ(at(), std::make_pair(start.first + 31, start.second - 31));
  h.SetKeysDown(1ull << K_Left | 1ull << K_Alpha);
  h.PostKey(K_Left);
  h.WaitIdle();
  EXPECT_EQ(at().first, start.first + 31 - 20) << "alpha held: a sixteenth of the screen";
  long height = 0;
  double ymin = 0;
  h.RunOnCalc([&](CCalc &) {
    height = Plot()->height;
    ymin = Data().dims[0].window_xmin[1];
  });
  h.SetKeysDown(1ull << K_Down | 1ull << kShiftKey);
  h.PostKey(KS_Down);
  h.WaitIdle();
  EXPECT_EQ(at().second, height - 1) << "onto the bottom edge";
  EXPECT_EQ(repeat(1, KS_Down), std::vector<unsigned>{1u});
  h.RunOnCalc([&](CCalc &) {
    EXPECT_NEAR(Data().dims[0].window_xmin[1], ymin - double(height - 1) * 0.1, 1e-9) << "a screen further down";
  });
  h.SetKeysDown(0);
}

TEST_F(GeometryDrag, TheClearKeyAsksThenEmptiesTheConstructionAndItsWindow) {
  Start(L"GA:=point(1,1);\nGB:=point(2,2);\n");
  h.RunOnCalc([](CCalc &) { Data().dims[0].CartToPix[1] = 0.5; });
  h.PostKey(KS_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().Count(), 2) << "only asked so far"; });
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Data().Count(), 0);
    EXPECT_DOUBLE_EQ(Data().dims[0].CartToPix[1], 0.1);
    ASSERT_NE(Plot(), nullptr);
    EXPECT_EQ(Data().plotView, Plot()) << "the view keeps drawing the emptied data";
  });
}

// The built-in pictures of the build, found as data files.
class GeometryBackground : public GeometryDrag {
 protected:
  // The search paths belong to the whole process, so the old ones are kept and the destructor puts
  // them back. They are replaced in the constructor, before a test body calls Start.
  GeometryBackground() : saved(QDir::searchPaths(QStringLiteral("data"))) {
    QDir::setSearchPaths(QStringLiteral("data"), {QString::fromUtf8(buildpaths::kBackgroundsDir)});
  }
  ~GeometryBackground() override { QDir::setSearchPaths(QStringLiteral("data"), saved); }
  QStringList saved;
};

TEST_F(GeometryBackground, TheBackgroundPictureIsDrawnUnderTheConstruction) {
  Start(L"");
  const auto painted = [&] {
    // Samples one pixel in every 10 by 10 block, 32 columns by 22 rows, so at most 704 count; the
    // stretched picture has to differ from the background in more than 500 of them.
    long n = 0;
    for (long x = 5; x < 320; x += 10)
      for (long y = 5; y < 220; y += 10) n += h.Pixel(x, y) != GetColorBG() ? 1 : 0;
    return n;
  };
  h.RunOnCalc([](CCalc &) {
    Data().flagsForPersistence = 0;
    Plot()->UpdateScreenAfterWindowChange();
  });
  h.WaitIdle();
  EXPECT_EQ(painted(), 0) << "no axes, no grid, no picture";
  h.RunOnCalc([](CCalc &) {
    TImageAsBackground &b = Data().background;
    const wchar_t name[] = L"Bridge.jpg";
    for (size_t i = 0; i < std::size(name); ++i) b.name[i] = name[i];
    b.Type = ImageChoose::ImageStretched;
    Plot()->UpdateScreenAfterWindowChange();
  });
  h.WaitIdle();
  EXPECT_GT(painted(), 500) << "the stretched picture covers the view";
}

}  // namespace
