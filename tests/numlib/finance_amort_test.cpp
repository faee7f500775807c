// Amortization: stepwise rounding to cents against an integer simulation, the closed form against
// MPFR, clipping at the last payment, and the group loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numlib/finance_amort.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

// Cents as a decimal real.
zqreal Cents(int64_t c) {
  // The sign is written apart from the digits because -5 / 100 is 0 in integer division and would
  // lose it: -5 cents must come out as "-0.05".
  std::string s = c < 0 ? "-" : "";
  uint64_t a = c < 0 ? uint64_t(-c) : uint64_t(c);
  // The tens and units of the cents are written one by one so that a leading zero stays: 59955
  // gives "599.55" and 5 gives "0.05".
  s += std::to_string(a / 100) + "." + std::to_string(a / 10 % 10) + std::to_string(a % 10);
  return Z(s);
}

// b * (1 + perMille/1000) rounded half away from zero to cents.
int64_t Grow(int64_t b, int64_t perMille) {
  // The product is in thousandths of a cent, so the rounding below is exact integer work. For
  // 9990045 cents and 5 per mille it is 10039995225, which leaves q = 10039995 and r = 225, and
  // the balance rounds down.
  const int64_t num = b * (1000 + perMille);
  const int64_t q = num / 1000, r = num % 1000;
  // Integer division truncates toward zero, so r carries the sign of num and q has to move away
  // from zero. At a tie, 100 cents at 5 per mille give q = 100, r = 500 and the result 101; -100
  // cents give -101.
  if (2 * (r < 0 ? -r : r) >= 1000) return q + (num < 0 ? -1 : 1);
  return q;
}

// Holds what TVMAMORT changes in place. start goes in as the first payment and comes back as the
// last one covered; balance goes in as PV and comes back as the balance after that payment.
struct Amortized {
  zqreal start, balance, principal, interest;
  Errors code;
};

// Two digits ask for rounding to cents at every step, -1 for the closed form. PYR is passed for
// two arguments of TVMAMORT, so these tests do not tell the two apart.
Amortized Amortize(const char *start, const char *count, const char *N, const char *I, const char *PV, const char *PMT,
                   const char *PYR, bool begin, int digits) {
  // Principal and interest start at zero, so a NaN found in them later was written by the call.
  Amortized a{Z(start), Z(PV), ZQ_0, ZQ_0, ERNone};
  const zqreal n = Z(count), periods = Z(N), rate = Z(I), pmt = Z(PMT), p = Z(PYR);
  a.code = TVMAMORT(&a.start, &n, &periods, &rate, &a.balance, &pmt, &p, &p, begin, &a.principal, &a.interest, digits);
  return a;
}

// A 30-year loan of 100000 at 6% paid with 599.55 a month, rounded to cents at every step.
TEST(FinanceAmortization, StepwiseRoundingToCents) {
  // balances[k] is the balance in cents after payment k, with the loan itself at index 0. 24
  // payments cover both ranges tested below.
  int64_t b = 10000000;
  std::vector<int64_t> balances{b};
  for (int k = 1; k <= 24; ++k) {
    // 6% a year is 5 per mille a month. Interest is added and rounded before the payment comes
    // off: 10000000 grows to 10050000 and falls to 9990045.
    b = Grow(b, 5) - 59955;
    balances.push_back(b);
  }
  // The range from 13 still passes the original loan as PV, so the first twelve payments must be
  // rounded step by step inside the call for the cents to agree.
  for (int first : {1, 13}) {
    Amortized a = Amortize(std::to_string(first).c_str(), "12", "360", "6", "100000", "-599.55", "12", false, 2);
    // Codes up to ERInexact count as success here, since a rounded result is no failure.
    ASSERT_LE(a.code, ERInexact);
    // Principal is closing minus opening balance, hence negative while the debt shrinks. Payment 1
    // alone gives -99.55, and the rest of the -599.55 paid, -500.00, is interest.
    const int64_t principal = balances[first + 11] - balances[first - 1];
    EXPECT_TRUE(Same(a.start, Z(std::to_string(first + 11))));
    EXPECT_TRUE(Same(a.balance, Cents(balances[first + 11]))) << S(a.balance);
    EXPECT_TRUE(Same(a.principal, Cents(principal))) << S(a.principal);
    EXPECT_TRUE(Same(a.interest, Cents(12 * -59955 - principal))) << S(a.interest);
  }
}

