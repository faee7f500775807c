// The construction tools of the Geometry Plot view driven as a user drives them: tools started by
// name, key, letter and from the command menu, inputs confirmed with ENTER on objects near the
// pointer or on empty ground (new points made only when the command completes), stepping back
// with Esc, typed values on the command line, the commands each tool builds, the immediate zooms
// and the command bar's prompt line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_functions.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_plots.h"
#include "apps/geometry/geometry_tools.h"
#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "kit/menus/menu_id.h"
#include "objects/core/casfunctions.h"
#include "runtime/resfile.h"
#include "tests/e2e_geometry/geometry_tools_fixture.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

using namespace geotools;

// Each test loads a starting construction, starts a tool, feeds it pointer positions and keys, and
// then reads the result inside RunOnCalc. A staged tool counts its confirmed inputs and goes back
// to 0 once its command is built, so the tests look at both that counter and the construction to
// tell a half-done tool from a finished one. New points enter the construction ahead of the
// command that uses them and take the next names in order (GA, GB, then GC), which is what the
// expected names and indexes rest on. Steps within a test build on the state left by the previous
// ones, so their order matters.
TEST_F(GeometryTools, ASegmentOnEmptyGroundMakesItsPointsOnlyWhenItCompletes) {
  Start();
  Run(L"segment");
  PointAt(1, 1);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    // The first input is recorded, nothing is added yet, and the preview follows the pointer.
    EXPECT_EQ(Data().Count(), 0);
    // ASSERT_NE returns from this lambda alone, not from the test. It protects the reads of the
    // tool below, while the steps after RunOnCalc still run if it fails.
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->count, 1);
    // This move also supplies the second input: the ENTER after this block confirms at (4,5),
    // which becomes GB.
    Plot()->MovePointer(4.0, 5.0);
    EXPECT_TRUE(tool->HasPreview());
    EXPECT_TRUE(CasIsCallOf(tool->preview.get(), "segment"));
    EXPECT_EQ(Data().Count(), 0);
  });
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Lines(), L"GA:=point(1.,1.)\nGB:=point(4.,5.)\nGC:=segment(GA,GB)\n");
    EXPECT_TRUE(IsCall(L"GC", "segment", {L"GA", L"GB"}));
    // The tool starts over for the next segment.
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->count, 0);
    // The bookkeeping goes back to 0 with the counter even though three objects now exist, so the
    // next segment starts with nothing recorded from this one.
    EXPECT_EQ(tool->firstNewIndex, 0);
    // The segment was evaluated and drawn.
    EXPECT_EQ(Data().GeoData[2]->displayUsed, 1);
  });
}

TEST_F(GeometryTools, ASecondSegmentOnAnExistingPointNamesItAndCreatesOnlyTheNewOne) {
  Start(L"GA:=point(0,0);\n");
  Run(L"segment");
  // Slightly off GA on purpose. The confirmed input must pick up the existing point rather than
  // make a second one at (0.05,0).
  PointAt(0.05, 0);
  Keys({K_Enter});
  PointAt(-5, 5);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(IsCall(L"GC", "segment", {L"GA", L"GB"}));
    // GA, the one new point GB and the segment GC. A count of 4 would mean that the first input
    // had made a point of its own.
    EXPECT_EQ(Data().Count(), 3);
  });
}

TEST_F(GeometryTools, EscStepsBackToTheFirstInputsPlaceThenEndsTheTool) {
  Start();
  Run(L"segment");
  PointAt(1, 2);
  Keys({K_Enter});
  PointAt(6, 6);
  Keys({K_Esc});
  h.RunOnCalc([](CCalc &) {
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->count, 0);
    // The pointer was moved to (6,6) before Esc, so finding it at (1,2) shows that the step back
    // restored the place of the first input.
    EXPECT_NEAR(Data().Mouserx[0], 1, 1e-9);
    EXPECT_NEAR(Data().Mouserx[1], 2, 1e-9);
    EXPECT_EQ(std::wstring(tool->GetPrompt()), std::wstring(CResourceFile::StringFromID(GeoPromptPoint, 0)));
  });
  // With no input left to take back, the same key now ends the tool.
  Keys({K_Esc});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    EXPECT_EQ(Data().Count(), 0);
    // The bar is one line again, the view down to it.
    EXPECT_EQ(Plot()->menu->height, CGeoPlot2::CGeoMenuObject::MenuLine);
    // The view's height follows the bar's top edge, so it has to be set again whenever the bar
    // gains or loses its prompt line.
    EXPECT_EQ(Plot()->height, Plot()->menu->y + 1);
  });
}

