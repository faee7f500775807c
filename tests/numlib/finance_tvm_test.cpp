// Time value of money: the five solvers against an MPFR evaluation of the TVM equation, round trips
// between them, the closed forms, the input checks, and the rate search's callback and pass limit.
#include <gtest/gtest.h>

#include <vector>

#include "numlib/finance_tvm.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

struct TvmCase {
  const char *N, *I, *PV, *PMT, *PYR, *CYR;
  bool begin;
};

// Rate per payment period of the case, in MPFR.
Big Rate(const TvmCase &c) {
  Big I(c.I), P(c.PYR), C(c.CYR);
  if (mpfr_equal_p(P.v, C.v)) return I / Big(100) / P;
  return Pow(Big(1) + I / (Big(100) * C), C / P) - Big(1);
}

// FV from the TVM equation PV (1+i)^N + PMT (1+iB) s(N,i) + FV = 0.
Big FutureValue(const TvmCase &c) {
  Big i = Rate(c), N(c.N), growth = Pow(Big(1) + i, N);
  Big s = mpfr_zero_p(i.v) ? N : (growth - Big(1)) / i;
  Big shift = c.begin ? Big(1) + i : Big(1);
  return -(Big(c.PV) * growth + Big(c.PMT) * shift * s);
}

const TvmCase kCases[] = {
    {"360", "6.5", "200000", "-1000", "12", "12", false},
    {"60", "4", "-20000", "300", "12", "1", true},
    {"10", "10", "-1000", "150", "1", "1", false},
    {"25.5", "3.25", "5000", "-200", "4", "365", true},
    {"480", "18", "-10000", "0", "12", "12", false},
    {"7", "0", "-700", "90", "1", "1", false},
    {"1", "12", "-100", "-5", "1", "1", true},
};

TEST(FinanceTVM, FutureValueMatchesTheEquation) {
  for (const TvmCase &c : kCases) {
    zqreal N = Z(c.N), I = Z(c.I), PV = Z(c.PV), PMT = Z(c.PMT), PYR = Z(c.PYR), CYR = Z(c.CYR), FV{};
    Errors e = TVMFV(&N, &I, &PV, &PMT, &FV, &PYR, &CYR, c.begin);
    ASSERT_LE(e, ERInexact) << c.N << " " << c.I;
    EXPECT_TRUE(Close(FV, FutureValue(c), 1e-11)) << c.N << " " << c.I;
    // Twelve digits at most.
    EXPECT_EQ(FV.mant & 0xFFF, 0u) << S(FV);
  }
}

// Each variable solved from the other four comes back to the value the future value was made from.
TEST(FinanceTVM, SolvingEachVariableRoundTrips) {
  for (const TvmCase &c : kCases) {
    SCOPED_TRACE(std::string(c.N) + " " + c.I + " " + c.PV + " " + c.PMT);
    const zqreal N = Z(c.N), I = Z(c.I), PV = Z(c.PV), PMT = Z(c.PMT), PYR = Z(c.PYR), CYR = Z(c.CYR);
    zqreal FV{}, out{};
    ASSERT_LE(TVMFV(&N, &I, &PV, &PMT, &FV, &PYR, &CYR, c.begin), ERInexact);

    ASSERT_LE(TVMN(&out, &I, &PV, &PMT, &FV, &PYR, &CYR, c.begin), ERInexact);
    EXPECT_TRUE(Close(out, Big(N), 1e-9));
    ASSERT_LE(TVMPV(&N, &I, &out, &PMT, &FV, &PYR, &CYR, c.begin), ERInexact);
    EXPECT_TRUE(Close(out, Big(PV), 1e-10));
    ASSERT_LE(TVMPMT(&N, &I, &PV, &out, &FV, &PYR, &CYR, c.begin), ERInexact);
    EXPECT_TRUE(Close(out, Big(PMT), 1e-9));
    out = ZQ_NaN;
    ASSERT_LE(TVMI(&N, &out, &PV, &PMT, &FV, &PYR, &CYR, c.begin, nullptr, TVMOddNone), ERInexact);
    EXPECT_TRUE(Close(out, Big(I), 1e-9));
  }
}

