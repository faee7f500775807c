// The one-variable app's Plot view on a running calculator: the items it makes of the enabled
// analyses, the histogram's bins, range, drawing and trace, the box plot's values and outliers,
// and the notes of a preparation that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat1_plot.h"
#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_plot_kinds.h"
#include "calc/core/calc.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using graphingapp::Value;
using zq::EQ;
using THist = CStatPlotBaseUI::HistData;
using TBox = CStatPlotBaseUI::BoxWhiskData;

// Prints a number in a form that literals can be compared with: the typographic minus becomes a
// hyphen and the grouping marks are dropped, so 1000000.001 comes out without separators.
std::wstring Text(const zqreal &v) {
  wchar_t buffer[64] = L"";
  // The capacity is one less than the buffer, which leaves room for the terminator that is written
  // by hand after the paste.
  const CStrScaff_NC s{63, buffer, buffer};
  s.Paste(v);
  *s.position = 0;
  std::wstring t = buffer;
  std::wstring plain;
  for (wchar_t c : t)
    if (c == L'\u2212')
      plain += L'-';
    else if (c != L'\uFE50')  // digit grouping
      plain += c;
  return plain;
}

// A test usually stores its data at Home, opens the Plot view and inspects the items there. Slot n
// of the view belongs to analysis n + 1, so H1 is in slot 0.
class Stat1Plot : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 2); }

  // Values into D1, the histogram settings, then H1's plot type.
  void Data(const wchar_t *list, long type = 0) {
    ASSERT_NE(Value(h, std::wstring(L"D1:=") + list).rfind(L"error", 0), 0u);
    // The plot type is stored counting from 0, while the variable H1(3) counts from 1: a line plot
    // is 3 here and reads as 4 there.
    h.RunOnCalc([type](CCalc &) { TStat1Data::Current()->plot.fit[0]._fitType = uint8_t(type); });
  }
  void Plot() {
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  // Gives null when no plot is open or when the open plot is not the one-variable one.
  static CStat1VarPlotUI *View() { return dynamic_cast<CStat1VarPlotUI *>(ABCPlotUI::BaseThis()); }
  template <class T>
  static T *ItemOf(long slot) {
    // Null stands for a missing view, an empty slot or an item of another kind, so a check against
    // null also proves the plot type.
    CStat1VarPlotUI *v = View();
    return v != nullptr ? dynamic_cast<T *>(v->Item(slot)) : nullptr;
  }
  // The caption writes itself through the text target into a local buffer, whose end is marked by
  // hand before the text is copied.
  std::wstring Caption() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
      ASSERT_NE(caption, nullptr);
      wchar_t buffer[256] = L"";
      const CStrScaff_NC s{255, buffer, buffer};
      caption->Drat(&s);
      *s.position = 0;
      text = buffer;
    });
    return text;
  }
  // Gives the text of the message box that receives the keys, or an empty string. The box stays
  // open, so a test has to close it before it goes on.
  std::wstring Note() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      if (auto *box = Desktop ? dynamic_cast<CMessageBox *>(Desktop->keyTarget) : nullptr) text = box->text;
    });
    return text;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// A bin is listed by its right edge. With width 1 from 0, the value 1 lies between 1 and 2 and is
