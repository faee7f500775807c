// Cash flows: totals, NPV and its derivative, NUS, NFV and discounted payback against MPFR sums over
// the expanded flows, with grouped and ungrouped forms of the same flows agreeing.
#include <gtest/gtest.h>

#include <vector>

#include "numlib/finance_cashflow.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

// The flows one period at a time, in MPFR.
std::vector<Big> Expanded(const Flows &f) {
  // A flow's index in this list is its time in periods. A group with count 0 adds nothing, so the
  // flows after it are not pushed later.
  std::vector<Big> out;
  for (auto &g : f.groups)
    for (long k = 0; k < long(Big(g.second).d()); ++k) out.push_back(Big(g.first));
  return out;
}

// Discounts by repeated multiplication: factor starts at 1, so the first flow counts in full at
// time 0, and the flow at index t is weighted by (1+i)^-t. The rate i is a fraction per period and
// must not be -1, where v would divide by zero.
Big Npv(const Flows &f, const Big &i) {
  Big sum, v = Big(1) / (Big(1) + i), factor(1);
  for (const Big &a : Expanded(f)) {
    sum = sum + a * factor;
    factor = factor * v;
  }
  return sum;
}

// d NPV / d i = sum of -t a (1+i)^(-t-1).
Big NpvSlope(const Flows &f, const Big &i) {
  Big sum, v = Big(1) / (Big(1) + i);
  long t = 0;
  for (const Big &a : Expanded(f)) {
    // The flow at t = 0 drops out because it is multiplied by t. The others carry one more power
    // of v than in the NPV, from differentiating (1+i)^-t.
    sum = sum - Big(int(t)) * a * Pow(v, Big(int(t + 1)));
    ++t;
  }
  return sum;
}

zqreal Zq(const char *text) { return Z(text); }

TEST(FinanceCashFlow, TotalsSkipEmptyGroups) {
  // The total is -1000 + 5*300 + 0*75 + 2*20 = 540 over 1 + 5 + 0 + 2 = 8 flows. These are exact
  // integers, so the call has to return ERNone and not ERInexact.
  Flows f{{"-1000", "1"}, {"300", "5"}, {"75", "0"}, {"20", "2"}};
  zqreal total{}, count{};
  EXPECT_EQ(IRRTOTAL(&f, nullptr, f.Count(), Flows::Get, &total, &count), ERNone);
  EXPECT_TRUE(Same(total, Z("540")));
  EXPECT_TRUE(Same(count, Z("8")));
  // The total is optional: a null pointer for it must not turn into an error.
  EXPECT_EQ(IRRTOTAL(&f, nullptr, f.Count(), Flows::Get, nullptr, &count), ERNone);
}

struct NpvCase {
  const char *rate, *pyr;
};

TEST(FinanceCashFlow, PresentUniformAndFutureValues) {
  // Both lists describe the same ten flows at times 0 to 9, which is why T is 9 below. The group
  // with count 0 must change neither the values nor the number of periods.
  Flows grouped{{"-1000", "1"}, {"300", "5"}, {"0", "0"}, {"200", "1"}, {"-50", "3"}};
  Flows single{{"-1000", "1"}, {"300", "1"}, {"300", "1"}, {"300", "1"}, {"300", "1"},
               {"300", "1"},   {"200", "1"}, {"-50", "1"}, {"-50", "1"}, {"-50", "1"}};
  for (NpvCase c : {NpvCase{"10", "1"}, NpvCase{"12", "12"}, NpvCase{"0", "4"}, NpvCase{"-40", "1"}}) {
    SCOPED_TRACE(std::string(c.rate) + "/" + c.pyr);
    // The yearly percentage becomes a fraction per period: 12 with 12 periods a year gives 0.01.
    const Big i = Big(c.rate) / Big(c.pyr) / Big(100);
    const Big npv = Npv(single, i), T(9), growth = Pow(Big(1) + i, T);
    // Present value of 1 paid at the end of each of the T periods. At a zero rate the closed form
    // would be 0/0, so its limit T is used.
    const Big annuity = mpfr_zero_p(i.v) ? T : (Big(1) - Big(1) / growth) / i;
    for (Flows *f : {&grouped, &single}) {
      const zqreal rate = Zq(c.rate), pyr = Zq(c.pyr);
      zqreal NPV{}, NUS{}, NFV{};
      ASSERT_LE(IRRNPVNUSNFV(f, nullptr, f->Count(), Flows::Get, &rate, &pyr, &NPV, &NUS, &NFV), ERInexact);
      EXPECT_TRUE(Close(NPV, npv, 1e-11));
      // NUS is the level payment at times 1 to 9 with the same present value as the flows; NFV
      // below is that present value compounded to time 9.
      EXPECT_TRUE(Close(NUS, npv / annuity, 1e-11));
      EXPECT_TRUE(Close(NFV, npv * growth, 1e-11));
    }
  }
}

