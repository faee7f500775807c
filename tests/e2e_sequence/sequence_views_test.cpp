// The Sequence app's views beyond drawing the terms: the caption of the traced definition, the
// jumps to the first term, autoscale and the zoom presets, the chart's marks, the Numeric view's
// row clip and its setup page, and stores into one slot of a sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/curve/graphing_views.h"
#include "kit/numview/base_num.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_plot.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/decorator.h"
#include "kit/plot/view/zoom.h"
#include "tests/e2e_sequence/sequence_fixture.h"
#include "ui/windows/window_hooks.h"

namespace {

using graphingapp::Value;
using Sequence::CSequencePlotUI;
using sequencetest::SequenceApp;

// The runs of caption columns that hold an underline pixel: [first, last] of each.
struct TRun {
  long first, last;
};

// Adds two helpers to the shared fixture: one reads the caption of the plot as text and as
// underlined stretches of pixels, the other hands a test the view under its own type.
class SequenceViews : public SequenceApp {
 protected:
  // The trace at n with the definition in the caption; the caption's text and its underlines.
  std::wstring CaptionAt(long n, std::vector<TRun> &runs) {
    plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
      view.SetV(zq::FromLong(n));
      view.ShowDefnCaption();
    });
    // The underlines are read from the screen, so the caption must have been drawn before they are
    // looked for.
    h.WaitIdle();
    std::wstring text;
    long x0 = 0, y0 = 0, w = 0, ht = 0;
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
      // A failed ASSERT leaves just this lambda. The width and height then stay 0, the scan below
      // finds nothing, and the caller gets an empty text and no runs.
      ASSERT_NE(caption, nullptr);
      wchar_t buffer[256] = L"";
      // The limit of 255 characters leaves room for the terminator in the buffer of 256.
      const CStrScaff_NC s{255, buffer, buffer};
      caption->Drat(&s);
      text = buffer;
      x0 = caption->x;
      y0 = caption->y;
      w = caption->width;
      ht = caption->height;
    });
    const unsigned ink = CSequencePlotUI::CSequenceCaption::UnderlineColour();
    runs.clear();
    for (long x = x0; x < x0 + w; ++x) {
      bool marked = false;
      // One pixel in the underline's colour marks the whole column, and the inner loop stops
      // there.
      for (long y = y0; y < y0 + ht && !marked; ++y) marked = (h.Pixel(x, y) & 0xFFFFFF) == ink;
      if (!marked) continue;
      // Joins neighbouring columns: marks at 10, 11, 12 and 20 give the runs [10, 12] and [20,
      // 20].
      if (!runs.empty() && runs.back().last == x - 1)
        runs.back().last = x;
      else
        runs.push_back({x, x});
    }
    return text;
  }
  void OnSequenceView(const std::function<void(CSequencePlotUI &, CPlotSketch &)> &body) {
    plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
      auto *seq = dynamic_cast<CSequencePlotUI *>(&view);
      // If another view is open the test fails here and the body is not run.
      ASSERT_NE(seq, nullptr);
      body(*seq, sketch);
    });
  }
};

// The Plot view is over N (the block's variable) and a copy of the trace takes N along.
TEST_F(SequenceViews, ThePlotViewIsOverNAndItsTraceCopiesN) {
  OpenPlot(false);
  OnSequenceView([](CSequencePlotUI &view, CPlotSketch &) {
    EXPECT_STREQ(view.GetVariableName(), L"N");
    EXPECT_STREQ(view.TracedVariableName(), L"N");
  });
}