// listed as edge 2. The range end 4 would open a new bin, so it is counted in the last one
// instead, and values outside the range, such as -5 and 30, are dropped.
TEST_F(Stat1Plot, TheHistogramKeepsOnlyItsNonEmptyBinsAndCountsTheRangeEndInTheLastOne) {
  struct Case {
    const wchar_t *data, *width, *lo, *hi;
    std::vector<std::pair<const wchar_t *, const wchar_t *>> bins;
  };
  const Case cases[] = {
      {L"{1,2,2,3}", L"1", L"0", L"4", {{L"2", L"1"}, {L"3", L"2"}, {L"4", L"1"}}},
      {L"{1,4}", L"1", L"0", L"4", {{L"2", L"1"}, {L"4", L"1"}}},
      {L"{-5,1,30}", L"1", L"0", L"4", {{L"2", L"1"}}},
      // One step per value, not one per empty bin.
      {L"{0,1000000}", L"0.001", L"0", L"1000000.001", {{L"0.001", L"1"}, {L"1000000.001", L"1"}}},
  };
  for (const Case &c : cases) {
    Data(c.data);
    Value(h, std::wstring(L"Hwidth:=") + c.width);
    Value(h, std::wstring(L"Hmin:=") + c.lo);
    Value(h, std::wstring(L"Hmax:=") + c.hi);
    Plot();
    h.RunOnCalc([&](CCalc &) {
      THist *hist = ItemOf<THist>(0);
      ASSERT_NE(hist, nullptr) << c.data;
      // The size is asserted first because the loop below indexes the item's bins by the expected
      // count.
      ASSERT_EQ(hist->bins.size(), c.bins.size()) << c.data;
      for (size_t k = 0; k < c.bins.size(); ++k) {
        EXPECT_EQ(Text(hist->bins[k].edge), c.bins[k].first) << c.data << " bin " << k;
        EXPECT_EQ(Text(hist->bins[k].frequency), c.bins[k].second) << c.data << " bin " << k;
      }
    });
    // Back to Home, so that the next case can store its variables and its Plot key prepares the
    // item again.
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

// For 0.5 to 9.5 by 2 the range is 0 to 12: the multiple of the width at or above 9.5 is 10, and
// the end lies one width beyond. Width 1 gives 11 in the same way. A width of 0.0005 is raised to
// 0.001 before the range is made, hence 2.001.
TEST_F(Stat1Plot, AnAutoscaleSetsTheRangeFromTheValuesAndAWidthOfAtLeastAThousandth) {
  struct Case {
    const wchar_t *data, *width, *lo, *hi, *storedWidth;
  };
  const Case cases[] = {
      {L"{0.5,9.5}", L"2", L"0", L"12", L"2"},
      {L"{0.5,9.5}", L"1", L"0", L"11", L"1"},
      {L"{1,2}", L"0.0005", L"1", L"2.001", L"0.001"},
  };
  for (const Case &c : cases) {
    Data(c.data);
    Value(h, std::wstring(L"Hwidth:=") + c.width);
    h.RunOnCalc([](CCalc &) {
      // The analyses are checked before the getter is built, as the getter tests further down do
      // too. The item is then made directly, without opening the view, so that Prepare(true) alone
      // is under test.
      ASSERT_EQ(Statistics1Var::Check1VarFits(CurrentApp(), nullptr), ERNone);
      auto item =
          std::make_unique<THist>(0, 0xFF0000, std::make_unique<Statistics1Var::Stat1VarGetter>(CurrentApp(), false),
                                  TStat1Data::Current()->plot.HWidth, TStat1Data::Current()->plot.hH, L'H');
      ASSERT_EQ(item->Prepare(true), ERNone);
    });
    // The variables are read back through Home, which shows that the preparation stored its range
    // and width in the app and not only in the item.
    EXPECT_EQ(Value(h, L"Hmin"), c.lo) << c.data << " by " << c.width;
    EXPECT_EQ(Value(h, L"Hmax"), c.hi) << c.data << " by " << c.width;
    EXPECT_EQ(Value(h, L"Hwidth"), c.storedWidth) << c.data << " by " << c.width;
  }
}

TEST_F(Stat1Plot, TheHistogramTracesBinsByTheirCentreAndAnEdgeBelongsToTheBinOnItsLeft) {
  Data(L"{1,2,2,3}");
  Value(h, L"Hwidth:=1");
  Value(h, L"Hmin:=0");
  Value(h, L"Hmax:=4");
  Plot();
  // The trace starts on the first bin, which is empty, so two steps reach the bin from 2 to 3.
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  const std::wstring caption = Caption();
  EXPECT_NE(caption.find(L"H1[2\u20263)"), std::wstring::npos) << caption;
  EXPECT_NE(caption.find(L"F: 2"), std::wstring::npos) << caption;
  h.RunOnCalc([](CCalc &) {
    CStat1VarPlotUI *v = View();
    ASSERT_NE(v, nullptr);
    // The traced index counts every bin of the range, the empty ones included: 0 is the bin from 0
    // to 1 and 2 the bin from 2 to 3. It is therefore no index into the item's bins, which hold
    // only the filled ones.
    EXPECT_EQ(v->getTracedDataIndex(), 2u);
    EXPECT_EQ(Text(v->State().tracingValue), L"2.5");
    EXPECT_EQ(Text(v->StrikeX()), L"2.5");
    THist *hist = ItemOf<THist>(0);
    // The value 2 itself is counted in the bin from 2 to 3, but a search for x = 2 gives the bin
    // that ends there. A search outside the range stops at the first or the last bin.
    EXPECT_EQ(hist->Trace_FindDataFromXY(*v, {zq::FromLong(2), ZQ_0}), 1u) << "an edge: the bin on its left";
    EXPECT_EQ(hist->Trace_FindDataFromXY(*v, {ZQLit("2.2"), ZQ_0}), 2u);
    EXPECT_EQ(hist->Trace_FindDataFromXY(*v, {ZQLit("-3"), ZQ_0}), 0u);
    EXPECT_EQ(hist->Trace_FindDataFromXY(*v, {ZQLit("9"), ZQ_0}), 3u);
    // The search for 9 has just ended on the last bin, the one whose caption closes with a
    // bracket.
    EXPECT_TRUE(hist->atLastBin);
  });
  // Stepping past the last bin stays on it and closes the range with "]".
  for (int i = 0; i < 4; ++i) h.PostKey(K_Right);
  // Four more steps from bin 2 would lead past bin 3, the last of the range.
  h.WaitIdle();
  EXPECT_NE(Caption().find(L"H1[3\u20264]"), std::wstring::npos) << Caption();
}

// The expected colour is not written down but made by the same blending on a small bitmap, so the
// test holds for whatever colour the analysis has.
TEST_F(Stat1Plot, TheSecondBarIsDrawnInTheNextShadeOverTheBackground) {
  Data(L"{1,2,2,3}");
  Value(h, L"Hwidth:=1");
  Value(h, L"Hmin:=0");
  Value(h, L"Hmax:=4");
  Plot();
  unsigned colour = 0;
  h.RunOnCalc([&](CCalc &) { colour = TStat1Data::Current()->symb.group[0].brushes[0].AsRGB(); });
  // The bar from 2 to 3 is 2 high, so the point (2.3, 1.3) lies inside it and (2.5, 2.5) just
  // above it. The latter supplies the background that the bar is blended over.
  const TPixL inside = graphingapp::PixelOf(h, ZQLit("2.3"), ZQLit("1.3"));
  const TPixL above = graphingapp::PixelOf(h, ZQLit("2.5"), ZQLit("2.5"));
  const unsigned background = h.Pixel(above.x, above.y) & 0xFFFFFF;
  const unsigned got = h.Pixel(inside.x, inside.y) & 0xFFFFFF;
  // The bar's shade at transparency 0xAA over the background, as the bitmaps blend it.
  Cbitmap reference{nullptr, 0, 0, 4, 4};
  // The bitmap is filled with the background first, because the translucent rectangle takes part
  // of its colour from what lies below.
  reference.SetPixels(0, 0, 4, 4, background);
  reference.Rect(0, 0, 4, 4, PlotItems::Fill(PlotItems::Shade(colour, 1)),
                 PlotItems::Fill(PlotItems::Shade(colour, 1)));
  EXPECT_EQ(got, reference.GetPixel(1, 1) & 0xFFFFFF) << std::hex << got << " over " << background;
  // Without this check a bar that was never drawn could pass if its shade blended to the
  // background colour. The check after it makes sure that the background sample hit nothing else.
  EXPECT_NE(got, background);
  EXPECT_EQ(background, GetColorBG() & 0xFFFFFF);
}

// The value 40 is set apart as an outlier, so the upper whisker ends at 9, the largest value left.
TEST_F(Stat1Plot, ABoxPlotSeparatesItsOutliersAndTracesThemAfterTheFiveValues) {
  Data(L"{1,2,3,4,5,6,7,8,9,40}", 1);
  // Subtype 1 is the box plot that separates its outliers. It is set before the Plot key because
  // the item takes its settings when it is prepared.
  h.RunOnCalc([](CCalc &) { TStat1Data::Current()->plot.fit[0]._fitSubType = 1; });
  Plot();
  h.RunOnCalc([](CCalc &) {
    TBox *box = ItemOf<TBox>(0);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->highOutliers.size(), 1u);
    EXPECT_EQ(Text(box->highOutliers[0]), L"40");
    EXPECT_TRUE(box->lowOutliers.empty());
    EXPECT_EQ(Text(box->highEnd), L"9");
    EXPECT_EQ(Text(box->lowEnd), L"1");
    // Five values of the box and one outlier make six trace points.
    EXPECT_EQ(box->PointCount(), 6u);
  });
  // Shift+Right jumps to the last point, which is the outlier at index 5. One step to the left is
  // then the maximum without outliers.
  h.RunOnCalc([](CCalc &) { View()->Sketch()->Tracing_ShiftRight(0); });
  h.WaitIdle();
  const std::wstring outlier = CResourceFile::StringFromID(4637, 0);
  EXPECT_EQ(Caption(), L"H1[" + outlier + L"]: 40");
  h.PostKey(K_Left);
  h.WaitIdle();
  EXPECT_EQ(Caption(), L"H1[" + std::wstring(CResourceFile::StringFromID(4642, 0)) + L"]: 9");
  // Go To of a value: the nearest point.
  h.RunOnCalc([](CCalc &) { View()->Goto(ZQLit("3.2")); });
  h.WaitIdle();
  // The points are 1, 3, 5.5, 8, 9 and 40, and 3.2 is closest to 3, which has index 1.
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(View()->getTracedDataIndex(), 1u) << "Q1 of 3"; });
}