TEST(FinanceTVM, NumberOfPeriodsOfTheTextbookLoan) {
  zqreal N{}, I = Z("10"), PV = Z("-1000"), PMT = Z("150"), FV = ZQ_0, P = ZQ_1;
  EXPECT_LE(TVMN(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERInexact);
  EXPECT_TRUE(Same(N, Z("11.5267046072"))) << S(N);
  // With PMT 100 the interest alone eats the payment: PMT + i PV is zero.
  PMT = Z("100");
  EXPECT_EQ(TVMN(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERMainyNoSol);
  EXPECT_TRUE(zqIsNaN(&N));
}

TEST(FinanceTVM, ZeroRateIsExactAndUnrounded) {
  zqreal N{}, I = ZQ_0, PV = Z("1000"), PMT = Z("-3"), FV = ZQ_0, P = Z("12");
  EXPECT_LE(TVMN(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERInexact);
  EXPECT_TRUE(Same(N, Z("333.333333333333"))) << S(N);
  zqreal n = Z("40"), pv{};
  PMT = Z("-25");
  FV = Z("-100");
  EXPECT_EQ(TVMPV(&n, &I, &pv, &PMT, &FV, &P, &P, true), ERNone);
  EXPECT_TRUE(Same(pv, Z("1100"))) << S(pv);
  // A negative count of periods is no answer.
  PV = Z("-1000");
  PMT = Z("-3");
  FV = ZQ_0;
  EXPECT_EQ(TVMN(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERInvalidInput);
}

TEST(FinanceTVM, RatePerPaymentCompoundsWhenPeriodsDiffer) {
  zqreal I = Z("10"), P = Z("12"), C = ZQ_1, i{}, back{};
  EXPECT_LE(TVMRatePerPayment(&I, &P, &C, &i), ERInexact);
  EXPECT_TRUE(Close(i, Pow(Big("1.1"), Big(1) / Big(12)) - Big(1), 1e-13));
  EXPECT_LE(TVMAnnualRate(&i, &P, &C, &back), ERInexact);
  EXPECT_TRUE(Close(back, Big(10), 1e-13));
  EXPECT_LE(TVMRatePerPayment(&I, &P, &P, &i), ERInexact);
  EXPECT_TRUE(Same(i, Z("0.00833333333333333"))) << S(i);
}

TEST(FinanceTVM, CompoundFactorsAndSlope) {
  // Long annuities keep their factor: (1.1)^-400 is tiny but not zero.
  zqreal i = Z("0.1"), n = Z("400"), S{}, P{}, J{};
  EXPECT_LE(TVMCompound(&i, &n, &S, &P, true), ERInexact);
  EXPECT_TRUE(Close(P, Pow(Big("1.1"), Big(-400)), 1e-12));
  EXPECT_TRUE(Close(S, (Pow(Big("1.1"), Big(-400)) - Big(1)) / Big("0.1"), 1e-13));
  zqreal huge = Z("1E7");
  EXPECT_EQ(TVMCompound(&i, &huge, &S, &P), EROverflow);
  zqreal tinyRate = ZQLit("0.99");
  tinyRate.kind = ZQKindNeg;
  EXPECT_EQ(TVMCompound(&tinyRate, &huge, &S, &P), ERUnderflow);
  // The slope (n - s(n,i))/i near i = 0 comes from the series: -n(n-1)/2 at i = 0.
  zqreal zero = ZQ_0, twelve = Z("12");
  ASSERT_LE(TVMCompound(&zero, &twelve, &S, nullptr), ERInexact);
  EXPECT_LE(TVMAnnuitySlope(&twelve, &zero, &S, &J), ERInexact);
  EXPECT_TRUE(Same(J, Z("-66"))) << zqtest::S(J);
  zqreal small = Z("1E-9");
  ASSERT_LE(TVMCompound(&small, &twelve, &S, nullptr), ERInexact);
  EXPECT_LE(TVMAnnuitySlope(&twelve, &small, &S, &J), ERInexact);
  Big b(small), s = (Pow(Big(1) + b, Big(12)) - Big(1)) / b;
  EXPECT_TRUE(Close(J, (Big(12) - s) / b, 1e-12));
}

struct BadInput {
  const char *what, *N, *I, *PV, *PMT, *FV, *PYR, *CYR;
  Errors code;
};

TEST(FinanceTVM, BadInputsFailWithNotANumber) {
  const BadInput cases[] = {
      {"infinite I%YR", "10", "inf", "1", "1", "0", "1", "1", ERInvalidInput},
      {"not-a-number N", "nan", "5", "1", "1", "0", "1", "1", ERInvalidInput},
      {"P/YR zero", "10", "5", "1", "1", "0", "0", "1", ERInvalidPPYR},
      {"P/YR fraction", "10", "5", "1", "1", "0", "1.5", "1", ERInvalidPPYR},
      {"C/YR negative", "10", "5", "1", "1", "0", "1", "-12", ERInvalidPPYR},
      {"I%YR -100", "10", "-100", "1", "1", "0", "1", "1", ERInvalidI},
  };
  for (const BadInput &c : cases) {
    SCOPED_TRACE(c.what);
    const zqreal N = Z(c.N), I = Z(c.I), PV = Z(c.PV), PMT = Z(c.PMT), FV = Z(c.FV), P = Z(c.PYR), C = Z(c.CYR);
    zqreal out = ZQ_1;
    EXPECT_EQ(TVMPV(&N, &I, &out, &PMT, &FV, &P, &C, false), c.code);
    EXPECT_TRUE(zqIsNaN(&out));
    out = ZQ_1;
    EXPECT_EQ(TVMFV(&N, &I, &PV, &PMT, &out, &P, &C, false), c.code);
    EXPECT_TRUE(zqIsNaN(&out));
    out = ZQ_1;
    EXPECT_EQ(TVMPMT(&N, &I, &PV, &out, &FV, &P, &C, false), c.code);
    EXPECT_TRUE(zqIsNaN(&out));
  }
}

TEST(FinanceTVM, PaymentWithoutSolution) {
  // i = 0 and N = 0: s(0,0) = 0.
  zqreal N = ZQ_0, I = ZQ_0, PV = Z("100"), PMT{}, FV = ZQ_0, P = ZQ_1;
  EXPECT_EQ(TVMPMT(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERNoSol);
  EXPECT_TRUE(zqIsNaN(&PMT));
  PV = ZQ_0;
  EXPECT_EQ(TVMPMT(&N, &I, &PV, &PMT, &FV, &P, &P, false), ERMainyNoSol);
}

// N = 1 or no payment: no iteration.
TEST(FinanceTVM, RateClosedForms) {
  zqreal N = Z("10"), I = ZQ_NaN, PV = Z("-1000"), PMT = ZQ_0, FV = Z("2000"), P = Z("12");
  int calls = 0;
  static int *counter;
  counter = &calls;
  TVMCancelCB count = [](int, zqreal *) {
    ++*counter;
    return false;
  };
  EXPECT_LE(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, count, TVMOddNone), ERInexact);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Close(I, Big(1200) * (Pow(Big(2), Big(1) / Big(10)) - Big(1)), 1e-11));
  zqreal same{};
  EXPECT_LE(TVMI_NoPmt(&N, &same, &PV, &FV, &P), ERInexact);
  EXPECT_TRUE(Same(same, I)) << S(same);

  zqreal one = ZQ_1, pmt = Z("50");
  EXPECT_LE(TVMI(&one, &I, &PV, &pmt, &FV, &P, &P, true, count, TVMOddNone), ERInexact);
  EXPECT_EQ(calls, 0);
  // Begin: PV' = -950, so 1 + i = 2000/950.
  EXPECT_TRUE(Close(I, Big(1200) * (Big(2000) / Big(950) - Big(1)), 1e-11));

  // Without payments the ends must have opposite signs.
  FV = Z("500");
  PV = Z("100");
  EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, nullptr, TVMOddNone), ERNoSol);
  EXPECT_TRUE(zqIsNaN(&I));
  EXPECT_EQ(TVMI_NoPmt(&N, &I, &PV, &FV, &P), ERNoSol);
  PV = FV = ZQ_0;
  EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, nullptr, TVMOddNone), ERMainyNoSol);
  EXPECT_EQ(TVMI_NoPmt(&N, &I, &PV, &FV, &P), ERMainyNoSol);
  zqreal none = ZQ_0;
  EXPECT_EQ(TVMI_NoPmt(&none, &I, &PV, &FV, &P), ERInvalidN);
}