TEST_F(GeometryTools, StageMasksRepeatEveryFourStagesAndPromptsFollowThem) {
  Start();
  h.RunOnCalc([](CCalc &) {
    // The tool is handed to the view, which holds it from here on; the test does not delete it.
    // Four masks serve up to 15 stages.
    auto *tool = new CMultiStageActionSequence<15>(Plot(), GeoStages(GeoP, GeoS, GeoC, GeoL | GeoC), "polygon");
    Plot()->SetActionSequence(tool);
    const uint8_t expected[] = {GeoP, GeoS, GeoC, GeoL | GeoC};
    const uint32_t prompts[] = {GeoPromptPoint, GeoPromptStraight, GeoPromptCircle, GeoPromptCurve};
    for (long s = 0; s < 9; ++s) {
      // The counter is set directly instead of confirming inputs. Stage 6, for example, must use
      // mask 6 % 4 = 2, the circle one.
      tool->count = s;
      EXPECT_EQ(tool->StageKinds(), expected[s % 4]) << s;
      // Stages 4 and 8 ask for a point again, and their wording depends on whether a point was
      // asked for before, so multiples of four are left out here and tried below.
      if (s > 0 && s % 4 != 0) {
        EXPECT_EQ(tool->PromptID(), prompts[s % 4]) << s;
      }
    }
    // Points-only stages after the first one that asked for a point ask for another point.
    tool->count = 0;
    // Forgets which stage first asked for a point. Stage 0 has to be asked for its prompt before
    // stage 4, or stage 4 would not count as a later one.
    tool->firstPointStage = -1;
    EXPECT_EQ(tool->PromptID(), GeoPromptPoint);
    tool->count = 4;
    EXPECT_EQ(tool->PromptID(), GeoPromptAnotherPoint);
  });
}

TEST_F(GeometryTools, ThePointToolAddsOnePointPerEnterAndStays) {
  Start();
  Type(L"p");
  PointAt(1, 1);
  Keys({K_Enter});
  PointAt(2, 3);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Lines(), L"GA:=point(1.,1.)\nGB:=point(2.,3.)\n");
    // One input completes this command, so two ENTERs give two points and the same kind of tool is
    // still active, asking for the next location.
    ASSERT_NE(dynamic_cast<CPointActionSequence *>(Tool()), nullptr);
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(GeoPromptLocation, 0)));
  });
  // No input is pending after a completed point, so a single Esc is enough to end the tool.
  Keys({K_Esc});
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Tool(), nullptr); });
}

TEST_F(GeometryTools, AMidpointOnASegmentCompletesAtOnceAndALineIsNotOffered) {
  Start(L"GA:=point(0,0);\nGB:=point(4,0);\nGC:=segment(GA,GB);\nGD:=line(point(0,3),point(4,3));\n");
  Run(L"midpoint");
  PointAt(2, 3);
  h.RunOnCalc([](CCalc &) {
    // The pointer lies exactly on GD, which runs along y = 3, so distance does not explain the
    // cleared flag: the midpoint tool has to refuse a line.
    EXPECT_FALSE(Data().GeoData[3]->selectionFlags & GeoNearPointer);
    EXPECT_FALSE(Tool()->CanSelect(Data().GeoData[3]));
  });
  // One ENTER is enough here because a segment already supplies both ends. The midpoint of (0,0)
  // and (4,0) is (2,0), checked below.
  PointAt(2, 0);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(IsCall(L"GE", "midpoint", {L"GC"}));
    EXPECT_NEAR(At(L"GE").first, 2, 1e-9);
  });
}

