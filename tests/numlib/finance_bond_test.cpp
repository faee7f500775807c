// Bonds: coupon schedules worked out by hand, prices against the discounted coupons in MPFR,
// yields solved back from prices, accrued interest and durations.
#include <gtest/gtest.h>

#include <string>

#include "numlib/finance_bond.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

// Names for the boolean arguments of the bond functions, which would be unreadable as bare true
// and false at the calls.
constexpr bool kAnnual = true, kSemi = false, kMDY = false, kActual = false, k360 = true;

// f is the time from settlement to the next coupon as a fraction of a coupon period, and N the
// number of coupons after that one. N + 1 coupons are thus still to come, and N = 0 means only the
// last is left.
struct Schedule {
  zqreal N{}, f{};
  Errors code;
};

// Dates are written as month.dayyear to match kMDY: "1.152024" is 15 January 2024.
Schedule Coupons(const char *sett, const char *mat, bool annual, bool basis360) {
  const zqreal s = Z(sett), m = Z(mat);
  Schedule out{};
  out.code = BONDCouponPeriod(&s, &m, annual, kMDY, basis360, &out.N, &out.f);
  return out;
}

// The expected f is kept as two day counts, daysToNext over periodDays, so that each case can be
// checked against a calendar.
struct ScheduleCase {
  const char *what, *sett, *mat;
  bool annual, basis360;
  const char *N;
  int daysToNext, periodDays;
};

TEST(FinanceBond, CouponSchedules) {
  // In the first case 15 January to 29 February 2024 is 45 days, in a period of 182 days that
  // began on 31 August 2023; 13 more coupons follow up to August 2030. Settling on a coupon date
  // gives f = 1: that day's coupon is not counted, and the next is a full period away.
  const ScheduleCase cases[] = {
      // Maturing on 31 August: coupons on the last day of February, 29 in 2024.
      {"before a leap February", "1.152024", "8.312030", kSemi, kActual, "13", 45, 182},
      {"after a common February", "3.152025", "8.312030", kSemi, kActual, "10", 169, 184},
      // 30/360 from 28 February to 15 March counts 15 days.
      {"30/360 after February", "3.152025", "8.312030", kSemi, k360, "10", 165, 180},
      {"on a coupon date", "8.312025", "8.312030", kSemi, kActual, "9", 181, 181},
      {"annual", "3.012024", "6.152030", kAnnual, kActual, "6", 106, 366},
      {"last coupon", "3.012030", "6.152030", kAnnual, k360, "0", 104, 360},
      // Maturing on 30 August, not a month's end: February is capped at 28, or 29.
      {"capped February", "2.012027", "8.302029", kSemi, kActual, "5", 27, 182},
  };
  for (const ScheduleCase &c : cases) {
    Schedule s = Coupons(c.sett, c.mat, c.annual, c.basis360);
    ASSERT_LE(s.code, ERInexact) << c.what;
    EXPECT_TRUE(Same(s.N, Z(c.N))) << c.what << " " << S(s.N);
    // N is a whole number and must match exactly, while a fraction such as 45/182 has no finite
    // decimal form and is compared within a tolerance.
    EXPECT_TRUE(Close(s.f, Big(c.daysToNext) / Big(c.periodDays), 1e-14)) << c.what;
  }
  // Settlement must come strictly before maturity, so the same day is refused as well as a later
  // one. The third date, 30 February, does not exist.
  EXPECT_EQ(Coupons("8.312030", "8.312030", kSemi, kActual).code, ERInvalidInput);
  EXPECT_EQ(Coupons("9.012030", "8.312030", kSemi, kActual).code, ERInvalidInput);
  EXPECT_EQ(Coupons("2.302024", "8.312030", kSemi, kActual).code, ERInvalidInput);
}

// Inputs stay as decimal text so that the library and the MPFR reference both start from the same
// digits. Coupon and yield are in percent a year.
struct BondCase {
  const char *sett, *mat, *coupon, *yield, *call;
  bool annual, basis360;
};

// Price from the flows: coupons f, f+1, ..., N+f periods ahead and CALL with the last one; simple
// interest when only one payment is left.
Big ReferencePrice(const BondCase &c) {
  // The schedule comes from the library itself, so this reference checks the discounting only; the
  // dates are covered by CouponSchedules.
  Schedule s = Coupons(c.sett, c.mat, c.annual, c.basis360);
  // Yearly percentages become amounts per period: a semiannual 6% coupon pays 3 per 100, and a
  // yield of 7.5% discounts at 0.0375 a period.
  const Big p(c.annual ? 1 : 2), cpn = Big(c.coupon) / p, y = Big(c.yield) / Big(100) / p, f(s.f);
  const long N = long(Big(s.N).d());
  Big pd;
  if (N == 0) {
    pd = (Big(c.call) + cpn) / (Big(1) + y * f);
  } else {
    for (long j = 0; j <= N; ++j) pd = pd + cpn / Pow(Big(1) + y, f + Big(int(j)));
    pd = pd + Big(c.call) / Pow(Big(1) + y, f + Big(int(N)));
  }
  // The seller's share of the running coupon is taken off, which leaves the price without accrued
  // interest. On a coupon date f = 1 and nothing is deducted.
  return pd - (Big(1) - f) * cpn;
}