struct RateRangeCase {
  const char *what, *N, *PV, *PMT, *FV;
  Errors code;
};

TEST(FinanceTVM, RateSearchRefusesItsRange) {
  const RateRangeCase cases[] = {
      {"no periods", "0", "-100", "10", "0", ERInvalidN},
      {"half a period with payments", "0.5", "-100", "10", "0", ERInvalidN},
      {"a billion periods", "1E9", "-100", "10", "0", ERInvalidN},
      {"ends of one sign", "10", "100", "10", "100", ERMainyNoSol},
  };
  for (const RateRangeCase &c : cases) {
    SCOPED_TRACE(c.what);
    const zqreal N = Z(c.N), PV = Z(c.PV), PMT = Z(c.PMT), FV = Z(c.FV), P = ZQ_1;
    zqreal I = ZQ_NaN;
    EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, nullptr, TVMOddNone), c.code);
    EXPECT_TRUE(zqIsNaN(&I));
  }
  // Just under one whole period counts as one.
  const zqreal N = Z("0.999995"), PV = Z("-100"), PMT = Z("10"), FV = Z("100"), P = ZQ_1;
  zqreal I = ZQ_NaN;
  EXPECT_LE(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, nullptr, TVMOddNone), ERInexact);
  EXPECT_TRUE(Close(I, Big(10), 1e-10));
}

