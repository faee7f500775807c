// The polygon, circle, transformation, test, measure and zoom-box tools of the Geometry Plot view:
// polygons closed by confirming the last vertex again, the number of sides checked, circles from a
// segment or two points, translations by two points, tests and measures as checked Num entries and
// the zoom box with its undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "apps/geometry/geometry_choose.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_options.h"
#include "apps/geometry/geometry_plots.h"
#include "apps/geometry/geometry_tools.h"
#include "decimal/convert.h"
#include "kit/menus/views_context.h"
#include "runtime/resfile.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "tests/e2e_geometry/geometry_tools_fixture.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace {

using namespace geotools;

// Drives the tools as a user does and reads the results from the calculator's data. NumReal,
// NumDef and EnterAt each enter the calculator themselves, so tests call them between RunOnCalc
// blocks and not inside one.
class GeometryFigures : public GeometryTools {
 protected:
  // The value of Num entry i as a real (NaN when it is none).
  double NumReal(long i) {
    // Stays NAN when the entry is not there or has no real value, and NAN equals nothing, so the
    // EXPECT_EQ on the result fails.
    double d = NAN;
    h.RunOnCalc([&](CCalc &) {
      if (i < Data().NumCount()) CasEvaluateToDouble(Data().NumData[i]->value.get(), &d);
    });
    return d;
  }
  std::wstring NumDef(long i) {
    std::wstring s;
    h.RunOnCalc([&](CCalc &) {
      if (i >= Data().NumCount()) return;
      // The text is allocated for the caller: it is copied into s first and then released with
      // free. A null result becomes an empty string.
      wchar_t *text = CasToText(Data().NumData[i]->def.get());
      s = text != nullptr ? text : L"";
      free(text);
    });
    return s;
  }
  // Confirms at each point in turn.
  void EnterAt(std::initializer_list<std::pair<double, double>> points) {
    // Each pair is in plot units, and the pointer is moved before Enter because a tool takes what
    // lies under the pointer at that moment. Giving the same pair twice is how the tools with an
    // open number of points are told to finish.
    for (const auto &p : points) {
      PointAt(p.first, p.second);
      Keys({K_Enter});
    }
  }
};

TEST_F(GeometryFigures, APolygonClosesWhenItsLastVertexIsConfirmedAgain) {
  Start(L"GA:=point(0,0);\nGB:=point(4,0);\nGC:=point(0,4);\n");
  Run(L"polygon");
  EnterAt({{0, 0}, {4, 0}, {0, 4}});
  // Three vertices alone add nothing: the construction still has its 3 points and the tool waits
  // for a fourth confirmation, which may be a new vertex or the last one again.
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Data().Count(), 3);
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(0x2418, 0)));
  });
  EnterAt({{0, 4}});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(IsCall(L"GD", "polygon", {L"GA", L"GB", L"GC"})) << Lines();
    EXPECT_EQ(dynamic_cast<CGeoStagedSequence *>(Tool())->count, 0);
  });
  // New points on empty ground: the last one confirmed twice is made before the polygon.
  EnterAt({{-5, -5}, {-2, -5}, {-2, -5}});
  // Empty ground makes GE and then GG, the name GF being passed over; confirming GG again closes
  // the polygon as GH over these two points.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(IsCall(L"GH", "polygon", {L"GE", L"GG"})) << Lines(); });
}

TEST_F(GeometryFigures, ARegularPolygonTakesOnlyAWholeNumberOfSidesUpToAThousand) {
  Start(L"GA:=point(0,0);\nGB:=point(2,0);\n");
  Run(L"isopolygon");
  EnterAt({{0, 0}, {2, 0}});
  h.RunOnCalc([](CCalc &) {
    ASSERT_FALSE(TheCommandLine()->IsHidden());
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(0x241B, 0)));
  });
  // A fraction, two numbers too small and the first one over the limit. Each refusal has to leave
  // the tool waiting, as the 6 typed after the loop goes to the same tool.
  for (const wchar_t *bad : {L"2.5", L"1", L"-6", L"1001"}) {
    h.RunOnCalc([&](CCalc &) {
      const wchar_t *error = nullptr;
      EXPECT_EQ(Tool()->OnCommandLineText(bad, &error), GeoLineError) << bad;
      // Compares addresses and not text: the error has to point at the first character of the very
      // line that was passed in.
      EXPECT_EQ(error, bad);
    });
  }
  Type(L"6");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(CasIsCallOf(Data().GeoData[2]->def.get(), "isopolygon")) << Lines();
    EXPECT_NE(Def(L"GC").find(L"(GA,GB,6)"), std::wstring::npos) << Lines();
  });
}

TEST_F(GeometryFigures, ACircleFromASegmentIsOnItsDiameterAndFromTwoPointsAroundTheFirst) {
  Start(L"GA:=point(0,0);\nGB:=point(4,0);\nGC:=segment(GA,GB);\nGD:=line(point(0,5),point(4,5));\n");
  Run(L"circle");
  // The pointer is on GD, yet GD is not marked near: while the circle tool runs, a line, unlike
  // the segment GC, is no candidate.
  PointAt(2, 5);
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(Data().GeoData[3]->selectionFlags & GeoNearPointer); });
  EnterAt({{2, 0}});
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(IsCall(L"GE", "circle", {L"GA", L"GB"})) << Lines(); });
  EnterAt({{-6, -6}, {-3, -6}});
  h.RunOnCalc([](CCalc &) {
    // Four objects at the start and GE make 5; two points on empty ground and their circle make 8.
    // The second argument GH-GG is the step from the centre to the point, here (3, 0), so the
    // radius is 3.
    ASSERT_EQ(Data().Count(), 8) << Lines();
    EXPECT_EQ(Def(L"GI"), L"circle(GG,GH-GG)");
    // The circle around the first point through the second.
    ASSERT_EQ(Data().GeoData[7]->displayUsed, 1);
    EXPECT_EQ(Data().GeoData[7]->displayData[0]->Kind(), GeoDisplayCircle);
  });
}