TEST_F(Stat1Plot, TheViewHoldsOneItemPerEnabledAnalysisAndTracesTheFirstWithRows) {
  Data(L"{1,2,2,3}");
  Value(h, L"D2:={4,5,6}");
  // An analysis needs a sample and a check mark to be plotted. H2(3) counts the types from 1, so
  // the 2 below selects the box plot, stored as 1.
  ASSERT_EQ(Value(h, L"SetSample(H2,D2)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"H2(3):=2"), L"2");
  Plot();
  h.RunOnCalc([](CCalc &) {
    CStat1VarPlotUI *v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_NE(ItemOf<THist>(0), nullptr);
    EXPECT_NE(ItemOf<TBox>(1), nullptr);
    // The slots of the analyses that are not enabled stay empty instead of being closed up.
    for (long slot : {2, 3, 4}) EXPECT_EQ(v->Item(slot), nullptr);
    EXPECT_EQ(v->getTracedIndex(), 0u);
    EXPECT_TRUE(v->TracingAtPrepare());
  });
  // Up and down move between the analyses.
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(View()->getTracedIndex(), 1u); });
  h.PostKey(K_Down);
  h.WaitIdle();
  // The second Down passes the empty slots 2 to 4 and wraps around to the first item.
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(View()->getTracedIndex(), 0u); });

  // Only H3: it is traced.
  h.PostKey(K_Home);
  h.WaitIdle();
  ASSERT_EQ(Value(h, L"UNCHECK(1)"), L"1");
  ASSERT_EQ(Value(h, L"UNCHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"SetSample(H3,D1)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(3)"), L"1");
  Plot();
  h.RunOnCalc([](CCalc &) {
    CStat1VarPlotUI *v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getTracedIndex(), 2u);
    // The first item is found by looking for a filled slot, so it is 2 here and not 0.
    EXPECT_EQ(v->FirstItem(), 2u);
  });
}

