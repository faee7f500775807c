// The Geometry app driven through the harness: it is an app of the library, it opens on its Plot
// view, the view draws a construction over the default window, the window follows the keys, and
// the construction is found again after a restart on the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "kit/core/graphix.h"
#include "apps/geometry/geometry_plot.h"
#include "decimal/convert.h"
#include "decimal/convert.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/app_cas.h"
#include "objects/language/eval_text.h"
#include "tests/e2e_geometry/geometry_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

namespace {

// Most tests reach the app in one of two ways: directly through its TGeometry inside RunOnCalc, or
// as a program would, by handing entry text to Value and comparing the printed result. SetUp gives
// every test a new folder and a started app, so nothing carries over between tests, while the
// steps within one test build on each other. Keys and redraws are posted work, so WaitIdle comes
// before pixels or view state are read. OpenPlot yields null unless the Plot view holds the keys,
// which is how the tests check which view is open.
CGeoPlot2 *OpenPlot() { return Desktop != nullptr ? dynamic_cast<CGeoPlot2 *>(Desktop->keyTarget) : nullptr; }

// Adds an instruction of that CAS text to the current construction.
void Add(TGeometry &g, const wchar_t *name, const wchar_t *text) {
  TGeoValue def;
  // A failed parse returns from Add alone; the calling test carries on without the entry.
  ASSERT_EQ(CasParseString(EngineCasParser, text, def.reset(), 1000), nullptr) << std::wstring(text);
  // Inserting at Count() appends, so a later definition can name an earlier entry. Add does not
  // evaluate the entry; a test that needs its value or its drawing calls instructionChanged or has
  // the view opened again.
  g.InstructionAddAtPos(new TGeometry::CGeoData(def.get(), name, &g), g.Count());
}

class GeometryApp_ : public CGeometrySession {};

TEST_F(GeometryApp_, StartingTheAppOpensItsPlotViewOverTheDefaultWindow) {
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr) << "the Plot view opens first";
    EXPECT_EQ(view->geometry, GeometryDataOf(CurrentApp()));
    EXPECT_EQ(view->geometry->plotView, view);
    EXPECT_EQ(view->width, 320);
    // 320 pixels of 0.1 units span 32 units, which is x from -16 to 16.
    EXPECT_DOUBLE_EQ(view->Screen().upp, 0.1);
  });
}

TEST_F(GeometryApp_, APointIsDrawnAsARingAtItsPixel) {
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr);
    Add(*view->geometry, L"GA", L"point(2.5,3.5)");
    // Evaluation comes before the screen update, because the ring is placed from the evaluated
    // point.
    view->geometry->instructionChanged(0, false, true);
    view->UpdateScreenAfterWindowChange();
  });
  h->WaitIdle();
  // (2.5, 3.5) is pixel (185, 75): the ring's top side and its inside.
  EXPECT_EQ(h->Pixel(185, 73), GetColorFG());
  // The ring lies two pixels from the centre, and the diagonal neighbour checked below falls in
  // the gap between the two.
  EXPECT_EQ(h->Pixel(187, 75), GetColorFG());
  EXPECT_EQ(h->Pixel(185, 75), GetColorFG()) << "the centre pixel";
  EXPECT_EQ(h->Pixel(186, 76), GetColorBG());
}