TEST_F(GeometryFigures, ATranslationByTwoPointsIsByTheirDifference) {
  Start(L"GA:=point(-8,-8);\nGB:=point(-5,-8);\nGC:=triangle(point(0,0),point(4,0),point(0,4));\n");
  Run(L"translation");
  // The first point is on the triangle's lower side and picks the object, the next two give the
  // vector: GB-GA is (3, 0). Swapping the last two would translate the other way.
  EnterAt({{2, 0}, {-8, -8}, {-5, -8}});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Def(L"GD"), L"translation(GB-GA,GC)") << Lines(); });
}

TEST_F(GeometryFigures, ADistanceIsACheckedNumEntryThatFollowsTheConstruction) {
  Start(L"GA:=point(0,0);\nGB:=point(3,4);\n");
  Run(L"distance");
  EnterAt({{0, 0}, {3, 4}});
  EXPECT_EQ(NumDef(0), L"distance(GA,GB)");
  EXPECT_EQ(NumReal(0), 5);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Data().Count(), 2);
    // The value 1 is the check mark and 2 the pin that dragging a label sets, so a fresh measure
    // is checked and not pinned.
    EXPECT_EQ(Data().NumData[0]->BitField1 & 3, 1);
    EXPECT_EQ(Data().NumData[0]->x[2], Data().dims[0].CartToPix[1]);
    // The tool is ready for the next distance.
    EXPECT_EQ(dynamic_cast<CGeoStagedSequence *>(Tool())->count, 0);
    // Moves GB to (6, 8) without a tool, then has the construction worked out again; the measure
    // must follow from 5 to sqrt(36 + 64) = 10.
    TGeoValue p;
    CasParseString(EngineCasParser, L"point(6,8)", p.reset(), 100);
    Data().GeoData[1]->def = p;
    Data().instructionChanged(0, false, true);
  });
  EXPECT_EQ(NumReal(0), 10);
}

TEST_F(GeometryFigures, AnAreaOfACircleCompletesAtOnceAndOfVerticesEndsTheTool) {
  Start(L"GA:=circle(point(0,0),2);\nGB:=point(5,5);\nGC:=point(8,5);\nGD:=point(5,8);\n");
  Run(L"area");
  EnterAt({{2, 0}});
  EXPECT_EQ(NumDef(0), L"area(GA)");
  EXPECT_NEAR(NumReal(0), 12.5663706144, 1e-9);
  // The circle's area came from one Enter and left the tool running, so these vertices go to the
  // same tool. Their triangle has legs of 3 and 3, hence 4.5, and its polygon is written into the
  // measure itself.
  EnterAt({{5, 5}, {8, 5}, {5, 8}, {5, 8}});
  EXPECT_EQ(NumDef(1), L"area(polygon(GB,GC,GD))");
  EXPECT_EQ(NumReal(1), 4.5);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Tool(), nullptr); });
}

TEST_F(GeometryFigures, TestsAnswerForCollinearPointsAndATriangleObject) {
  // GD has sides of 4 all round: the base runs from -8 to -4, and each slanted side is sqrt(2 * 2
  // + 12).
  Start(
      L"GA:=point(0,0);\nGB:=point(2,2);\nGC:=point(4,4);\nGD:=triangle(point(-8,0),point(-4,0),"
      L"point(-6,2*sqrt(3)));\n");
  Run(L"is_collinear");
  EnterAt({{0, 0}, {2, 2}, {4, 4}, {4, 4}});
  EXPECT_EQ(NumDef(0), L"is_collinear(GA,GB,GC)");
  EXPECT_EQ(NumReal(0), 1);
  Run(L"is_equilateral");
  // The middle of the base is away from the vertices, so one Enter takes the whole triangle object
  // and no list of points has to be closed.
  EnterAt({{-6, 0}});
  EXPECT_EQ(NumDef(1), L"is_equilateral(GD)");
  EXPECT_EQ(NumReal(1), 1);
}

TEST_F(GeometryFigures, AZoomBoxUnderFivePixelsIsIgnoredAndTwoBoxesKeepOneUndoStep) {
  Start();
  TGeometry::TDims before;
  long toolHeight = 0;
  h.RunOnCalc([&](CCalc &) { before = Data().dims[0]; });
  Run(L"zoombox");
  // At 0.1 units per pixel this box is 3 pixels wide, under the limit of 5. The second corner is
  // dropped but the first stays, so one more Enter at (8, 8) finishes a box from the origin.
  EnterAt({{0, 0}, {0.3, 0.3}});
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Data().dims[0].CartToPix[1], before.CartToPix[1]);
    auto *box = dynamic_cast<CZoomBoxActionSequence *>(Tool());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->cornerSet);
    // Read while the tool is still open, since the box took its proportions from the view as it
    // was then; the width expected below is 8 * width / this height.
    toolHeight = Plot()->height;
  });
  EnterAt({{8, 8}});
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    // The box keeps the view's proportions, its height the pointer's; its width fills the view (units per
    // pixel rounded to two digits).
    EXPECT_NEAR(Data().dims[0].CartToPix[1] * Plot()->width, 8.0 * double(Plot()->width) / double(toolHeight), 0.25);
  });
  Run(L"zoombox");
  EnterAt({{1, 1}, {3, 3}});
  h.RunOnCalc([&](CCalc &) {
    EXPECT_LT(Data().dims[0].CartToPix[1] * Plot()->width, 4);
    // One undo goes back over both boxes, to the window from before the first and not to the one
    // between them.
    ASSERT_TRUE(Plot()->ExecuteFunction(L"zoomundo"));
    EXPECT_EQ(Data().dims[0].CartToPix[1], before.CartToPix[1]);
    EXPECT_EQ(Data().dims[0].window_xmin[0], before.window_xmin[0]);
  });
}

