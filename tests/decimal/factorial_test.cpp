// Factorials, the gamma function, permutations and combinations.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "decimal/factorial.h"
#include "trans_oracle.h"

using namespace transtest;
using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

// An exact integer from GMP, correctly rounded to twelve digits.
zqreal Rounded12(const mpz_t v) {
  Mp m;
  mpfr_set_z(m.v, v, MPFR_RNDN);
  return Reference12(m, 0).value;
}

// n! / (n - r)! (permutation) or C(n, r) from GMP.
Mp ExactPermComb(uint64_t n, uint64_t r, bool perm) {
  mpz_t v;
  mpz_init(v);
  if (perm) {
    mpz_set_ui(v, 1);
    for (uint64_t f = n - r + 1; f <= n; ++f) mpz_mul_ui(v, v, f);
  } else {
    mpz_bin_uiui(v, n, r);
  }
  Mp m;
  mpfr_set_z(m.v, v, MPFR_RNDN);
  mpz_clear(v);
  return m;
}

// Expects the permutations or combinations of r out of n to be the reference's twelve digits.
void ExpectPermComb(uint64_t n, uint64_t r, bool perm, const Reference &expect) {
  const zqreal rr = Z(std::to_string(r)), nn = Z(std::to_string(n));
  zqreal out{};
  EXPECT_LE(fipermComb_L(&rr, &nn, &out, perm), ERInexact);
  EXPECT_TRUE(Same(out, expect.value)) << (perm ? "P(" : "C(") << n << ", " << r << ") = " << S(out) << ", expected "
                                       << S(expect.value);
}

}  // namespace

TEST(Factorial, IntegersAgreeWithExactProducts) {
  // The BCD product is exact to twelve digits for every n up to 253.
  mpz_t f;
  mpz_init_set_ui(f, 1);
  for (unsigned n = 1; n <= 253; ++n) {
    mpz_mul_ui(f, f, n);
    const zqreal x = Z(std::to_string(n));
    zqreal r{};
    EXPECT_LE(fifact_L(&x, &r), ERInexact) << n;
    EXPECT_TRUE(Same(r, Rounded12(f))) << n << "! = " << S(r);
  }
  mpz_clear(f);
}

TEST(Factorial, NamedValuesAndLimits) {
  struct Case {
    const char *x, *expect;
    Errors code;
  } cases[] = {
      {"0", "1", ERNone},
      {"5", "120", ERNone},
      {"69", "1.71122452428E98", ERNone},  // rounded down: fNorm_L reports no code
      {"137", "5.01288874827E234", ERInexact},
      {"167", "1.50361651486E300", ERInexact},
      {"253", "5.17346099264E499", ERNone},
      {"254", "9.99999999999E499", ERNone},
      {"253.2", "9.99999999999E499", ERNone},
      {"1E300", "9.99999999999E499", ERNone},
      {"0.5", "0.886226925453", ERInexact},
      {"-0.5", "1.77245385091", ERInexact},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    EXPECT_EQ(fifact_L(&x, &r), c.code) << c.x;
    EXPECT_TRUE(Same(r, Z(c.expect))) << c.x << "! = " << S(r);
  }
}

TEST(Factorial, NegativeIntegersAndSpecialValues) {
  struct Case {
    const char *x;
    zqreal expect{};
    Errors code;
  } cases[] = {
      {"-1", ZQ_NInf_L, ERNone},    {"-2", ZQ_PInf_L, ERNone},  {"-3", ZQ_NInf_L, ERNone},
      {"-1E20", ZQ_PInf_L, ERNone}, {"inf", ZQ_PInf_L, ERNone}, {"-inf", ZQ_NaN, ERNegFact},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    EXPECT_EQ(fifact_L(&x, &r), c.code) << c.x;
    EXPECT_EQ(r.kind, c.expect.kind) << c.x << "! = " << S(r);
    EXPECT_TRUE(Same(r, c.expect)) << c.x << "! = " << S(r);
  }
  const zqreal nan = ZQ_NaN;
  zqreal r{};
  EXPECT_EQ(fifact_L(&nan, &r), ERNone);
  EXPECT_TRUE(zqIsNaN(&r));
}