TEST_F(GeometryApp_, KeysMoveThePointerAndZoomAboutIt) {
  h->PostKey(K_Right);
  h->PostKey(K_Right);
  h->PostKey(K_Up);
  h->WaitIdle();
  h->RunOnCalc([](CCalc &) {
    CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr);
    // The pointer starts at the centre (160, 110). Two steps right and one up give (162, 109), and
    // 2 pixels of 0.1 units make x = 0.2.
    EXPECT_EQ(view->geometry->pointerPixel[0], 162);
    EXPECT_EQ(view->geometry->pointerPixel[1], 109);
    EXPECT_NEAR(view->geometry->Mouserx[0], 0.2, 1e-9);
  });
  h->PostKey(K_Plus);
  h->WaitIdle();
  h->RunOnCalc([](CCalc &) {
    const TGeometry &g = *OpenPlot()->geometry;
    // CartToPix[1] is the size of a pixel in plot units, so zooming in halves it from 0.1 to 0.05.
    // dims[0] is the live window and dims[1] the previous one.
    EXPECT_DOUBLE_EQ(g.dims[0].CartToPix[1], 0.05);
    EXPECT_DOUBLE_EQ(g.dims[1].CartToPix[1], 0.1) << "the window before the zoom kept for undo";
    EXPECT_EQ(g.pointerPixel[0], 160) << "the pointer at the centre";
  });
}

TEST_F(GeometryApp_, TheConstructionIsFoundAgainAfterARestart) {
  h->RunOnCalc([](CCalc &calc) {
    TGeometry *g = GeometryDataOf(CurrentApp());
    ASSERT_NE(g, nullptr);
    Add(*g, L"GA", L"point(1,2)");
    Add(*g, L"GB", L"circle(GA,3)");
    g->dims[0].CartToPix[1] = 0.2;
    CurrentApp()->state |= AppStateSave;
    ASSERT_TRUE(SaveAllCalcData(calc));
  });
  // The first calculator must be gone before Start runs: assigning the new one to h would
  // construct it while the old one still existed, leaving two on the same folder.
  h.reset();
  Start();
  h->RunOnCalc([](CCalc &) {
    TGeometry *g = GeometryDataOf(CurrentApp());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 2);
    EXPECT_STREQ(g->GeoData[1]->name, L"GB");
    EXPECT_DOUBLE_EQ(g->dims[0].CartToPix[1], 0.2);
    EXPECT_FALSE(CasIsUndefined(g->GeoData[1]->value.get())) << "evaluated when the view opened";
    EXPECT_EQ(g->GeoData[1]->displayUsed, 1) << "the circle's display item";
  });
}

// The printed value of an entry evaluated as a program would, or "error <code>".
std::wstring Value(CCalcHarness &h, const std::wstring &text) {
  std::wstring result;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *value = EvalText(text.c_str());
    // This leaves only the lambda, so an entry without a value gives an empty string, as does a
    // value that does not print.
    if (value == nullptr) return;
    if (value->IsError()) {
      result = L"error " + std::to_wstring(long(value->Error()->Code()));
    } else if (wchar_t *printed = value->print(nullptr)) {
      result = printed;
      std::free(printed);
    }
    // Printed numbers carry the Unicode minus sign U+2212; replacing it lets the tests write
    // "-3.5" with a plain hyphen.
    for (wchar_t &c : result)
      if (c == L'\u2212') c = L'-';
    // A value with no references belongs to nobody else and is deleted here, after its text has
    // been copied; one that is referenced is left to its holders.
    if (value->refCount == 0) value->Delete();
  });
  return result;
}

long CountOf(CCalcHarness &h) {
  long n = -1;
  h.RunOnCalc([&](CCalc &) { n = GeometryDataOf(CurrentApp())->Count(); });
  return n;
}

