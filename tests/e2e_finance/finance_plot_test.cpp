// The Finance Plot view on a running calculator: the worksheets without a graph, the notes of data
// the graphs refuse, the amortization bars with their trace and captions, the cash-flow stems with
// their colours and trace, the limits checked before anything is held, and Plot Setup.
#include <gtest/gtest.h>

#include <string>

#include "apps/finance/finance_cashflow.h"
#include "apps/finance/finance_plot.h"
#include "kit/core/grapher_data.h"
#include "decimal/zq.h"
#include "kit/plot/items/item_plot.h"
#include "runtime/resfile.h"
#include "tests/e2e_finance/finance_session.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/message_box.h"

namespace {

using namespace financesession;
using TTvm = CFinancePlotUI::TvmData;
using TFlows = CFinancePlotUI::CashflowData;

// The real a literal evaluates to (calculator thread only).
zqreal RealOf(const wchar_t *literal) {
  // The result is read before it is given up: one that nobody holds (refCount 0) is deleted here,
  // and by then the real is already copied into v.
  TZQObj *r = EvalText(literal);
  zqreal v = ZQ_NaN;
  // A failed read sets v back to not-a-number whatever the call left in it, so callers see a
  // single value for "no real".
  if (r != nullptr && !NumservGetReal(r, &v)) v = ZQ_NaN;
  if (r != nullptr && r->refCount == 0) r->Delete();
  return v;
}

// Whether two reals agree to 1e-9 of the larger (calculator thread only).
bool Near(const zqreal &a, const zqreal &b) {
  // The scale is 1 + |a|, so the tolerance does not shrink to nothing near zero. For a = 31 the
  // difference must stay below 32 times 1E-9, or 3.2E-8.
  const zqreal d = zq::Sub(a, b), scale = zq::Add(ZQ_1, zq::LT(a, ZQ_0) ? zq::Neg(a) : a);
  const zqreal size = zq::LT(d, ZQ_0) ? zq::Neg(d) : d;
  // Not-a-number is ruled out explicitly, so a literal that RealOf could not read counts as not
  // near.
  return !zqIsNaN(&d) && zq::LT(size, zq::Mul(scale, ZQLit("1E-9")));
}
// Evaluates the literal, so it has to run on the calculator thread like RealOf.
bool Near(const zqreal &a, const wchar_t *literal) { return Near(a, RealOf(literal)); }

// A missing string becomes an empty text, because a std::wstring cannot be built from a null
// pointer.
std::wstring StringOf(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// Each test gets its own folder and calculator. The helpers that read calculator state hop to its
// thread with RunOnCalc and copy the result out; View and Graph do not hop, so tests call them
// from inside such a block. An ASSERT in a block leaves only that block, and the test goes on with
// the copied value as it stood.
class FinancePlot : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFinance(h);
    h.RunOnCalc([](CCalc &) {
      // The present hook is saved before it is replaced, so that TearDown can put it back.
      savedWarning = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++warnings; };
    });
    // The counter is static and carries over from the test before, so it starts again at 0 for
    // each test.
    warnings = 0;
  }
  void TearDown() override {
    // Runs while the calculator still exists, since h is destroyed only after TearDown.
    h.RunOnCalc([](CCalc &) { WindowHooks.calc.warning = savedWarning; });
  }

  // Stores the pairs one at a time in list order as := entries at Home, so a test that has a view
  // open presses Home first.
  void Set(std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> values) {
    for (const auto &[name, value] : values) {
      const std::wstring entry = std::wstring(name) + L":=" + value;
      homeentry::EnterAndWait(h, entry.c_str());
    }
  }
  // The thirty-year loan of 200,000 at 6 %, monthly, in groups of size.
  void Loan(const wchar_t *size = L"12") {
    // The payment is the one the TVM worksheet solves for these terms. P/YR and C/YR are not set
    // here and keep what the record holds, which matters to a test that changes them.
    Set({{L"NbPmt", L"360"},
         {L"IPYR", L"6"},
         {L"PV", L"200000"},
         {L"PMT", L"-1199.10105031"},
         {L"FV", L"0"},
         {L"GSize", size}});
  }
  // The flows as amount and count pairs, on the cash-flow worksheet.
  void Flows(std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> flows) {
    // Writes the record directly and does not open a view. An empty list is allowed and leaves the
    // worksheet without flows.
    h.RunOnCalc([&](CCalc &) {
      TNumb &n = Record();
      // Only the worksheet bits are replaced; the other choices kept in the flags stay.
      n.flags = (n.flags & ~TNumb::WorksheetMask) | uint32_t(Finance::WorksheetCashFlow);
      // The old flows go first, so a second call in the same test replaces the list and does not
      // add to it.
      n.CashFlow.FreeFlows();
      long k = 0;
      for (const auto &[amount, count] : flows) {
        ASSERT_TRUE(Finance::InsertFlow(n.CashFlow, k));
        // Field 0 of a flow is its amount, field 1 the number of periods it repeats.
        Finance::SetFlowField(n.CashFlow, k, 0, RealOf(amount));
        Finance::SetFlowField(n.CashFlow, k, 1, RealOf(count));
        ++k;
      }
    });
  }
  void Key(long key) {
    h.PostKey(key);
    h.WaitIdle();
  }
  // Goes through Home so that the Plot key enters the view afresh, also when the view is already
  // open.
  void Plot() {
    Key(K_Home);
    Key(K_Plot);
  }
  // Null when no plot view exists or when the open one belongs to another class, which is how
  // tests tell that the Finance view is not there.
  static CFinancePlotUI *View() { return dynamic_cast<CFinancePlotUI *>(ABCPlotUI::BaseThis()); }
  template <class T>
  static T *Graph() {
    // Null without a view, without a graph, or when the graph is of the other kind, so a test that
    // asks for T also checks which graph was made.
    CFinancePlotUI *v = View();
    return v != nullptr ? dynamic_cast<T *>(v->Graph()) : nullptr;
  }
  std::wstring Caption() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
      ASSERT_NE(caption, nullptr);
      wchar_t buffer[256] = L"";
      // The limit of 255 is one less than the buffer holds, which leaves room for the terminator
      // written at the end position after the caption is drawn.
      const CStrScaff_NC s{255, buffer, buffer};
      caption->Drat(&s);
      *s.position = 0;
      // Plain turns the typographic minus into '-' and drops digit group separators, so tests can
      // compare with ordinary literals such as -1000.00.
      text = Plain(buffer);
    });
    return text;
  }
  std::wstring Note() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      // The text stays empty when the keys do not go to a message box, so tests read an empty note
      // as "no message".
      if (auto *box = Desktop ? dynamic_cast<CMessageBox *>(Desktop->keyTarget) : nullptr) text = box->text;
    });
    return text;
  }
  // Whether the open view's menu offers Trace.
  bool TraceOffered() {
    bool offered = false;
    h.RunOnCalc([&](CCalc &) {
      // Trace is looked for in the second menu slot only, by the address of its menu item.
      if (CFinancePlotUI *v = View()) offered = v->FullMenu().items[1] == &mi_trace;
    });
    return offered;
  }
  uint32_t TracedIndex() {
    uint32_t i = UINT32_MAX;
    // Starts at the largest value, so a missing view cannot be taken for a trace on the first
    // point, index 0.
    h.RunOnCalc([&](CCalc &) {
      if (CFinancePlotUI *v = View()) i = v->getTracedDataIndex();
    });
    return i;
  }
  // The colour of the pixel at a point of the graph.
  unsigned PixelAt(const zqreal &x, const zqreal &y) {
    // The point is given in graph coordinates and converted with the current window, so a test
    // need not know where the window puts it. It must fall in the 320 by 219 pixels checked below.
    const TPixL p = graphingapp::PixelOf(h, x, y);
    EXPECT_TRUE(p.x >= 0 && p.x < 320 && p.y >= 0 && p.y < 219) << p.x << "," << p.y;
    // The value returned for a point out of view has bits above the 24 colour bits, while a real
    // reading is masked to those 24, so it cannot match an expected colour by chance.
    if (p.x < 0 || p.x >= 320 || p.y < 0 || p.y >= 219) return 0xFF000000u;
    return h.Pixel(p.x, p.y) & 0xFFFFFFu;
  }

  // The hook is a plain function pointer and its lambda captures nothing, so the counter has to be
  // static. It is atomic because the calculator thread counts while the test thread reads.
  static inline std::atomic<int> warnings{0};
  static inline void (*savedWarning)() = nullptr;
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(FinancePlot, AWorksheetWithoutAGraphSaysSoAndOpensTheNumericView) {
  OpenWorksheet(h, Finance::WorksheetBond);
  Key(K_Plot);
  EXPECT_EQ(Note(), StringOf(0x3446));
  // The note comes up in place of the view: no plot view has been made at this point.
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(View(), nullptr); });
  // Closing the note is what leads on to the Numeric view, here with the bond dialog.
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Finance::ViewWindow(), nullptr);
    EXPECT_EQ(Finance::ViewWindow()->def, &Finance::Bond::dialog);
  });
}