// The caption lists the indexes 1, 2 and N and then the three formulas in the same order. Tracing
// 1, 2 and 5 picks the first, second and general entry of both lists, so each trace should leave
// two runs. Their places are compared with one another instead of with fixed columns, which would
// depend on the font.
TEST_F(SequenceViews, TheCaptionUnderlinesTheIndexAndTheFormulaThatGiveTheTracedTerm) {
  Steps({{L"U1:={\"U1(N-1)+U1(N-2)\",1,1}", L"{\"U1(N-1)+U1(N-2)\",1,1}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  std::vector<TRun> first, second, general;
  const std::wstring text = CaptionAt(1, first);
  EXPECT_EQ(text, L"U1(1,\u20092,\u2009N): 1,\u20091,\u2009U1(N-1)+U1(N-2)");
  EXPECT_EQ(CaptionAt(2, second), text) << "the text does not depend on the trace";
  CaptionAt(5, general);
  // Each trace underlines one index and the formula behind it.
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_LT(first[0].last, second[0].first) << "N0 lies left of N0 + 1";
  EXPECT_LT(second[0].last, general[0].first) << "N0 + 1 lies left of N";
  EXPECT_LT(first[1].last, second[1].first) << "the first term lies left of the second";
  EXPECT_LT(general[0].last, first[1].first) << "the indexes come before the formulas";
  // The widths tell a formula underlined in full from one underlined in part: U1(N-1)+U1(N-2) is
  // far wider than the single digit of the first term.
  const long one = first[1].last - first[1].first, formula = general[1].last - general[1].first;
  EXPECT_GT(formula, 4 * one) << "the general term is underlined whole";
}

TEST_F(SequenceViews, ShiftLeftGoesToTheFirstTermInTheSketchAndTheTable) {
  // N0 = 3 above Nmin = 0: the lower end of the N range has no term.
  Steps({{L"U1:={\"U1(N-1)*2\",1,\"\",3}", L"{\"U1(N-1)*2\",1,\"\",3}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &sketch) {
    view.SetV(ZQLit("7"));
    // A jump to the lower end of the N range would land on 0, which has no term; it has to stop at
    // 3, where the term is 1.
    sketch.Tracing_ShiftLeft(0);
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, ZQLit("3")));
    EXPECT_TRUE(zq::EQ(view.StrikeY(), ZQ_1));
  });
  h.RunOnCalc([](CCalc &) {
    const TView &row = BaseApps[7]->views[ViewPlotTable];
    row.Start(&row);
  });
  h.WaitIdle();
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &sketch) {
    ABCPlotUI::ABCTable *table = view.Table();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(zq::EQ(table->lowerBound, ZQLit("3"))) << "the table starts at N0";
    view.SetV(ZQLit("9"));
    // The jump in the table must move the shared trace and the table's current row together.
    sketch.TableTracing_ShiftLeft(0);
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, ZQLit("3")));
    EXPECT_TRUE(zq::EQ(table->CurrentRowValue(), ZQLit("3")));
  });
}

// The trace is put at N = 1, below N0 = 4, before the table opens. The table has no row with a
// term there, so starting it lifts the trace to 4 and selects that row.
TEST_F(SequenceViews, TheTableStartRaisesATraceBelowTheFirstTerm) {
  Steps({{L"U1:={\"U1(N-1)+1\",1,\"\",4}", L"{\"U1(N-1)+1\",1,\"\",4}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &) { view.SetV(ZQ_1); });
  h.RunOnCalc([](CCalc &) {
    const TView &row = BaseApps[7]->views[ViewPlotTable];
    row.Start(&row);
  });
  h.WaitIdle();
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &) {
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, ZQLit("4")));
    ASSERT_NE(view.Table(), nullptr);
    EXPECT_TRUE(zq::EQ(view.Table()->CurrentRowValue(), ZQLit("4")));
  });
}