// The drawing commands of programs map through the live window while the app is current: a
// point's pixel is the one the Plot view draws it at, give or take one, in the default window and
// in a moved and zoomed one.
TEST_F(GeometryApp_, DrawingCommandsMapPointsWhereThePlotViewDrawsThem) {
  // The points are chosen to land well inside the view. In the second window x = 1.5 is (1.5 + 3)
  // / 0.05 = 90 pixels from the left; in the third x = 300 is (300 - 100) / 2 = 100.
  const struct {
    const wchar_t *window[3];
    double x, y;
  } cases[] = {
      {{L"Xmin:=-16", L"Ymin:=-11", L"PixSize:=0.1"}, 0, 0},
      {{L"Xmin:=-3", L"Ymin:=-2", L"PixSize:=0.05"}, 1.5, 4.25},
      {{L"Xmin:=100", L"Ymin:=-300", L"PixSize:=2"}, 300, -100},
  };
  for (const auto &c : cases) {
    // Value enters RunOnCalc itself, so the window is stored before the lambda below is run.
    for (const wchar_t *entry : c.window) Value(*h, entry);
    h->RunOnCalc([&](CCalc &) {
      TGeoScreen screen;
      screen.Follow(*GeometryDataOf(CurrentApp()));
      const CApp::CGraphixPtr mapper;
      zqreal x, y;
      fDoubleToZQ(c.x, &x);
      fDoubleToZQ(c.y, &y);
      const TPixL p = mapper.graphix->ToPixel({x, y});
      SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ") mapped to " << p.x << "," << p.y);
      EXPECT_LE(std::labs(p.x - screen.PixelX(c.x)), 1);
      EXPECT_LE(std::labs(p.y - screen.PixelY(c.y)), 1);
    });
  }
}

// What a program draws while the Plot view has the keys shows over the view, through later draw
// passes, until the view has something new to show (here a key that moves its pointer).
TEST_F(GeometryApp_, APointDrawnByAProgramShowsOverThePlotViewUntilAKey) {
  constexpr unsigned kRed = 0xFF0000;
  // A failed assertion inside the lambda ends only the lambda; the negative start values then stop
  // the test at the ASSERT_GE checks.
  TPixL at{-1, -1};
  h->RunOnCalc([&](CCalc &) {
    const CGeoPlot2 *view = OpenPlot();
    ASSERT_NE(view, nullptr);
    TGeoScreen screen;
    screen.Follow(*GeometryDataOf(CurrentApp()));
    // PixelX and PixelY count from the view's corner, while h->Pixel reads the whole screen, so
    // the view's position is added.
    at = {view->x + screen.PixelX(2), view->y + screen.PixelY(3)};
  });
  ASSERT_GE(at.x, 0);
  ASSERT_GE(at.y, 0);
  EXPECT_NE(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed) << "the view does not draw red there";
  EXPECT_EQ(Value(*h, L"PIXON(2,3,#FF0000h)"), L"1");
  h->WaitIdle();
  EXPECT_EQ(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed) << at.x << "," << at.y;
  h->Advance(200);
  EXPECT_EQ(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed) << "a later draw pass keeps it";
  h->PostKey(K_Right);
  h->WaitIdle();
  EXPECT_NE(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed) << "the view draws itself again after a key";
  // A program's change of the window draws the view again too.
  EXPECT_EQ(Value(*h, L"PIXON(2,3,#FF0000h)"), L"1");
  h->WaitIdle();
  // The pixel has to be red again first, or the check after the store into Xmin would pass without
  // any redraw.
  ASSERT_EQ(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed);
  EXPECT_EQ(Value(*h, L"Xmin:=-15"), L"-15");
  h->WaitIdle();
  EXPECT_NE(h->Pixel(at.x, at.y) & 0xFFFFFF, kRed) << "after a store into Xmin";
}