TEST_F(GeometryFigures, MeasureLabelsStackAtTheTopLeftFollowTheConstructionAndKeepSixtyThreeCharacters) {
  Start(L"GA:=point(0,0);\nGB:=point(3,4);\n");
  Run(L"distance");
  EnterAt({{0, 0}, {3, 4}});
  h.RunOnCalc([](CCalc &) {
    // Drawing is what fills labelText and labelBox, so a Draw comes before the checks on them.
    Plot()->Draw();
    const TGeometry::CNumData &e = *Data().NumData[0];
    EXPECT_EQ(e.labelBox[0], 0);
    EXPECT_EQ(e.labelBox[1], 0);
    EXPECT_GT(e.labelBox[2], 0);
    EXPECT_EQ(std::wstring(e.labelText).substr(0, 17), L"distance(GA,GB): ");
    // The label follows a change of the construction.
    TGeoValue p;
    CasParseString(EngineCasParser, L"point(6,8)", p.reset(), 100);
    Data().GeoData[1]->def = p;
    Data().instructionChanged(0, false, true);
    Plot()->Draw();
    EXPECT_NE(std::wstring(e.labelText).find(L"10"), std::wstring::npos) << e.labelText;
    // A long label is cut to what the label holds.
    const std::wstring longText = L"a" + std::wstring(90, L'b') + L"+1";
    // One letter, 90 more and +1 make 93 characters; the label keeps 63 of them and the
    // terminating zero.
    CasParseString(EngineCasParser, longText.c_str(), p.reset(), 200);
    TGeometry::CNumData *longOne = AddNumData(Data(), p.get(), INT64_MAX);
    ASSERT_NE(longOne, nullptr);
    longOne->BitField1 |= 1;
    Plot()->Draw();
    EXPECT_EQ(std::wcslen(longOne->labelText), 63u);
    // The second label lies below the first.
    EXPECT_EQ(longOne->labelBox[1], e.labelBox[3]);
  });
}

TEST_F(GeometryFigures, ADraggedMeasureLabelIsPinnedWhereItWasDropped) {
  Start(L"GA:=point(0,0);\nGB:=point(3,4);\n");
  Run(L"distance");
  EnterAt({{0, 0}, {3, 4}});
  h.RunOnCalc([](CCalc &) {
    Plot()->DeleteTool();
    Plot()->Draw();
    // The only label sits at the top left, so (5, 3) is inside it. Its corner then goes from (0,
    // 0) to (40, 30), so MoveMesure takes the distance moved and not a new pointer position.
    ASSERT_TRUE(Plot()->MesureUnder(5, 3));
    Plot()->MoveMesure(40, 30);
    Plot()->EndMoveMesure();
    Plot()->Draw();
    const TGeometry::CNumData &e = *Data().NumData[0];
    // The pin keeps the label out of the stacking at the top left: without it the Draw above would
    // have put it back at (0, 0).
    EXPECT_TRUE(e.BitField1 & 2);
    EXPECT_EQ(e.labelBox[0], 40);
    EXPECT_EQ(e.labelBox[1], 30);
  });
}

TEST_F(GeometryFigures, AnAreaOfACircleShadesItsDisc) {
  Start(L"GA:=circle(point(0,0),2);\n");
  unsigned before = 0;
  h.RunOnCalc([&](CCalc &) {
    Plot()->Draw();
    // Taken at (1, 1), 1.41 from the centre and so inside the circle of radius 2, while it is
    // still unshaded. The same colour later serves as the background at (5, 5), which is outside.
    before = Plot()->GetPixel(Plot()->Screen().PixelX(1), Plot()->Screen().PixelY(1));
  });
  Run(L"area");
  EnterAt({{2, 0}});
  h.RunOnCalc([&](CCalc &) {
    Plot()->DeleteTool();
    Plot()->Draw();
    const long x = Plot()->Screen().PixelX(1), y = Plot()->Screen().PixelY(1);
    EXPECT_NE(Plot()->GetPixel(x, y), before);
    // Outside the disc the background is left.
    EXPECT_EQ(Plot()->GetPixel(Plot()->Screen().PixelX(5), Plot()->Screen().PixelY(5)), before);
  });
}

TEST_F(GeometryFigures, AnimationStepsEveryFourthTickAndRestsSixteenMoreAtAnEnd) {
  Start(L"GA:=element(0,10,8);\n");
  h.RunOnCalc([](CCalc &) {
    TGeometry::CGeoData &g = *Data().GeoData[0];
    g.AnimationStart[0] = 0;
    g.AnimationStart[1] = 10;
    g.AnimationStart[2] = 1;
    // Speed 3 gives a step every 4 ticks. From 8 the value is 9 at tick 1 and 10 at tick 5; the
    // next step is due at tick 9 but waits 16 ticks more, so 9 comes at tick 25 and 8 at tick 29,
    // now going down.
    g.BitField2 =
        uint16_t(GeoAnimBackAndForth | GeoAnimIncreasing | (3u << GeoAnimSpeedShift) | (3u << GeoAnimPauseShift));
    g.animState = 0;
    EXPECT_TRUE(Plot()->AnimationsDetect(false));
    std::vector<std::pair<int, double>> steps;
    double last = g.AnimationPos();
    for (int tick = 1; tick <= 30; ++tick) {
      Plot()->AnimationStep();
      const double t = Data().GeoData[0]->AnimationPos();
      if (t != last) steps.emplace_back(tick, t);
      last = t;
    }
    const std::vector<std::pair<int, double>> expected = {{1, 9}, {5, 10}, {25, 9}, {29, 8}};
    EXPECT_EQ(steps, expected);
  });
}

TEST_F(GeometryFigures, ANegativeStepAnimatesByItsMagnitudeAndAZeroStepDoesNotAnimate) {
  Start(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([](CCalc &) {
    TGeometry::CGeoData &g = *Data().GeoData[0];
    // The sign is not a direction: the increasing flag decides that, so a step of -0.1 takes 0.5
    // to 0.6.
    g.AnimationStart[2] = -0.1;
    g.BitField2 = uint16_t(GeoAnimWrapping | GeoAnimIncreasing);
    g.animState = 0;
    Plot()->AnimationStep();
    EXPECT_NEAR(Data().GeoData[0]->AnimationPos(), 0.6, 1e-12);
    g.AnimationStart[2] = 0;
    // A step of 0 could never move the value, so the slider does not count as animated: no timer
    // is left running, and a direct AnimationStep stays at 0.6.
    EXPECT_FALSE(Plot()->AnimationsDetect(true));
    EXPECT_EQ(Plot()->animationTimer, -1);
    Plot()->AnimationStep();
    EXPECT_NEAR(Data().GeoData[0]->AnimationPos(), 0.6, 1e-12);
  });
}

TEST_F(GeometryFigures, AnUnfocusedViewNeverSteps) {
  Start(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([](CCalc &) {
    TGeometry::CGeoData &g = *Data().GeoData[0];
    g.BitField2 = uint16_t(GeoAnimWrapping | GeoAnimIncreasing);
    Plot()->SetFocused(false);
    EXPECT_EQ(Plot()->animationTimer, -1);
    // A dialog over the view holds the focus.
    Desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0);
    // Called directly because the timer is already off: AnimationStep has to hold back by itself
    // when the view lacks the focus, or the first call would move the value.
    for (int i = 0; i < 10; ++i) Plot()->AnimationStep();
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 0.5);
  });
}

}  // namespace