// Two steps right from 1 reach N = 3, whose term is 4. At Home N has become 3, while X and Y keep
// their 7 and 8 instead of taking the traced point (3, 4).
TEST_F(SequenceViews, TracingStoresNAtHomeButNotTheTracedPoint) {
  Steps({{L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"}, {L"CHECK(1)", L"1"}});
  Steps({{L"X:=7", L"7"}, {L"Y:=8", L"8"}});
  OpenPlot(false);
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &sketch) {
    view.SetV(ZQ_1);
    sketch.Tracing_LeftRight(1);
    sketch.Tracing_LeftRight(1);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  Steps({{L"N", L"3"}, {L"X", L"7"}, {L"Y", L"8"}});
}

TEST_F(SequenceViews, AutoscaleTakesTheExtentOfThePointsOfThePlotType) {
  // N^2 from N0 = 1 over N 0..24: staircase points reach (24, 576), cobweb points (576, 576).
  const struct {
    bool cobweb;
    bool wideX;
  } cases[] = {{false, false}, {true, true}};
  Steps({{L"U1:={\"N^2\"}", L"{\"N^2\"}"}, {L"CHECK(1)", L"1"}});
  for (const auto &c : cases) {
    OpenPlot(c.cobweb);
    OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &) {
      ABCAutoscale *a = view.TheAutoscale();
      ASSERT_NE(a, nullptr);
      EXPECT_STREQ(a->Item_Text_OnePlot(0), L"U1(N)=\u2026");
      a->Request();
    });
    // The new window is read after the wait, when the requested autoscale has been carried out.
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      const TDRect &r = TSequenceData::Current()->grdata.r;
      // The limit of 100 lies between the 24 a staircase needs and the 576 a cobweb needs. The
      // staircase comes first and must stay below it, so the wide X of the second case is the work
      // of its own autoscale.
      const zqreal top = ZQLit("576"), wide = ZQLit("100");
      EXPECT_FALSE(fLT(&r.yY.upper, &top)) << "cobweb " << c.cobweb;
      EXPECT_EQ(!fLT(&r.xX.upper, &wide), c.wideX) << "cobweb " << c.cobweb;
    });
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// The zoom menu gets one extra choice, and the grid emphasis has to be set for both axes, which is
// why the masked flags are compared with the whole mask and not just with zero.
TEST_F(SequenceViews, TheZoomPresetIsIntegerAndTheGridMarksWholeIndexes) {
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &sketch) {
    TZoomChoices choices;
    view.SetZoomOptChoices(choices);
    ASSERT_EQ(choices.extraCount, 1u);
    EXPECT_EQ(choices.extra[0], uint32_t(ZoomKindInteger));
    // The sketch draws with the view's own flags.
    const uint64_t bold = ABCPlotDecorator::XCreaseBold | ABCPlotDecorator::YCreaseBold;
    EXPECT_EQ(sketch.DecoratorFlags() & bold, bold);
    EXPECT_NE(sketch.DecoratorFlags() & ABCPlotDecorator::XAxis, 0u);
  });
}

TEST_F(SequenceViews, AFreeCursorPastAnEdgeIsTakenThreePixelsInside) {
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  OnSequenceView([&](CSequencePlotUI &view, CPlotSketch &sketch) {
    // Tracing is turned off first: a traced cursor follows the terms, while a free one goes where
    // it is put.
    view.SetTracing(false, false);
    const struct {
      // The last column is width - 1, so width - 4 is three pixels inside it, just as 3 is three
      // inside column 0. The last case lies within the view and must not be changed.
      TPixL to, taken;
    } cases[] = {{{-2, -9}, {3, 3}},
                 {{sketch.width, sketch.height + 5}, {sketch.width - 4, sketch.height - 4}},
                 {{40, 50}, {40, 50}}};
    for (const auto &c : cases) {
      sketch.SetCursorAndUpdateStrike(c.to, false);
      const TPix_ZQ_Real expected = sketch.Mapping().MapFromPix(c.taken);
      EXPECT_TRUE(zq::EQ(view.StrikeX(), expected.x)) << c.to.x;
      EXPECT_TRUE(zq::EQ(view.StrikeY(), expected.y)) << c.to.y;
    }
  });
}