struct CallLog {
  std::vector<int> passes;
  std::vector<zqreal> rates;
  int stopAt = -1;
};
CallLog *gLog;

bool Record(int pass, zqreal *rate) {
  gLog->passes.push_back(pass);
  gLog->rates.push_back(*rate);
  return pass == gLog->stopAt;
}

TEST(FinanceTVM, CancelStopsTheRateSearch) {
  const zqreal N = Z("360"), PV = Z("150000"), PMT = Z("-999"), FV = ZQ_0, P = Z("12");
  CallLog log;
  gLog = &log;
  log.stopAt = 0;
  zqreal I = Z("7");
  EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, Record, TVMOddNone), ERUserBreak);
  EXPECT_TRUE(zqIsNaN(&I));
  ASSERT_EQ(log.passes, std::vector<int>{0});
  // The starting value is the entry estimate as a rate per period, in reversed time (PV and PMT
  // have opposite signs): -i/(1+i).
  const Big i = Big(7) / Big(1200);
  EXPECT_TRUE(Close(log.rates[0], -i / (Big(1) + i), 1e-14));
  // From |PMT| = 1000 on the estimate is not used.
  const zqreal bigPayment = Z("-1000");
  log = CallLog{};
  log.stopAt = 0;
  I = Z("7");
  EXPECT_EQ(TVMI(&N, &I, &PV, &bigPayment, &FV, &P, &P, false, Record, TVMOddNone), ERUserBreak);
  EXPECT_TRUE(Same(log.rates[0], ZQ_0)) << S(log.rates[0]);

  log = CallLog{};
  log.stopAt = 2;
  I = ZQ_NaN;
  EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, Record, TVMOddNone), ERUserBreak);
  EXPECT_EQ(log.passes, (std::vector<int>{0, 1, 2}));

  // Left alone, the same search settles.
  log = CallLog{};
  EXPECT_LE(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, false, Record, TVMOddNone), ERInexact);
  EXPECT_GT(log.passes.size(), 2u);
  EXPECT_LT(log.passes.size(), 30u);
}

// One whole period and an odd period of 0.9 with simple interest: the search flips between two
// rates for ever; it now gives up after its pass limit.
TEST(FinanceTVM, OscillatingRateSearchGivesUp) {
  const zqreal N = Z("1.9"), PV = Z("-1000"), PMT = Z("100"), FV = Z("1000"), P = ZQ_1;
  CallLog log;
  gLog = &log;
  zqreal I = ZQ_NaN;
  EXPECT_EQ(TVMI(&N, &I, &PV, &PMT, &FV, &P, &P, true, Record, TVMOddSimple), ERNoSol);
  EXPECT_TRUE(zqIsNaN(&I));
  ASSERT_EQ(log.passes.size(), size_t(TVMMaxRatePasses));
  EXPECT_EQ(log.passes.back(), TVMMaxRatePasses - 1);
  // The last passes alternate between two far-apart rates.
  const zqreal &a = log.rates[TVMMaxRatePasses - 1], &b = log.rates[TVMMaxRatePasses - 2],
               &c = log.rates[TVMMaxRatePasses - 3];
  EXPECT_TRUE(Close(a, Big(c), 1e-6)) << S(a) << " " << S(c);
  EXPECT_FALSE(Close(a, Big(b), 1e-2)) << S(a) << " " << S(b);
}

}  // namespace
