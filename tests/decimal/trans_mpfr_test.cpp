// The transcendental functions agree with MPFR at twelve digits on random arguments.
//
// Our results carry fifteen digits and are rounded to twelve by fNorm_L, as the callers round them.
// A case is skipped when the correctly rounded value's digits 13 to 15 lie within `margin` units of
// the fifteenth digit of the twelve-digit rounding boundary: there the kernels' last-digit error may
// legitimately round either way. The margins follow the kernels' accuracy: ln(1 + x) forms 1 + x
// with the truncating adder for |x| of 0.1 or more and so loses up to one digit of x.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using namespace transtest;
using zqtest::S;

namespace {

using Ours = std::function<Errors(const zqreal &, zqreal *)>;
using Ref = std::function<void(Mp &, const Mp &)>;

struct Case {
  const char *name;
  int minExp, maxExp;  // exponent range of the random arguments
  bool negatives;
  Ours ours;
  Ref ref;
  int margin;
  // Arguments outside the domain are skipped (the domain tests cover them).
  std::function<bool(const Mp &)> inDomain = [](const Mp &) { return true; };
  // Arguments of fourteen digits, whose product with 0.9 stays exact.
  bool fourteenDigits = false;
};

Ref Mpfr1(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  return [f](Mp &r, const Mp &x) { f(r.v, x.v, MPFR_RNDN); };
}

// A function of an angle in degrees (u = 360) or grads (u = 400).
Ref MpfrU(int (*f)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t), unsigned long u) {
  return [f, u](Mp &r, const Mp &x) { f(r.v, x.v, u, MPFR_RNDN); };
}

Ours Trig(TTrigOp op, TAngleMode mode) {
  return [op, mode](const zqreal &x, zqreal *r) { return fitrig(&x, r, op, mode); };
}
Ours ATrig(TTrigOp op, TAngleMode mode) {
  return [op, mode](const zqreal &x, zqreal *r) { return fiatrig(&x, r, op, mode); };
}

Ours Fn(Errors (*f)(const zqreal *, zqreal *)) {
  return [f](const zqreal &x, zqreal *r) { return f(&x, r); };
}

bool All(const Mp &) { return true; }

bool BelowOne(const Mp &x) { return mpfr_cmp_si(x.v, 1) < 0 && mpfr_cmp_si(x.v, -1) > 0; }

void Cot(Mp &r, const Mp &x) { mpfr_cot(r.v, x.v, MPFR_RNDN); }

// Runs n random arguments through a case; returns how many were compared.
int Check(const Case &c, std::mt19937_64 &rng, int n) {
  int compared = 0;
  for (int i = 0; i < n; ++i) {
    zqreal x = RandomReal(rng, c.minExp, c.maxExp, c.negatives);
    if (c.fourteenDigits) x.mant &= ~0xFULL;
    const Mp xm = Exact(x);
    if (!c.inDomain(xm)) continue;
    Mp ref;
    c.ref(ref, xm);
    const Reference expect = Reference12(ref, c.margin);
    if (!expect.usable) continue;
    zqreal r{};
    const Errors e = c.ours(x, &r);
    EXPECT_LE(e, ERInexact) << c.name << "(" << S(x) << ")";
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), expect.value))
        << c.name << "(" << S(x) << ") = " << S(r) << ", expected " << S(expect.value);
    ++compared;
  }
  return compared;
}

void RunCases(const std::vector<Case> &cases, uint64_t seed) {
  std::mt19937_64 rng(seed);
  constexpr int kSamples = 1500;
  for (const Case &c : cases) {
    const int compared = Check(c, rng, kSamples);
    // Most samples must really be compared, or the margin hides everything.
    EXPECT_GT(compared, kSamples / 2) << c.name;
  }
}

}  // namespace

TEST(TransMpfr, TrigonometryInRadians) {
  RunCases(
      {
          {"sin", -9, 4, true, Trig(TrigSin, AngleRadians), Mpfr1(mpfr_sin), 30},
          {"cos", -9, 4, true, Trig(TrigCos, AngleRadians), Mpfr1(mpfr_cos), 30},
          {"tan", -12, 4, true, Trig(TrigTan, AngleRadians), Mpfr1(mpfr_tan), 30},
          {"cot", -12, 4, true, Trig(TrigCot, AngleRadians), Cot, 30},
      },
      11);
}