// Shared by the price and the yield tests, so a row added here must be solvable in both
// directions. The rows include a bond at par on a coupon date, a call price above 100, a zero
// coupon, a zero yield and a negative coupon.
const BondCase kBonds[] = {
    {"1.152024", "8.312030", "6", "7.5", "100", kSemi, kActual},
    {"3.152025", "8.312030", "6", "4.25", "100", kSemi, k360},
    {"8.312025", "8.312030", "3.5", "3.5", "100", kSemi, kActual},
    {"3.012024", "6.152030", "9", "5", "102", kAnnual, kActual},
    {"3.012030", "6.152030", "9", "5", "100", kAnnual, k360},
    {"7.042026", "11.152041", "0", "6", "100", kSemi, kActual},
    {"2.012027", "8.302029", "12", "0", "100", kSemi, kActual},
    {"2.012027", "8.302029", "-2", "1.5", "100", kSemi, kActual},
};

TEST(FinanceBond, PriceDiscountsEveryPayment) {
  for (const BondCase &c : kBonds) {
    SCOPED_TRACE(std::string(c.sett) + " " + c.coupon + "% at " + c.yield);
    const zqreal sett = Z(c.sett), mat = Z(c.mat), yield = Z(c.yield), coupon = Z(c.coupon), call = Z(c.call);
    zqreal price{};
    ASSERT_LE(BONDPrice(&sett, &mat, &price, &yield, &coupon, &call, c.annual, kMDY, c.basis360, false), ERInexact);
    EXPECT_TRUE(Close(price, ReferencePrice(c), 1e-11));
  }
}

// The yield of the price that a yield gives is that yield again.
TEST(FinanceBond, YieldOfThePriceRoundTrips) {
  for (const BondCase &c : kBonds) {
    SCOPED_TRACE(std::string(c.sett) + " " + c.coupon + "% at " + c.yield);
    const zqreal sett = Z(c.sett), mat = Z(c.mat), yield = Z(c.yield), coupon = Z(c.coupon), call = Z(c.call);
    // back starts as NaN, so the solver gets no hint of the yield it has to recover.
    zqreal price{}, back = ZQ_NaN;
    ASSERT_LE(BONDPrice(&sett, &mat, &price, &yield, &coupon, &call, c.annual, kMDY, c.basis360, false), ERInexact);
    ASSERT_LE(BONDYtm(&sett, &mat, &price, &back, &coupon, &call, c.annual, kMDY, c.basis360, nullptr), ERInexact);
    // The tolerance is wider than for prices, since the rounding of the computed price carries
    // over into the yield solved from it.
    EXPECT_TRUE(Close(back, Big(yield), 1e-9)) << S(back);
  }
}

// With 169 of 184 days still to run, 15 days of the half-yearly coupon of 3 have accrued. Under
// 30/360 it is 15 of 180 days, exactly 0.25.
TEST(FinanceBond, AccruedInterest) {
  const zqreal sett = Z("3.152025"), mat = Z("8.312030"), coupon = Z("6");
  zqreal ai{};
  EXPECT_LE(BONDAccrued(&sett, &mat, nullptr, &coupon, nullptr, &ai, kSemi, kMDY, kActual), ERInexact);
  EXPECT_TRUE(Same(ai, Twelve(Big(3) * Big(15) / Big(184)))) << S(ai);
  EXPECT_LE(BONDAccrued(&sett, &mat, nullptr, &coupon, nullptr, &ai, kSemi, kMDY, k360), ERInexact);
  EXPECT_TRUE(Same(ai, Z("0.25"))) << S(ai);
  const zqreal onCoupon = Z("8.312025");
  // A full period lies ahead on a coupon date, so nothing has accrued, and the code must be ERNone
  // because zero is exact.
  EXPECT_EQ(BONDAccrued(&onCoupon, &mat, nullptr, &coupon, nullptr, &ai, kSemi, kMDY, kActual), ERNone);
  EXPECT_TRUE(Same(ai, ZQ_0));
}

// Settlement is on a coupon date and the yield equals the coupon, so the price must be exactly 100
// and the payments fall at whole years 1 to 10.
TEST(FinanceBond, DurationOfATenYearParBond) {
  const zqreal sett = Z("6.152020"), mat = Z("6.152030"), yield = Z("5"), coupon = Z("5"), call = Z("100");
  zqreal price{}, moddur{}, dur{};
  ASSERT_LE(BONDPrice(&sett, &mat, &price, &yield, &coupon, &call, kAnnual, kMDY, kActual, false), ERInexact);
  EXPECT_TRUE(Same(price, Z("100"))) << S(price);
  ASSERT_LE(BONDDuration(&sett, &mat, &yield, &coupon, &call, kAnnual, kMDY, kActual, &moddur, &dur), ERInexact);
  // Macaulay duration: the mean time of the discounted flows.
  Big weighted, total;
  for (int t = 1; t <= 10; ++t) {
    const Big flow = Big(t == 10 ? 105 : 5) / Pow(Big("1.05"), Big(t));
    weighted = weighted + Big(t) * flow;
    total = total + flow;
  }
  EXPECT_TRUE(Close(dur, weighted / total, 1e-11)) << S(dur);
  // Modified duration is the Macaulay duration divided by one plus the yield per period: 8.1078 /
  // 1.05 = 7.7217.
  EXPECT_TRUE(Close(moddur, weighted / total / Big("1.05"), 1e-11)) << S(moddur);
  // These literals do not depend on the loop above, so an error made alike in the loop and in the
  // library would still show.
  EXPECT_TRUE(Close(moddur, "7.7217", 1e-5));
  EXPECT_TRUE(Close(dur, "8.1078", 1e-5));
}