TEST_F(GeometryApp_, TheWindowVariablesAreCheckedAndClamped) {
  // The steps run in order on one calculator, and the values they leave are checked below. PixSize
  // has to be above 0.001, so 0.001 itself is refused and 0.0011 accepted. A store answers with
  // the value given, not the one kept: Axes:=-3 answers -3, yet Axes then reads 1.
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"Xmin:=2", L"2"},
      {L"Ymin:=-3.5", L"-3.5"},
      {L"PixSize:=0.001", L"error 24"},
      {L"PixSize:=0.0011", L"0.0011"},
      {L"Xtick:=0", L"error 24"},
      {L"Axes:=0", L"0"},
      {L"Axes", L"0"},
      {L"Axes:=-3", L"-3"},
      {L"Axes", L"1"},
      {L"Labels:=5", L"5"},
      {L"Labels", L"1"},
      {L"GridDots", L"0"},
  };
  for (const auto &[entry, shown] : steps) EXPECT_EQ(Value(*h, entry), shown) << std::wstring(entry);
  // A tick that is too large is accepted and reduced to 10000, unlike zero, which is refused.
  EXPECT_NE(Value(*h, L"Xtick:=20000"), L"error 24");
  h->RunOnCalc([](CCalc &) {
    const TGeometry &g = *GeometryDataOf(CurrentApp());
    EXPECT_DOUBLE_EQ(g.dims[0].x_tick[0], 10000) << "clamped";
    EXPECT_DOUBLE_EQ(g.dims[0].window_xmin[1], -3.5);
    // CartToPix[0] is the reciprocal of the pixel size, and a store into PixSize has to keep the
    // two in step.
    EXPECT_DOUBLE_EQ(g.dims[0].CartToPix[0], 1 / 0.0011);
    EXPECT_TRUE(g.flagsForPersistence & GeoLabels);
    EXPECT_FALSE(g.flagsForPersistence & GeoAxes) << "Axes reads inverted";
  });
}

TEST_F(GeometryApp_, InstructionIsTheConstructionAsText) {
  EXPECT_EQ(Value(*h, L"Instruction"), L"\"\"");
  // With no instructions there is no last one to fall back on, so an index is an error here,
  // although 99 is accepted once there are three.
  EXPECT_EQ(Value(*h, L"Instruction(1)"), L"error 24");
  // A store of the whole text answers 0 when every line was read.
  EXPECT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=point(3,4);\nGC:=segment(GA,GB);\""), L"0");
  EXPECT_EQ(CountOf(*h), 3);
  const std::wstring text = Value(*h, L"Instruction");
  EXPECT_NE(text.find(L"GC:= segment(GA,GB); // c(FF000000) v(1) "), std::wstring::npos) << text;
  EXPECT_EQ(Value(*h, L"Instruction(99,2)"), L"\"GC\"") << "past the count the last";
  // An instruction is picked by name as well as by number; field 5 is the colour, shown as
  // c(FF000000) in the text.
  EXPECT_EQ(Value(*h, L"Instruction(\"GB\",5)"), L"#FF000000h");
  EXPECT_EQ(Value(*h, L"Instruction(2,13)"), L"error 24");
  // A second line that does not read changes nothing and answers where reading stopped.
  EXPECT_EQ(Value(*h, L"Instruction:=\"GA:=point(5,5);\nGB:=point(1,;\""), L"27") << "at the bad ;";
  EXPECT_EQ(CountOf(*h), 3);
  // The first line of the failed text, GA:=point(5,5), was readable, yet GA keeps its old
  // definition: the store takes effect as a whole or not at all.
  EXPECT_EQ(Value(*h, L"Instruction"), text);
}

TEST_F(GeometryApp_, AttributeStoresCheckBeforeTheyChange) {
  ASSERT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=point(3,4);\nGC:=point(5,6);\""), L"0");
  // Index 0 appends an instruction and then applies the field to it, so the count goes from 3 to
  // 4.
  EXPECT_EQ(Value(*h, L"Instruction(0,2):=\"GZ\""), L"1") << "a new instruction, then renamed";
  EXPECT_EQ(CountOf(*h), 4);
  EXPECT_EQ(Value(*h, L"Instruction(4,2)"), L"\"GZ\"");
  EXPECT_EQ(Value(*h, L"Instruction(1,2):=\"GB\""), L"error 24") << "the name of another instruction";
  // This name has 32 characters, too many for an instruction.
  EXPECT_EQ(Value(*h, L"Instruction(1,2):=\"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF\""), L"error 24");
  EXPECT_EQ(Value(*h, L"Instruction(1,2):=\"1A\""), L"error 24") << "no identifier";
  EXPECT_EQ(Value(*h, L"Instruction(1,5):=4294967295"), L"error 24");
  EXPECT_EQ(Value(*h, L"Instruction(9,7):=9"), L"error 24");
  EXPECT_EQ(CountOf(*h), 4) << "a refused store past the count adds nothing";
}

