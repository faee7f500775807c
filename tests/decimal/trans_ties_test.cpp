// The logarithm and the exponential are correctly rounded to twelve digits also where the exact
// value lies within a hair of a rounding tie: arguments are drawn at random until their exact
// results lie within 0.002 units of the twelfth digit of a tie, and each must round as MPFR's
// correctly rounded value does.
#include <cmath>
#include <limits>
#include <string>

#include "decimal/ddreal.h"
#include "decimal/transcendental.h"
#include "trans_oracle.h"

using namespace transtest;
using zqtest::S;

namespace {

// Whether the exact value's digits beyond the twelfth lie within 0.002 units of a tie.
bool NearTwelveDigitTie(const Mp &v) {
  mpfr_exp_t e;
  char *d = mpfr_get_str(nullptr, &e, 10, 18, v.v, MPFR_RNDN);
  std::string s = d;
  mpfr_free_str(d);
  if (s[0] == '-') s = s.substr(1);
  const long guard = std::stol(s.substr(12, 6));  // in millionths of a unit of the twelfth digit
  return std::labs(guard - 500000) < 2000;
}

struct TieCase {
  const char *name;
  Errors (*ours)(const zqreal *, zqreal *);
  int (*ref)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  int minExp, maxExp;
  bool negatives;
};

Errors Exp(const zqreal *x, zqreal *r) { return fiexpm(x, r, nullptr); }

// Draws arguments until `wanted` lie near a tie; every one of them must round correctly.
void CheckNearTies(const TieCase &c, uint64_t seed, int wanted) {
  std::mt19937_64 rng(seed);
  int found = 0;
  for (int drawn = 0; found < wanted && drawn < 4000000; ++drawn) {
    const zqreal x = RandomReal(rng, c.minExp, c.maxExp, c.negatives);
    const Mp ref = Apply(c.ref, Exact(x));
    if (!NearTwelveDigitTie(ref)) continue;
    ++found;
    zqreal r{};
    const Errors e = c.ours(&x, &r);
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), mpfroracle::Twelve(ref)))
        << c.name << "(" << S(x) << ") = " << S(r) << ", expected " << S(mpfroracle::Twelve(ref));
  }
  EXPECT_EQ(found, wanted) << c.name;
}

TEST(TransTies, LnAndExpRoundCorrectlyNearTies) {
  const TieCase cases[] = {
      {"ln", filn, mpfr_log, -30, 30, false},
      {"ln near 1", filn, mpfr_log, -1, 0, false},
      {"exp", Exp, mpfr_exp, -3, 2, true},
      {"exp large", Exp, mpfr_exp, 2, 2, true},
  };
  uint64_t seed = 35;
  for (const TieCase &c : cases) CheckNearTies(c, seed++, 150);
}

// Arguments whose results lie within 0.002 units of a tie, found by the search above: the fast
// kernels alone round them the wrong way.
TEST(TransTies, KnownNearTieCases) {
  struct Known {
    Errors (*ours)(const zqreal *, zqreal *);
    int (*ref)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    const char *x;
  };
  const Known known[] = {
      {filn, mpfr_log, "1.84779716109553E-28"}, {filn, mpfr_log, "8.34333969879768E11"},
      {filn, mpfr_log, "2.86451797577316E-7"},  {filn, mpfr_log, "3.76673111575391E1"},
      {filn, mpfr_log, "7.71953848323787E6"},   {Exp, mpfr_exp, "-621.711772074704"},
      {Exp, mpfr_exp, "-511.325522199084"},     {Exp, mpfr_exp, "-228.275427175321"},
      {Exp, mpfr_exp, "-108.528510836011"},
  };
  for (const Known &k : known) {
    const zqreal x = zqtest::Z(k.x);
    const Mp ref = Apply(k.ref, Exact(x));
    zqreal r{};
    const Errors e = k.ours(&x, &r);
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), mpfroracle::Twelve(ref))) << k.x << ": " << S(r);
  }
}