TEST_F(SequenceViews, TheCobwebDiagonalIsStippled) {
  Steps({{L"U1:={\"0.5*U1(N-1)+1\",0}", L"{\"0.5*U1(N-1)+1\",0}"}, {L"CHECK(1)", L"1"}});
  Steps({{L"Xmin:=-0.5", L"-0.5"}, {L"Xmax:=2.5", L"2.5"}, {L"Ymin:=-0.5", L"-0.5"}, {L"Ymax:=2.5", L"2.5"}});
  OpenPlot(true);
  // Past the fixed point (2, 2) only the diagonal is drawn: ink on about every other row.
  std::vector<TPixL> points;
  for (long i = 0; i <= 35; ++i) {
    const TPixL p = graphingapp::PixelOf(h, zq::Add(ZQLit("2.1"), zq::Mul(zq::FromLong(i), ZQLit("0.01"))),
                                         zq::Add(ZQLit("2.1"), zq::Mul(zq::FromLong(i), ZQLit("0.01"))));
    ASSERT_GE(p.x, 0);
    // Neighbouring samples can fall on the same pixel row, and each row may count just once for
    // the share of inked rows to mean anything.
    if (points.empty() || points.back().y != p.y) points.push_back(p);
  }
  long rows = 0, inked = 0;
  for (const TPixL &p : points) {
    bool ink = false;
    // Looks one pixel to either side as well, since rounding may put the line beside the sampled
    // point.
    for (long dx = -1; dx <= 1; ++dx) ink = ink || (h.Pixel(p.x + dx, p.y) & 0xFFFFFF) == 0x000000;
    inked += ink ? 1 : 0;
    ++rows;
  }
  ASSERT_GT(rows, 8);
  // A solid line would ink nearly all the rows and a missing one none. The wide bounds of a
  // quarter and three quarters leave room for how the pattern falls.
  EXPECT_GT(inked, rows / 4) << "the diagonal is drawn";
  EXPECT_LT(inked, rows * 3 / 4) << "and stippled";
}

