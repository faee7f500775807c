// Numerical integration: exact cases, integrals against MPFR, the end-point singularity that is
// never sampled, tolerance limits, non-finite samples and non-convergence.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <string>

#include "decimal/integrate.h"
#include "decimal/transcendental.h"
#include "zq_test_util.h"

namespace {

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

// Pairs the function to integrate with a count of its evaluations. Tests use the count to see how
// many sampling levels ran, so each integration that checks it needs a fresh object.
struct Integrand {
  std::function<zqreal(const zqreal &)> f;
  int calls = 0;
};

// Adapter between the integrator's plain callback and Integrand; data must point to an Integrand
// that outlives the call.
void Eval(const zqreal *x, void *data, zqreal *y) {
  auto *in = static_cast<Integrand *>(data);
  ++in->calls;
  *y = in->f(*x);
}

struct Result {
  Errors code;
  zqreal value, err;
};

Result Integral(Integrand &in, const char *a, const char *b, const char *tol = "1E-12") {
  const zqreal za = Z(a), zb = Z(b), zt = Z(tol);
  // Both outputs start at 7 so that a test can tell an untouched output from a written one.
  Result r{ERNone, ZQ_7, ZQ_7};
  r.code = Integrate(Eval, &in, &zt, &za, &zb, &r.value, &r.err);
  return r;
}

zqreal One(const zqreal &) { return ZQ_1; }
zqreal Square(const zqreal &x) {
  zqreal r{};
  fimul(&x, &x, &r);
  return r;
}
zqreal Exp(const zqreal &x) {
  zqreal r{};
  fiexpm(&x, &r, nullptr);
  return r;
}

// Relative distance of a result from a nonzero exact value. The subtraction is done at 128 bits
// before narrowing to double, so a small difference keeps its digits. The text from S must contain
// an E, as replace throws when find returns no position.
double Relative(const zqreal &ours, double exact) {
  std::string s = S(ours);
  s.replace(s.find('E'), 1, "e");
  mpfr_t v;
  mpfr_init2(v, 128);
  mpfr_set_str(v, s.c_str(), 10, MPFR_RNDN);
  mpfr_sub_d(v, v, exact, MPFR_RNDN);
  const double d = mpfr_get_d(v, MPFR_RNDN) / exact;
  mpfr_clear(v);
  return d < 0 ? -d : d;
}

TEST(Integrate, ConstantConvergesAtTheThirdLevel) {
  Integrand in{One};
  const Result r = Integral(in, "0", "2");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(r.value, ZQ_2)) << S(r.value);
  EXPECT_EQ(in.calls, 15);  // 1 + 2 + 4 + 8
  // A negative error estimate is how the integrator reports that it did not converge, so a
  // converged run must not have one.
  EXPECT_FALSE(zqIsNeg(&r.err)) << S(r.err);
}

// Integrals with values from MPFR, both ways round.
TEST(Integrate, AgainstMpfr) {
  mpfr_t v;
  mpfr_init2(v, 128);
  // Each case supplies its closed form, which fills an initialised 128-bit number: 8/3 for the
  // square, and differences of exponentials for the others.
  struct Case {
    zqreal (*f)(const zqreal &);
    const char *a, *b;
    std::function<void(mpfr_t)> exact;
  };
  const Case cases[] = {
      {Square, "0", "2",
       [](mpfr_t r) {
         mpfr_set_ui(r, 8, MPFR_RNDN);
         mpfr_div_ui(r, r, 3, MPFR_RNDN);
       }},
      {Exp, "0", "1",
       [](mpfr_t r) {
         mpfr_set_ui(r, 1, MPFR_RNDN);
         mpfr_exp(r, r, MPFR_RNDN);
         mpfr_sub_ui(r, r, 1, MPFR_RNDN);
       }},
      {Exp, "-3", "2.5",
       [](mpfr_t r) {
         mpfr_t t;
         mpfr_init2(t, 128);
         mpfr_set_d(r, 2.5, MPFR_RNDN);
         mpfr_exp(r, r, MPFR_RNDN);
         mpfr_set_si(t, -3, MPFR_RNDN);
         mpfr_exp(t, t, MPFR_RNDN);
         mpfr_sub(r, r, t, MPFR_RNDN);
         mpfr_clear(t);
       }},
  };
  for (const Case &c : cases) {
    c.exact(v);
    char text[64];
    // Eleven decimals after the leading digit give twelve significant digits, rounded to nearest:
    // 8/3 becomes 2.66666666667e+00. The result must match this exactly.
    mpfr_snprintf(text, sizeof text, "%.11Re", v);
    const zqreal expected = Z(text);
    Integrand in{c.f};
    Result r = Integral(in, c.a, c.b);
    EXPECT_EQ(r.code, ERNone);
    EXPECT_TRUE(Same(r.value, expected)) << c.a << " " << c.b << ": " << S(r.value) << " vs " << text;
    // Swapping the bounds must give the same twelve digits with the opposite sign.
    Integrand back{c.f};
    const Result s = Integral(back, c.b, c.a);
    zqreal negated{};
    fichs2(&expected, &negated);
    EXPECT_TRUE(Same(s.value, negated)) << c.b << " " << c.a << ": " << S(s.value);
  }
  mpfr_clear(v);
}

