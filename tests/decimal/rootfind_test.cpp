// The root finder: roots against MPFR, the classification of what it finds (extremum, pole,
// constant, undefined stretches), the treatment of equal guesses, and the progress callback.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>
#include <vector>

#include "decimal/rootfind.h"
#include "decimal/transcendental.h"
#include "zq_test_util.h"

namespace {

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

// A test function: a plain function of x, and the points it was evaluated at.
struct Probe {
  zqreal (*f)(const zqreal &x);
  std::vector<zqreal> points{};
  std::vector<std::pair<zqreal, zqreal>> progress{};  // points of each progress call
  int stopAt = 0;                                     // progress call that stops the search (0: none)
};

void Eval(const zqreal *x, void *data, zqreal *y) {
  auto *p = static_cast<Probe *>(data);
  p->points.push_back(*x);
  *y = p->f(*x);
}

bool Report(const zqreal *xa, const zqreal *xb, const zqreal *, const zqreal *, void *data, int count) {
  auto *p = static_cast<Probe *>(data);
  p->progress.emplace_back(*xa, *xb);
  EXPECT_EQ(count, int(p->progress.size()));
  EXPECT_TRUE(fLE(xa, xb)) << S(*xa) << " " << S(*xb);
  return count == p->stopAt;
}

zqreal Add(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r);
  return r;
}
zqreal Sub(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r, true);
  return r;
}
zqreal Mul(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fimul(&a, &b, &r);
  return r;
}
zqreal Div(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fidiv(&a, &b, &r);
  return r;
}

struct Result {
  Errors code;
  zqreal out1, out2;
};

Result Find(Probe &p, const char *x0, const char *x1) {
  const zqreal a = Z(x0), b = Z(x1);
  Result r{ERNone, ZQ_7, ZQ_7};
  r.code = ZeroFinder(&a, &b, Eval, Report, &p, &r.out1, &r.out2);
  return r;
}

zqreal User(const zqreal &x) {
  zqreal u = x;
  fNorm_L(ERNone, &u);
  return u;
}

// The twelve-digit rounding of an MPFR value.
zqreal Twelve(const mpfr_t v) {
  char text[64];
  mpfr_snprintf(text, sizeof text, "%.11Re", v);
  return Z(text);
}

TEST(RootFind, RootsAgainstMpfr) {
  mpfr_t v;
  mpfr_init2(v, 128);
  struct Case {
    zqreal (*f)(const zqreal &);
    const char *x0, *x1;
    void (*ref)(mpfr_t);
  };
  const Case cases[] = {
      {[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }, "1", "2", [](mpfr_t r) { mpfr_sqrt_ui(r, 2, MPFR_RNDN); }},
      {[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }, "1", "1", [](mpfr_t r) { mpfr_sqrt_ui(r, 2, MPFR_RNDN); }},
      {[](const zqreal &x) { return Sub(Mul(x, Mul(x, x)), ZQ_5); }, "-10", "0.5",
       [](mpfr_t r) { mpfr_cbrt(r, r, MPFR_RNDN); }},
      {[](const zqreal &x) {
         zqreal e{};
         fiexpm(&x, &e, nullptr);
         return Sub(e, ZQ_3);
       },
       "0", "0", [](mpfr_t r) { mpfr_log_ui(r, 3, MPFR_RNDN); }},
      {[](const zqreal &x) {
         zqreal c{};
         fitrig(&x, &c, TrigCos, AngleRadians);
         return Sub(c, x);
       },
       "-3", "7", nullptr},
  };
  for (const Case &c : cases) {
    Probe p{c.f};
    const Result r = Find(p, c.x0, c.x1);
    ASSERT_EQ(r.code, ERNone) << c.x0 << " " << c.x1;
    if (c.ref == nullptr) {
      // cos x = x: 0.739085133215161
      EXPECT_TRUE(Same(User(r.out1), Z("0.739085133215"))) << S(r.out1);
    } else {
      mpfr_set_ui(v, 5, MPFR_RNDN);
      c.ref(v);
      EXPECT_TRUE(Same(User(r.out1), Twelve(v))) << c.x0 << ": " << S(r.out1);
    }
    // The two outputs are the same point or neighbours at 12 digits, the better one first.
    zqreal next = r.out1;
    if (!fEQ(&r.out1, &r.out2)) {
      fNextAfter_L(&next, fLT(&r.out1, &r.out2));
      EXPECT_TRUE(Same(next, r.out2)) << S(r.out1) << " " << S(r.out2);
      const zqreal f1 = c.f(r.out1), f2 = c.f(r.out2);
      EXPECT_TRUE(fMLE(&f1, &f2));
    }
  }
  mpfr_clear(v);
}