TEST_F(SequenceViews, EveryTermIsMarkedBesideAGap) {
  // U1(2) = -1 and U1(4) = 1 border the term of N = 3, which has none.
  Steps({{L"U1:={\"1/(N-3)\",0}", L"{\"1/(N-3)\",0}"}, {L"CHECK(1)", L"1"}});
  Steps({{L"Xmin:=0", L"0"}, {L"Xmax:=6", L"6"}, {L"Ymin:=-2", L"-2"}, {L"Ymax:=2", L"2"}});
  OpenPlot(false);
  const TPixL two = graphingapp::PixelOf(h, ZQ_2, ZQ_N1), four = graphingapp::PixelOf(h, ZQLit("4"), ZQ_1);
  ASSERT_GE(two.x, 0);
  // No line leaves 2 to the right or enters 4 from the left: only their squares are there.
  EXPECT_EQ(h.Pixel(two.x + 1, two.y + 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(h.Pixel(four.x - 1, four.y + 1) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(h.Pixel(two.x + 3, two.y) & 0xFFFFFF, 0x0000FFu);
}

// The first row of the column is the smallest i with anchor + i * step >= 6, rounded up when no
// row hits 6 exactly. Anchor 1 and step 2 give 5 at i = 2 and 7 at i = 3, so the answer is 3; an
// anchor of 9 lies past the start and gives -3.
TEST_F(SequenceViews, TheNumericRowsOfAColumnStartAtItsFirstTerm) {
  Steps({{L"U1:={\"N\",1,\"\",6}", L"{\"N\",1,\"\",6}"}, {L"CHECK(1)", L"1"}});
  h.PostKey(K_Num);
  h.WaitIdle();
  // The first index of the U1 column for the table's anchor and step, N0 = 6.
  const struct {
    zqreal anchor, step;
    int64_t first;
  } cases[] = {
      {ZQLit("6"), ZQ_1, 0}, {ZQ_1, ZQ_1, 5},        {ZQ_1, ZQ_2, 3},
      {ZQ_0, ZQLit("4"), 2}, {ZQLit("9"), ZQ_1, -3}, {ZQLit("7"), ZQ_2, 0},
  };
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Sequence::CSequenceNumView *>(BaseNum::Current());
    ASSERT_NE(view, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const auto &c = cases[i];
      view->SetAnchorAndStep(c.anchor, c.step);
      // The columns of terms follow the independent ones, so their number is also the index of the
      // U1 column.
      const long column = view->NumIndepCols();
      EXPECT_EQ(view->RowClip(column).lower, c.first) << "case " << i;
      EXPECT_FALSE(view->DepColsInRange(c.first - 1, column)) << "case " << i;
      EXPECT_TRUE(view->DepColsInRange(c.first, column)) << "case " << i;
      EXPECT_EQ(view->RowClip(0).lower, INT64_MIN) << "the column of N is not clipped";
    }
  });
}

// Accepts returns 0 for a value it takes. Field 0 allows 0 but no negative number, field 1 starts
// at 1, and field 2 takes 2 but neither 1 nor 1.5.
TEST_F(SequenceViews, NumericSetupTakesWholeIndexesAndGetsNminFromThePlot) {
  using Num = TGraphingNum<TSequenceData>;
  const struct {
    long field;
    zqreal value;
    bool accepted;
  } cases[] = {
      {0, ZQ_0, true}, {0, ZQLit("5"), true}, {0, ZQ_N1, false},        {0, ZQLit("2.5"), false},
      {1, ZQ_1, true}, {1, ZQLit("3"), true}, {1, ZQ_0, false},         {1, ZQLit("0.5"), false},
      {2, ZQ_2, true}, {2, ZQ_1, false},      {2, ZQLit("1.5"), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Num::num_setup_zq_real_porters.fields[cases[i].field].Accepts(cases[i].value) == 0, cases[i].accepted)
        << "case " << i;
  // Xmin is given a different and fractional value, so a start taken from it instead of Nmin would
  // show.
  Steps({{L"Nmin:=3", L"3"}, {L"Xmin:=-7.5", L"-7.5"}});
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(zq::EQ(Num::PlotNumStart(), ZQLit("3")));
    EXPECT_TRUE(zq::EQ(Num::PlotNumStep(), ZQ_1));
  });
}

// The index chooses the slot: N is the general term, 1 and 2 the given terms. The store into U1(N)
// keeps the first term 5 but takes the start index from 3 back to 1, and the next two stores count
// from there. U1(3) is then 4 * 3 = 12. An index that names no slot, such as 3, N+1 or 2*N, gives
// error 24 and leaves the list as it was. An empty text clears the general term, after which CHECK
// refuses the sequence.
TEST_F(SequenceViews, AStoreIntoOneIndexReplacesThatSlotOnly) {
  Steps({
      {L"U1:={\"U1(N-1)+1\",5,\"\",3}", L"{\"U1(N-1)+1\",5,\"\",3}"},
      {L"U1(N):=\"U1(N-1)*3\"", L"\"U1(N-1)*3\""},
      {L"U1", L"{U1(N-1)*3,5,\"\",1,0}"},
      {L"U1(1):=2", L"2"},
      {L"U1(2):=4", L"4"},
      {L"U1", L"{U1(N-1)*3,2,4,1,0}"},
      {L"CHECK(1)", L"1"},
      {L"U1(3)", L"12"},
      {L"U1(3):=1", L"error 24"},
      {L"U1(N+1):=1", L"error 24"},
      {L"U1(2*N):=1", L"error 24"},
      {L"U1", L"{U1(N-1)*3,2,4,1,0}"},
      {L"U1(N):=\"\"", L"\"\""},
      {L"CHECK(1)", L"error 64"},
  });
}

}  // namespace