TEST_F(FinancePlot, TheDetailViewOfAWorksheetWithoutAGraphGivesTheNote) {
  OpenWorksheet(h, Finance::WorksheetBond);
  // Reaches the plot through the View menu and its entry 1 and not the Plot key. On this path the
  // view does open behind the note, only without a graph.
  Key(K_View);
  Key(K_1);
  EXPECT_EQ(Note(), StringOf(0x3446));
  Key(K_Enter);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View(), nullptr) << "the view opens without a graph";
    EXPECT_EQ(View()->Graph(), nullptr);
  });
  EXPECT_FALSE(TraceOffered());
}

TEST_F(FinancePlot, DataTheGraphsCannotShowGiveTheirNoteAndNoTrace) {
  struct Case {
    const wchar_t *name, *value;
    // The expected note is the string at 0x3400 plus this code.
    Errors code;
  };
  const Case cases[] = {
      {L"NbPmt", L"0", ERInvalidN},      {L"NbPmt", L"2.5", ERInvalidN},    {L"IPYR", L"-100", ERInvalidI},
      {L"PPYR", nullptr, ERInvalidPPYR}, {L"CPYR", nullptr, ERInvalidPPYR},
  };
  for (const Case &c : cases) {
    // Every case starts again from a good loan, so the one value changed afterwards is the only
    // reason for the note.
    Loan();
    if (c.value != nullptr) {
      Set({{c.name, c.value}});
    } else {
      // The variables refuse 0 for P/YR and C/YR; an older file may still hold it.
      h.RunOnCalc([&](CCalc &) { (std::wstring(c.name) == L"PPYR" ? Record().PPYR : Record().CPYR) = ZQ_0; });
    }
    Plot();
    EXPECT_EQ(Note(), StringOf(0x3400 + c.code)) << c.name;
    Key(K_Enter);
    EXPECT_FALSE(TraceOffered()) << c.name;
    h.RunOnCalc([](CCalc &) {
      ASSERT_NE(View(), nullptr);
      EXPECT_EQ(View()->Graph(), nullptr);
    });
    // Back to Home first, because Set types its entries there.
    Key(K_Home);
    // Loan leaves P/YR and C/YR alone, so the zero has to be undone here. Otherwise the CPYR case
    // would get its note from the zero still held in PPYR.
    Set({{L"PPYR", L"12"}, {L"CPYR", L"12"}});
  }
  // Also switches the record to the cash-flow worksheet, so the same Plot key now checks the flow
  // list.
  Flows({});
  Plot();
  EXPECT_EQ(Note(), StringOf(0x3400 + ERInsufisantData)) << "an empty flow list";
}