TEST(RootFind, SquareRootOfTwo) {
  Probe p{[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }};
  const Result r = Find(p, "1", "2");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(User(r.out1), Z("1.41421356237"))) << S(r.out1);
}

TEST(RootFind, ExactRootsAndSecantLimit) {
  // x - 2 from 0 and 0: the guesses become 0 and 1, the secant lands on 2.
  Probe linear{[](const zqreal &x) { return Sub(x, ZQ_2); }};
  Result r = Find(linear, "0", "0");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(r.out1, ZQ_2) && Same(r.out2, ZQ_2)) << S(r.out1) << " " << S(r.out2);
  ASSERT_GE(linear.points.size(), 3u);
  EXPECT_TRUE(Same(linear.points[1], ZQ_1));
  // x - 1000 from 0 and 1: the secant factor 999 is limited to 50.
  Probe far{[](const zqreal &x) { return Sub(x, ZQ_1000); }};
  r = Find(far, "0", "1");
  EXPECT_EQ(r.code, ERNone);
  ASSERT_GE(far.points.size(), 3u);
  EXPECT_TRUE(Same(far.points[2], Z("51"))) << S(far.points[2]);
  EXPECT_TRUE(Same(r.out1, ZQ_1000));
  // 3x - 1, whose root no real spells: the bracket closes on neighbours at 12 digits, the one
  // nearer the crossing first.
  Probe third{[](const zqreal &x) { return Sub(Mul(ZQ_3, x), ZQ_1); }};
  r = Find(third, "0", "1");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(User(r.out1), Z("0.333333333333"))) << S(r.out1);
  EXPECT_TRUE(Same(User(r.out2), Z("0.333333333334"))) << S(r.out2);
  // x - 1/3 with 1/3 at 15 digits: the first secant trial lands on it exactly.
  Probe exact{[](const zqreal &x) { return Sub(x, Div(ZQ_1, ZQ_3)); }};
  r = Find(exact, "0", "1");
  EXPECT_EQ(r.code, ERNone);
  EXPECT_TRUE(Same(r.out1, Div(ZQ_1, ZQ_3)) && Same(r.out2, r.out1)) << S(r.out1);
}

TEST(RootFind, EqualGuessesAreSeparated) {
  const char *cases[][2] = {{"0", "1"}, {"3.5", "3.500001"}, {"1.23456789", "1.23456689"}, {"-2", "-2.000001"}};
  for (const auto &c : cases) {
    Probe p{[](const zqreal &x) { return Add(x, ZQ_100); }};
    p.stopAt = 1;
    EXPECT_EQ(Find(p, c[0], c[0]).code, ERUserBreak);
    ASSERT_EQ(p.points.size(), 2u) << c[0];
    const zqreal lo = fLT(&p.points[0], &p.points[1]) ? p.points[0] : p.points[1];
    const zqreal hi = fLT(&p.points[0], &p.points[1]) ? p.points[1] : p.points[0];
    const zqreal expected = Z(c[1]), guess = Z(c[0]);
    EXPECT_TRUE(Same(fLT(&expected, &guess) ? lo : hi, expected)) << c[0] << ": " << S(lo) << " " << S(hi);
  }
}

TEST(RootFind, ProgressCanStopTheSearch) {
  Probe p{[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }};
  p.stopAt = 1;
  const Result r = Find(p, "1", "2");
  EXPECT_EQ(r.code, ERUserBreak);
  EXPECT_EQ(p.points.size(), 2u);  // the guesses only
  ASSERT_EQ(p.progress.size(), 1u);
  EXPECT_TRUE(Same(p.progress[0].first, ZQ_1) && Same(p.progress[0].second, ZQ_2));
  // A later stop ends the search just as well, with no evaluation after it.
  Probe q{[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }};
  q.stopAt = 4;
  EXPECT_EQ(Find(q, "1", "2").code, ERUserBreak);
  EXPECT_EQ(q.progress.size(), 4u);
  // Without a callback the search runs to its end.
  Probe none{[](const zqreal &x) { return Sub(Mul(x, x), ZQ_2); }};
  const zqreal a = ZQ_1, b = ZQ_2;
  zqreal o1{}, o2{};
  EXPECT_EQ(ZeroFinder(&a, &b, Eval, nullptr, &none, &o1, &o2), ERNone);
}