// Double-double values convert to decimal reals as the nearest fifteen digits, and a value just
// off a tie of the twelfth digit keeps its side.
TEST(DoubleDouble, ConvertsToTheNearestDigitsKeepingTheSideOfATie) {
  struct Case {
    dd::TDD m;
    int64_t n;
    const char *expect;
  };
  const Case cases[] = {
      {{1.5, 0}, 0, "1.5"},
      {{1.5, 0}, -7, "1.5E-7"},
      {{123456789012.5, 1e-6}, 0, "123456789012.501"},
      {{123456789012.5, -1e-6}, 0, "123456789012.499"},
      {{9.9999999999999999, 0}, 49999, "inf"},
      {{-2.5, 0}, 3, "-2500"},
      {{0, 0}, 5, "0"},
  };
  for (const Case &c : cases) {
    const zqreal got = dd::ToReal(c.m, c.n);
    EXPECT_TRUE(zqtest::Same(got, zqtest::Z(c.expect))) << c.expect << ": " << S(got);
  }
}

// An exponent that is not-a-number stays not-a-number; one beyond every decimal exponent, an
// infinity included, rounds to infinity or to zero (the scale once converted these to an integer).
TEST(DoubleDouble, ExponentialsBeyondTheRangeRoundToInfinityOrZero) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{std::nan(""), 0}), ZQ_NaN));
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{1e300, 0}), ZQ_PInf));
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{inf, 0}), ZQ_PInf));
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{-1e300, 0}), ZQ_0));
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{-inf, 0}), ZQ_0));
  EXPECT_TRUE(zqtest::Same(dd::ExpReal(dd::TDD{1e6, 0}), ZQ_PInf));  // e^1000000, about 10^434294
}

// A double-double near the ends of the double range converts to its digits (the power of ten that
// scaled it once left the range and gave not-a-number to an integer conversion).
TEST(DoubleDouble, ValuesNearTheEndsOfTheDoubleRangeConvert) {
  EXPECT_TRUE(zqtest::Same(dd::ToReal(dd::TDD{1.5e-300, 0}, 0), zqtest::Z("1.5E-300")));
  EXPECT_TRUE(zqtest::Same(dd::ToReal(dd::TDD{2.5e-307, 0}, 10), zqtest::Z("2.5E-297")));
  EXPECT_TRUE(zqtest::Same(dd::ToReal(dd::TDD{-7.25e300, 0}, 0), zqtest::Z("-7.25E300")));
  EXPECT_TRUE(zqtest::Same(dd::ToReal(dd::TDD{1e308, 0}, -400), zqtest::Z("1E-92")));
}

// The double-double logarithm and exponential keep about thirty digits, near 1 included.
TEST(DoubleDouble, LogarithmAndExponentialKeepThirtyDigits) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; ++i) {
    const zqreal x = RandomReal(rng, i % 2 ? -1 : -40, i % 2 ? 0 : 40, false);
    const dd::TDD l = dd::Ln(x);
    const Mp ref = Apply(mpfr_log, Exact(x));
    const Mp ours = Mp(l.hi) + Mp(l.lo);
    EXPECT_LT(std::fabs(((ours - ref) / ref).d()), 1e-29) << S(x);
    const dd::TScaled e = dd::ExpDecimal(l);
    const Mp back = (Mp(e.m.hi) + Mp(e.m.lo)) * Apply(mpfr_exp, Mp(double(e.n)) * Apply(mpfr_log, Mp(10)));
    EXPECT_LT(std::fabs(((back - Exact(x)) / Exact(x)).d()), 1e-28) << S(x);
  }
}

