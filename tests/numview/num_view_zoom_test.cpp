// Zooming the step of unbounded numeric views: relative zooms about the cursor row with undo, the
// presets, the integer-only views, the + and - keys, the two-finger stretch, and steps that would
// become 0.
#include <gtest/gtest.h>

#include "tests/numview/numview_test_util.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"

namespace {

using Z = ABCUnboundedNumView;

std::wstring Step(const TSettings &s) { return Text(s.grating.step); }

TEST_F(NumViewFixture, ZoomInAboutTheCursorRowAndUndoTwice) {
  TSettings s("0", "1", "4");
  TPowers *v = Open(s);
  v->SetCursor(v->cursorRow + 2, 0, CTableEdit::kCollapse);
  Draw();
  const std::wstring top = v->Cell(v->firstRow, 0);
  ASSERT_TRUE(v->PerformZoom(Z::ZoomIn));
  Draw();
  EXPECT_EQ(Step(s), L"0.25");
  EXPECT_EQ(v->Cell(v->cursorRow, 0), L"2");  // the cursor row keeps its value
  ASSERT_TRUE(v->PerformZoom(Z::ZoomUndo));
  Draw();
  EXPECT_EQ(Step(s), L"1");
  EXPECT_EQ(v->Cell(v->firstRow, 0), top);
  ASSERT_TRUE(v->PerformZoom(Z::ZoomUndo));
  Draw();
  EXPECT_EQ(Step(s), L"0.25");
}

TEST_F(NumViewFixture, IntegerOnlyViewRefusesFractionalSteps) {
  TSettings s("0", "2", "4");
  TPowers *v = Open(s, ABCNumView::kZoomable | ABCNumView::kIntegerOnly);
  const long before = warnings;
  EXPECT_FALSE(v->PerformZoom(Z::ZoomIn));
  EXPECT_EQ(warnings, before + 1);
  EXPECT_EQ(Step(s), L"2");
  EXPECT_TRUE(zqIsNaN(&s.grating.unzoomStart));  // nothing saved for undo
  EXPECT_TRUE(v->PerformZoom(Z::ZoomOut));
  EXPECT_EQ(Step(s), L"8");
  // The chooser offers in, out, integer and, now, undo.
  EXPECT_EQ(v->NumZoomItems(), 4);
  EXPECT_EQ(v->ZoomItem(2), Z::ZoomInteger);
  EXPECT_EQ(v->ZoomItem(3), Z::ZoomUndo);
}

TEST_F(NumViewFixture, PresetsStartAtZeroOrTheBound) {
  struct TCase {
    Z::ZoomType type;
    zqreal bound;
    const wchar_t *start, *step;
  };
  const TCase cases[] = {
      {Z::ZoomDecimal, ZQLit("-5"), L"0", L"0.1"},
      {Z::ZoomDecimal, ZQLit("3"), L"3", L"0.1"},
      {Z::ZoomInteger, ZQ_NInf, L"0", L"1"},
      {Z::ZoomTrig, ZQ_NInf, L"0", L"0.1308996939"},
  };
  for (const TCase &c : cases) {
    TSettings s("7", "2");
    TPowers *v = Open(s);
    v->lowerBound = c.bound;
    ASSERT_TRUE(v->PerformZoom(c.type));
    Draw();
    EXPECT_EQ(Text(v->anchor), c.start);
    EXPECT_EQ(Step(s), c.step);
    EXPECT_EQ(v->Cell(v->firstRow, 0), c.start);  // the anchor row on top
    delete v;
  }
  state->calcData.angleMode = AngleDegrees;
  TSettings s("0", "1");
  TPowers *v = Open(s);
  EXPECT_EQ(Text(v->FactoryViewStep(Z::ZoomTrig)), L"7.5");
}

TEST_F(NumViewFixture, PlusAndMinusKeysZoom) {
  TSettings s("0", "0.1", "2");
  TPowers *v = Open(s);
  EXPECT_TRUE(Key(K_Plus));
  EXPECT_EQ(Step(s), L"0.05");
  EXPECT_TRUE(Key(K_Minus));
  EXPECT_TRUE(Key(K_Minus));
  EXPECT_EQ(Step(s), L"0.2");
  delete v;
  // A build-your-own table does not zoom.
  TSettings b("0", "0.1", "2");
  b.Rows({"1", "2"});
  TPowers *w = Open(b);
  Key(K_Plus);
  EXPECT_EQ(Step(b), L"0.1");
  EXPECT_FALSE(w->PerformZoom(Z::ZoomIn));
}

TEST_F(NumViewFixture, StepNeverBecomesZero) {
  struct TCase {
    const char *step, *zoom;
    Z::ZoomType type;
  };
  const TCase cases[] = {
      {"1E-499", "4", Z::ZoomIn},  // would round to 0
      {"2E-499", "1E99", Z::ZoomIn},
  };
  for (const TCase &c : cases) {
    TSettings s("0", c.step, c.zoom);
    TPowers *v = Open(s);
    const long before = warnings;
    EXPECT_FALSE(v->PerformZoom(c.type)) << c.step;
    EXPECT_EQ(warnings, before + 1);
    EXPECT_EQ(Text(s.grating.step), Text(R(c.step)));
    // Distinct rows keep distinct values, and zooming out still works.
    EXPECT_NE(v->Cell(v->cursorRow, 0), v->Cell(v->cursorRow + 1, 0));
    EXPECT_TRUE(v->PerformZoom(Z::ZoomOut));
    delete v;
  }
  // Undo to a stored step of 0 (the Function app's reset) is refused as well, and not offered.
  TSettings s("0", "1");
  s.grating.unzoomStart = ZQ_0;
  s.grating.unzoomStep = ZQ_0;
  TPowers *v = Open(s);
  EXPECT_FALSE(v->UndoAvailable());
  EXPECT_EQ(v->NumZoomItems(), 5) << "no Undo entry";
  EXPECT_FALSE(v->PerformZoom(Z::ZoomUndo));
  EXPECT_EQ(Step(s), L"1");
  EXPECT_FALSE(v->ChangeStepAtCursor(ZQ_0));
  EXPECT_FALSE(v->ChangeStepAtCursor(ZQ_PInf));
}

TEST_F(NumViewFixture, StretchSnapsTheStep) {
  struct TCase {
    long from, to;
    const wchar_t *step;
  };
  const TCase cases[] = {
      {50, 100, L"0.5"},  // spreading the fingers halves the step
      {50, 25, L"2"},
      {100, 5, L"10"},  // limited to ten times
      {10, 500, L"0.1"},
  };
  for (const TCase &c : cases) {
    TSettings s("0", "1");
    TPowers *v = Open(s);
    ASSERT_TRUE(v->StretchTo(true, c.from, 1000));
    ASSERT_TRUE(v->StretchTo(false, c.to, 1200));
    EXPECT_EQ(Step(s), c.step) << c.from << "->" << c.to;
    delete v;
  }
  TSettings b("0", "1");
  b.Rows({"1"});
  TPowers *w = Open(b);
  const long before = warnings;
  EXPECT_FALSE(w->StretchTo(true, 50, 1000));
  EXPECT_EQ(warnings, before + 1);
  delete w;

  // With the setting that hides the tables' bottom line the stretch is refused too.
  TSettings h("0", "1");
  TPowers *v = Open(h);
  EXPECT_LT(v->CalcBottomY(), v->height) << "the bottom line shows";
  const auto savedWord = WindowHooks.settings.word;
  WindowHooks.settings.word = [] { return kSettingsNoTableBottomLine; };
  EXPECT_EQ(v->CalcBottomY(), v->height) << "no bottom line";
  EXPECT_FALSE(v->StretchTo(true, 50, 1000));
  EXPECT_EQ(warnings, before + 2);
  EXPECT_EQ(Step(h), L"1");
  WindowHooks.settings.word = savedWord;
  EXPECT_TRUE(v->StretchTo(true, 50, 1000));
  delete v;
}

TEST_F(NumViewFixture, GoToMovesTheValueToTheCursorRow) {
  TSettings s("0", "1");
  TPowers *v = Open(s);
  v->Aff_Set(R("3"), v->DefaultFreshPosition());
  Draw();
  EXPECT_EQ(v->Cell(v->cursorRow, 0), L"3");
  EXPECT_EQ(v->Cell(v->cursorRow, 1), L"9");
  // Centred in a table unbounded above.
  EXPECT_GT(v->cursorRow - v->firstRow, 2);
}

}  // namespace