TEST_F(FinancePlot, ALoanDrawsABarAGroupMostlyInterestFirstAndMostlyPrincipalLast) {
  Loan();
  Plot();
  EXPECT_EQ(Note(), L"");
  EXPECT_TRUE(TraceOffered());
  unsigned main = 0;
  h.RunOnCalc([&](CCalc &) {
    // Read on the calculator thread and kept, as the pixel checks further down need the colour on
    // the test thread.
    main = TFinanceData::Current()->symb.group[0].Brush(0).AsRGB() & 0xFFFFFFu;
    TTvm *g = Graph<TTvm>();
    ASSERT_NE(g, nullptr);
    // 360 payments in groups of 12 give 30 bars. Payment numbers count from 1 and both ends belong
    // to the group, so the first bar is 1 to 12 and the last ends at 360.
    ASSERT_EQ(g->Count(), 30u);
    EXPECT_EQ(g->items[0].first, 1u);
    EXPECT_EQ(g->items[0].last, 12u);
    EXPECT_EQ(g->items[29].last, 360u);
    // Magnitudes: the principal above, the interest below; together a year's payments.
    EXPECT_TRUE(Is(g->A(0), L"2456.01"));
    EXPECT_TRUE(Is(g->B(0), L"11933.19"));
    // The payment is level while the balance falls, so interest outweighs principal in the first
    // group and principal outweighs interest in the last.
    EXPECT_TRUE(zq::LT(g->A(0), g->B(0)));
    EXPECT_TRUE(zq::LT(g->B(29), g->A(29)));
    // Group 10 holds payments 121 to 132. Its split differs from that of the first year, yet the
    // sum must be the same; rounding to 12 digits removes the noise of adding two rounded parts.
    const zqreal year = zq::Round12(zq::Add(g->A(10), g->B(10)));
    EXPECT_TRUE(Is(year, L"14389.2")) << "twelve payments of 1199.10";
    // An autoscale takes the origin and the stacked bars, a twentieth more up and down, a thirtieth
    // more left and right.
    TDRect r{{ZQ_0, ZQ_0}, {ZQ_0, ZQ_0}};
    // The rectangle starts as the bare origin and grows. Across, 0 to 30 gains 30/30 = 1 on each
    // side, giving -1 to 31; upwards, 0 to 14389.2 gains 719.46 on each side, giving -719.46 to
    // 15108.66.
    g->IncorpNonFormulaInto(r);
    EXPECT_TRUE(Near(r.xX.lower, L"-1") && Near(r.xX.upper, L"31"));
    const zqreal top = zq::Round12(zq::Add(g->A(0), g->B(0)));
    EXPECT_TRUE(Near(r.yY.lower, zq::Neg(zq::Div(top, ZQLit("20")))));
    EXPECT_TRUE(Near(r.yY.upper, zq::Add(top, zq::Div(top, ZQLit("20")))));
  });
  // The window fitted to the graph on entry, as Autoscale does: every bar in view.
  h.RunOnCalc([](CCalc &) {
    // This is the window in use, not the scratch rectangle above, so the checks only ask that it
    // encloses the bars.
    const TGrapherData &g = TFinanceData::Current()->grdata;
    EXPECT_TRUE(zq::LT(g.r.xX.lower, ZQ_0) && zq::LT(ZQLit("30"), g.r.xX.upper)) << "fitted across the groups";
    EXPECT_TRUE(zq::LT(ZQLit("14389.2"), g.r.yY.upper)) << "fitted above the highest bar";
  });
  // The lower bar of the first group: the main colour at transparency 0xAA over the background,
  // which shows left of the bars.
  const unsigned background = PixelAt(ZQLit("-0.5"), ZQLit("5000"));
  // The expected blend is drawn with the same fill on a small bitmap covered with the sampled
  // background, so the test does not repeat the blending arithmetic.
  Cbitmap reference{nullptr, 0, 0, 4, 4};
  reference.SetPixels(0, 0, 4, 4, background);
  reference.Rect(0, 0, 4, 4, PlotItems::Fill(main), PlotItems::Fill(main));
  // The point (0.5, 5000) lies in the first bar and below its interest of 11933.19, so it hits the
  // lower part of the stack.
  EXPECT_EQ(PixelAt(ZQLit("0.5"), ZQLit("5000")), reference.GetPixel(1, 1) & 0xFFFFFFu) << std::hex << background;
  EXPECT_EQ(background, GetColorBG() & 0xFFFFFFu);
  // A window set afterwards stays while the graph stays.
  Key(K_Home);
  // 20000 is not what the fit would choose, so it shows whether the next entry fitted the window
  // again. The loan itself is left unchanged.
  Set({{L"Ymax", L"20000"}});
  Plot();
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(TFinanceData::Current()->grdata.r.yY.upper, L"20000")); });
}

