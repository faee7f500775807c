// Rates of cash flows: IRR against an MPFR bisection of the NPV, its starting value, callback and
// codes; MIRR and FMRR against their defining sums.
#include <gtest/gtest.h>

#include <vector>

#include "numlib/finance_cashflow.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

Big Npv(const Flows &f, const Big &i) {
  Big sum, v = Big(1) / (Big(1) + i), factor(1);
  for (auto &g : f.groups)
    for (long k = 0; k < long(Big(g.second).d()); ++k) {
      sum = sum + Big(g.first) * factor;
      factor = factor * v;
    }
  return sum;
}

// The rate per period in (lo, hi) where the NPV changes sign.
Big RootBetween(const Flows &f, Big lo, Big hi) {
  const bool loNegative = Npv(f, lo) < Big(0);
  for (int k = 0; k < 200; ++k) {
    Big mid = (lo + hi) / Big(2);
    if ((Npv(f, mid) < Big(0)) == loNegative)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

struct Log {
  std::vector<zqreal> rates;
  int stopAt = -1;
};
Log *gLog;

bool Record(int pass, zqreal *rate) {
  gLog->rates.push_back(*rate);
  return pass == gLog->stopAt;
}

Errors Irr(Flows &f, const char *pyr, zqreal *irr, TVMCancelCB cancel = nullptr) {
  const zqreal p = Z(pyr);
  return IRRIRR(&f, nullptr, f.Count(), Flows::Get, &p, irr, cancel);
}

TEST(FinanceIRR, ClassicInvestment) {
  Flows f{{"-1000", "1"}, {"300", "5"}};
  Log log;
  gLog = &log;
  zqreal irr = ZQ_NaN;
  EXPECT_LE(Irr(f, "1", &irr, Record), ERInexact);
  const Big r = RootBetween(f, Big("0.1"), Big("0.2"));
  EXPECT_TRUE(Close(irr, r * Big(100), 1e-11)) << S(irr);
  EXPECT_TRUE(Close(irr, "15.2382", 1e-5));
  // The automatic start: the two segments -1000 at time 0 and 1500 at mean time 3.
  ASSERT_FALSE(log.rates.empty());
  EXPECT_TRUE(Close(log.rates[0], Pow(Big("1.5"), Big(1) / Big(3)) - Big(1), 1e-13)) << S(log.rates[0]);
  // Monthly flows give the same rate per period, twelve times over as a yearly rate.
  irr = ZQ_NaN;
  EXPECT_LE(Irr(f, "12", &irr), ERInexact);
  EXPECT_TRUE(Close(irr, r * Big(1200), 1e-11));
  // A given starting rate (percent per period) leads to the same root.
  irr = Z("40");
  EXPECT_LE(Irr(f, "1", &irr), ERInexact);
  EXPECT_TRUE(Close(irr, r * Big(100), 1e-11));
}

TEST(FinanceIRR, GroupedAndSingleFlowsAgree) {
  Flows grouped{{"-5000", "1"}, {"-1000", "2"}, {"0", "0"}, {"900", "12"}, {"2500", "1"}};
  Flows single{{"-5000", "1"}, {"-1000", "1"}, {"-1000", "1"}};
  for (int k = 0; k < 12; ++k) single.groups.emplace_back(Z("900"), ZQ_1);
  single.groups.emplace_back(Z("2500"), ZQ_1);
  zqreal a = ZQ_NaN, b = ZQ_NaN;
  EXPECT_LE(Irr(grouped, "1", &a), ERInexact);
  EXPECT_LE(Irr(single, "1", &b), ERInexact);
  const Big r = RootBetween(single, Big("0.01"), Big("0.5"));
  EXPECT_TRUE(Close(a, r * Big(100), 1e-11));
  EXPECT_TRUE(Close(b, r * Big(100), 1e-11));
}

TEST(FinanceIRR, CodesWithoutARate) {
  zqreal irr = ZQ_NaN;
  Flows oneSign{{"100", "1"}, {"50", "3"}};
  EXPECT_EQ(Irr(oneSign, "1", &irr), ERNoSol);
  EXPECT_TRUE(zqIsNaN(&irr));
  Flows none{};
  irr = ZQ_NaN;
  EXPECT_EQ(Irr(none, "1", &irr), ERInsufisantData);
  // Flows summing to zero have the rate 0.
  Flows balanced{{"-100", "1"}, {"25", "4"}};
  irr = ZQ_NaN;
  EXPECT_EQ(Irr(balanced, "1", &irr), ERNone);
  EXPECT_TRUE(Same(irr, ZQ_0));
  irr = Z("-100");
  EXPECT_EQ(Irr(balanced, "1", &irr), ERInvalidI);
  irr = ZQ_NaN;
  EXPECT_EQ(Irr(balanced, "0", &irr), ERInvalidPPYR);
}

// Receiving 500 and paying back 100 three times is a negative rate, found from the backward scan.
TEST(FinanceIRR, NegativeRateIsReportedWithItsValue) {
  Flows f{{"500", "1"}, {"-100", "3"}};
  zqreal irr = ZQ_NaN;
  EXPECT_EQ(Irr(f, "1", &irr), ERUniquePosIRRNotFound);
  EXPECT_TRUE(Close(irr, RootBetween(f, Big("-0.9"), Big("-0.01")) * Big(100), 1e-11)) << S(irr);
}

TEST(FinanceIRR, TwoSignChangesStartFromZero) {
  // NPV = -100 + 230 v - 132 v^2 has the roots 10% and 20%.
  Flows f{{"-100", "1"}, {"230", "1"}, {"-132", "1"}};
  Log log;
  gLog = &log;
  zqreal irr = ZQ_NaN;
  EXPECT_LE(Irr(f, "1", &irr, Record), ERInexact);
  EXPECT_TRUE(Same(log.rates[0], ZQ_0));
  EXPECT_TRUE(Close(irr, "10", 1e-11) || Close(irr, "20", 1e-11)) << S(irr);
}

TEST(FinanceIRR, CancelStopsTheSearch) {
  Flows f{{"-1000", "1"}, {"300", "5"}};
  Log log;
  gLog = &log;
  log.stopAt = 0;
  zqreal irr = ZQ_NaN;
  EXPECT_EQ(Irr(f, "1", &irr, Record), ERUserBreak);
  EXPECT_TRUE(zqIsNaN(&irr));
  EXPECT_EQ(log.rates.size(), 1u);
}

// -100 + 230 v - 132.3 v^2 never reaches zero: Newton's method wanders for ever, so the search now
// gives up after its pass limit.
TEST(FinanceIRR, NoRealRootGivesUp) {
  Flows f{{"-100", "1"}, {"230", "1"}, {"-132.3", "1"}};
  Log log;
  gLog = &log;
  zqreal irr = ZQ_NaN;
  EXPECT_EQ(Irr(f, "1", &irr, Record), ERNoSol);
  EXPECT_TRUE(zqIsNaN(&irr));
  EXPECT_EQ(log.rates.size(), size_t(TVMMaxRatePasses));
}

struct MirrCase {
  const char *what;
  Flows flows;
  const char *safe, *reinvest;
};

// MIRR from its definition: positive flows carried to T at the reinvestment rate, negative flows
// brought to 0 at the safe rate.
Big Mirr(const Flows &f, const Big &s, const Big &q) {
  Big gains, costs;
  long t = 0, T = -1;
  for (auto &g : f.groups) T += long(Big(g.second).d());
  for (auto &g : f.groups)
    for (long k = 0; k < long(Big(g.second).d()); ++k, ++t) {
      Big a(g.first);
      if (Big(0) < a)
        gains = gains + a * Pow(Big(1) + q, Big(int(T - t)));
      else
        costs = costs + a * Pow(Big(1) + s, Big(int(-t)));
    }
  return Pow(gains / -costs, Big(1) / Big(int(T))) - Big(1);
}

TEST(FinanceMIRR, ModifiedRates) {
  const Big s("0.08"), q("0.12");
  const zqreal safe = Z("8"), reinvest = Z("12"), pyr = ZQ_1;
  // A conventional investment: FMRR and MIRR agree.
  Flows classic{{"-1000", "1"}, {"300", "5"}};
  zqreal mirr, fmrr;
  ASSERT_LE(IRRMIRRFMRR(&classic, nullptr, classic.Count(), Flows::Get, &safe, &reinvest, &pyr, &mirr, &fmrr, nullptr),
            ERInexact);
  EXPECT_TRUE(Close(mirr, Mirr(classic, s, q) * Big(100), 1e-11));
  EXPECT_TRUE(Close(fmrr, Mirr(classic, s, q) * Big(100), 1e-10));

  // A late outlay: FMRR covers it from the flow before it, discounted at the safe rate.
  Flows late{{"-1000", "1"}, {"600", "2"}, {"-200", "1"}};
  ASSERT_LE(IRRMIRRFMRR(&late, nullptr, late.Count(), Flows::Get, &safe, &reinvest, &pyr, &mirr, &fmrr, nullptr),
            ERInexact);
  EXPECT_TRUE(Close(mirr, Mirr(late, s, q) * Big(100), 1e-11));
  const Big surplus = Big(600) - Big(200) / (Big(1) + s);
  const Big atTime3 = (surplus / (Big(1) + q) + Big(600)) * Pow(Big(1) + q, Big(2));
  EXPECT_TRUE(Close(fmrr, (Pow(atTime3 / Big(1000), Big(1) / Big(3)) - Big(1)) * Big(100), 1e-10));
}

// An outlay after periods without flows is carried back over them at the safe rate (a group of
// zero flows used to stop FMRR with code 27).
TEST(FinanceMIRR, OutlayAfterQuietPeriods) {
  const Big s("0.08"), q("0.12");
  const zqreal safe = Z("8"), reinvest = Z("12"), pyr = ZQ_1;
  Flows f{{"-2000", "1"}, {"3000", "1"}, {"0", "3"}, {"-1500", "1"}};
  zqreal fmrr;
  ASSERT_LE(IRRMIRRFMRR(&f, nullptr, f.Count(), Flows::Get, &safe, &reinvest, &pyr, nullptr, &fmrr, nullptr),
            ERInexact);
  const Big surplus = Big(3000) - Big(1500) / Pow(Big(1) + s, Big(4));
  const Big atTime5 = surplus * Pow(Big(1) + q, Big(4));
  EXPECT_TRUE(Close(fmrr, (Pow(atTime5 / Big(2000), Big(1) / Big(5)) - Big(1)) * Big(100), 1e-10));
}

TEST(FinanceMIRR, Codes) {
  const zqreal safe = Z("8"), reinvest = Z("12"), pyr = ZQ_1, ruin = Z("-100");
  zqreal mirr = ZQ_1, fmrr = ZQ_1;
  Flows f{{"-1000", "1"}, {"1100", "1"}};
  // FMRR needs more than one period; MIRR does not.
  EXPECT_EQ(IRRMIRRFMRR(&f, nullptr, f.Count(), Flows::Get, &safe, &reinvest, &pyr, &mirr, &fmrr, nullptr),
            ERInsufisantData);
  EXPECT_TRUE(Close(mirr, "10", 1e-12));
  EXPECT_TRUE(zqIsNaN(&fmrr));
  EXPECT_EQ(IRRMIRRFMRR(&f, nullptr, f.Count(), Flows::Get, &ruin, &reinvest, &pyr, &mirr, &fmrr, nullptr), ERInvalidI);
  EXPECT_TRUE(zqIsNaN(&mirr) && zqIsNaN(&fmrr));
  Flows lone{{"-1000", "1"}};
  EXPECT_EQ(IRRMIRRFMRR(&lone, nullptr, 1, Flows::Get, &safe, &reinvest, &pyr, &mirr, nullptr, nullptr),
            ERInsufisantData);
}

TEST(FinanceMIRR, SignFilterSplitsTheFlows) {
  Flows f{{"-1000", "1"}, {"0", "2"}, {"300", "5"}};
  TCashFlowSignFilter positive{&f, nullptr, Flows::Get, true, {}};
  TCashFlowSignFilter negative{&f, nullptr, Flows::Get, false, {}};
  const char *pos[] = {"0", "0", "300"}, *neg[] = {"-1000", "0", "0"}, *counts[] = {"1", "2", "5"};
  for (unsigned g = 0; g < 3; ++g) {
    const zqreal *p = IRRSignFilter(&positive, nullptr, 3, g), *n = IRRSignFilter(&negative, nullptr, 3, g);
    EXPECT_TRUE(Same(p[0], Z(pos[g])) && Same(p[1], Z(counts[g]))) << g;
    EXPECT_TRUE(Same(n[0], Z(neg[g])) && Same(n[1], Z(counts[g]))) << g;
  }
}

}  // namespace