TEST_F(GeometryTools, ParallelInEitherOrderBuildsThePointThenTheLine) {
  Start(L"GA:=point(0,5);\nGB:=point(-5,0);\nGC:=point(5,0);\nGD:=line(GB,GC);\n");
  Run(L"parallel");
  // First round: the point GA, then the line GD. The line is picked at (2,0), away from GB and GC,
  // so that neither of the points defining it is taken instead.
  PointAt(0, 5);
  Keys({K_Enter});
  PointAt(2, 0);
  Keys({K_Enter});
  // Second round with the inputs swapped. The command must still name the point first, so both
  // results have the same arguments.
  PointAt(2, 0);
  Keys({K_Enter});
  PointAt(0, 5);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(IsCall(L"GE", "parallel", {L"GA", L"GD"}));
    // GF is never an automatic name.
    EXPECT_TRUE(IsCall(L"GG", "parallel", {L"GA", L"GD"})) << Lines();
  });
}

TEST_F(GeometryTools, ATangentOnAPointOfACircleIsTheTangentAtThatPoint) {
  // Parameter 0 puts GB at (5,0) on the circle of radius 5, where it coincides with the curve. GC
  // lies outside the circle.
  Start(L"GA:=circle(point(0,0),5);\nGB:=element(GA,0.0);\nGC:=point(0,8);\n");
  Run(L"tangent");
  PointAt(5, 0);
  // The circle and the point on it lie there: the chooser asks, the point is taken.
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
  // The circle is the first row and the point the second, so one step down picks GB. A point on a
  // circle determines the tangent alone, so the command is built without a second input.
  Keys({K_Down, K_Enter});
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(IsCall(L"GD", "tangent", {L"GB"})) << Lines(); });
  // The circle, then that point: the tangent at the point; then a point off the circle.
  PointAt(-5, 0);
  Keys({K_Enter});
  // At stage 1 only points are offered: the point on the circle alone.
  PointAt(5, 0);
  Keys({K_Enter});
  // Another place on the circle, since 9 + 16 = 25, and away from GB. This time the second input
  // is GC at distance 8, so the circle has to stay in the command.
  PointAt(-3, 4);
  Keys({K_Enter});
  PointAt(0, 8);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    // The circle was confirmed first, yet it is dropped from the command because GB already
    // carries it.
    EXPECT_TRUE(IsCall(L"GE", "tangent", {L"GB"})) << Lines();
    // GG follows GE because the name GF is passed over.
    EXPECT_TRUE(IsCall(L"GG", "tangent", {L"GA", L"GC"})) << Lines();
  });
}

TEST_F(GeometryTools, AMedianFromAVertexAndASideNamesTheSidesEnds) {
  Start(L"GA:=point(0,5);\nGB:=point(-5,0);\nGC:=point(5,0);\nGD:=segment(GB,GC);\n");
  Run(L"median_line");
  PointAt(0, 5);
  Keys({K_Enter});
  // The pointer is on the side GD, between its ends and away from both of them, so the segment
  // itself is the input.
  PointAt(2, 0);
  Keys({K_Enter});
  // The segment is replaced by the two points it was built from: the command gets GA, GB and GC
  // and never mentions GD.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(IsCall(L"GE", "median_line", {L"GA", L"GB", L"GC"})) << Lines(); });
}

TEST_F(GeometryTools, TheRandomPointStepsTheSeedTwiceAndIgnoresThePointer) {
  Start();
  h.RunOnCalc([](CCalc &) {
    Data().Simpleu32Randseed = 7;
    // Unsigned 32-bit arithmetic wraps on overflow, as the generator's does. From seed 7 the first
    // step gives 1025555898, whose remainder by 320 is 58, so px is 58; the second step gives the
    // row.
    const uint32_t s1 = 1664525u * 7u + 1013904223u, s2 = 1664525u * s1 + 1013904223u;
    long px = 0, py = 0;
    RandomPixel(Data(), 320, 200, px, py);
    EXPECT_EQ(px, long(s1 % 320));
    EXPECT_EQ(py, long(s2 % 200));
    // The seed left behind is the second step's value, so the next random point continues from
    // there.
    EXPECT_EQ(Data().Simpleu32Randseed, s2);
    ASSERT_TRUE(Plot()->ExecuteFunction(L"random"));
    // Parks the pointer at the origin, so that a tool which used it would place its points there
    // and fail the comparison below.
    Plot()->MovePointer(0.0, 0.0);
  });
  Keys({K_Enter, K_Enter});
  h.RunOnCalc([](CCalc &) {
    ASSERT_EQ(Data().Count(), 2);
    EXPECT_NE(At(L"GA"), At(L"GB"));
    EXPECT_NE(At(L"GA"), std::make_pair(0.0, 0.0));
  });
}