TEST_F(Stat1Plot, APreparationErrorIsTheStartNoteNamingTheAnalysis) {
  // The expected text is read from the resources, where an error's message has the id 0x3400 plus
  // the error code.
  const std::wstring insufficient = CResourceFile::StringFromID(0x3400 + ERInsufisantData, 0);
  // H1 without data.
  Plot();
  EXPECT_EQ(Note(), L"H1 - " + insufficient);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View(), nullptr);
    // The view opens even though its only item failed, so code that uses the first item has to
    // expect NoItem.
    EXPECT_EQ(View()->FirstItem(), CItemPlotUI::NoItem);
  });
  // Enter closes the note first, since it receives the keys while it is open.
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Home);
  h.WaitIdle();
  // No enabled analysis.
  ASSERT_EQ(Value(h, L"UNCHECK(1)"), L"1");
  Plot();
  // With no analysis enabled there is none to name, so the text comes without the "H1 - " in
  // front.
  EXPECT_EQ(Note(), CResourceFile::StringFromID(0x3400 + ERNotEnoughDefinitions, 0));
}

}  // namespace

namespace {

// The same data and width as in the direct preparation test must give the same 0 to 11 when the
// autoscale is requested through the view.
TEST_F(Stat1Plot, AnAutoscaleFromTheViewsShowsTheBinsAndStoresTheirRange) {
  Data(L"{0.5,9.5}");
  Value(h, L"Hwidth:=1");
  h.RunOnCalc([](CCalc &) {
    // The request is left in the plot state before the view exists, and the view carries it out
    // when it opens.
    if (PlotState) PlotState->flags |= TPlotState::AutoscalePending;
  });
  Plot();
  EXPECT_EQ(Value(h, L"Hmin"), L"0");
  EXPECT_EQ(Value(h, L"Hmax"), L"11");
  h.RunOnCalc([](CCalc &) {
    CStat1VarPlotUI *v = View();
    ASSERT_NE(v, nullptr);
    // The plotted window is wider than the stored bin range, so the checks only bound it: it must
    // contain 0 to 11 but end before 14. Each bin holds one value, so the height has to stay below
    // 2.
    const TDRect &r = TStat1Data::Current()->grdata.r;
    // Twelve bin widths at least, then a twentieth of that on each side.
    EXPECT_TRUE(zq::LT(r.xX.lower, ZQ_0)) << Text(r.xX.lower);
    EXPECT_TRUE(zq::LT(ZQLit("11"), r.xX.upper)) << Text(r.xX.upper);
    EXPECT_TRUE(zq::LT(r.xX.upper, ZQLit("14"))) << Text(r.xX.upper);
    EXPECT_TRUE(zq::LT(r.yY.upper, ZQLit("2"))) << Text(r.yY.upper);
  });
}

}  // namespace