TEST(TransMpfr, TrigonometryInDegreesAndGrads) {
  RunCases(
      {
          {"sin deg", -6, 8, true, Trig(TrigSin, AngleDegrees), MpfrU(mpfr_sinu, 360), 30},
          {"cos deg", -6, 8, true, Trig(TrigCos, AngleDegrees), MpfrU(mpfr_cosu, 360), 30},
          {"tan deg", -6, 8, true, Trig(TrigTan, AngleDegrees), MpfrU(mpfr_tanu, 360), 30},
          // Grads become degrees through a product with 0.9 kept to fifteen digits; with
          // fourteen-digit arguments it is exact.
          {"sin grad", -6, 8, true, Trig(TrigSin, AngleGrads), MpfrU(mpfr_sinu, 400), 30, All, true},
          {"cos grad", -6, 8, true, Trig(TrigCos, AngleGrads), MpfrU(mpfr_cosu, 400), 30, All, true},
      },
      12);
}

TEST(TransMpfr, InverseTrigonometry) {
  RunCases(
      {
          {"atan", -12, 12, true, ATrig(TrigTan, AngleRadians), Mpfr1(mpfr_atan), 20},
          {"asin", -12, -1, true, ATrig(TrigSin, AngleRadians), Mpfr1(mpfr_asin), 20},
          {"acos", -12, -1, true, ATrig(TrigCos, AngleRadians), Mpfr1(mpfr_acos), 20},
          {"atan deg", -12, 12, true, ATrig(TrigTan, AngleDegrees), MpfrU(mpfr_atanu, 360), 20},
          {"asin deg", -12, -1, true, ATrig(TrigSin, AngleDegrees), MpfrU(mpfr_asinu, 360), 20},
          {"acos grad", -12, -1, true, ATrig(TrigCos, AngleGrads), MpfrU(mpfr_acosu, 400), 20},
      },
      13);
}

TEST(TransMpfr, ExponentialAndLogarithms) {
  RunCases(
      {
          {"exp", -14, 2, true, [](const zqreal &x, zqreal *r) { return fiexpm(&x, r, nullptr); }, Mpfr1(mpfr_exp), 30},
          {"expm1", -14, 2, true, [](const zqreal &x, zqreal *r) { return fiexpm(&x, nullptr, r); }, Mpfr1(mpfr_expm1),
           30},
          // Arguments from 100 to 1,000 in magnitude: their reduction by ln 10 takes three digits
          // before the point, and the results reach 1E434 and 1E-434.
          {"exp of hundreds", 2, 2, true, [](const zqreal &x, zqreal *r) { return fiexpm(&x, r, nullptr); },
           Mpfr1(mpfr_exp), 30},
          {"ln", -400, 400, false, Fn(filn), Mpfr1(mpfr_log), 20},
          {"ln near 1", -1, 0, false, Fn(filn), Mpfr1(mpfr_log), 20},
          {"log10", -400, 400, false, Fn(filog), Mpfr1(mpfr_log10), 20},
          {"lnp1 small", -20, -2, true, Fn(filnp1), Mpfr1(mpfr_log1p), 120},
          {"lnp1", -1, 3, false, Fn(filnp1), Mpfr1(mpfr_log1p), 120},
      },
      14);
}

TEST(TransMpfr, Hyperbolic) {
  RunCases(
      {
          {"sinh", -12, 2, true, [](const zqreal &x, zqreal *r) { return fisincosh(&x, r, nullptr); }, Mpfr1(mpfr_sinh),
           30},
          {"cosh", -12, 2, true, [](const zqreal &x, zqreal *r) { return fisincosh(&x, nullptr, r); }, Mpfr1(mpfr_cosh),
           30},
          {"tanh", -12, 1, true, Fn(fitanh), Mpfr1(mpfr_tanh), 30},
          {"asinh", -12, 12, true, Fn(fiasinh), Mpfr1(mpfr_asinh), 120},
          {"acosh", 0, 12, false, Fn(fiacosh), Mpfr1(mpfr_acosh), 120},
          {"atanh", -12, -1, true, Fn(fiatanh), Mpfr1(mpfr_atanh), 120, BelowOne},
      },
      15);
}