TEST_F(GeometryTools, AnIsoscelesTriangleOpensTheCommandLineForItsAngle) {
  Start();
  Run(L"isosceles_triangle");
  PointAt(0, 0);
  Keys({K_Enter});
  PointAt(4, 0);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    CCommandLine *line = TheCommandLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->IsHidden());
    EXPECT_TRUE(Tool()->commandLineOpened);
    EXPECT_EQ(std::wstring(Tool()->GetPrompt()), std::wstring(CResourceFile::StringFromID(GeoPromptAngle, 0)));
    // Both points are confirmed but still held by the tool. They enter the construction together
    // with the command, once the angle is known.
    EXPECT_EQ(Data().Count(), 0);
  });
  Type(L"45");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(CasIsCallOf(Data().GeoData[2]->def.get(), "isosceles_triangle")) << Lines();
    // The typed value goes in as written: 45, without the decimal point that coordinates taken
    // from the pointer get.
    EXPECT_NE(Def(L"GC").find(L"(GA,GB,45)"), std::wstring::npos) << Lines();
    EXPECT_TRUE(TheCommandLine()->IsHidden());
  });
}

TEST_F(GeometryTools, CancelOnTheLineTheToolOpenedStepsBackAndABadValueKeepsTheLine) {
  Start();
  Run(L"isosceles_triangle");
  PointAt(0, 0);
  Keys({K_Enter});
  PointAt(4, 0);
  Keys({K_Enter});
  // Text that does not parse: the tool must refuse it without losing the two points already
  // confirmed.
  Type(L"4+*");
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Data().Count(), 0);
    // Still at the value stage, with both points held.
    EXPECT_EQ(dynamic_cast<CGeoStagedSequence *>(Tool())->count, 2);
  });
  // The error box closed, the line still holds the text.
  Keys({K_Esc});
  h.RunOnCalc([](CCalc &) {
    EXPECT_FALSE(TheCommandLine()->IsHidden());
    const wchar_t *text = TheCommandLine()->GetText(false, false);
    EXPECT_EQ(std::wstring(text != nullptr ? text : L""), L"4+*");
    // Calls the Cancel button's handler directly. It hides the line and takes back one input, from
    // two to one.
    ActionSequenceCancelClick(nullptr, 0);
  });
  h.RunOnCalc([](CCalc &) {
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->count, 1);
    EXPECT_TRUE(TheCommandLine()->IsHidden());
    // Back at the second point's place (4,0), ready for it to be chosen again.
    EXPECT_NEAR(Data().Mouserx[0], 4, 1e-9);
  });
}

TEST_F(GeometryTools, KeysAndLettersStartTheirRowsAndAZoomKeyEndsAHalfDoneTool) {
  Start();
  Keys({K_9});
  h.RunOnCalc([](CCalc &) {
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(tool->function, "segment");
  });
  PointAt(1, 1);
  double upp = 0;
  // The scale is saved before the zoom key, because the expectation below is relative to it: one
  // press halves the units per pixel.
  h.RunOnCalc([&](CCalc &) { upp = Data().dims[0].CartToPix[1]; });
  Keys({K_Enter, K_Plus});
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Tool(), nullptr);
    // The half-done segment held one point that was never added, so ending the tool leaves the
    // construction empty.
    EXPECT_EQ(Data().Count(), 0);
    EXPECT_NEAR(Data().dims[0].CartToPix[1], upp / 2, 1e-12);
  });
  Type(L"T");
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CtriangleActionSequence *>(Tool()), nullptr); });
  // A letter with a tool active goes to the tool: here it jumps to the point of that name.
  h.RunOnCalc([](CCalc &) {
    // The construction is still empty at this point, so the added point is named GA, and the
    // letter typed next finds it without its leading G and in lower case.
    TGeoValue p;
    CasParseString(EngineCasParser, L"point(3,3)", p.reset(), 100);
    Data().add_instruction_In_New_Var(p.get(), true, LONG_MAX);
  });
  Type(L"a");
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(dynamic_cast<CtriangleActionSequence *>(Tool()), nullptr);
    EXPECT_NEAR(Data().Mouserx[0], 3, 0.2);
    EXPECT_NEAR(Data().Mouserx[1], 3, 0.2);
  });
}