namespace {

using TBar = CStatPlotBaseUI::BarData;
using TPareto = CStatPlotBaseUI::ParetoData;
using TNormal = CStatPlotBaseUI::NormPPData;
using TControl = CStatPlotBaseUI::ControlData;
using TDot = CStatPlotBaseUI::DotData;
using TPie = CStatPlotBaseUI::PieData;
using TLine = CStatPlotBaseUI::LineData;

// The plot type of analysis n (1-based) as its variable takes it.
std::wstring TypeEntry(int n, long type) { return L"H" + std::to_wstring(n) + L"(3):=" + std::to_wstring(type + 1); }

// Two sets share a unit as gap, bar, gap, bar, gap. With bars of 1/3 and gaps of 1/9 that is 2/3 +
// 3/9 = 1. The second bar therefore starts at 1/9 + 1/3 + 1/9 = 5/9.
TEST_F(Stat1Plot, BarsOfSeveralAnalysesShareEachUnitWithEqualGaps) {
  Data(L"{4,5,6}", 4);
  ASSERT_EQ(Value(h, L"D3:={1,2}"), L"{1,2}");
  ASSERT_EQ(Value(h, L"SetSample(H3,D3)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(3)"), L"1");
  // The type is passed counting from 0, so this enters H3(3):=5 and gives H3 the same bar type as
  // H1.
  Value(h, TypeEntry(3, 4));
  Plot();
  h.RunOnCalc([](CCalc &) {
    TBar *h1 = ItemOf<TBar>(0), *h3 = ItemOf<TBar>(2);
    ASSERT_NE(h1, nullptr);
    ASSERT_NE(h3, nullptr);
    EXPECT_EQ(h1->nbBarSets, 2);
    // The rank counts the bar sets that are shown, not the slots: H3 is in slot 2 but is the
    // second set, so its rank is 1.
    EXPECT_EQ(h3->barRank, 1);
    // The expected fractions are computed with the same decimal arithmetic, so that they are
    // rounded like the item's own.
    EXPECT_EQ(Text(h1->barWidth), Text(zq::Div(ZQ_1, ZQLit("3"))));
    EXPECT_EQ(Text(h1->barGap), Text(zq::Div(ZQ_1, ZQLit("9"))));
    EXPECT_EQ(Text(h1->barOffset), Text(zq::Div(ZQ_1, ZQLit("9"))));
    EXPECT_EQ(Text(h3->barOffset), Text(zq::Div(ZQLit("5"), ZQLit("9"))));
    zqreal x, y;
    View()->setTracedDataIndex(2);
    h1->SnapTrace(x, y);
    // A bar is traced at its centre: the third bar of H1 starts at 2 + 1/9 and is 1/3 wide, which
    // gives 2 + 1/9 + 1/6 = 2 + 5/18.
    EXPECT_EQ(Text(x), Text(zq::Add(ZQLit("2"), zq::Div(ZQLit("5"), ZQLit("18")))));
    EXPECT_EQ(Text(y), L"6");
  });
}

// The values 3, 1, 2 are sorted to 3, 2, 1 with the running sums 3, 5, 6. The second bar is 2/6 =
// 33.33 percent, and the sum up to it is 5/6 = 83.33 percent.
TEST_F(Stat1Plot, AParetoChartSortsItsBarsDownAndTracesTheirShareAndTheRunningSum) {
  Data(L"{3,1,2}", 5);
  Plot();
  h.RunOnCalc([](CCalc &) {
    TPareto *p = ItemOf<TPareto>(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->pairs.size(), 3u);
    const wchar_t *values[] = {L"3", L"2", L"1"}, *sums[] = {L"3", L"5", L"6"};
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(Text(p->pairs[j].value), values[j]);
      EXPECT_EQ(Text(p->pairs[j].cumulative), sums[j]);
    }
  });
  h.PostKey(K_Right);
  h.WaitIdle();
  const std::wstring bars = Caption(), percent = CResourceFile::StringFromID(4643, 0);
  EXPECT_NE(bars.find(L"H1: 2"), std::wstring::npos) << bars;
  EXPECT_NE(bars.find(percent + L" 33.33"), std::wstring::npos) << bars;
  // Down goes to the running sum, down again leaves the only analysis for itself, on the bars.
  h.PostKey(K_Down);
  h.WaitIdle();
  // Moving down keeps the traced position, so the caption now shows the running sum at the second
  // bar.
  const std::wstring line = Caption(), cumulative = CResourceFile::StringFromID(4644, 0);
  EXPECT_NE(line.find(L"H1: 5"), std::wstring::npos) << line;
  EXPECT_NE(line.find(cumulative + L" 83.33"), std::wstring::npos) << line;
  h.PostKey(K_Down);
  h.WaitIdle();
  // The flag must be cleared when the trace leaves, otherwise coming back to the same item would
  // start on the running sum.
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(ItemOf<TPareto>(0)->onCumulative); });
}

// The scores are the standard normal quantiles at (i + 0.5)/n, here 1/6, 1/2 and 5/6. The middle
// one is 0 and the outer two differ only in sign.
TEST_F(Stat1Plot, TheNormalProbabilityPlotPairsTheSortedValuesWithTheirScores) {
  Data(L"{5,1,3}", 2);
  Plot();
  h.RunOnCalc([](CCalc &) {
    TNormal *p = ItemOf<TNormal>(0);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->pairs.size(), 3u);
    const wchar_t *values[] = {L"1", L"3", L"5"};
    const wchar_t *scores[] = {L"-0.967421566102", L"0", L"0.967421566102"};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Text(p->pairs[i].value), values[i]);
      EXPECT_EQ(Text(p->pairs[i].score), scores[i]);
    }
    // The analysis' statistics became the app's stored statistics.
    const Statistics1Var::TStats &stored = TStat1Data::Current()->numb.stats;
    // The stored statistics carry the index of their analysis, 0 for H1, together with the Follow
    // flag. The mean of 5, 1 and 3 is 3.
    EXPECT_EQ(stored.fitinfo, 0u | Statistics1Var::TStats::Follow);
    zqreal mean;
    fUnpack(stored.MeanX, &mean);
    EXPECT_EQ(Text(mean), L"3");
  });
}