TEST(TransMpfr, Power) {
  std::mt19937_64 rng(16);
  int compared = 0;
  constexpr int kSamples = 3000;
  for (int i = 0; i < kSamples; ++i) {
    const zqreal x = RandomReal(rng, -4, 4, false);
    const zqreal y = RandomReal(rng, -3, 1, true);
    const Mp xm = Exact(x), ym = Exact(y);
    Mp p, ref;
    mpfr_log(p.v, xm.v, MPFR_RNDN);
    mpfr_mul(p.v, p.v, ym.v, MPFR_RNDN);
    // The exponent y ln x carries fifteen digits; keep it small enough for twelve good digits.
    if (mpfr_cmpabs_ui(p.v, 12) > 0) continue;
    mpfr_pow(ref.v, xm.v, ym.v, MPFR_RNDN);
    const Reference expect = Reference12(ref, 60);
    if (!expect.usable) continue;
    zqreal r{};
    const Errors e = fpow(&x, &y, &r, PowSpecialValues);
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), expect.value))
        << S(x) << " ^ " << S(y) << " = " << S(r) << ", expected " << S(expect.value);
    ++compared;
  }
  EXPECT_GT(compared, kSamples / 3);
}

// Powers whose results span the whole user range: y ln x runs to about 1150, where fifteen digits
// of ln x alone would leave only nine good digits of the result.
TEST(TransMpfr, PowersAcrossTheUserRange) {
  std::mt19937_64 rng(17);
  int compared = 0;
  constexpr int kSamples = 3000;
  for (int i = 0; i < kSamples; ++i) {
    const zqreal x = RandomReal(rng, -30, 30, false);
    const zqreal y = RandomReal(rng, -2, 3, true);
    const Mp xm = Exact(x), ym = Exact(y);
    Mp ref;
    mpfr_pow(ref.v, xm.v, ym.v, MPFR_RNDN);
    // Results within the user range, about 10^+-495.
    if (std::labs(long(mpfr_get_exp(ref.v))) > 1645) continue;
    const Reference expect = Reference12(ref, 20);
    if (!expect.usable) continue;
    zqreal r{};
    const Errors e = fpow(&x, &y, &r, PowSpecialValues);
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), expect.value))
        << S(x) << " ^ " << S(y) << " = " << S(r) << ", expected " << S(expect.value);
    ++compared;
  }
  EXPECT_GT(compared, kSamples / 4);
}

// 10^x over the user range, and the example whose result the old route got seven units wrong.
TEST(TransMpfr, PowersOfTen) {
  std::mt19937_64 rng(18);
  const zqreal ten = ZQ_10;
  int compared = 0;
  for (int i = 0; i < 2000; ++i) {
    zqreal x = RandomReal(rng, -3, 2, true);
    if (i % 2) x.exp = 2;  // exponents of hundreds
    const Mp xm = Exact(x);
    if (mpfr_cmpabs_ui(xm.v, 499) > 0) continue;
    Mp ref;
    mpfr_exp10(ref.v, xm.v, MPFR_RNDN);
    const Reference expect = Reference12(ref, 20);
    if (!expect.usable) continue;
    zqreal r{};
    const Errors e = fpow(&ten, &x, &r, PowSpecialValues);
    EXPECT_TRUE(zqtest::Same(UserValue(r, e), expect.value)) << "10 ^ " << S(x) << " = " << S(r);
    ++compared;
  }
  EXPECT_GT(compared, 1200);
  const zqreal y = zqtest::Z("499.999999999");
  zqreal r{};
  const Errors e = fpow(&ten, &y, &r, PowSpecialValues);
  EXPECT_TRUE(zqtest::Same(UserValue(r, e), zqtest::Z("9.99999997697E499"))) << S(r);
}