namespace {

using namespace geotools;

class GeometryPlots : public GeometryTools {
 protected:
  Cdialog *Dialog() { return Cdialog::GetFocusedDialog(); }
  double Real(Cdialog *d, long field) {
    zqreal r{};
    return d->GetRealValue(field, &r) ? ZQRealToDouble(&r) : NAN;
  }
};

TEST_F(GeometryPlots, ATypedPlotOpensTheLineWithItsCommandAndAddsWhatWasTyped) {
  Start();
  Run(L"plotfunc");
  h.RunOnCalc([](CCalc &) {
    ASSERT_FALSE(TheCommandLine()->IsHidden());
    const wchar_t *text = TheCommandLine()->GetText(false, false);
    // The line closes the parenthesis it holds.
    EXPECT_EQ(std::wstring(text != nullptr ? text : L"").substr(0, 9), L"plotfunc(");
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(0x241E, 0)));
  });
  Type(L"x^2");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    ASSERT_EQ(Data().Count(), 1);
    EXPECT_EQ(Def(L"GA"), L"plotfunc(x^2)");
    EXPECT_TRUE(TheCommandLine()->IsHidden());
  });
  // Cancel ends the tool and adds nothing.
  Run(L"plotparam");
  h.RunOnCalc([](CCalc &) { ActionSequenceCancelClick(nullptr, 0); });
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    EXPECT_EQ(Data().Count(), 1);
  });
}

TEST_F(GeometryPlots, TheSlopeFieldDialogProposesTheWindowAndRefusesReversedRangesAndBadSteps) {
  Start();
  Run(L"plotfield");
  h.RunOnCalc([&](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    // The proposed ranges are the default window: 320 pixels at 0.1 units give -16 to 16, and the
    // lower edge is -11.
    EXPECT_EQ(Real(d, GeoPlotField::XMin), -16);
    EXPECT_EQ(Real(d, GeoPlotField::XMax), 16);
    EXPECT_EQ(Real(d, GeoPlotField::XStep), 2.5);
    EXPECT_EQ(Real(d, GeoPlotField::YMin), -11);
    EXPECT_EQ(Real(d, GeoPlotField::YStep), 2.5);
    d->InternalChangeEditFieldValue(GeoPlotField::Expression, L"x*y");
    zqreal r{};
    const struct {
      long field;
      double value;
    } bad[] = {
        {GeoPlotField::XMax, -20}, {GeoPlotField::XStep, 0}, {GeoPlotField::YStep, -1}, {GeoPlotField::YMax, -11}};
    // Each case spoils one field and then restores it, so the refusal can only come from that
    // field. XMax of -20 is below the minimum of -16, and YMax of -11 equals YMin, which shows
    // that an empty range is refused as well as a reversed one.
    for (const auto &b : bad) {
      const double kept = Real(d, b.field);
      d->InternalChangeEditFieldValue(b.field, fDoubleToZQ(b.value, &r));
      // Cleared first, or the error of the case before would satisfy the check.
      d->error = 0;
      EXPECT_FALSE(PlotFieldDialogClose(d, true)) << b.field;
      EXPECT_EQ(d->error, GeoPlotField::BadArgument);
      EXPECT_EQ(Data().Count(), 0);
      d->InternalChangeEditFieldValue(b.field, fDoubleToZQ(kept, &r));
    }
    // An empty expression is refused too.
    d->InternalChangeEditFieldValue(GeoPlotField::Expression, L"");
    EXPECT_FALSE(PlotFieldDialogClose(d, true));
    d->InternalChangeEditFieldValue(GeoPlotField::Expression, L"x*y");
    EXPECT_TRUE(PlotFieldDialogClose(d, true));
    ASSERT_EQ(Data().Count(), 1);
    EXPECT_TRUE(CasIsCallOf(Data().GeoData[0]->def.get(), "plotfield")) << Lines();
    // PlotFieldDialogClose was called directly and added the plot without taking the dialog down.
    // Closing with false removes the dialog and adds no second plot: the next count, after the
    // curve, is 2.
    d->OkCancel(false);
  });
  h.WaitIdle();
  // Enter on the field alone: its solution curve through the pointer.
  h.RunOnCalc([](CCalc &) {
    // Climbs from the x axis at x = 1 in steps of one pixel until the field reacts to the pointer,
    // and gives up at y = 5; the assertion after it tells that case from a failing Enter.
    for (double y = 0; y < 5 && !(Data().GeoData[0]->selectionFlags & GeoNearPointer); y += 0.1)
      Plot()->MovePointer(1.0, y);
    ASSERT_TRUE(Data().GeoData[0]->selectionFlags & GeoNearPointer) << Data().GeoData[0]->displayUsed;
  });
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    ASSERT_EQ(Data().Count(), 2) << Lines();
    EXPECT_TRUE(CasIsCallOf(Data().GeoData[1]->def.get(), "plotode")) << Lines();
    EXPECT_NE(Def(L"GB").find(L"[x,y]"), std::wstring::npos) << Lines();
  });
}