TEST_F(FinancePlot, TheTraceStepsOverTheGroupsAndSwitchesSeriesWithUpAndDown) {
  Loan();
  Plot();
  // The trace starts on the first group and on the interest series; the captions below confirm the
  // series after one step.
  EXPECT_EQ(TracedIndex(), 0u);
  EXPECT_NE(Caption().find(L"P[1\u202612]"), std::wstring::npos) << Caption();
  Key(K_Right);
  EXPECT_EQ(TracedIndex(), 1u);
  const std::wstring interest = Caption();
  EXPECT_NE(interest.find(L"P[13\u202624]"), std::wstring::npos) << interest;
  EXPECT_NE(interest.find(StringOf(0x1815) + L":"), std::wstring::npos) << interest;
  // Up changes the series but not the group, so the caption keeps payments 13 to 24.
  Key(K_Up);
  const std::wstring principal = Caption();
  EXPECT_NE(principal.find(L"P[13\u202624]"), std::wstring::npos) << principal;
  EXPECT_NE(principal.find(StringOf(0x1814) + L":"), std::wstring::npos) << principal;
  h.RunOnCalc([](CCalc &) {
    TTvm *g = Graph<TTvm>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->series, 1);
    // The cursor sits on the bar's top: both series stacked.
    EXPECT_TRUE(zq::EQ(View()->StrikeY(), zq::Add(g->A(1), g->B(1))));
  });
  // No warning so far: the steps and the change of series were all possible. The counts below
  // build on this zero.
  EXPECT_EQ(warnings, 0);
  // The shifted arrow jumps straight to the last group, index 29; the plain arrow after it has
  // nowhere to go, stays and warns once.
  Key(KS_Right);
  EXPECT_EQ(TracedIndex(), 29u);
  Key(K_Right);
  EXPECT_EQ(TracedIndex(), 29u);
  EXPECT_EQ(warnings, 1) << "past the last group";
  Key(KS_Left);
  Key(K_Left);
  EXPECT_EQ(TracedIndex(), 0u);
  EXPECT_EQ(warnings, 2) << "before the first group";
  // Fewer groups than the trace had reached: back on the first one.
  Key(KS_Right);
  // The trace is left on index 29 on purpose, as the next graph has no such group.
  Key(K_Home);
  // 360 payments in groups of 120 leave 3 bars, with indexes 0 to 2.
  Set({{L"GSize", L"120"}});
  Key(K_Plot);
  EXPECT_EQ(TracedIndex(), 0u);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Graph<TTvm>()->Count(), 3u); });
}

