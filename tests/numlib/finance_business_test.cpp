// Business percentages: every equation solved for each of its variables from a consistent set of
// values, the percent change over several periods, and the failing divisions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "numlib/finance_business.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

// A plain function pointer, so one template can drive equations with three or five variables.
// unknown is the index in vars of the variable to solve for.
template <size_t K>
using Solver = Errors (*)(std::array<zqreal, K> &vars, int unknown);

// Clears each variable in turn, solves for it from the others and expects the original value.
template <size_t K>
void SolveEach(Solver<K> solve, const std::array<const char *, K> &values) {
  for (int u = 0; u < int(K); ++u) {
    std::array<zqreal, K> vars;
    for (size_t i = 0; i < K; ++i) vars[i] = Z(values[i]);
    // The unknown gets an unrelated number, so a solver that leaves it alone or uses it as an
    // input misses the expected value.
    vars[u] = Z("12345");
    EXPECT_LE(solve(vars, u), ERInexact) << "unknown " << u;
    EXPECT_TRUE(Close(vars[u], Big(Z(values[u])), 1e-12)) << "unknown " << u << ": " << S(vars[u]);
  }
}

// These adapters fix which array index stands for which argument; the value lists and the unknown
// indices below rely on that order.
Errors Part(std::array<zqreal, 3> &v, int u) { return PartAsPercentOfTotal(&v[0], &v[1], &v[2], u); }
Errors OnCost(std::array<zqreal, 3> &v, int u) { return MarkupAsPercentOfCost(&v[0], &v[1], &v[2], u); }
Errors OnSale(std::array<zqreal, 3> &v, int u) { return MarkupAsPercentOfSale(&v[0], &v[1], &v[2], u); }
Errors Even(std::array<zqreal, 5> &v, int u) { return BreakEven(&v[0], &v[1], &v[2], &v[3], &v[4], u); }

TEST(FinanceBusiness, EachVariableFromTheOthers) {
  // Each list must satisfy its equation, because every entry is solved from the others: 50 is 25%
  // of 200.
  SolveEach<3>(Part, {"200", "50", "25"});
  SolveEach<3>(Part, {"-80", "12", "-15"});
  // The same 80 and 100 give 25% when the difference of 20 is measured against cost, but 20%
  // against the sale price, as in the OnSale list below.
  SolveEach<3>(OnCost, {"25", "80", "100"});
  SolveEach<3>(OnCost, {"-12.5", "64", "56"});
  SolveEach<3>(OnSale, {"20", "80", "100"});
  SolveEach<3>(OnSale, {"37.5", "62.5", "100"});
  // (500 + 1000) / (25 - 15) = 150 units. The next list has a negative first value: (-250 + 1250)
  // / (10 - 7.5) = 400.
  SolveEach<5>(Even, {"500", "15", "25", "1000", "150"});
  SolveEach<5>(Even, {"-250", "7.5", "10", "1250", "400"});
}

enum Equation { kPart, kSale, kEven };

// values has room for the largest equation; shorter lists leave the remaining pointers null.
struct Failure {
  const char *what;
  Equation equation;
  std::array<const char *, 5> values;
  int unknown;
  Errors code;
};

TEST(FinanceBusiness, FailingStepsLeaveNotANumber) {
  // A zero divisor gives ERDivZ when the dividend is not zero and ERZDivZ for 0 / 0. With price
  // equal to cost, 500 + 1000 over 0 is the first kind and -1000 + 1000 over 0 the second.
  const Failure cases[] = {
      {"price at a 100% margin", kSale, {"100", "80", "0"}, 2, ERDivZ},
      {"free goods at a 100% margin", kSale, {"100", "0", "0"}, 2, ERZDivZ},
      {"units when price equals cost", kEven, {"500", "15", "15", "1000", "0"}, 4, ERDivZ},
      {"units with nothing to cover", kEven, {"-1000", "15", "15", "1000", "0"}, 4, ERZDivZ},
      {"total from 0%", kPart, {"0", "50", "0"}, 0, ERDivZ},
      {"infinite known value", kSale, {"inf", "80", "0"}, 2, ERInvalidInput},
  };
  for (const Failure &c : cases) {
    SCOPED_TRACE(c.what);
    std::array<zqreal, 5> v;
    // Entries missing from a three-variable case are null and become zero instead of being parsed.
    for (size_t i = 0; i < 5; ++i) v[i] = c.values[i] ? Z(c.values[i]) : ZQ_0;
    std::array<zqreal, 3> three{v[0], v[1], v[2]};
    Errors e = c.equation == kEven   ? Even(v, c.unknown)
               : c.equation == kPart ? Part(three, c.unknown)
                                     : OnSale(three, c.unknown);
    EXPECT_EQ(e, c.code);
    // The three-variable solvers work on the copy in three, so the result has to be read from the
    // array that was actually passed.
    EXPECT_TRUE(zqIsNaN(c.equation == kEven ? &v[c.unknown] : &three[c.unknown]));
  }
  // A bad index touches nothing.
  zqreal a = ZQ_1, b = ZQ_1, c = ZQ_1, d = ZQ_1, e = ZQ_1;
  // 5, -1 and 3 lie just outside the valid indices of their equations.
  EXPECT_EQ(BreakEven(&a, &b, &c, &d, &e, 5), ERInvalidInput);
  EXPECT_EQ(MarkupAsPercentOfCost(&a, &b, &c, -1), ERInvalidInput);
  EXPECT_EQ(PartAsPercentOfTotal(&a, &b, &c, 3), ERInvalidInput);
  EXPECT_TRUE(Same(a, ZQ_1) && Same(b, ZQ_1) && Same(c, ZQ_1) && Same(d, ZQ_1) && Same(e, ZQ_1));
}