TEST(Factorial, GammaAgreesWithMpfrForSmallArguments) {
  std::mt19937_64 rng(21);
  int compared = 0;
  constexpr int kSamples = 2000;
  for (int i = 0; i < kSamples; ++i) {
    zqreal x = RandomReal(rng, -2, 0, true);
    if (fiInteger(&x)) continue;
    Mp g = Exact(x);
    mpfr_add_ui(g.v, g.v, 1, MPFR_RNDN);
    mpfr_gamma(g.v, g.v, MPFR_RNDN);
    const Reference expect = Reference12(g, 60);
    if (!expect.usable) continue;
    zqreal r{};
    EXPECT_EQ(fifact_L(&x, &r), ERInexact) << S(x);
    EXPECT_TRUE(Same(r, expect.value)) << S(x) << "! = " << S(r) << ", expected " << S(expect.value);
    ++compared;
  }
  EXPECT_GT(compared, kSamples / 5);
}

// Up to the largest factorial below 1E500 the twelve digits are right: the power in Stirling's
// formula and the recurrence's product are taken without the error of e^(y ln x).
TEST(Factorial, GammaAgreesWithMpfrForLargeArguments) {
  std::mt19937_64 rng(23);
  int compared = 0;
  for (int i = 0; i < 1500; ++i) {
    zqreal x = RandomReal(rng, 1, 2, i % 3 == 0);
    const zqreal limit = Z("253.1"), low = Z("-253");
    if (fiInteger(&x) || fLT(&limit, &x) || fLT(&x, &low)) continue;
    Mp g = Exact(x);
    mpfr_add_ui(g.v, g.v, 1, MPFR_RNDN);
    mpfr_gamma(g.v, g.v, MPFR_RNDN);
    const Reference expect = Reference12(g, 60);
    if (!expect.usable) continue;
    zqreal r{};
    fifact_L(&x, &r);
    EXPECT_TRUE(Same(r, expect.value)) << S(x) << "! = " << S(r) << ", expected " << S(expect.value);
    ++compared;
  }
  EXPECT_GT(compared, 700);
  const zqreal x = Z("236.304369604");
  zqreal r{};
  fifact_L(&x, &r);
  EXPECT_TRUE(Same(r, Z("6.63806388036E459"))) << S(r);
}

TEST(Factorial, LargeNegativeNonIntegersAreTiny) {
  // |Gamma(x + 1)| falls below 1E-499 just past -254: values there are tiny, never huge.
  struct Case {
    const char *x, *expect;
  } cases[] = {
      {"-253.5", "-9.66370194413E-499"},
      {"-253.9", "-3.41802777235E-499"},
      {"-254.5", "0"},
      {"-300.5", "0"},
      {"-12345.5", "0"},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    EXPECT_LE(fifact_L(&x, &r), ERInexact) << c.x;
    EXPECT_TRUE(Same(r, Z(c.expect))) << c.x << "! = " << S(r);
  }
}

TEST(PermComb, SmallCases) {
  struct Case {
    const char *r, *n;
    bool perm;
    const char *expect;
    Errors code;
  } cases[] = {
      {"2", "5", false, "10", ERNone},
      {"2", "5", true, "20", ERNone},
      {"6", "5", false, "0", ERNone},
      {"6", "5", true, "0", ERNone},
      {"5", "5", true, "120", ERNone},
      {"4", "5", true, "120", ERNone},
      {"0", "5", false, "1", ERNone},
      {"5", "5", false, "1", ERNone},
      {"4", "5", false, "5", ERNone},
      {"0", "0", false, "1", ERNone},
      {"3", "inf", false, "inf", ERNone},
      {"inf", "5", true, "0", ERNone},
      {"500", "1E11", false, "9.99999999999E499", ERNone},
  };
  for (const Case &c : cases) {
    const zqreal r = Z(c.r), n = Z(c.n);
    zqreal out{};
    const Errors e = fipermComb_L(&r, &n, &out, c.perm);
    EXPECT_LE(e, ERInexact) << c.r << " of " << c.n;
    const zqreal want = Z(c.expect);
    EXPECT_EQ(out.kind, want.kind) << c.r << " of " << c.n << " = " << S(out);
    if (zqIsFinite(&want)) {
      EXPECT_TRUE(Same(out, want)) << c.r << " of " << c.n << " = " << S(out);
    }
  }
}