TEST_F(FinancePlot, ASavingsPlanStacksTheGrowingBalanceOverTheInterest) {
  // With no opening balance and payments going in, the account grows; 36 payments in groups of 12
  // give 3 bars.
  Set({{L"NbPmt", L"36"}, {L"IPYR", L"6"}, {L"PV", L"0"}, {L"PMT", L"-100"}, {L"FV", L"0"}, {L"GSize", L"12"}});
  Plot();
  h.RunOnCalc([](CCalc &) {
    TTvm *g = Graph<TTvm>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 3u);
    // Here the A series is the balance and not the principal, so it rises from group to group.
    EXPECT_TRUE(zq::LT(g->A(0), g->A(1)) && zq::LT(g->A(1), g->A(2)));
    EXPECT_TRUE(zq::LT(g->B(0), g->B(2)));
  });
  // Up moves from the interest to the other series, whose caption now names the balance.
  Key(K_Up);
  EXPECT_NE(Caption().find(StringOf(0x1818) + L":"), std::wstring::npos) << Caption();
}

TEST_F(FinancePlot, PaymentNumbersPastSixteenBitsStayWhole) {
  Loan(L"10");
  // 70000 does not fit in 16 bits, where it would wrap to 70000 - 65536 = 4464. In groups of 10 it
  // makes 7000 bars, the last with index 6999 and payments 69991 to 70000.
  Set({{L"NbPmt", L"70000"}, {L"PMT", L"-1000.5"}});
  Plot();
  EXPECT_EQ(Note(), L"");
  Key(KS_Right);
  EXPECT_EQ(TracedIndex(), 6999u);
  EXPECT_NE(Caption().find(L"P[69991\u202670000]"), std::wstring::npos) << Caption();
}