// The first payment falls at time 0 and takes 1000 to 900 before any interest. The second comes
// after a month at 1%: 900 grows to 909 and drops to 809. Of the -200 paid, -191 is principal and
// -9 interest.
TEST(FinanceAmortization, PaymentsAtTheBeginningEarnNoInterestFirst) {
  Amortized a = Amortize("1", "1", "12", "12", "1000", "-100", "12", true, 2);
  ASSERT_LE(a.code, ERInexact);
  EXPECT_TRUE(Same(a.balance, Z("900")));
  EXPECT_TRUE(Same(a.principal, Z("-100")));
  EXPECT_TRUE(Same(a.interest, ZQ_0));
  a = Amortize("1", "2", "12", "12", "1000", "-100", "12", true, 2);
  EXPECT_TRUE(Same(a.balance, Z("809"))) << S(a.balance);
  EXPECT_TRUE(Same(a.interest, Z("-9"))) << S(a.interest);
  // The same range in closed form.
  a = Amortize("1", "2", "12", "12", "1000", "-100", "12", true, -1);
  // No step of this example needs rounding to cents, so both methods must give exactly the same
  // figures.
  EXPECT_TRUE(Same(a.balance, Z("809"))) << S(a.balance);
  EXPECT_TRUE(Same(a.interest, Z("-9"))) << S(a.interest);
}

// Beyond payment 480 the balance is the closed form, not rounded to cents.
TEST(FinanceAmortization, LateRangesUseTheClosedForm) {
  // N is 600 so that payments 490 to 501 exist. 599.55 repays this loan in about 360 months, so
  // the balances compared here are well below zero.
  Amortized a = Amortize("490", "12", "600", "6", "100000", "-599.55", "12", false, 2);
  ASSERT_LE(a.code, ERInexact);
  const Big i("0.005");
  // The loan grown over k months plus the payments grown as an annuity. For k = 1 this is 100500 -
  // 599.55 = 99900.45, the same as one step of the simulation.
  auto balance = [&](int k) {
    const Big growth = Pow(Big(1) + i, Big(k));
    return Big(100000) * growth + Big("-599.55") * (growth - Big(1)) / i;
  };
  EXPECT_TRUE(Same(a.start, Z("501")));
  EXPECT_TRUE(Close(a.balance, balance(501), 1e-11));
  // Two digits were requested, so nonzero low bits in the mantissa are taken as the sign that no
  // rounding to cents took place.
  EXPECT_NE(a.balance.mant & 0xFFFF, 0u) << "carries more than cents: " << S(a.balance);
  // balance(489) is the balance just before payment 490. The tolerance is wider than for the
  // balance because subtracting two balances of similar size loses leading digits.
  EXPECT_TRUE(Close(a.principal, balance(501) - balance(489), 1e-9));
  EXPECT_TRUE(Close(a.interest, Big(12) * Big("-599.55") - (balance(501) - balance(489)), 1e-9));
}

// Twelve payments from 355 would end at 366; the range must stop at 360 and report that as its
// last payment.
TEST(FinanceAmortization, RangeIsClippedAtTheLastPayment) {
  const zqreal N = Z("360"), I = Z("6"), PV = Z("100000"), P = Z("12"), F = ZQ_0;
  zqreal pmt;
  // The payment is solved for a final value of 0 rather than taken as 599.55, which would leave a
  // remainder after payment 360. The balance is then expected to be exactly zero, without a
  // rounding residue.
  ASSERT_LE(TVMPMT(&N, &I, &PV, &pmt, &F, &P, &P, false), ERInexact);
  zqreal start = Z("355"), count = Z("12"), balance = PV, principal, interest;
  EXPECT_LE(TVMAMORT(&start, &count, &N, &I, &balance, &pmt, &P, &P, false, &principal, &interest, -1), ERInexact);
  EXPECT_TRUE(Same(start, Z("360")));
  EXPECT_TRUE(Same(balance, ZQ_0)) << S(balance);
}

// Only the inputs that differ between the cases; the loan, its rate and N = 360 are fixed in the
// test.
struct BadRange {
  const char *what, *start, *count, *PYR;
  Errors code;
};

TEST(FinanceAmortization, BadRangesLeaveNotANumber) {
  const BadRange cases[] = {
      {"start 0", "0", "1", "12", ERInvalidN},
      {"start after N", "361", "1", "12", ERInvalidN},
      {"fractional start", "1.5", "1", "12", ERInvalidN},
      {"negative count", "1", "-1", "12", ERInvalidN},
      {"P/YR zero", "1", "1", "0", ERInvalidPPYR},
  };
  for (const BadRange &c : cases) {
    Amortized a = Amortize(c.start, c.count, "360", "6", "100000", "-599.55", c.PYR, false, 2);
    EXPECT_EQ(a.code, c.code) << c.what;
    // Both fields went in as zero, so the NaN shows that a refused call overwrites its results
    // instead of leaving numbers that look valid.
    EXPECT_TRUE(zqIsNaN(&a.principal) && zqIsNaN(&a.interest)) << c.what;
  }
}