TEST_F(GeometryTools, NamesAreComparedInFullAndEveryToolBuildsACommandTheEngineKnows) {
  // These lookups read a fixed table and need no running calculator, so they come before Start.
  EXPECT_EQ(GeoFunctionByName(L"line"), 9);
  EXPECT_EQ(GeoFunctionByName(L"half_line"), 8);
  // A beginning of a name finds nothing, and line above must not be taken for half_line or the
  // other way round.
  EXPECT_EQ(GeoFunctionByName(L"lin"), -1);
  EXPECT_EQ(GeoFunctionTable[GeoFunctionByName(L"____")].key, 14);
  EXPECT_EQ(GeoFunctionByKey(34), GeoFunctionByName(L"segment"));
  EXPECT_EQ(GeoFunctionByLetter(L'e'), GeoFunctionByKey(18));
  Start();
  h.RunOnCalc([](CCalc &) {
    for (long row = 0; row < GeoFunctionCount; ++row) {
      const TGeoFunction &f = GeoFunctionTable[row];
      const std::wstring name = f.name;
      // The immediate actions act when made; they are tried on their own.
      if (name[0] == L'z' && name != L"zoombox") continue;
      if (name == L"____" || name == L"Slider" || name == L"plotfield") continue;
      CGeoPlot2::CActionSequence *tool = f.factory(Plot());
      ASSERT_NE(tool, nullptr) << row;
      Plot()->SetActionSequence(tool);
      // Tools for functions typed as text have no stages. They are recognised by the opening they
      // put on the command line, the name and a bracket.
      if (auto *typed = dynamic_cast<CFunctionPlotActionSequence *>(tool)) {
        EXPECT_EQ(std::wstring(typed->commandText), name + L"(");
        continue;
      }
      if (name == L"zoombox") continue;
      auto *staged = dynamic_cast<CGeoStagedSequence *>(tool);
      ASSERT_NE(staged, nullptr) << row;
      TGeoValue x, call;
      CasMakeReal(1, x.reset());
      // Checks the name alone: a single real 1 is passed as argument whatever inputs the tool
      // would gather.
      EXPECT_EQ(CasMakeCall(staged->function, x.get(), 1, call.reset()), ERNone) << staged->function;
      EXPECT_TRUE(staged->repeat);
    }
    // Removes the tool left active by the last row of the loop.
    Plot()->DeleteTool();
    EXPECT_EQ(Tool(), nullptr);
  });
}

