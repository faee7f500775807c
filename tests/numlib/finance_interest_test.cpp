// Nominal and effective rates against MPFR, in both directions and with continuous compounding.
#include <gtest/gtest.h>

#include "numlib/finance_interest.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

// Nominal rate in percent per year and compounding periods per year, where 0 periods stands for
// continuous compounding.
struct RateCase {
  const char *nominal, *periods;
};

TEST(FinanceInterest, NominalAndEffectiveRates) {
  const RateCase cases[] = {{"12", "12"}, {"5.75", "4"}, {"0.001", "365"}, {"-8", "2"}, {"250", "1"}, {"7", "0"}};
  for (const RateCase &c : cases) {
    SCOPED_TRACE(std::string(c.nominal) + " x " + c.periods);
    const Big x = Big(c.nominal) / Big(100), P(c.periods);
    // With P = 0 the quotient x / P has no value, so the reference switches to the continuous form
    // e^x - 1.
    const Big eff = Big(100) * (mpfr_zero_p(P.v) ? Exp(x) - Big(1) : Pow(Big(1) + x / P, P) - Big(1));
    const zqreal nominal = Z(c.nominal), periods = Z(c.periods);
    zqreal effective{}, back{};
    ASSERT_LE(TVMEff_ppyr(&nominal, &periods, &effective), ERInexact);
    EXPECT_TRUE(Close(effective, eff, 1e-11));
    // The inverse starts from the already rounded effective rate, so its tolerance is ten times
    // wider than that of the forward conversion.
    ASSERT_LE(TVMNom_ppyr(&effective, &periods, &back), ERInexact);
    EXPECT_TRUE(Close(back, Big(nominal), 1e-10));
  }
  const zqreal nominal = Z("12"), monthly = Z("12");
  zqreal effective{};
  ASSERT_LE(TVMEff_ppyr(&nominal, &monthly, &effective), ERInexact);
  // 1% a month compounds to 1.01^12 - 1, or 12.6825030132%.
  EXPECT_TRUE(Same(effective, Z("12.6825030132"))) << S(effective);
}

TEST(FinanceInterest, ContinuousCompounding) {
  const zqreal ten = Z("10");
  zqreal out{};
  // Without a periods argument both functions compound continuously: 10% effective is 100 ln 1.1,
  // about 9.531% nominal, and 10% nominal is 100 (e^0.1 - 1), about 10.517% effective.
  ASSERT_LE(TVMNom(&ten, &out), ERInexact);
  EXPECT_TRUE(Same(out, Twelve(Big(100) * Log(Big("1.1"))))) << S(out);
  ASSERT_LE(TVMEff(&ten, &out), ERInexact);
  EXPECT_TRUE(Same(out, Twelve(Big(100) * (Exp(Big("0.1")) - Big(1))))) << S(out);
  // Zero periods must give the same result as the continuous function above.
  const zqreal zero = ZQ_0;
  ASSERT_LE(TVMNom_ppyr(&ten, &zero, &out), ERInexact);
  EXPECT_TRUE(Same(out, Twelve(Big(100) * Log(Big("1.1"))))) << S(out);
}

struct BadRate {
  const char *rate, *periods;
  Errors code;
};

TEST(FinanceInterest, BadInputs) {
  // The last two cases fail in the logarithm of 1 + rate: -100% gives ln 0 and -150% gives
  // ln(-0.5). Both pass the checks on the periods first.
  const BadRate cases[] = {
      {"10", "-1", ERInvalidPPYR},   {"10", "2.5", ERInvalidPPYR}, {"10", "nan", ERInvalidPPYR},
      {"inf", "12", ERInvalidInput}, {"-100", "1", ERLnZero},      {"-150", "0", ERLnNeg},
  };
  for (const BadRate &c : cases) {
    const zqreal rate = Z(c.rate), periods = Z(c.periods);
    zqreal out = ZQ_1;
    EXPECT_EQ(TVMNom_ppyr(&rate, &periods, &out), c.code) << c.rate << " " << c.periods;
    EXPECT_TRUE(zqIsNaN(&out));
  }
}

}  // namespace