// The values of one callback, copied so that they can be examined after the loop has returned.
struct Group {
  zqreal first, last, balance, principal, interest;
};

// failAt counts groups from 1; its default is a size the vector never reaches, so Collect then
// never fails.
struct Collector {
  std::vector<Group> groups;
  size_t failAt = SIZE_MAX;
};

// The collector travels through the untyped context pointer, which must therefore point to a
// Collector.
Errors Collect(void *context, const zqreal *first, const zqreal *last, const zqreal *balance, const zqreal *principal,
               const zqreal *interest) {
  auto *c = static_cast<Collector *>(context);
  c->groups.push_back({*first, *last, *balance, *principal, *interest});
  // The group is stored before this comparison, so the one that fails is recorded too: with failAt
  // = 2 two groups remain.
  return c->groups.size() == c->failAt ? ERUserError : ERNone;
}

// 30 payments in groups of 7 make four full groups and a short one for payments 29 and 30.
TEST(FinanceAmortization, LoopCoversEveryPaymentInGroups) {
  const zqreal start = ZQ_1, size = Z("7"), N = Z("30"), I = Z("9"), PV = Z("5000"), PMT = Z("-191.83"), P = Z("12");
  Collector c;
  ASSERT_LE(TVMAMORTLoop(&start, &size, &N, &I, &PV, &PMT, &P, &P, false, 2, Collect, &c), ERInexact);
  ASSERT_EQ(c.groups.size(), 5u);
  const char *firsts[] = {"1", "8", "15", "22", "29"}, *lasts[] = {"7", "14", "21", "28", "30"};
  zqreal totalPrincipal = ZQ_0;
  for (size_t g = 0; g < 5; ++g) {
    EXPECT_TRUE(Same(c.groups[g].first, Z(firsts[g])));
    EXPECT_TRUE(Same(c.groups[g].last, Z(lasts[g])));
    firadd(&totalPrincipal, &c.groups[g].principal, &totalPrincipal);
  }
  // Each group starts from the balance the one before left.
  Big balance(PV);
  for (const Group &g : c.groups) {
    EXPECT_TRUE(Close(g.balance, balance + Big(g.principal), 1e-12));
    balance = Big(g.balance);
  }
  // The principals are differences of consecutive balances, so their sum telescopes to the last
  // balance minus PV.
  EXPECT_TRUE(Close(totalPrincipal, Big(c.groups.back().balance) - Big(PV), 1e-12));
}

TEST(FinanceAmortization, LoopStopsOnFailureAndRefusesEmptyGroups) {
  const zqreal start = ZQ_1, N = Z("30"), I = Z("9"), PV = Z("5000"), PMT = Z("-191.83"), P = Z("12");
  zqreal size = Z("7");
  Collector c;
  c.failAt = 2;
  // The code returned by the callback must come back unchanged, and no third group may follow.
  EXPECT_EQ(TVMAMORTLoop(&start, &size, &N, &I, &PV, &PMT, &P, &P, false, 2, Collect, &c), ERUserError);
  EXPECT_EQ(c.groups.size(), 2u);
  // A group of no payments would never advance: refused instead of looping for ever.
  c = Collector{};
  size = ZQ_0;
  EXPECT_EQ(TVMAMORTLoop(&start, &size, &N, &I, &PV, &PMT, &P, &P, false, 2, Collect, &c), ERInvalidN);
  EXPECT_TRUE(c.groups.empty());
  // The size is still zero here, yet the result is ERNone: without a callback there is nothing to
  // do, and that takes precedence over the refusal above.
  EXPECT_EQ(TVMAMORTLoop(&start, &size, &N, &I, &PV, &PMT, &P, &P, false, 2, nullptr, nullptr), ERNone);
  // The first payment lies after the last one, N = 30, so there is no group to report.
  const zqreal late = Z("31");
  size = ZQ_1;
  EXPECT_EQ(TVMAMORTLoop(&late, &size, &N, &I, &PV, &PMT, &P, &P, false, 2, Collect, &c), ERInvalidN);
}

}  // namespace