TEST_F(Stat1Plot, TheControlChartsLimitsAndItsLevels) {
  Data(L"{10,12,11,15}", 6);
  Plot();
  h.RunOnCalc([](CCalc &) {
    TControl *c = ItemOf<TControl>(0);
    ASSERT_NE(c, nullptr);
    // The first value has no predecessor, so its range is not a number. Its place is kept, so that
    // ranges and values share their index.
    EXPECT_TRUE(zqIsNaN(&c->ranges[0]));
    EXPECT_EQ(Text(c->ranges[1]), L"2");
    EXPECT_EQ(Text(c->ranges[2]), L"1");
    EXPECT_EQ(Text(c->ranges[3]), L"4");
    EXPECT_EQ(Text(c->centre), L"12");
    EXPECT_EQ(Text(c->meanRange), L"2.33333333333");
    EXPECT_EQ(Text(c->ucl), L"18.2066666667");
    EXPECT_EQ(Text(c->lcl), L"5.79333333333");
    EXPECT_EQ(Text(c->uclRange), L"7.623");
  });
  // Down: the lower limit, the centre, the upper limit twice, then the trace leaves (to itself).
  const std::wstring lower = CResourceFile::StringFromID(4646, 0), centre = CResourceFile::StringFromID(4648, 0),
                     upper = CResourceFile::StringFromID(4647, 0);
  const std::wstring expected[] = {L"H1[" + lower + L"]: 5.79333333333", L"H1[" + centre + L"]: 12",
                                   L"H1[" + upper + L"]: 18.2066666667", L"H1[" + upper + L"]: 18.2066666667",
                                   L"H1[1]: 10"};
  // The upper limit is expected twice, so a change of the level stepping that drops or adds a stop
  // shows here. The fifth Down brings the trace back to the data points.
  for (const std::wstring &want : expected) {
    h.PostKey(K_Down);
    h.WaitIdle();
    EXPECT_EQ(Caption(), want);
  }
  // The moving-range chart starts at x 2.
  h.PostKey(K_Home);
  h.WaitIdle();
  ASSERT_EQ(Value(h, L"H1(4):=2"), L"2");
  Plot();
  h.RunOnCalc([](CCalc &) {
    TControl *c = ItemOf<TControl>(0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->rangeChart);
    // The value is copied into a variable because the test for not-a-number takes an address.
    const zqreal first = c->Shown(0);
    EXPECT_TRUE(zqIsNaN(&first)) << "no point at x 1";
    EXPECT_EQ(Text(c->Shown(1)), L"2");
    // The rectangle starts inside out, with lower 100 and upper -100, so the first value taken in
    // replaces both ends.
    TDRect r{{ZQLit("100"), ZQLit("-100")}, {ZQLit("100"), ZQLit("-100")}};
    c->IncorpNonFormulaInto(r);
    EXPECT_TRUE(zq::LT(r.yY.lower, ZQ_0)) << "the lower line of the ranges is 0";
    // The largest range is only 4, so an upper end above 7.623 shows that the limit line is taken
    // into the window as well.
    EXPECT_TRUE(zq::LT(ZQLit("7.623"), r.yY.upper));
  });
}

// Equal values form one stack whose height is the sum of their frequencies: 1 + 1 for the value 2,
// and 2.5 for the value 3, so a total need not be whole.
TEST_F(Stat1Plot, DotsStackByValueAndAHugeFrequencyDrawsOneScreenOfDots) {
  Data(L"{1,2,2,3}", 7);
  ASSERT_EQ(Value(h, L"D2:={1,1,1,2.5}"), L"{1,1,1,2.5}");
  ASSERT_EQ(Value(h, L"SetFreq(H1,D2)"), L"1");
  Plot();
  h.RunOnCalc([](CCalc &) {
    TDot *d = ItemOf<TDot>(0);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->stacks.size(), 3u);
    const wchar_t *values[] = {L"1", L"2", L"3"}, *totals[] = {L"1", L"2", L"2.5"};
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(Text(d->stacks[k].value), values[k]);
      EXPECT_EQ(Text(d->stacks[k].total), totals[k]);
    }
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  // One dot for each count would mean a billion dots. The test finishes in reasonable time only if
  // drawing stops at the top of the screen.
  ASSERT_EQ(Value(h, L"D2:={1,1,1,1000000000}").find(L"error"), std::wstring::npos);
  Plot();
  unsigned colour = 0;
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(ItemOf<TDot>(0), nullptr);
    colour = TStat1Data::Current()->symb.group[0].brushes[0].AsRGB();
  });
  // The stack of 3 reaches the top of the plot: a pixel near the top of its column is a dot's.
  const TPixL top = graphingapp::PixelOf(h, ZQLit("3"), ZQ_0);
  bool dotted = false;
  for (long y = 2; y < 12 && !dotted; ++y) dotted = (h.Pixel(top.x, y) & 0xFFFFFF) != (GetColorBG() & 0xFFFFFF);
  EXPECT_TRUE(dotted);
  EXPECT_NE(colour, 0u);
}