TEST_F(FinancePlot, AFlowOfSixPeriodsDrawsOneRedAndFiveGreenStemsAndNamesEachPeriod) {
  // One period a year at 10 % means each period compounds by the full 10 %. The window leaves room
  // around periods 0 to 5 and amounts from -1000 to 200.
  Set({{L"InvestInt", L"10"},
       {L"CFPYR", L"1"},
       {L"Xmin", L"-1"},
       {L"Xmax", L"7"},
       {L"Ymin", L"-1100"},
       {L"Ymax", L"300"},
       {L"Ytick", L"500"}});
  // The counts add up to 1 + 5 = 6 periods, and each period becomes a stem of its own.
  Flows({{L"-1000", L"1"}, {L"200", L"5"}});
  Plot();
  EXPECT_EQ(Note(), L"");
  h.RunOnCalc([](CCalc &) {
    TFlows *g = Graph<TFlows>();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 6u);
    EXPECT_TRUE(Is(g->Amount(0), L"-1000"));
    EXPECT_TRUE(Is(g->Amount(5), L"200"));
    // Compounded at 10 % a period: -1000, -900, -790, ...
    EXPECT_TRUE(Is(g->Running(0), L"-1000"));
    // The balance earns interest before the next flow is added: -1000 * 1.1 + 200 = -900, then
    // -900 * 1.1 + 200 = -790.
    EXPECT_TRUE(Is(g->Running(1), L"-900"));
    EXPECT_TRUE(Is(g->Running(2), L"-790"));
  });
  // Each sample is taken halfway along its stem, -500 of -1000 and 100 of 200, clear of both ends.
  const unsigned outflow = PixelAt(ZQ_0, ZQLit("-500"));
  EXPECT_EQ(outflow, 0xFF0000u) << std::hex << outflow;
  EXPECT_EQ(PixelAt(ZQ_1, ZQLit("100")), 0x008000u);
  // The periods of a repeated flow take shades in turn: periods 1 to 5 use shades 0, 1, 2, 3 and 0
  // again.
  EXPECT_EQ(PixelAt(ZQLit("2"), ZQLit("100")), PlotItems::Shade(0x008000, 1));
  EXPECT_EQ(PixelAt(ZQLit("5"), ZQLit("100")), 0x008000u) << "the shades start again after four";
  // Three steps from period 0 reach index 3, which is the third period of flow 1 and so reads
  // (1,3).
  for (int k = 0; k < 3; ++k) Key(K_Right);
  EXPECT_EQ(TracedIndex(), 3u);
  EXPECT_EQ(Caption(), StringOf(0x1898) + L"(1,3): 200.00");
  EXPECT_EQ(Plain(h.KeyTargetText()), StringOf(0x1898) + L"(1,3): 200.00") << "Copy takes the traced point's values";
  Key(KS_Left);
  EXPECT_EQ(Caption(), StringOf(0x1898) + L"(0): -1000.00") << "a flow of one period has no place";
  // Down switches from the amounts to the running balance; the step to the right then lands on the
  // first period of flow 1.
  Key(K_Down);
  Key(K_Right);
  EXPECT_EQ(Caption(), StringOf(0x1818) + L"(1,1): -900.00") << "the running balance";
}

TEST_F(FinancePlot, CountsAndSizesBeyondTheLimitsAreRefusedBeforeAnythingIsHeld) {
  struct Case {
    const wchar_t *what;
    std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> flows;
    Errors code;
  };
  // The limit applies to the sum of the counts: 5000 + 5001 = 10,001 is refused although each
  // count alone would fit.
  const Case cases[] = {
      {L"a count of 10^12", {{L"-100", L"1E12"}}, ERInvalidInput},
      {L"10,001 periods", {{L"-100", L"5000"}, {L"10", L"5001"}}, ERInvalidInput},
      {L"a count of 0", {{L"-100", L"1"}, {L"10", L"0"}}, ERInvalidN},
      {L"a count of 2.5", {{L"-100", L"2.5"}}, ERInvalidN},
  };
  for (const Case &c : cases) {
    Flows(c.flows);
    Plot();
    EXPECT_EQ(Note(), StringOf(0x3400 + c.code)) << c.what;
    // Closes the note, so the next case does not find an old message still holding the keys.
    Key(K_Enter);
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(View() ? View()->Graph() : nullptr, nullptr) << c.what; });
  }
  // 5000 + 5000 is exactly the limit and is still accepted, which fixes the boundary between
  // 10,000 and 10,001.
  Flows({{L"-100", L"5000"}, {L"10", L"5000"}});
  Plot();
  EXPECT_EQ(Note(), L"") << "10,000 periods are held";
  // Worksheet bits of 0 select the TVM worksheet, so the next plot is drawn from the loan again.
  h.RunOnCalc([](CCalc &) { Record().flags &= ~TNumb::WorksheetMask; });
  Key(K_Home);
  Loan(L"1");
  // Groups of a single payment make as many bars as payments.
  Set({{L"NbPmt", L"1E9"}});
  Plot();
  EXPECT_EQ(Note(), StringOf(0x3400 + ERInvalidInput)) << "a billion groups";
}