// At zero yield nothing is discounted and the growth factor is 1, so both durations coincide and
// the weights are the bare payments.
TEST(FinanceBond, DurationAtZeroYieldIsTheMeanTime) {
  const zqreal sett = Z("1.152024"), mat = Z("8.312030"), yield = ZQ_0, coupon = Z("6"), call = Z("100");
  zqreal moddur{}, dur{};
  ASSERT_LE(BONDDuration(&sett, &mat, &yield, &coupon, &call, kSemi, kMDY, kActual, &moddur, &dur), ERInexact);
  EXPECT_TRUE(Same(moddur, dur));
  // Coupons of 3 at f, f+1, ..., f+13 periods and 100 with the last; in years.
  const Big f = Big(45) / Big(182);
  Big weighted, total;
  for (int j = 0; j <= 13; ++j) {
    const Big flow = j == 13 ? Big(103) : Big(3);
    weighted = weighted + (f + Big(j)) * flow;
    total = total + flow;
  }
  // The times were counted in half-years, hence the division by 2.
  EXPECT_TRUE(Close(dur, weighted / total / Big(2), 1e-11)) << S(dur);
  // One payment left: the duration is its time over the price, from the price's slope.
  const zqreal lastSett = Z("3.012030"), lastMat = Z("6.152030"), y5 = Z("5");
  // A null last argument leaves out the Macaulay duration. The coupon of 6 is now paid once a
  // year, so the final payment is 106.
  ASSERT_LE(BONDDuration(&lastSett, &lastMat, &y5, &coupon, &call, kAnnual, kMDY, k360, &moddur, nullptr), ERInexact);
  const Big lf = Big(104) / Big(360), growth = Big(1) + Big("0.05") * lf;
  const Big price = Big(106) / growth - (Big(1) - lf) * Big(6);
  // The price is 106 / (1 + y * lf) less accrued interest that does not depend on y. Its slope is
  // therefore -106 * lf / growth^2, and the duration is that slope, sign reversed, over the price
  // without accrued interest.
  EXPECT_TRUE(Close(moddur, Big(106) * lf / (growth * growth) / price, 1e-11)) << S(moddur);
}

TEST(FinanceBond, Codes) {
  const zqreal sett = Z("1.152024"), mat = Z("8.312030"), coupon = Z("6"), call = Z("100");
  zqreal out = ZQ_1;
  // A yield of -200% a year is -100% per half-year, which makes the discount base 1 + y zero.
  const zqreal ruin = Z("-200"), negative = Z("-5"), price = Z("95");
  EXPECT_EQ(BONDPrice(&sett, &mat, &out, &ruin, &coupon, &call, kSemi, kMDY, kActual, false), ERInvalidI);
  EXPECT_TRUE(zqIsNaN(&out));
  out = ZQ_1;
  EXPECT_EQ(BONDYtm(&sett, &mat, &negative, &out, &coupon, &call, kSemi, kMDY, kActual, nullptr), ERInvalidInput);
  EXPECT_TRUE(zqIsNaN(&out));
  // Settlement and maturity are swapped in this call and in the duration call below.
  EXPECT_EQ(BONDPrice(&mat, &sett, &out, &coupon, &coupon, &call, kSemi, kMDY, kActual, false), ERInvalidInput);
  zqreal d1 = ZQ_1, d2 = ZQ_1;
  EXPECT_EQ(BONDDuration(&mat, &sett, &coupon, &coupon, &call, kSemi, kMDY, kActual, &d1, &d2), ERInvalidInput);
  EXPECT_TRUE(zqIsNaN(&d1) && zqIsNaN(&d2));
  // A cancelled yield search.
  static int calls;
  // The counter is static because a lambda with captures does not convert to a plain callback
  // pointer. It is reset here since a static keeps its value when the test is repeated in one
  // process.
  calls = 0;
  TVMCancelCB stop = [](int, zqreal *) {
    ++calls;
    return true;
  };
  out = ZQ_NaN;
  EXPECT_EQ(BONDYtm(&sett, &mat, &price, &out, &coupon, &call, kSemi, kMDY, kActual, stop), ERUserBreak);
  // The callback asks to stop on its first call, so a second call would mean that the request was
  // ignored.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(zqIsNaN(&out));
}

}  // namespace