// The derivative feeds the IRR search; at i = 0 it comes from the series of the group terms.
TEST(FinanceCashFlow, NpvDerivativeMatchesTheFlows) {
  Flows grouped{{"-1000", "1"}, {"300", "5"}, {"200", "1"}, {"-50", "3"}};
  // These rates are fractions per period, not yearly percentages. At 1E-9 a closed form such as (1
  // - v^n)/i loses most digits by cancellation, so this rate tests the neighbourhood of zero as
  // well as zero itself.
  for (const char *rate : {"0.07", "0", "1E-9", "-0.3"}) {
    SCOPED_TRACE(rate);
    const zqreal i = Z(rate);
    zqreal npv{}, slope{}, before{}, onePlusI{}, T{};
    ASSERT_LE(IRRNPVCore(&grouped, nullptr, grouped.Count(), Flows::Get, &i, &npv, &slope, &before, &onePlusI, &T),
              ERInexact);
    EXPECT_TRUE(Close(npv, Npv(grouped, Big(i)), 1e-12));
    EXPECT_TRUE(Close(slope, NpvSlope(grouped, Big(i)), 1e-11));
    // The NPV discounted by one more period, which is the value one period ahead of the first
    // flow.
    EXPECT_TRUE(Close(before, Npv(grouped, Big(i)) / (Big(1) + Big(i)), 1e-12));
    EXPECT_TRUE(Same(T, Z("9")));
  }
}

TEST(FinanceCashFlow, MissingFlowsAndBadGroups) {
  const zqreal rate = Z("10"), pyr = ZQ_1;
  // The outputs start at 1, so finding NaN afterwards shows that the failing call wrote to them.
  zqreal NPV = ZQ_1, NUS = ZQ_1, NFV = ZQ_1;
  Flows none{};
  EXPECT_EQ(IRRNPVNUSNFV(&none, nullptr, 0, Flows::Get, &rate, &pyr, &NPV, &NUS, &NFV), ERInsufisantData);
  EXPECT_TRUE(zqIsNaN(&NPV) && zqIsNaN(&NUS) && zqIsNaN(&NFV));
  // Groups that are present but all have count 0 give the same error as no groups at all.
  Flows empty{{"100", "0"}, {"-5", "0"}};
  EXPECT_EQ(IRRNPVNUSNFV(&empty, nullptr, empty.Count(), Flows::Get, &rate, &pyr, &NPV, &NUS, &NFV), ERInsufisantData);
  // Negative, fractional and infinite counts are rejected even though the first group is valid.
  for (const char *count : {"-1", "1.5", "inf"}) {
    Flows bad{{"-100", "1"}, {"50", count}};
    EXPECT_EQ(IRRNPVNUSNFV(&bad, nullptr, bad.Count(), Flows::Get, &rate, &pyr, &NPV, &NUS, &NFV), ERInvalidInput)
        << count;
  }
  Flows ok{{"-100", "1"}, {"60", "2"}};
  // -1200% over 12 periods is -100% per period, so 1 + i is 0 and discounting is impossible. Half
  // a period per year fails with its own code.
  const zqreal ruin = Z("-1200"), twelve = Z("12"), half = Z("0.5");
  EXPECT_EQ(IRRNPVNUSNFV(&ok, nullptr, ok.Count(), Flows::Get, &ruin, &twelve, &NPV, &NUS, &NFV), ERInvalidI);
  EXPECT_EQ(IRRNPVNUSNFV(&ok, nullptr, ok.Count(), Flows::Get, &rate, &half, &NPV, &NUS, &NFV), ERInvalidPPYR);
}