zqreal Undefined(const zqreal &) { return ZQ_NaN; }
zqreal Constant(const zqreal &) { return ZQ_5; }
// (x - 3)^2 + 1: a minimum of |f| without a root.
zqreal Valley(const zqreal &x) {
  const zqreal d = Sub(x, ZQ_3);
  return Add(Mul(d, d), ZQ_1);
}
// 1/(3x - 1): a sign change at a pole that no real spells.
zqreal Pole(const zqreal &x) { return Div(ZQ_1, Sub(Mul(ZQ_3, x), ZQ_1)); }
// 1/(x - 1): the pole itself is a point where f is undefined.
zqreal ExactPole(const zqreal &x) { return Div(ZQ_1, Sub(x, ZQ_1)); }
// -1 below -1, +1 above 1, undefined between: a sign change across a gap.
zqreal Gap(const zqreal &x) {
  if (fLE(&x, &ZQ_N1)) return ZQ_N1;
  if (fLE(&ZQ_1, &x)) return ZQ_1;
  return ZQ_NaN;
}
// A jump from -1 to 1 at 0.5 with f defined everywhere.
zqreal Step(const zqreal &x) { return fLT(&x, &ZQ_p5) ? ZQ_N1 : ZQ_1; }
// sqrt(x) - 1, undefined below 0.
zqreal RootMinusOne(const zqreal &x) {
  zqreal r{};
  fisqrt(&x, &r);
  return Sub(r, ZQ_1);
}
// The real cube root: the bracket around 0 closes by geometric steps until the trial snaps to 0.
zqreal CubeRoot(const zqreal &x) {
  zqreal a{}, r{};
  fiabs2(&x, &a);
  finthroot(&a, &ZQ_3, &r);
  if (zqIsNeg(&x)) fichs2(&r, &r);
  return r;
}

// A double root at 0 that no sign change brackets, its values rounded as the calculator's results
// are (below 1E-499 they are 0), and a lone root just above 0.
zqreal QuarterSquare(const zqreal &x) { return User(Div(Mul(x, x), ZQ_4)); }
zqreal TinyRoot(const zqreal &x) { return Sub(x, Z("1E-300")); }

TEST(RootFind, Classification) {
  struct Case {
    const char *name;
    zqreal (*f)(const zqreal &);
    const char *x0, *x1;
    Errors code;
    const char *out1, *out2;  // null: not checked here
  };
  const Case cases[] = {
      {"undefined", Undefined, "1", "2", ERZeroFinderBadGuesses, "1", "2"},
      {"constant", Constant, "1", "2", ERZeroFinderConstantFunction, nullptr, nullptr},
      {"valley", Valley, "0", "1", ERZeroFinderExtemumFound, nullptr, nullptr},
      {"pole", Pole, "0", "3", ERZeroFinderPoleFound, nullptr, nullptr},
      {"pole met exactly", ExactPole, "0", "3", ERZeroFinderSolInBetween, nullptr, nullptr},
      {"gap", Gap, "-2", "3", ERZeroFinderSolInBetween, nullptr, nullptr},
      {"step", Step, "-2", "3", ERNone, nullptr, nullptr},
      {"one undefined guess", RootMinusOne, "-5", "4", ERNone, "1", "1"},
      {"cube root", CubeRoot, "-1", "2", ERNone, "0", "0"},
      // Creeping towards 0 the square rounds to 0 at some tiny x; f(0) is 0, so the root is 0.
      {"double root at 0", QuarterSquare, "1.5", "1.5", ERNone, "0", "0"},
      {"double root at 0 from both sides", QuarterSquare, "-3", "2", ERNone, "0", "0"},
      // A real root below 1E-10 stays where it is: f(0) is not 0.
      {"tiny root", TinyRoot, "-1", "2", ERNone, "1E-300", "1E-300"},
  };
  for (const Case &c : cases) {
    Probe p{c.f};
    const Result r = Find(p, c.x0, c.x1);
    EXPECT_EQ(r.code, c.code) << c.name << ": " << S(r.out1) << " " << S(r.out2);
    if (c.out1 != nullptr) {
      EXPECT_TRUE(Same(r.out1, Z(c.out1))) << c.name << ": " << S(r.out1);
      EXPECT_TRUE(Same(r.out2, Z(c.out2))) << c.name << ": " << S(r.out2);
    }
  }
}

