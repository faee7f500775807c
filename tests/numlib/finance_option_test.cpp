// Black-Scholes prices against the formula evaluated in MPFR, put-call parity, and the failing
// steps that leave the outputs alone.
#include <gtest/gtest.h>

#include "numlib/finance_option.h"
#include "tests/numlib/finance_test_util.h"

namespace {

using namespace fintest;

Big Sqrt(const Big &x) {
  Big r;
  mpfr_sqrt(r.v, x.v, MPFR_RNDN);
  return r;
}

// Upper tail of the standard normal distribution.
Big Q(const Big &x) {
  Big r;
  Big scaled = x / Sqrt(Big(2));
  mpfr_erfc(r.v, scaled.v, MPFR_RNDN);
  return r / Big(2);
}

// rate, sigma and div are yearly percentages; T is in years.
struct OptionCase {
  const char *S, *K, *rate, *T, *sigma, *div;
};

void Reference(const OptionCase &c, Big *call, Big *put) {
  const Big S(c.S), K(c.K), r = Big(c.rate) / Big(100), T(c.T), sigma = Big(c.sigma) / Big(100),
                            q = Big(c.div) / Big(100);
  const Big spread = sigma * Sqrt(T);
  // For spot and strike 100, 5%, one year and 20% volatility, d1 = (0.05 + 0.02)/0.2 = 0.35 and d2
  // = 0.15. The lower-tail probabilities in the call are written as Q(-d), the upper ones in the
  // put as Q(d).
  const Big d1 = (Log(S / K) + (r - q + sigma * sigma / Big(2)) * T) / spread, d2 = d1 - spread;
  const Big A = S * Exp(-q * T), B = K * Exp(-r * T);
  *call = A * Q(-d1) - B * Q(-d2);
  *put = B * Q(d2) - A * Q(d1);
}

TEST(FinanceOption, PricesMatchTheFormula) {
  const OptionCase cases[] = {
      {"100", "100", "5", "1", "20", "0"},
      {"42", "40", "10", "0.5", "20", "0"},
      {"100", "120", "3", "2", "35", "1.5"},
      {"250", "180", "4.5", "0.25", "15", "2"},
  };
  for (const OptionCase &c : cases) {
    SCOPED_TRACE(std::string(c.S) + " " + c.K);
    const zqreal spot = Z(c.S), K = Z(c.K), rate = Z(c.rate), T = Z(c.T), sigma = Z(c.sigma), div = Z(c.div);
    zqreal call{}, put{};
    ASSERT_LE(BlackScholes(&spot, &K, &rate, &T, &sigma, &div, &call, &put), ERInexact);
    Big refCall, refPut;
    Reference(c, &refCall, &refPut);
    EXPECT_TRUE(Close(call, refCall, 1e-10));
    EXPECT_TRUE(Close(put, refPut, 1e-9));
    // Put-call parity: CALL - PUT = S e^(-qT) - K e^(-rT).
    const Big parity = Big(spot) * Exp(-Big(div) / Big(100) * Big(T)) - Big(K) * Exp(-Big(rate) / Big(100) * Big(T));
    // The tolerance is absolute and scaled by the spot, since subtracting the two prices cancels
    // leading digits and the difference may be small.
    EXPECT_NEAR((Big(call) - Big(put)).d(), parity.d(), 1e-9 * Big(spot).d());
  }
}

TEST(FinanceOption, AtTheMoneyTextbookValues) {
  const zqreal spot = Z("100"), K = Z("100"), rate = Z("5"), T = ZQ_1, sigma = Z("20"), div = ZQ_0;
  zqreal call{}, put{};
  ASSERT_LE(BlackScholes(&spot, &K, &rate, &T, &sigma, &div, &call, &put), ERInexact);
  // The expected prices have four decimals, hence the coarse tolerance. Their difference, 4.8771,
  // agrees with 100 - 100 e^-0.05.
  EXPECT_TRUE(Close(call, "10.4506", 1e-5)) << S(call);
  EXPECT_TRUE(Close(put, "5.5735", 1e-5)) << S(put);
  zqreal only{};
  // The put requested alone, with a null call pointer, must equal the one computed together with
  // the call.
  ASSERT_LE(BlackScholes(&spot, &K, &rate, &T, &sigma, &div, nullptr, &only), ERInexact);
  EXPECT_TRUE(Same(only, put));
}

struct FailCase {
  const char *what, *S, *T, *sigma;
  Errors code;
};

TEST(FinanceOption, FailingStepsLeaveTheOutputs) {
  // Each case stops a different step: zero volatility makes the divisor of d1 zero, negative time
  // fails in the square root, and a zero stock price gives ln 0.
  const FailCase cases[] = {
      {"no volatility", "100", "1", "0", ERDivZ},
      {"negative time", "100", "-1", "20", ERSqrNeg},
      {"worthless stock", "0", "1", "20", ERLnZero},
      {"infinite stock", "inf", "1", "20", ERInvalidInput},
  };
  for (const FailCase &c : cases) {
    const zqreal spot = Z(c.S), K = Z("100"), rate = Z("5"), T = Z(c.T), sigma = Z(c.sigma), div = ZQ_0;
    // Distinct start values reveal an overwritten or swapped output. On failure these must
    // survive, unlike the rate conversions, which set their result to NaN.
    zqreal call = Z("7"), put = Z("8");
    EXPECT_EQ(BlackScholes(&spot, &K, &rate, &T, &sigma, &div, &call, &put), c.code) << c.what;
    EXPECT_TRUE(Same(call, Z("7")) && Same(put, Z("8"))) << c.what;
  }
}

}  // namespace