TEST_F(GeometryApp_, ThePinnedTextAndTheAnimationAreListsOrEmpty) {
  ASSERT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=element(-5,5,1);\""), L"0");
  // Field 11 takes exactly four numbers and field 12 six here; {} clears either. Both check the
  // range of their leading numbers: field 11 accepts 2 but not 8 in first place, and field 12
  // accepts {2,7,...} but neither a first number of 4 nor a second of 16.
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"Instruction(1,11)", L"{}"},
      {L"Instruction(1,11):={2,0.5,3,-4}", L"1"},
      {L"Instruction(1,11)", L"{2,0.5,3,-4}"},
      {L"Instruction(1,11):={8,0.5,3,-4}", L"error 24"},
      {L"Instruction(1,11):={2,0.5,3}", L"error 24"},
      {L"Instruction(1,11):={}", L"1"},
      {L"Instruction(1,11)", L"{}"},
      {L"Instruction(1,12)", L"{}"},
      {L"Instruction(2,12)", L"{}"},
      {L"Instruction(2,12):={2,7,1,0,10,2}", L"1"},
      {L"Instruction(2,12)", L"{2,7,1,0,10,2}"},
      {L"Instruction(2,12):={4,7,1,0,10,2}", L"error 24"},
      {L"Instruction(2,12):={2,16,1,0,10,2}", L"error 24"},
      {L"Instruction(2,12):={}", L"1"},
      {L"Instruction(2,12)", L"{}"},
  };
  for (const auto &[entry, shown] : steps) EXPECT_EQ(Value(*h, entry), shown) << std::wstring(entry);
}

TEST_F(GeometryApp_, DelInstructionDeletesRangesAndNothingDuringEvaluation) {
  ASSERT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=point(3,4);\nGC:=point(5,6);\nGD:=point(7,8);\""), L"0");
  // A range whose end lies before its start is refused, and nothing is deleted.
  EXPECT_EQ(Value(*h, L"DelInstruction(3,2)"), L"error 24");
  EXPECT_EQ(Value(*h, L"DelInstruction(0)"), L"1");
  EXPECT_EQ(CountOf(*h), 3);
  // The end of a range is cut to the count: of three instructions the second and third go, and one
  // is left.
  EXPECT_EQ(Value(*h, L"DelInstruction(2,99)"), L"1");
  EXPECT_EQ(CountOf(*h), 1);
  // An instruction whose evaluation reads DelInstruction leaves the construction whole.
  ASSERT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=DelInstruction;\""), L"0");
  // Evaluating GB runs DelInstruction while the construction is being walked; deleting entries at
  // that point would pull them from under the walk. The same word entered afterwards, outside
  // evaluation, empties the construction.
  h->RunOnCalc([](CCalc &) { GeometryDataOf(CurrentApp())->instructionChanged(0, false, true); });
  EXPECT_EQ(CountOf(*h), 2);
  EXPECT_EQ(Value(*h, L"DelInstruction"), L"1");
  EXPECT_EQ(CountOf(*h), 0);
}

TEST_F(GeometryApp_, ObjectsAreVariablesOfHomeAndTheCas) {
  ASSERT_EQ(Value(*h, L"Instruction:=\"GA:=point(1,2);\nGB:=circle(GA,3);\""), L"0");
  h->RunOnCalc([](CCalc &) {
    TGeometry &g = *GeometryDataOf(CurrentApp());
    // GB's circle is defined through GA, so it gets a value only if the CAS resolves GA to the
    // instruction before it.
    g.instructionChanged(0, false, true);
    ASSERT_EQ(g.Count(), 2);
    EXPECT_FALSE(CasIsUndefined(g.GeoData[1]->value.get())) << "the CAS found GA";
  });
  EXPECT_NE(Value(*h, L"GA"), L"error 24");
  EXPECT_EQ(Value(*h, L"GQ"), L"0") << "an unknown name is no object";
}

}  // namespace