// The area of the pie is the sum of the values: the radius is the root of 4/pi. Angles count 4096
// to a full turn, so 1, 1 and 2 of 4 end at 1024, 2048 and 4096.
TEST_F(Stat1Plot, APieOfTheValuesAndItsRefusalOfANegativeOne) {
  Data(L"{1,1,2}", 9);
  Plot();
  h.RunOnCalc([](CCalc &) {
    TPie *p = ItemOf<TPie>(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(p->radius), L"1.1283791671");
    ASSERT_EQ(p->endAngles.size(), 3u);
    EXPECT_EQ(p->endAngles[0], 1024);
    EXPECT_EQ(p->endAngles[1], 2048);
    EXPECT_EQ(p->endAngles[2], 4096);
    // The slice colours are looked up by index and start again after eight: slice 8 has the colour
    // of slice 0, and slice 9 a darker shade of the colour of slice 1.
    EXPECT_EQ(TPie::SliceColour(8), TPie::SliceColour(0));
    EXPECT_EQ(TPie::SliceColour(9), PlotItems::Darker(TPie::SliceColour(1)));
  });
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  // Two steps lead to the third slice, which is 2 of 4, or 50 percent.
  const std::wstring caption = Caption();
  EXPECT_NE(caption.find(L"H1: [3]: 2"), std::wstring::npos) << caption;
  EXPECT_NE(caption.find(std::wstring(CResourceFile::StringFromID(4643, 0)) + L" 50"), std::wstring::npos) << caption;

  h.PostKey(K_Home);
  h.WaitIdle();
  ASSERT_EQ(Value(h, L"D1:={1,-1,2}"), L"{1,-1,2}");
  Plot();
  // A negative share cannot be drawn, so the preparation fails and its error is shown as the note,
  // with the analysis named.
  EXPECT_EQ(Note(), L"H1 - " + std::wstring(CResourceFile::StringFromID(0x3400 + ERInvalidInput, 0)));
}

// Without a frequency formula the line plot's points are (row, value), and its range holds them.
TEST_F(Stat1Plot, ALinePlotWithoutFrequenciesPlacesTheValuesByRow) {
  Data(L"{1,2,2,3,3,3,4,4,5,9}", 3);
  ASSERT_EQ(Value(h, L"H1(3)"), L"4");
  Plot();
  h.RunOnCalc([](CCalc &) {
    TLine *l = ItemOf<TLine>(0);
    ASSERT_NE(l, nullptr);
    const struct {
      long row;
      const wchar_t *x, *y;
    } cases[] = {{0, L"1", L"1"}, {2, L"3", L"2"}, {5, L"6", L"3"}, {9, L"10", L"9"}};
    // Rows count from 0 but are plotted from 1, so row 5 with the value 3 is the point (6, 3).
    for (const auto &c : cases) {
      const TPix_ZQ_Real p = l->Point(c.row);
      EXPECT_EQ(Text(p.x), c.x) << c.row;
      EXPECT_EQ(Text(p.y), c.y) << c.row;
    }
    TDRect r{{ZQLit("100"), ZQLit("-100")}, {ZQLit("100"), ZQLit("-100")}};
    l->IncorpNonFormulaInto(r);
    // The comparison is strict, so the range has to leave a margin above the largest value and not
    // just touch it.
    EXPECT_TRUE(zq::LT(ZQLit("9"), r.yY.upper)) << "the largest value is inside the range";
  });
}

TEST_F(Stat1Plot, ALinePlotWithFrequenciesJoinsItsPointsInRowOrder) {
  Data(L"{3,1,2}", 3);
  ASSERT_EQ(Value(h, L"D2:={5,6,7}"), L"{5,6,7}");
  ASSERT_EQ(Value(h, L"SetFreq(H1,D2)"), L"1");
  Plot();
  h.RunOnCalc([](CCalc &) {
    TLine *l = ItemOf<TLine>(0);
    ASSERT_NE(l, nullptr);
    // With frequencies the value becomes x and the frequency y. Row 1 is still the second entry,
    // (1, 6), so the points have not been sorted by value.
    const TPix_ZQ_Real p = l->Point(1);
    EXPECT_EQ(Text(p.x), L"1");
    EXPECT_EQ(Text(p.y), L"6");
    TDRect r{{ZQLit("100"), ZQLit("-100")}, {ZQLit("100"), ZQLit("-100")}};
    l->IncorpNonFormulaInto(r);
    // From 0 to n = 3, padded by a twentieth of 3 on each side.
    EXPECT_EQ(Text(r.xX.lower), L"-0.15");
    EXPECT_EQ(Text(r.xX.upper), L"3.15");
  });
}

}  // namespace