// 1/sqrt(x) on [0, 1]: the substitution keeps the samples off the bound, where the integrand is
// infinite; the result comes close to 2.
TEST(Integrate, EndPointSingularityIsNeverSampled) {
  Integrand in{[](const zqreal &x) {
    EXPECT_FALSE(zqIsZero(&x)) << "sampled at 0";
    zqreal s{}, r{};
    fisqrt(&x, &s);
    fidiv(&ZQ_1, &s, &r);
    return r;
  }};
  const Result r = Integral(in, "0", "1", "1E-6");
  EXPECT_EQ(r.code, ERNone);
  // Only about five digits are asked for, since the integrand grows without limit towards the
  // lower bound.
  EXPECT_LT(Relative(r.value, 2.0), 1e-5) << S(r.value);
}

TEST(Integrate, EqualBoundsAndNonFiniteSamples) {
  Integrand never{[](const zqreal &) {
    ADD_FAILURE() << "evaluated";
    return ZQ_1;
  }};
  // Equal bounds must give a zero value and a zero error without calling the integrand; the
  // prefilled 7s prove that both zeros were written.
  Result r = Integral(never, "1.5", "1.5");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(r.value, ZQ_0) && Same(r.err, ZQ_0));
  // Infinite at the centre: 31 at once, nothing written.
  Integrand centre{[](const zqreal &x) { return fEQ(&x, &ZQ_1) ? ZQ_PInf : ZQ_1; }};
  r = Integral(centre, "0", "2");
  EXPECT_EQ(r.code, ERInfiniteResult);
  // The midpoint 1 is the first sample, so the integration stops after a single call.
  EXPECT_EQ(centre.calls, 1);
  EXPECT_TRUE(Same(r.value, ZQ_7) && Same(r.err, ZQ_7));
  // Not-a-number at a later sample.
  Integrand later{[](const zqreal &x) { return fLT(&x, &ZQ_0p1) ? ZQ_NaN : ZQ_1; }};
  // The midpoint is fine here and the failure comes from samples below 0.1. Not-a-number is
  // reported with the same code as an infinity, and the value is again left alone.
  r = Integral(later, "0", "2");
  EXPECT_EQ(r.code, ERInfiniteResult);
  EXPECT_TRUE(Same(r.value, ZQ_7));
  // A null error output is allowed.
  Integrand one{One};
  const zqreal a = ZQ_0, b = ZQ_1, tol = Z("1E-10");
  zqreal out{};
  EXPECT_EQ(Integrate(Eval, &one, &tol, &a, &b, &out, nullptr), ERNone);
  EXPECT_TRUE(Same(out, ZQ_1));
}

TEST(Integrate, ToleranceLimits) {
  // Above 1 counts as 1, below 1E-12 as 1E-12: same samples, same results.
  const char *pairs[][2] = {{"5", "1"}, {"1E-20", "1E-12"}};
  for (const auto &p : pairs) {
    Integrand x{Exp}, y{Exp};
    const Result rx = Integral(x, "0", "3", p[0]), ry = Integral(y, "0", "3", p[1]);
    // Equal call counts show that both tolerances stopped at the same level, which equal values
    // alone would not prove.
    EXPECT_EQ(x.calls, y.calls) << p[0];
    EXPECT_TRUE(Same(rx.value, ry.value) && Same(rx.err, ry.err)) << p[0];
  }
  // A coarse tolerance stops earlier than a fine one.
  Integrand coarse{Exp}, fine{Exp};
  Integral(coarse, "0", "3", "1E-3");
  Integral(fine, "0", "3", "1E-12");
  EXPECT_LT(coarse.calls, fine.calls);
}

TEST(Integrate, NonConvergenceGivesNegativeError) {
  // A jump inside the interval: the extrapolation never settles to 1E-12 within 15 levels.
  Integrand in{[](const zqreal &x) { return fLT(&x, &ZQ_0p4) ? ZQ_0 : ZQ_1; }};
  const Result r = Integral(in, "0", "1");
  EXPECT_EQ(r.code, ERNone);
  // The return code is still ERNone, so a caller has to look at the sign of the error estimate to
  // notice that the tolerance was not met.
  EXPECT_TRUE(zqIsNeg(&r.err)) << S(r.err);
  // Each level doubles the new samples, so levels 0 to 15 take 1 + 2 + ... + 32768 = 65535.
  EXPECT_EQ(in.calls, 65535);
  // The last estimate is still delivered and is close: the step is 1 from 0.4 to 1, an area of
  // 0.6.
  EXPECT_LT(Relative(r.value, 0.6), 1e-4) << S(r.value);
}

}  // namespace