// An empty pct means that the change is not a round number and is computed in MPFR from the other
// fields.
struct ChangeCase {
  const char *oldValue, *newValue, *periods, *pct;
};

TEST(FinanceBusiness, PercentChange) {
  // From 1 to -8 in three periods the factor per period is the cube root of -8, that is -2, a
  // change of -300%. From 0 to 0 counts as no change.
  const ChangeCase cases[] = {
      {"100", "121", "2", "10"}, {"1", "-8", "3", "-300"}, {"80", "100", "1", "25"},
      {"250", "0", "4", "-100"}, {"0", "0", "5", "0"},     {"1000", "500", "12", ""},
  };
  for (const ChangeCase &c : cases) {
    SCOPED_TRACE(std::string(c.oldValue) + " -> " + c.newValue);
    zqreal OLD = Z(c.oldValue), NEW = Z(c.newValue), PCT = ZQ_1;
    const zqreal periods = Z(c.periods);
    // The last argument selects the unknown: 0 for OLD, 1 for NEW and 2 for PCT.
    EXPECT_LE(PercentChange(&OLD, &NEW, &PCT, &periods, 2), ERInexact);
    const Big expected =
        *c.pct ? Big(c.pct) : (Pow(Big(c.newValue) / Big(c.oldValue), Big(1) / Big(c.periods)) - Big(1)) * Big(100);
    EXPECT_TRUE(Close(PCT, expected, 1e-12)) << S(PCT);
    // A zero value cannot be solved back: at -100% every OLD leads to a NEW of 0, so OLD is not
    // determined.
    if (std::string(c.oldValue) == "0" || std::string(c.newValue) == "0") continue;
    // And back: NEW from OLD and PCT, OLD from NEW and PCT.
    zqreal solved = ZQ_0;
    EXPECT_LE(PercentChange(&OLD, &solved, &PCT, &periods, 1), ERInexact);
    EXPECT_TRUE(Close(solved, Big(NEW), 1e-11)) << S(solved);
    EXPECT_LE(PercentChange(&solved, &NEW, &PCT, &periods, 0), ERInexact);
    EXPECT_TRUE(Close(solved, Big(OLD), 1e-11)) << S(solved);
  }
}

TEST(FinanceBusiness, PercentChangeWithoutARealRate) {
  zqreal OLD = ZQ_1, NEW = Z("-8"), PCT = ZQ_1;
  zqreal periods = Z("2");
  // A factor of -8 over two periods would need the square root of a negative number.
  EXPECT_EQ(PercentChange(&OLD, &NEW, &PCT, &periods, 2), ERInvalidInput);
  EXPECT_TRUE(zqIsNaN(&PCT));
  OLD = ZQ_0;
  NEW = Z("5");
  // 7 names none of the three variables.
  EXPECT_EQ(PercentChange(&OLD, &NEW, &PCT, &periods, 7), ERInvalidInput);
  for (const char *bad : {"1.5", "0", "-2"}) {
    periods = Z(bad);
    // OLD is set again in each round, otherwise the NaN of the round before would satisfy the
    // check below.
    OLD = ZQ_1;
    EXPECT_EQ(PercentChange(&OLD, &NEW, &PCT, &periods, 0), ERInvalidInput) << bad;
    EXPECT_TRUE(zqIsNaN(&OLD)) << bad;
  }
  // No change copies the known value; a fall of more than 100% over odd periods flips the sign.
  periods = Z("3");
  OLD = Z("64");
  PCT = ZQ_0;
  // With a change of 0% no power is taken, so the code must be ERNone and not ERInexact.
  EXPECT_EQ(PercentChange(&OLD, &NEW, &PCT, &periods, 1), ERNone);
  EXPECT_TRUE(Same(NEW, Z("64")));
  // The factor is 1 - 1.5 = -0.5, its cube -0.125, and 64 * -0.125 = -8.
  PCT = Z("-150");
  EXPECT_LE(PercentChange(&OLD, &NEW, &PCT, &periods, 1), ERInexact);
  EXPECT_TRUE(Same(NEW, Z("-8"))) << S(NEW);
}

}  // namespace