TEST_F(GeometryTools, ZoomAutoLeavesAnEmptyConstructionAndKeepsAFarPointsWindowFinite) {
  Start();
  TGeometry::TDims before;
  h.RunOnCalc([&](CCalc &) {
    before = Data().dims[0];
    ASSERT_TRUE(Plot()->ExecuteFunction(L"zoomauto"));
    // With nothing to fit, the command still reports success and leaves scale and edges exactly as
    // they were.
    EXPECT_EQ(Data().dims[0].CartToPix[1], before.CartToPix[1]);
    EXPECT_EQ(Data().dims[0].window_xmin[0], before.window_xmin[0]);
    TGeoValue p;
    // A coordinate this large can overflow when it is squared or scaled, so the checks ask for
    // finite edges and scale rather than particular values.
    CasParseString(EngineCasParser, L"point(1E300,0)", p.reset(), 100);
    Data().add_instruction_In_New_Var(p.get(), true, LONG_MAX);
    Plot()->ExecuteFunction(L"zoomauto");
    for (double v : {Data().dims[0].window_xmin[0], Data().dims[0].window_xmin[1], Data().dims[0].CartToPix[1]})
      EXPECT_TRUE(std::isfinite(v));
    // Points spread along a line: five times the horizontal spread per pixel.
    Data().Reset();
    for (const wchar_t *t : {L"point(-10,0)", L"point(10,0)"}) {
      CasParseString(EngineCasParser, t, p.reset(), 100);
      Data().add_instruction_In_New_Var(p.get(), true, LONG_MAX);
    }
    Plot()->ExecuteFunction(L"zoomauto");
    // The spread is 20 units. On a view 320 pixels wide that gives 5 * 20 / 320 = 0.3125 units per
    // pixel.
    EXPECT_NEAR(Data().dims[0].CartToPix[1], 5 * 20.0 / Plot()->width, 0.01);
    // The undo brings the window of before the zooms back.
    Plot()->ExecuteFunction(L"zoomundo");
    EXPECT_EQ(Data().dims[0].CartToPix[1], before.CartToPix[1]);
  });
}

TEST_F(GeometryTools, ThePromptLineSplitsBetweenAWidePromptAndAValue) {
  // The narrower text keeps its width and the wider one gets the rest: 320 - 50 - 2 = 268 and 100
  // + 4 = 104. When both exceed half the bar they meet at 160, and an empty prompt takes no room.
  EXPECT_EQ(CGeoPlot2::CGeoMenuObject::Split(300, 50, 320), 268);
  EXPECT_EQ(CGeoPlot2::CGeoMenuObject::Split(100, 250, 320), 104);
  EXPECT_EQ(CGeoPlot2::CGeoMenuObject::Split(200, 200, 320), 160);
  EXPECT_EQ(CGeoPlot2::CGeoMenuObject::Split(0, 250, 320), 0);
  // Three points within 0.05 of the origin, so all of them are near the pointer at once and the
  // bar lists them, each without its leading G.
  Start(L"GA:=point(0,0);\nGB:=point(0.05,0);\nGCx:=point(0,0.05);\n");
  h.RunOnCalc([](CCalc &) {
    Plot()->MovePointer(0.0, 0.0);
    EXPECT_EQ(std::wstring(Plot()->menu->nearNames), L"A, B, Cx");
    ASSERT_TRUE(Plot()->ExecuteFunction(L"segment"));
    // The bar has grown by its prompt line and the view ends at its top.
    EXPECT_GT(Plot()->menu->height, CGeoPlot2::CGeoMenuObject::MenuLine);
    EXPECT_EQ(Plot()->height, Plot()->menu->y + 1);
  });
}