// A lone flow at time 0 spans no period: NPV and NFV exist, the uniform series does not.
TEST(FinanceCashFlow, UniformSeriesNeedsAPeriod) {
  Flows lone{{"-250", "1"}};
  const zqreal rate = Z("10"), pyr = ZQ_1;
  zqreal NPV{}, NUS{}, NFV{};
  // With T = 0 the annuity factor is 0, so only NUS fails. The call reports the division by zero
  // but still delivers the other two results.
  EXPECT_EQ(IRRNPVNUSNFV(&lone, nullptr, 1, Flows::Get, &rate, &pyr, &NPV, &NUS, &NFV), ERDivZ);
  EXPECT_TRUE(Same(NPV, Z("-250")));
  EXPECT_TRUE(Same(NFV, Z("-250")));
  EXPECT_TRUE(zqIsNaN(&NUS));
  // Leaving NUS out with a null pointer also removes its error.
  EXPECT_LE(IRRNPVNUSNFV(&lone, nullptr, 1, Flows::Get, &rate, &pyr, &NPV, nullptr, &NFV), ERInexact);
}

struct PaybackCase {
  const char *what;
  Flows flows;
  const char *rate;
  const char *expected;
};

TEST(FinanceCashFlow, DiscountedPayback) {
  const zqreal pyr = ZQ_1;
  // -1000 then 300 a period at 10%: the balance -71.8 after four flows and 221.02 after five.
  const Big after5 = Big(-1000) * Pow(Big("1.1"), Big(5)) + Big(300) * (Pow(Big("1.1"), Big(5)) - Big(1)) / Big("0.1");
  // The balance grows from -71.8 to -78.98 just before the fifth flow, so that flow is needed only
  // for 78.98/300 of its amount: 4 + 0.26327 periods. The code gets 78.98 as 300 - 221.02.
  const zqreal inside = Twelve(Big(4) + (Big(300) - after5) / Big(300));
  // In the first case -160 grows to -176 before the third 500 arrives, giving 2 + 176/500 = 2.352.
  // At a zero rate the balance reaches exactly 0 after two flows of 500 or four of 250, and the
  // answer must be that whole period, not a later one.
  const PaybackCase cases[] = {
      {"balance -1000, -600, -160, 324", Flows{{"-1000", "1"}, {"500", "1"}, {"500", "1"}, {"500", "1"}}, "10",
       "2.352"},
      {"the same flows grouped", Flows{{"-1000", "1"}, {"500", "3"}}, "10", "2.352"},
      {"exactly paid back", Flows{{"-1000", "1"}, {"500", "1"}, {"500", "1"}, {"500", "1"}}, "0", "2"},
      {"exactly paid back inside a group", Flows{{"-1000", "1"}, {"250", "8"}}, "0", "4"},
  };
  for (const PaybackCase &c : cases) {
    Flows f = c.flows;
    const zqreal rate = Z(c.rate);
    zqreal out{};
    EXPECT_LE(IRRDPB(&f, nullptr, f.Count(), Flows::Get, &rate, &pyr, &out), ERInexact) << c.what;
    EXPECT_TRUE(Same(out, Z(c.expected))) << c.what << ": " << S(out);
  }
  // Payback falls between the fourth and fifth flows of a group of ten, so a position inside the
  // group has to be found.
  Flows grouped{{"-1000", "1"}, {"300", "10"}};
  const zqreal rate = Z("10");
  zqreal out{};
  EXPECT_LE(IRRDPB(&grouped, nullptr, grouped.Count(), Flows::Get, &rate, &pyr, &out), ERInexact);
  EXPECT_TRUE(Same(out, inside)) << S(out) << " " << S(inside);
}

TEST(FinanceCashFlow, PaybackNeverReached) {
  const zqreal rate = Z("10"), pyr = ZQ_1;
  zqreal out = ZQ_1;
  // Interest of 10% on 1000 is 100, exactly the flow received, so the balance stays at -1000 and
  // no payback exists.
  Flows never{{"-1000", "1"}, {"100", "3"}, {"0", "0"}};
  EXPECT_EQ(IRRDPB(&never, nullptr, never.Count(), Flows::Get, &rate, &pyr, &out), ERNoPayback);
  EXPECT_TRUE(zqIsNaN(&out));
  Flows empty{{"-1000", "0"}};
  EXPECT_EQ(IRRDPB(&empty, nullptr, empty.Count(), Flows::Get, &rate, &pyr, &out), ERInsufisantData);
  // Here the group count passed is 0, so the list itself offers no flows to the call.
  EXPECT_EQ(IRRDPB(&empty, nullptr, 0, Flows::Get, &rate, &pyr, &out), ERInsufisantData);
}

}  // namespace