TEST_F(GeometryPlots, TheSliderRowAddsASliderAndItsDialogResetsAndRefusesSteps) {
  Start();
  Run(L"Slider");
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_EQ(Data().Count(), 1);
    EXPECT_EQ(Def(L"GA"), L"element(0,1,0.5)");
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->def, &SliderEditor::Dialog);
    Plot()->Draw();
    EXPECT_LT(Desktop->GetChildPosFromTop(WindowHooks.menuBar), Desktop->GetChildPosFromTop(Plot()->menu))
        << "the dialog's soft keys over the view's command bar";
    TGeometry::CGeoData &g = *Data().GeoData[0];
    EXPECT_EQ((g.BitField2 & GeoAnimPauseMask) >> GeoAnimPauseShift, 1u);
    // A slider from -5 to 5 at 2, reset.
    TGeoValue def;
    // The ends, the step and the definition are moved away from the reset values first, so the
    // checks on them after the reset prove a change.
    CasParseString(EngineCasParser, L"element(-5,5,2)", def.reset(), 100);
    g.def = def;
    g.AnimationStart[0] = -5;
    g.AnimationStart[1] = 5;
    g.AnimationStart[2] = 2;
    TDialogEventCallBack cb;
    EXPECT_TRUE(SliderEditor::Dialog.handler(d, kDlgEvUserReset, &cb, 0));
    EXPECT_EQ(g.AnimationStart[0], 0);
    EXPECT_EQ(g.AnimationStart[1], 1);
    EXPECT_EQ(g.AnimationStart[2], 0.1);
    EXPECT_EQ(g.AnimationPos(), 0.5);
    EXPECT_EQ(g.AnimationMode(), GeoAnimReady);
    EXPECT_EQ((g.BitField2 & GeoAnimSpeedMask) >> GeoAnimSpeedShift, 4u);
    EXPECT_EQ((g.BitField2 & GeoAnimPauseMask) >> GeoAnimPauseShift, 4u);
    EXPECT_NE(Def(L"GA").find(L"element(0.,1.,"), std::wstring::npos) << Def(L"GA");
    EXPECT_EQ(Real(d, SliderEditor::FieldEnd), 1);
    const auto timing = [&] {
      return std::make_pair(d->Visible(kFieldChoose, SliderEditor::FieldSpeed),
                            d->Visible(kFieldChoose, SliderEditor::FieldPause));
    };
    EXPECT_EQ(timing(), std::make_pair(false, false)) << "mode 1 does not animate: no speed, no pause";
    // The second mode entry runs back and forth.
    cb.chooseValue = 1;
    SliderEditor::Dialog.handler(d, kDlgEvValueChanged, &cb, (kFieldChoose << 8) | SliderEditor::FieldMode);
    EXPECT_EQ(g.AnimationMode(), GeoAnimBackAndForth);
    EXPECT_EQ(timing(), std::make_pair(true, true));
    EXPECT_TRUE(d->Visible(kFieldChoose, SliderEditor::FieldMode));
    cb.chooseValue = 0;
    SliderEditor::Dialog.handler(d, kDlgEvValueChanged, &cb, (kFieldChoose << 8) | SliderEditor::FieldMode);
    EXPECT_EQ(timing(), std::make_pair(false, false)) << "back to mode 1";
    cb.chooseValue = 2;
    SliderEditor::Dialog.handler(d, kDlgEvValueChanged, &cb, (kFieldChoose << 8) | SliderEditor::FieldMode);
    EXPECT_TRUE(SliderEditor::Dialog.handler(d, kDlgEvReset, &cb, 0));
    EXPECT_EQ(timing(), std::make_pair(true, true)) << "mode 3 shown on a refresh";
    // A step of 0 or below is refused.
    for (double step : {0.0, -0.5}) {
      zqreal r{};
      cb.real = *fDoubleToZQ(step, &r);
      d->error = 0;
      SliderEditor::Dialog.handler(d, kDlgEvAcceptEdit, &cb, (kFieldEdit << 8) | SliderEditor::FieldStep);
      EXPECT_EQ(d->error, 0x3418u) << step;
    }
  });
}

}  // namespace