TEST(RootFind, OutcomePoints) {
  // Constant: minus and plus infinity at user precision.
  Probe constant{Constant};
  Result r = Find(constant, "1", "2");
  EXPECT_TRUE(Same(r.out1, ZQ_NInf_L) && Same(r.out2, ZQ_PInf_L)) << S(r.out1) << " " << S(r.out2);
  // The valley's points close in on its minimum at 3, to the search's width check of 1/100 of
  // their magnitude.
  Probe valley{Valley};
  r = Find(valley, "0", "1");
  const zqreal close = Z("0.06");
  for (const zqreal &x : {r.out1, r.out2}) {
    const zqreal d = Sub(x, ZQ_3);
    EXPECT_TRUE(fMLT(&d, &close)) << S(x);
  }
  // The pole's points are neighbours at 12 digits around 1/3.
  Probe pole{Pole};
  r = Find(pole, "0", "3");
  EXPECT_TRUE(Same(User(r.out1), Z("0.333333333333")) || Same(User(r.out1), Z("0.333333333334"))) << S(r.out1);
  EXPECT_TRUE(Same(User(r.out2), Z("0.333333333333")) || Same(User(r.out2), Z("0.333333333334"))) << S(r.out2);
  EXPECT_FALSE(Same(User(r.out1), User(r.out2)));
  // Across the gap: the defined points next to it, -1 and 1.
  Probe gap{Gap};
  r = Find(gap, "-2", "3");
  const zqreal lo = fLT(&r.out1, &r.out2) ? r.out1 : r.out2, hi = fLT(&r.out1, &r.out2) ? r.out2 : r.out1;
  zqreal below = ZQ_N1, above = ZQ_1;
  fNextAfter_L(&below, false);
  fNextAfter_L(&above, true);
  EXPECT_TRUE(fLE(&below, &lo) && fLE(&lo, &ZQ_N1)) << S(lo);
  EXPECT_TRUE(fLE(&ZQ_1, &hi) && fLE(&hi, &above)) << S(hi);
  // The step: a sign change narrowed to neighbours around 0.5.
  Probe step{Step};
  r = Find(step, "-2", "3");
  EXPECT_TRUE(Same(fLT(&r.out1, &r.out2) ? r.out2 : r.out1, ZQ_p5)) << S(r.out1) << " " << S(r.out2);
}

// Functions without a root in reach: the search ends with a classification, after a bounded
// number of evaluations.
TEST(RootFind, SearchesEnd) {
  struct Case {
    const char *name;
    zqreal (*f)(const zqreal &);
    const char *x0, *x1;
    Errors code;
  };
  const Case cases[] = {
      // e^x falls below 1E-25000, which counts as 0, far out to the left.
      {"exp",
       [](const zqreal &x) {
         zqreal r{};
         fiexpm(&x, &r, nullptr);
         return r;
       },
       "0", "1", ERNone},
      {"x^2 + 1 off centre", [](const zqreal &x) { return Add(Mul(x, x), ZQ_1); }, "5", "7", ERZeroFinderExtemumFound},
      {"1/x^2", [](const zqreal &x) { return Div(ZQ_1, Mul(x, x)); }, "1", "2", ERZeroFinderNoSolutionFound},
      {"constant inside a gap",
       [](const zqreal &x) {
         const zqreal ax = [&] {
           zqreal r{};
           fiabs2(&x, &r);
           return r;
         }();
         return fLT(&ax, &ZQ_1) ? ZQ_5 : ZQ_NaN;
       },
       "0", "0.5", ERZeroFinderConstantFunction},
  };
  for (const Case &c : cases) {
    Probe p{c.f};
    const Result r = Find(p, c.x0, c.x1);
    EXPECT_EQ(r.code, c.code) << c.name << ": " << S(r.out1) << " " << S(r.out2);
    EXPECT_LT(p.points.size(), 200000u) << c.name;
  }
}

}  // namespace