// Names that do not fit the bar run as a marquee while the scrolling texts are switched on: the
// bar's timer scrolls them a pixel a tick, back to the start after their width and a gap, and
// ends once everything fits again. Switched off, no timer runs.
TEST_F(GeometryTools, NamesThatDoNotFitRunAsAMarqueeWhenScrollingTextsAreOn) {
  // The points sit at (0, i/1000), the farthest 0.011 from the origin, so the pointer there is
  // near all twelve.
  std::wstring construction;
  for (int i = 0; i < 12; ++i)
    construction += L"GLongName" + std::to_wstring(i) + L":=point(0," + std::to_wstring(i) + L"/1000);\n";
  Start(construction.c_str());
  h.RunOnCalc([](CCalc &) {
    CGeoPlot2::CGeoMenuObject *bar = Plot()->menu;
    Data().flagsForPersistence &= ~uint32_t(GeoScrollText);
    Plot()->MovePointer(0.0, 0.0);
    bar->Draw();
    // Whether the names fit is recorded even with scrolling off; the switch decides only about the
    // timer.
    ASSERT_TRUE(bar->scrolls[0]) << "twelve long names do not fit";
    EXPECT_EQ(bar->scrollTimer, -1) << "no marquee while scrolling texts are off";
    Data().flagsForPersistence |= GeoScrollText;
    bar->Draw();
    EXPECT_GT(bar->scrollTimer, 0);
    const long width = bar->nearWidth;
    // Ticks are made by calling the timer function directly. Ticks 1 to width + gap - 1 each move
    // the text one pixel, and the one after the loop wraps to 0.
    for (long i = 1; i < width + CGeoPlot2::CGeoMenuObject::MarqueeGap; ++i) {
      ASSERT_EQ(CGeoPlot2::CGeoMenuObject::MarqueeTick(bar->scrollTimer, bar),
                CGeoPlot2::CGeoMenuObject::MarqueePeriod);
      ASSERT_EQ(bar->nearScroll, i);
    }
    EXPECT_EQ(CGeoPlot2::CGeoMenuObject::MarqueeTick(bar->scrollTimer, bar), CGeoPlot2::CGeoMenuObject::MarqueePeriod);
    EXPECT_EQ(bar->nearScroll, 0) << "after the text and its gap, from the start again";
    Plot()->MovePointer(20.0, 20.0);
    bar->Draw();
    EXPECT_FALSE(bar->scrolls[0]);
    // Returning 0 instead of the period is how the function stops its timer. It must also reset
    // the stored id to -1, or a later marquee would look as if it were already running.
    EXPECT_EQ(CGeoPlot2::CGeoMenuObject::MarqueeTick(bar->scrollTimer, bar), 0u) << "everything fits: the timer ends";
    EXPECT_EQ(bar->scrollTimer, -1);
  });
}

TEST_F(GeometryTools, PickingSegmentInTheCommandMenuStartsItsTool) {
  Start();
  h.RunOnCalc([](CCalc &) { Plot()->menu->StartCommandMenu(); });
  // The chooser has to be on screen before the next block looks for it as the key target.
  h.WaitIdle();
  long group = -1;
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(MenuIdGroupOf(chooser), -1);
    group = 2;  // the lines group, after the view commands and the points
    chooser->SetSelected(group);
  });
  Keys({K_Enter});
  h.RunOnCalc([&](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    // Searches by command name instead of relying on a row number, so reordering the group does
    // not break the test. 40 is just a bound on the search.
    for (long i = 0; i < 40; ++i) {
      const TZQVarFuncDef *row = nullptr;
      const TCasFunction *cas = nullptr;
      if (ChooseFromMenuIdGetSourceDefinition(chooser, i, row, cas) && cas != nullptr &&
          std::wstring(cas->name) == L"segment") {
        chooser->SetSelected(i);
        return;
      }
    }
    // Reached only when no row matched, since a match returns from the lambda above.
    ADD_FAILURE() << "no segment in the group";
  });
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    auto *tool = dynamic_cast<CGeoStagedSequence *>(Tool());
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(tool->function, "segment");
    // The chooser is gone and the plot has the keys again, so the tool can receive its first
    // input.
    EXPECT_EQ(Desktop->keyTarget, Plot());
  });
}

TEST_F(GeometryTools, ATapKeysAndTwoEntersDrawASegmentAboveTheCentre) {
  Start();
  h.RunOnCalc([](CCalc &) {
    // The tap puts the pointer at the origin. At 0.1 units per pixel, 25 steps up lead to (0,2.5)
    // and 30 steps right from there to (3,2.5).
    TMouseEvent tap{msgTap, 160, 110, 0, 0, 0, nullptr};
    Plot()->MouseEvent(&tap, false);
  });
  Keys({K_9});
  Repeat(K_Up, 25);
  Keys({K_Enter});
  Repeat(K_Right, 30);
  Keys({K_Enter});
  h.RunOnCalc([](CCalc &) {
    ASSERT_EQ(Data().Count(), 3) << Lines();
    EXPECT_NEAR(At(L"GA").first, 0, 1e-9);
    EXPECT_NEAR(At(L"GA").second, 2.5, 1e-9);
    EXPECT_NEAR(At(L"GB").first, 3, 1e-9);
    EXPECT_NEAR(At(L"GB").second, 2.5, 1e-9);
    EXPECT_TRUE(IsCall(L"GC", "segment", {L"GA", L"GB"}));
  });
}

}  // namespace