namespace {

using TStem = CStatPlotBaseUI::StemLeafData;

// A stem-and-leaf display's rows as "stem|leaves".
std::vector<std::wstring> RowsOf(const TStem &s) {
  // Turns the rows into short texts, so that a whole display is compared at once and a difference
  // is readable in the failure message. A row without leaves ends at the bar, as in "3|".
  std::vector<std::wstring> out;
  for (const TStem::TRow &r : s.rows) {
    std::wstring row = Text(r.stem) + L"|";
    // A leaf is packed with its digit in the upper bits. The shift leaves the digit alone, which
    // is then added to the character 0.
    for (uint32_t leaf : r.leaves) row += wchar_t(L'0' + (leaf >> TStem::kDigitShift));
    out.push_back(row);
  }
  return out;
}

// With the unit 10 the value 47 is stem 4 and leaf 7. No value lies in the thirties, yet stem 3
// keeps its row, so the shape of the distribution stays visible.
TEST_F(Stat1Plot, StemsKeepARowForEveryBandBetweenTheFirstAndTheLast) {
  Data(L"{47,12,21,15}", 8);
  Plot();
  h.RunOnCalc([](CCalc &) {
    TStem *s = ItemOf<TStem>(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->unit), L"10");
    EXPECT_EQ(RowsOf(*s), (std::vector<std::wstring>{L"1|25", L"2|1", L"3|", L"4|7"}));
    EXPECT_EQ(s->maxLeaves, 2);
    wchar_t key[64];
    const CStrScaff_NC k{63, key, key};
    s->KeyText(k);
    *k.position = 0;
    // The key explains the display with one of its own leaves, here the last one.
    EXPECT_STREQ(key, L"4|7 = 47");
  });
  // The trace counts the leaves from the top row: the third is 21.
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Caption(), L"H1[3]: 21");
  // Split stems.
  h.PostKey(K_Home);
  h.WaitIdle();
  // The second subtype gives each stem two rows, the first for the leaves 0 to 4 and the second
  // for 5 to 9. So 12 and 15 come apart, and the empty half rows between the first and the last
  // leaf stay.
  ASSERT_EQ(Value(h, L"H1(4):=2"), L"2");
  Plot();
  h.RunOnCalc([](CCalc &) {
    TStem *s = ItemOf<TStem>(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(RowsOf(*s), (std::vector<std::wstring>{L"1|2", L"1|5", L"2|1", L"2|", L"3|", L"3|", L"4|", L"4|7"}));
  });
}

// The getters' plain functions of the current app read the rows that their accessors read: the
// one-variable getter's second value is its data value again; the two-variable getter's are x, y
// and the frequency 1 without a frequency formula.
TEST_F(Stat1Plot, TheGettersPlainFunctionsReadTheRowsTheirAccessorsRead) {
  // The plain functions return packed numbers, while the accessors return unpacked ones, so the
  // former are unpacked before the comparison.
  const auto unpacked = [](uint64_t packed) {
    zqreal v;
    fUnpack(packed, &v);
    return v;
  };
  const auto number = [](long n) {
    zqreal v;
    fi64ToZQ(n, &v);
    return v;
  };
  ASSERT_EQ(Value(h, L"D1:={4,1,3}"), L"{4,1,3}");
  ASSERT_EQ(Value(h, L"D2:={2,5,1}"), L"{2,5,1}");
  ASSERT_EQ(Value(h, L"SetFreq(H1,D2)"), L"1");
  h.RunOnCalc([&](CCalc &) {
    // The check has to come before the getter is built and must succeed, since the rows read below
    // depend on it.
    ASSERT_EQ(Statistics1Var::Check1VarFits(CurrentApp(), nullptr), ERNone);
    Statistics1Var::Stat1VarGetter g(CurrentApp(), true);
    ASSERT_EQ(g.GetCount(0), 3);
    const long data[] = {4, 1, 3}, freq[] = {2, 5, 1};
    // The data is left unsorted and the frequencies all differ, so a row read from the wrong place
    // or from the wrong column gives a wrong number.
    for (long r = 0; r < 3; ++r) {
      // The functions are given only an analysis and a row and take the data from the current app,
      // so they match the getter only while the getter's app is the current one.
      EXPECT_TRUE(EQ(unpacked(g.GetIndepNumFunc()(0, r)), number(data[r]))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetIndepNumFunc()(0, r)), g.RowValue(0, r))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetDepNumFunc()(0, r)), number(data[r]))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetFreqNumFunc()(0, r)), number(freq[r]))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetFreqNumFunc()(0, r)), g.RowFrequency(0, r))) << r;
    }
  });
  // The current app changes to the two-variable one here, outside RunOnCalc, and the new app gets
  // data of its own before its functions are read.
  graphingapp::StartAppOfType(h, 3);
  ASSERT_EQ(Value(h, L"C1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"C2:={10,20,35}"), L"{10,20,35}");
  ASSERT_EQ(Value(h, L"CHECK(1)"), L"1");
  h.RunOnCalc([&](CCalc &) {
    ASSERT_EQ(Statistics2Var::CheckFits(CurrentApp(), nullptr, nullptr, nullptr), ERNone);
    Statistics2Var::Stat2VarGetter g(CurrentApp(), false);
    ASSERT_EQ(g.GetCount(0), 3);
    const long x[] = {1, 2, 3}, y[] = {10, 20, 35};
    for (long r = 0; r < 3; ++r) {
      EXPECT_TRUE(EQ(unpacked(g.GetIndepNumFunc()(0, r)), number(x[r]))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetIndepNumFunc()(0, r)), g.RowValue(0, r))) << r;
      // Here the second value is the y column, unlike in the one-variable app, where it repeats
      // the data value.
      EXPECT_TRUE(EQ(unpacked(g.GetDepNumFunc()(0, r)), number(y[r]))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetDepNumFunc()(0, r)), g.RowSecond(0, r))) << r;
      EXPECT_TRUE(EQ(unpacked(g.GetFreqNumFunc()(0, r)), g.RowFrequency(0, r))) << r;
    }
  });
}

}  // namespace
