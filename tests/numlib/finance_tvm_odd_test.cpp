// TVM with an odd first period: PV carried over the fractional part of N with compound or simple
// interest, then the whole periods; checked against MPFR and by solving each variable back.
#include <gtest/gtest.h>

#include "numlib/finance_tvm.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

struct OddCase {
  const char *N, *I, *PV, *PMT;
  bool begin, compound;
};

// FV with the odd period: PV grows by (1+i)^f or 1 + i f, then n whole periods follow.
Big OddFutureValue(const OddCase &c) {
  Big i = Big(c.I) / Big(1200);
  Big N(c.N), n(long(N.d())), f = N - n;
  Big carried = Big(c.PV) * (c.compound ? Pow(Big(1) + i, f) : Big(1) + i * f);
  Big growth = Pow(Big(1) + i, n);
  Big shift = c.begin ? Big(1) + i : Big(1);
  return -(carried * growth + Big(c.PMT) * shift * (growth - Big(1)) / i);
}

const OddCase kCases[] = {
    {"10.5", "9", "-1000", "50", false, true},  {"10.5", "9", "-1000", "50", false, false},
    {"36.25", "6", "5000", "-120", true, true}, {"36.25", "6", "5000", "-120", true, false},
    {"2.75", "12", "-800", "0", false, true},   {"2.75", "12", "-800", "0", false, false},
};

TEST(FinanceTVMOdd, FutureValueCarriesPresentValueOverTheOddPeriod) {
  for (const OddCase &c : kCases) {
    SCOPED_TRACE(std::string(c.N) + (c.compound ? " compound" : " simple"));
    const zqreal N = Z(c.N), I = Z(c.I), PV = Z(c.PV), PMT = Z(c.PMT), P = Z("12");
    zqreal FV{};
    ASSERT_LE(TVMFV_Vesk(&N, &I, &PV, &PMT, &FV, &P, &P, c.begin, c.compound), ERInexact);
    EXPECT_TRUE(Close(FV, OddFutureValue(c), 1e-11));
  }
}

TEST(FinanceTVMOdd, SolvingEachVariableRoundTrips) {
  for (const OddCase &c : kCases) {
    SCOPED_TRACE(std::string(c.N) + (c.compound ? " compound" : " simple"));
    const zqreal N = Z(c.N), I = Z(c.I), PV = Z(c.PV), PMT = Z(c.PMT), P = Z("12");
    zqreal FV{}, out{};
    ASSERT_LE(TVMFV_Vesk(&N, &I, &PV, &PMT, &FV, &P, &P, c.begin, c.compound), ERInexact);
    ASSERT_LE(TVMPV_Vesk(&N, &I, &out, &PMT, &FV, &P, &P, c.begin, c.compound), ERInexact);
    EXPECT_TRUE(Close(out, Big(PV), 1e-10));
    ASSERT_LE(TVMPMT_Vesk(&N, &I, &PV, &out, &FV, &P, &P, c.begin, c.compound), ERInexact);
    EXPECT_TRUE(Close(out, Big(PMT), 1e-9));
    out = ZQ_NaN;
    ASSERT_LE(TVMI_Vesk(&N, &out, &PV, &PMT, &FV, &P, &P, c.begin, c.compound, nullptr), ERInexact);
    EXPECT_TRUE(Close(out, Big(I), 1e-9));
  }
}

struct RoundCase {
  const char *PV;
  const char *N;
};

// At 0% N = PV/1000 exactly; a fractional part above 0.005 adds a period.
TEST(FinanceTVMOdd, NumberOfPeriodsRoundsToWholePeriods) {
  const RoundCase cases[] = {{"10004", "10"}, {"10006", "11"}, {"10005", "10"}, {"12000", "12"}};
  for (const RoundCase &c : cases) {
    const zqreal I = ZQ_0, PV = Z(c.PV), PMT = Z("-1000"), FV = ZQ_0, P = ZQ_1;
    zqreal N{};
    EXPECT_LE(TVMN_Vesk(&N, &I, &PV, &PMT, &FV, &P, &P, false, true), ERInexact);
    EXPECT_TRUE(Same(N, Z(c.N))) << c.PV << " " << S(N);
  }
  // Growing 1000 to 500 at 10% takes a negative time.
  const zqreal I = Z("10"), PV = Z("-1000"), PMT = ZQ_0, FV = Z("500"), P = ZQ_1;
  zqreal N = ZQ_1;
  EXPECT_EQ(TVMN_Vesk(&N, &I, &PV, &PMT, &FV, &P, &P, false, true), ERInvalidN);
  EXPECT_TRUE(zqIsNaN(&N));
}

TEST(FinanceTVMOdd, CarryingSplitsThePeriods) {
  zqreal N = Z("4.5"), I = Z("10"), value = Z("1000");
  EXPECT_LE(TVM_VeskUpdateNPV(&N, &I, &value, false, true), ERInexact);
  EXPECT_TRUE(Same(N, Z("4")));
  EXPECT_TRUE(Same(value, Z("1050"))) << S(value);
  N = Z("4.5");
  EXPECT_LE(TVM_VeskUpdateNPV(&N, &I, &value, true, false), ERInexact);
  // Divided and rounded to twelve digits.
  EXPECT_TRUE(Same(value, Twelve(Big(1050) / Pow(Big("1.1"), Big("0.5"))))) << S(value);
  // Whole periods: nothing to carry.
  N = Z("7");
  value = Z("123");
  EXPECT_EQ(TVM_VeskUpdateNPV(&N, &I, &value, true, true), ERNone);
  EXPECT_TRUE(Same(value, Z("123")));
}

}  // namespace