namespace {

using namespace geotools;

class GeometryOptions : public GeometryTools {
 protected:
  // The entries' bits in menu order.
  std::vector<long> Entries() {
    std::vector<long> bits;
    h.RunOnCalc([&](CCalc &) {
      for (long n = 0; n < GeoOptionsCount(); ++n) bits.push_back(GeoOptionBit(n));
    });
    return bits;
  }
};

TEST_F(GeometryOptions, APointNearThePointerOffersColourTraceStyleHideAndLabel) {
  Start(L"GA:=point(0,0);\n");
  PointAt(0, 0);
  EXPECT_EQ(Entries(), (std::vector<long>{GeoOptionColour, GeoOptionTraceOn, GeoOptionPointStyle, GeoOptionHide,
                                          GeoOptionHideLabel}));
  // One candidate: the entry applies at once.
  h.RunOnCalc([](CCalc &) {
    // Acting through the options flips what is offered next: the second list differs from the
    // first in TraceOff for TraceOn and ShowLabel for HideLabel.
    GeoOptionPerform(GeoOptionTraceOn);
    EXPECT_TRUE(Data().GeoData[0]->BitField1 & GeoTraced);
    GeoOptionPerform(GeoOptionHideLabel);
    EXPECT_TRUE(Data().GeoData[0]->BitField1 & GeoLabelHidden);
    GeoColorPicked(0xFF0000);
    EXPECT_EQ(Data().GeoData[0]->color, 0xFF0000u);
    GeoOptionPerform(GeoOptionHide);
    EXPECT_FALSE(Data().GeoData[0]->BitField1 & GeoVisible);
  });
  EXPECT_EQ(Entries(), (std::vector<long>{GeoOptionColour, GeoOptionTraceOff, GeoOptionPointStyle, GeoOptionHide,
                                          GeoOptionShowLabel}));
}

// The label entry's text says what choosing it does: a shown label offers "Hide label", a hidden
// one "Show label", read from the open menu and then chosen there.
TEST_F(GeometryOptions, TheLabelEntryNamesWhatItDoesToTheLabel) {
  Start(L"GA:=point(0,0);\n");
  PointAt(0, 0);
  struct Case {
    const wchar_t *text;
    bool hiddenAfter;
  };
  // The order matters: the first round hides the label and so sets up the second, which starts
  // from a hidden one.
  for (const Case &c : {Case{L"Hide label", true}, Case{L"Show label", false}}) {
    h.RunOnCalc([&](CCalc &) {
      ASSERT_TRUE(GeoOptionsMenu());
      auto *menu = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
      ASSERT_NE(menu, nullptr);
      // Colour, trace on, point style, hide, then the label entry.
      EXPECT_EQ(std::wstring(menu->GetNthItemText(4)), c.text);
      menu->SetSelected(4);
    });
    Keys({K_Enter});
    h.RunOnCalc([&](CCalc &) {
      EXPECT_EQ((Data().GeoData[0]->BitField1 & GeoLabelHidden) != 0, c.hiddenAfter) << std::wstring(c.text);
    });
  }
}

TEST_F(GeometryOptions, AFilledAndAnUnfilledCircleOfferOnlyUnfillWithTheUnfilledPreChecked) {
  Start(L"GA:=circle(point(0,0),2);\nGB:=circle(point(0,0),3);\n");
  h.RunOnCalc([](CCalc &) {
    // Both circles are selected by flag, one filled and one not, so the selection is mixed; the
    // menu then offers the one direction and a list to choose in.
    Data().GeoData[0]->BitField1 |= GeoFilled;
    Data().GeoData[0]->selectionFlags |= GeoSelected;
    Data().GeoData[1]->selectionFlags |= GeoSelected;
  });
  const std::vector<long> bits = Entries();
  EXPECT_NE(std::find(bits.begin(), bits.end(), GeoOptionUnfill), bits.end());
  EXPECT_EQ(std::find(bits.begin(), bits.end(), GeoOptionFill), bits.end());
  h.RunOnCalc([](CCalc &) {
    // The list's checks: the unfilled circle already is where unfill takes it.
    void *unfilled = nullptr;
    // The query answers whether the object is already in the state the entry leads to. For unfill
    // that is 0 for the filled GA and 1 for GB.
    EXPECT_EQ(FillAction(nullptr, &Data(), Plot(), 0, 0, GeoSelectionQuery, unfilled), 0);
    EXPECT_EQ(FillAction(nullptr, &Data(), Plot(), 1, 0, GeoSelectionQuery, unfilled), 1);
    // Confirming the list unchanged: the checked one set to the target, the other the opposite.
    FillAction(nullptr, &Data(), Plot(), 1, 0, GeoSelectionSet, unfilled);
    FillAction(nullptr, &Data(), Plot(), 0, 0, GeoSelectionClear, unfilled);
    EXPECT_TRUE(Data().GeoData[0]->BitField1 & GeoFilled);
    EXPECT_FALSE(Data().GeoData[1]->BitField1 & GeoFilled);
    // The menu's Unfill opens that list.
    GeoOptionPerform(GeoOptionUnfill);
    EXPECT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr);
  });
}

TEST_F(GeometryOptions, StoppingTheAnimationsStopsTheTimerAndOffersStart) {
  Start(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([](CCalc &) {
    Data().GeoData[0]->BitField2 = uint16_t(GeoAnimWrapping | GeoAnimIncreasing);
    ASSERT_TRUE(Plot()->AnimationsDetect(true));
    EXPECT_GT(Plot()->animationTimer, 0);
    EXPECT_NE(Plot()->ExtraMenu(), nullptr);
  });
  std::vector<long> bits = Entries();
  EXPECT_NE(std::find(bits.begin(), bits.end(), GeoOptionStopAnimations), bits.end());
  h.RunOnCalc([](CCalc &) {
    GeoOptionPerform(GeoOptionStopAnimations);
    EXPECT_EQ(Plot()->animationTimer, -1);
  });
  bits = Entries();
  EXPECT_NE(std::find(bits.begin(), bits.end(), GeoOptionStartAnimations), bits.end());
  h.RunOnCalc([](CCalc &) {
    GeoOptionPerform(GeoOptionStartAnimations);
    EXPECT_GT(Plot()->animationTimer, 0);
  });
}

TEST_F(GeometryOptions, TheOptionsButtonOpensTheMenuOnlyWhenSomethingIsMarked) {
  Start(L"GA:=point(0,0);\n");
  PointAt(8, 8);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Plot()->ExtraMenu(), nullptr);
    EXPECT_FALSE(GeoOptionsMenu());
    // Doubles choose plot coordinates, where the drag tests pass longs for pixels; with the L
    // suffix the same numbers would mean the top left pixel and not the point.
    Plot()->MovePointer(0.0, 0.0);
    ASSERT_NE(Plot()->ExtraMenu(), nullptr);
    EXPECT_TRUE(GeoOptionsMenu());
    EXPECT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr);
  });
}

}  // namespace

namespace {

using namespace geotools;

class GeometryMeasureName : public GeometryTools {
 protected:
  // A distance measure of two points, its label drawn at the top left, then a long press on it.
  void PressOnTheLabel() {
    Start(L"GA:=point(0,0);\nGB:=point(3,4);\n");
    Run(L"distance");
    PointAt(0, 0);
    Keys({K_Enter});
    PointAt(3, 4);
    Keys({K_Enter});
    h.RunOnCalc([](CCalc &) {
      // The distance tool stays open for the next pair, so it is removed first; otherwise the
      // press would come while it runs. Draw then places the label that (5, 3) has to hit.
      Plot()->DeleteTool();
      Plot()->Draw();
      TMouseEvent press{msgLongPress, 5, 3, 0, 0, 0, nullptr};
      Plot()->MouseEvent(&press, false);
      TMouseEvent lift{msgTouchUp, 5, 3, 0, 0, 0, nullptr};
      Plot()->MouseEvent(&lift, false);
    });
    h.WaitIdle();
  }
};

TEST_F(GeometryMeasureName, ALongPressOnAMeasureLabelRenamesIt) {
  PressOnTheLabel();
  h.RunOnCalc([](CCalc &) {
    auto *tool = dynamic_cast<CMesureNameActionSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->EditedMesure(), 0);
    EXPECT_FALSE(TheCommandLine()->IsHidden());
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(0x242A, 0)));
  });
  Type(L"d1");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    EXPECT_EQ(std::wstring(Data().NumData[0]->name), L"d1");
    Plot()->Draw();
    EXPECT_EQ(std::wstring(Data().NumData[0]->labelText).substr(0, 4), L"d1: ");
    // An empty name is taken as it is.
    Plot()->SetActionSequence(new CMesureNameActionSequence(Plot(), 0));
    const wchar_t *error = nullptr;
    EXPECT_EQ(Tool()->OnCommandLineText(L"", &error), GeoLineEndTool);
    EXPECT_EQ(Data().NumData[0]->name[0], 0);
    // OnCommandLineText was called directly, so nothing acted on its answer to end the tool;
    // Cancel takes the tool down.
    ActionSequenceCancelClick(nullptr, 0);
  });
}