namespace {

using namespace fintest;

struct PeriodsCase {
  const char *nominal, *periods;
};

TEST(FinanceInterest, CompoundingPeriodsFromTwoRates) {
  // Monthly compounding of 12% gives 12.682503013197%; the effective rate to eleven digits is
  // reached a little before 12 periods (P - 12 = -0.2E-9 / (dEFF/dP = 5.56E-3)).
  const zqreal nominal = Z("12"), effective = Z("12.682503013");
  zqreal P{};
  EXPECT_EQ(TVMIConvPPYR(&nominal, &effective, &P, nullptr), ERNone);
  // The shift of about -3.6E-8 periods is 3E-9 relative to 12, which fits this tolerance. The
  // tighter check against the bisection root follows below.
  EXPECT_TRUE(Close(P, "12", 1e-8)) << S(P);
  // The root of P ln(1 + x/P) = ln(1 + y) by bisection.
  const Big x("0.12"), target = Log(Big(1) + Big("0.12682503013"));
  // The left side grows with P, so a midpoint whose value is below the target becomes the new
  // lower bound. The root near 12 lies inside the bracket, and 150 halvings shrink it far below
  // the tolerance.
  Big lo(11), hi(13);
  for (int k = 0; k < 150; ++k) {
    const Big mid = (lo + hi) / Big(2);
    if (mid * Log(Big(1) + x / mid) < target)
      lo = mid;
    else
      hi = mid;
  }
  EXPECT_TRUE(Close(P, lo, 1e-11)) << S(P);
  // Round trips, negative rates included.
  for (PeriodsCase c : {PeriodsCase{"6", "1"}, PeriodsCase{"6", "2"}, PeriodsCase{"9.5", "4"}, PeriodsCase{"-8", "4"},
                        PeriodsCase{"30", "7"}}) {
    const zqreal nom = Z(c.nominal), periods = Z(c.periods);
    zqreal eff{};
    ASSERT_LE(TVMEff_ppyr(&nom, &periods, &eff), ERInexact);
    EXPECT_EQ(TVMIConvPPYR(&nom, &eff, &P, nullptr), ERNone) << c.nominal << " " << c.periods;
    // The effective rate changes little with P, so its rounding error is magnified in the
    // recovered P; hence the wider tolerance.
    EXPECT_TRUE(Close(P, Big(periods), 1e-7)) << c.nominal << " " << c.periods << ": " << S(P);
  }
}

struct NoPeriods {
  const char *what, *nominal, *effective;
};

TEST(FinanceInterest, RatesThatNoFrequencyLinks) {
  // At a nominal 12%, one period a year gives 12% and continuous compounding e^0.12 - 1, about
  // 12.75%. Neither 11.9 nor 12.8 lies in that range.
  const NoPeriods cases[] = {
      {"signs differ", "5", "-5"},
      {"below the yearly rate", "12", "11.9"},
      {"beyond continuous compounding", "12", "12.8"},
      {"below -100%", "-100", "-70"},
  };
  for (const NoPeriods &c : cases) {
    const zqreal nom = Z(c.nominal), eff = Z(c.effective);
    zqreal P = ZQ_1;
    EXPECT_EQ(TVMIConvPPYR(&nom, &eff, &P, nullptr), ERNoSol) << c.what;
    EXPECT_TRUE(zqIsNaN(&P)) << c.what;
  }
}

TEST(FinanceInterest, CancelledFrequencySearch) {
  // 12.6 lies between 12 and about 12.75, so a frequency exists and only the callback makes this
  // search fail.
  const zqreal nominal = Z("12"), effective = Z("12.6");
  zqreal P{};
  // Static storage lets the lambda count without a capture, which it needs to convert to a plain
  // function pointer. The explicit reset matters when the test is repeated in one process.
  static int calls;
  calls = 0;
  ZeroFinderProgress stop = [](const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int) {
    ++calls;
    return true;
  };
  EXPECT_EQ(TVMIConvPPYR(&nominal, &effective, &P, stop), ERUserBreak);
  // Returning true must end the search at once, so a second call would be an error.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(zqIsNaN(&P));
}

}  // namespace