TEST_F(FinancePlot, PlotSetupEditsTheWindowAndTheTicks) {
  Key(KS_Plot);
  h.RunOnCalc([&](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->def->editCount, 6);
    EXPECT_EQ(d->def->edits[0].y, 76);
    EXPECT_EQ(d->def->help, 0x632u);
    // Fields 0, 4 and 5 hold Xmin, the X tick and the Y tick, as the variables read at the end
    // show. The 0 for the X tick is the entry meant to be refused.
    const std::pair<long, zqreal> entries[] = {{0, ZQLit("-3")}, {4, ZQLit("0")}, {5, ZQLit("2")}};
    for (const auto &[field, value] : entries) {
      TDialogEventCallBack cb{};
      cb.real = value;
      // A refusal shows up in the dialog's error, so it is cleared before each entry; otherwise
      // the refused tick would also block the one after it.
      d->error = 0;
      // The handler is called as the dialog would call it: first to accept the value, then, only
      // if no error was set, to store it. The control is named by its kind in the high byte and
      // its index in the low one.
      d->def->handler(d, kDlgEvAcceptEdit, &cb, long(kFieldEdit) << 8 | field);
      if (d->error == 0) d->def->handler(d, kDlgEvValueChanged, &cb, long(kFieldEdit) << 8 | field);
    }
    ASSERT_NE(d->def->next, nullptr);
    EXPECT_EQ(d->def->next->chooseCount, 1) << "the cursor choice alone";
  });
  // Shown in the app's fixed format of two decimals.
  EXPECT_EQ(graphingapp::Value(h, L"Xmin"), L"-3.00");
  EXPECT_EQ(graphingapp::Value(h, L"Xtick"), L"1.00") << "a tick of 0 is refused";
  EXPECT_EQ(graphingapp::Value(h, L"Ytick"), L"2.00");
}

}  // namespace

namespace {

// Takes the whole way by keys with no value written to the record, so the link from the solved
// field to the graph is covered too.
TEST_F(FinancePlot, KeysFromANewAppToTheTracedAmortizationGraph) {
  h.PostKey(K_Num);
  h.WaitIdle();
  Type(h, 0, L"360");
  Type(h, 1, L"6");
  Type(h, 2, L"200000");
  Focus(h, kFieldEdit, 3);
  // With the payment field focused, this soft key solves for it from the three values just typed.
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Plain(Finance::ViewWindow()->GetEditFieldText(3)), L"-1199.10"); });
  // Pressed straight from the Numeric view, without going through Home. The group size was not
  // entered, so the 30 bars also rest on its default of 12.
  Key(K_Plot);
  unsigned main = 0;
  h.RunOnCalc([&](CCalc &) {
    main = TFinanceData::Current()->symb.group[0].Brush(0).AsRGB() & 0xFFFFFFu;
    TTvm *g = Graph<TTvm>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Count(), 30u);
  });
  // The first bar over the grid: the main colour at transparency 0xAA over what lies left of it.
  const unsigned under = PixelAt(ZQLit("-0.5"), ZQLit("5000"));
  // Same comparison as for the loan set at Home: the fill is drawn over the colour sampled beside
  // the bar.
  Cbitmap reference{nullptr, 0, 0, 4, 4};
  reference.SetPixels(0, 0, 4, 4, under);
  reference.Rect(0, 0, 4, 4, PlotItems::Fill(main), PlotItems::Fill(main));
  EXPECT_EQ(PixelAt(ZQLit("0.5"), ZQLit("5000")), reference.GetPixel(1, 1) & 0xFFFFFFu) << std::hex << under;
  Key(K_Right);
  EXPECT_NE(Caption().find(L"P[13\u202624]"), std::wstring::npos) << Caption();
}

}  // namespace