// Adding a double as the exponential adds 1 and 2 to its sums gives the pair the full sum with a
// zero low part gives, up to the sign of a zero low part: for sums of either sign from 1E-300 to
// 0.5 in magnitude, their low parts as large as a normalised pair has them, zeros among them.
TEST(DoubleDouble, AddingADoubleGivesTheFullSumsPair) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 200000; ++i) {
    const double hi = std::ldexp(unit(rng), -int(rng() % 1000)) * 0.5;
    if (hi == 0) continue;
    const double lo = i % 7 == 0 ? 0.0 : std::ldexp(unit(rng), std::ilogb(hi) - 53);
    const dd::TDD a = dd::QuickTwoSum(hi, lo);
    for (double b : {1.0, 2.0}) {
      const dd::TDD ours = dd::AddDouble(a, b), full = a + dd::TDD{b, 0};
      EXPECT_TRUE(ours.hi == full.hi && ours.lo == full.lo)
          << std::hexfloat << "(" << a.hi << ", " << a.lo << ") + " << b << ": (" << ours.hi << ", " << ours.lo
          << ") against (" << full.hi << ", " << full.lo << ")";
    }
  }
}

// Whether the exact value's digits beyond the fifteenth lie within 0.01 units of the half-way point
// between two fifteen-digit values.
bool NearFifteenDigitHalf(const Mp &v) {
  mpfr_exp_t e;
  char *d = mpfr_get_str(nullptr, &e, 10, 20, v.v, MPFR_RNDN);
  std::string s = d;
  mpfr_free_str(d);
  if (s[0] == '-') s = s.substr(1);
  const long guard = std::stol(s.substr(15, 5));  // in hundred-thousandths of the fifteenth digit
  return std::labs(guard - 50000) < 1000;
}

// The short evaluation of e^(y ln x) gives the digits of the full one wherever it answers: on pairs
// drawn over several ranges, and on pairs whose exact power lies near a boundary of the rounding to
// fifteen digits; it answers for nearly every pair of moderate size, and leaves exact ties of the
// twelfth digit and the base 1 to the full evaluation.
TEST(DoubleDouble, QuickPowerGivesTheDigitsOfTheFullEvaluation) {
  struct Range {
    int minX, maxX, minY, maxY;
    int minQuick;  // of the 4000 pairs
  };
  const Range ranges[] = {
      {-3, 1, -3, 0, 3950}, {-40, 40, -20, 4, 1500}, {-1, 0, -3, 2, 3700}, {-600, 600, -6, -3, 2000}};
  std::mt19937_64 rng(23);
  auto check = [](const zqreal &x, const zqreal &y) {
    zqreal quick{};
    if (!dd::PowerQuick(x, y, &quick)) return false;
    const zqreal full = dd::ExpReal(dd::LnTimes(x, y));
    EXPECT_TRUE(zqtest::Same(quick, full)) << S(x) << " ^ " << S(y) << " = " << S(quick) << ", expected " << S(full);
    return true;
  };
  for (const Range &r : ranges) {
    int quick = 0;
    for (int i = 0; i < 4000; ++i)
      quick += check(RandomReal(rng, r.minX, r.maxX, false), RandomReal(rng, r.minY, r.maxY, true));
    EXPECT_GE(quick, r.minQuick) << r.minX << ".." << r.maxX << " ^ " << r.minY << ".." << r.maxY;
  }
  int near = 0, quick = 0;
  for (int drawn = 0; near < 100 && drawn < 2000000; ++drawn) {
    const zqreal x = RandomReal(rng, -3, 1, false), y = RandomReal(rng, -3, 0, true);
    if (!NearFifteenDigitHalf(Apply(mpfr_pow, Exact(x), Exact(y)))) continue;
    ++near;
    quick += check(x, y);
  }
  EXPECT_EQ(near, 100);
  EXPECT_GE(quick, 50);
  // 0.068719476736^-0.5 is 3.814697265625 exactly, a tie of the twelfth digit; 1^y is 1.
  zqreal out{};
  EXPECT_FALSE(dd::PowerQuick(zqtest::Z("0.068719476736"), zqtest::Z("-0.5"), &out));
  EXPECT_FALSE(dd::PowerQuick(zqtest::Z("1"), zqtest::Z("0.37"), &out));
}

}  // namespace