TEST_F(GeometryMeasureName, ItsDeleteKeyRemovesTheMeasureAndEndsTheTool) {
  PressOnTheLabel();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(dynamic_cast<CMesureNameActionSequence *>(Tool()), nullptr);
    ASSERT_EQ(Data().NumCount(), 1);
    // The key's action is called without a menu. After it the measure's index must be forgotten as
    // well: movingMesure back at -1 keeps a later drag from reaching for the removed entry.
    CMesureNameActionSequence::Delete(nullptr, 0);
    EXPECT_EQ(Data().NumCount(), 0);
    EXPECT_EQ(Tool(), nullptr);
    EXPECT_EQ(Plot()->movingMesure, -1);
    EXPECT_TRUE(TheCommandLine()->IsHidden());
  });
}

}  // namespace

namespace {

using namespace geotools;

class GeometrySlider : public GeometryTools {
 protected:
  // A slider from 0 to 1 at 0.5 with its label drawn, picked with a long press on the label.
  void PickTheSlider(const wchar_t *construction) {
    Start(construction);
    h.RunOnCalc([](CCalc &) {
      // A slider that does not run.
      Data().GeoData[0]->SetAnimationMode(GeoAnimReady);
      // The box of the label is filled by drawing, and the press is aimed 2 pixels inside its top
      // left corner. The second Draw below refreshes the box, since the picked slider is drawn a
      // third of the view wide.
      Plot()->Draw();
      const int64_t *b = Data().GeoData[0]->textBox;
      TMouseEvent press{msgLongPress, long(b[0]) + 2, long(b[1]) + 2, 0, 0, 0, nullptr};
      Plot()->MouseEvent(&press, false);
      TMouseEvent lift{msgTouchUp, 0, 0, 0, 0, 0, nullptr};
      Plot()->MouseEvent(&lift, false);
      Plot()->Draw();
    });
  }
  CSliderActionSequence *Slider() { return dynamic_cast<CSliderActionSequence *>(Tool()); }
  void Tap(long x, long y) {
    TMouseEvent tap{msgTap, x, y, 0, 0, 0, nullptr};
    Plot()->MouseEvent(&tap, false);
  }
};

TEST_F(GeometrySlider, TapsOnTheTrackSetTheValueSnappedToTheStepAndTheFirstTapIsSkipped) {
  PickTheSlider(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([this](CCalc &) {
    CSliderActionSequence *s = Slider();
    ASSERT_NE(s, nullptr);
    const int64_t *b = Data().GeoData[0]->textBox;
    EXPECT_EQ(b[2] - b[0], Plot()->width / 3);
    const long y = long(b[1]) + 2;
    Tap(long(b[2]), y);
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 0.5) << "the tap that picked it";
    Tap(long(b[2]), y);
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 1) << "past the track: the maximum";
    Tap(long(b[0]), y);
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 0) << "before it: the minimum";
    // The track is the box less 11 pixels: for a view 320 wide the box is 106 and the track 95. 37
    // percent of it is 35 pixels, or 0.368, and the step of 0.1 makes that 0.4.
    const long track = long(b[2] - b[0]) - 11;
    EXPECT_NEAR(s->ValueAt(long(b[0]) + 1 + track * 37 / 100), 0.4, 1e-12) << "snapped to the step";
    // A step of 0 follows the pixel.
    Data().GeoData[0]->AnimationStart[2] = 0;
    EXPECT_NEAR(s->ValueAt(long(b[0]) + 1 + track / 4), double(track / 4) / double(track), 1e-12);
  });
}

TEST_F(GeometrySlider, TheRightKeyStopsAtTheMaximumAndTypedValuesAreTaken) {
  PickTheSlider(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([this](CCalc &) {
    ASSERT_NE(Slider(), nullptr);
    Data().GeoData[0]->AnimationPos(0.85);
  });
  // 0.85 goes to 0.95, the second press would pass 1 and is held there, and the third changes
  // nothing.
  Keys({K_Right, K_Right, K_Right});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 1); });
  h.RunOnCalc([this](CCalc &) {
    const wchar_t *error = nullptr;
    EXPECT_EQ(Slider()->OnCommandLineText(L"0.25", &error), GeoLineEndTool);
    // A typed value is not snapped: 0.25 is no multiple of the 0.1 step and is kept as typed.
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 0.25);
    const wchar_t *bad = L"x+";
    EXPECT_EQ(Slider()->OnCommandLineText(bad, &error), GeoLineError);
  });
}

// A held arrow repeats through the key-repeat service: each call a step, and the repeat ends at
// the end it reaches.
TEST_F(GeometrySlider, AHeldRightKeyRepeatsUntilTheMaximum) {
  PickTheSlider(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([this](CCalc &) { ASSERT_NE(Slider(), nullptr); });
  h.SetKeysDown(1ull << K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_NEAR(Data().GeoData[0]->AnimationPos(), 0.6, 1e-12) << "the press steps at once";
    ASSERT_NE(Desktop->repeatCallback, nullptr) << "and repeats while held";
    // The bound of 20 ends the loop if the callback never answers 0. The number of calls is
    // allowed a range because repeated additions of 0.1 need not meet 1 exactly.
    int calls = 0;
    while (calls < 20 && Desktop->repeatCallback(Desktop->keyTarget, Desktop->repeatData, K_Right) != 0) ++calls;
    EXPECT_EQ(Data().GeoData[0]->AnimationPos(), 1) << "the maximum ends the repeat";
    EXPECT_GE(calls, 3) << "0.7, 0.8, 0.9 went on";
    EXPECT_LE(calls, 5);
  });
  h.SetKeysDown(0);
}