TEST(PermComb, InvalidArguments) {
  struct Case {
    const char *r, *n;
    Errors code;
  } cases[] = {
      {"2", "1E12", ERInvalidInput}, {"-1", "5", ERInvalidInput},  {"2", "-5", ERInvalidInput},
      {"2.5", "5", ERInvalidInput},  {"2", "5.5", ERInvalidInput}, {"-inf", "5", ERInvalidInput},
      {"nan", "5", ERNone},          {"2", "nan", ERNone},         {"inf", "inf", ERNone},
  };
  for (bool perm : {false, true}) {
    for (const Case &c : cases) {
      const zqreal r = Z(c.r), n = Z(c.n);
      zqreal out = ZQ_5;
      EXPECT_EQ(fipermComb_L(&r, &n, &out, perm), c.code) << c.r << " of " << c.n;
      EXPECT_TRUE(zqIsNaN(&out)) << c.r << " of " << c.n << " = " << S(out);
    }
  }
}

TEST(PermComb, AgreeWithExactIntegers) {
  // The running product truncates each of its factors to fifteen digits, so the cases keep to
  // twenty factors and skip values near a rounding boundary.
  std::mt19937_64 rng(22);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    const unsigned n = unsigned(rng() % 1000), k = unsigned(rng() % 21);
    if (k > n) continue;
    const bool perm = rng() & 1;
    const unsigned r = perm || (rng() & 1) ? k : n - k;
    const Reference expect = Reference12(ExactPermComb(n, r, perm), 100);
    if (!expect.usable) continue;
    ExpectPermComb(n, r, perm, expect);
    ++compared;
  }
  EXPECT_GT(compared, 300);
}

// Large totals with thousands of factors: correctly rounded at twelve digits, also where the
// digits beyond the fifteenth decide a tie.
TEST(PermComb, LargeArgumentsRoundCorrectly) {
  std::mt19937_64 rng(35);
  int compared = 0;
  for (int i = 0; i < 400; ++i) {
    // Hundreds of factors near the middle of n up to 1650, a few dozen of n up to 10^11.
    const int kind = i % 3;
    const uint64_t n = kind == 0 ? 1000 + rng() % 650 : 1000 + rng() % (kind == 1 ? 100000000000ULL : 100000ULL);
    const uint64_t k = kind == 0 ? n / 2 - rng() % 300 : 20 + rng() % (kind == 1 ? 25 : 70);
    const bool perm = kind == 2 && (rng() & 1);
    const Mp exact = ExactPermComb(n, k, perm);
    if (mpfr_get_exp(exact.v) > 1657) continue;  // beyond 10^499
    const Reference expect = Reference12(exact, 1);
    if (!expect.usable) continue;
    ExpectPermComb(n, k, perm, expect);
    ++compared;
  }
  EXPECT_GT(compared, 200);
  // An exact tie of the twelfth digit rounds half to even; a value just beyond a tie rounds up.
  const struct {
    const char *r, *n, *expect;
  } ties[] = {
      {"2", "15001000", "112514993000000"},  // 112514992999500 exactly
      {"3", "1000007", "1.66669666685E17"},  // 166669666684500035
      {"3", "1001148", "1.67240824723E17"},  // 167240824722500396
  };
  for (const auto &t : ties) {
    const zqreal rr = Z(t.r), nn = Z(t.n);
    zqreal out{};
    fipermComb_L(&rr, &nn, &out, false);
    EXPECT_TRUE(Same(out, Z(t.expect))) << "C(" << t.n << ", " << t.r << ") = " << S(out);
  }
}