TEST_F(GeometrySlider, BackspaceDeletesTheSliderWithWhatDependsOnIt) {
  PickTheSlider(L"GA:=element(0,1,0.5);\nGB:=point(GA,0);\n");
  Keys({K_Bksp});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    // Two marked: the confirmation list asks, both checked.
    TGeoListed *list = ListedOf(dynamic_cast<CChoose2 *>(Desktop->keyTarget));
    // Deleting GA would leave GB without its x, so GB is marked with it, and two objects bring up
    // the list instead of vanishing at once.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(list->Checked(0) && list->Checked(1));
    Plot()->Draw();
    EXPECT_LT(Desktop->GetChildPosFromTop(WindowHooks.menuBar), Desktop->GetChildPosFromTop(Plot()->menu))
        << "the list's soft keys over the view's command bar";
  });
}

TEST_F(GeometrySlider, ASliderWhoseEndsAreEqualDrawsItsThumbAtTheLeft) {
  PickTheSlider(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([this](CCalc &) {
    ASSERT_NE(Slider(), nullptr);
    TGeometry::CGeoData &g = *Data().GeoData[0];
    // Equal ends make the range 0, so there is no fraction of the track to work out and no
    // division by it may be done; the thumb is expected 4 pixels into the box.
    g.AnimationStart[0] = g.AnimationStart[1] = 1;
    Plot()->Draw();
    const int64_t *b = g.textBox;
    EXPECT_EQ(Plot()->GetPixel(long(b[0]) + 4, long(b[1]) + 2), ThemeColour(1));
  });
}

}  // namespace

namespace {

using namespace geotools;

TEST_F(GeometryTools, TheSliderDialogOfAPinnedLabelOffersToReleaseIt) {
  Start(L"GA:=element(0,1,0.5);\n");
  h.RunOnCalc([](CCalc &) {
    TGeometry::CGeoData &g = *Data().GeoData[0];
    g.SetAnimationMode(GeoAnimReady);
    g.BitField1 |= GeoTextPinned;
    Plot()->SetActionSequence(new CSliderActionSequence(Plot(), 0));
    ASSERT_NE(Tool()->MenuOverride(1), nullptr) << "the pinned label can be released from the bar";
    // Opens the slider's dialog through the bar. Releasing the label is offered a second time
    // there, in slot 2 of the soft keys, and that slot must empty once the label is free.
    Tool()->MenuOverride(0)->Click(0);
    ASSERT_NE(Cdialog::GetFocusedDialog(), nullptr);
    ASSERT_NE(WindowHooks.menuBar, nullptr);
    const TMenuItem *unpin = WindowHooks.menuBar->current.items[2];
    ASSERT_NE(unpin, nullptr);
    unpin->Click(2);
    EXPECT_FALSE(g.BitField1 & GeoTextPinned);
    EXPECT_EQ(WindowHooks.menuBar->current.items[2], nullptr);
  });
}

}  // namespace

namespace {

using namespace geotools;

TEST_F(GeometryOptions, TheContextMenuEndsWithTheOptionsAndPerformsThem) {
  Start(L"GA:=point(0,0);\n");
  PointAt(0, 0);
  // Opens the menu in one step and chooses in another, with an idle wait between them, so the list
  // is the key target by the time its row is set.
  h.RunOnCalc([](CCalc &) { ContextMenuKey(); });
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    // Colour, trace on, point style, hide, hide label after the fixed entries: hide is the fourth.
    chooser->SetSelected(ContextMenuFixedSize() + 3);
  });
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(Data().GeoData[0]->BitField1 & GeoVisible); });
}

}  // namespace

namespace {

using namespace geotools;

// The drawing of an instruction takes the theme's shades: a point near the pointer in shade 6, a
// selected one in shade 3, and its label in shade 5, which stands out from the background.
TEST_F(GeometryTools, PointsAndLabelsAreDrawnInTheirThemeShades) {
  Start(L"GA:=point(1,1);\n");
  // A shade of -1 means the plain foreground colour instead of a theme shade. The last case fixes
  // the precedence: a point both selected and near the pointer takes the selected shade.
  struct TCase {
    const char *name;
    uint8_t flags;
    int shade;
  };
  const TCase cases[] = {
      {"plain", 0, -1},
      {"near the pointer", GeoNearPointer, kThemeShade6},
      {"selected", GeoSelected, kThemeShade3},
      {"selected near the pointer", GeoNearPointer | GeoSelected, kThemeShade3},
  };
  h.RunOnCalc([&](CCalc &) {
    TGeometry::CGeoData &g = *Data().GeoData[0];
    ASSERT_EQ(g.displayUsed, 1);
    const long x = long(g.displayData[0]->w[0]), y = long(g.displayData[0]->w[1]);
    for (const TCase &c : cases) {
      g.selectionFlags = c.flags;
      Plot()->Draw();
      const unsigned want = c.shade < 0 ? GetColorFG() : ThemeColour(c.shade);
      EXPECT_EQ(Plot()->GetPixel(x, y) & 0xFFFFFFu, want & 0xFFFFFFu) << c.name;
    }
    g.selectionFlags = 0;
    Plot()->Draw();
    // The label "A" right of the point, smoothed at its edges: its full-strength pixels are in
    // the shade's colour.
    const unsigned ink = ThemeColour(kThemeShade5) & 0xFFFFFFu;
    // The largest difference in any one of the three bytes, so a pixel is close only when all of
    // them are. Edge pixels are blends, hence the search for the nearest pixel and the allowance
    // of 8.
    const auto distance = [ink](unsigned p) {
      long d = 0;
      for (int shift : {0, 8, 16}) d = std::max(d, std::labs(long((p >> shift) & 0xFF) - long((ink >> shift) & 0xFF)));
      return d;
    };
    long nearest = 255;
    for (long dy = -4; dy <= 14; ++dy)
      for (long dx = 3; dx <= 14; ++dx) nearest = std::min(nearest, distance(Plot()->GetPixel(x + dx, y + dy)));
    EXPECT_LE(nearest, 8) << "the label in " << std::hex << ink;
  });
}

}  // namespace
