// Test oracle for the complex routines: complex values on MPFR at 200 bits, with the principal
// branches of the elementary functions written out from real MPFR functions.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>

#include "decimal/complex.h"
#include "tests/support/mpfr_oracle.h"
#include "zq_test_util.h"

namespace cxo {

// Computes 200-bit reference values for the complex decimal routines and compares results with
// them. A test lifts decimal operands with FromZ, evaluates the formula on C, and hands the
// decimal result and the reference to Near. Abs, Arg, Exp and Log carry the powers, roots and
// inverse functions, so a change to one of them moves the expected values of the others. SameC is
// the second route, comparing with spelled-out digits. 200 bits hold about 60 decimal digits
// against 15 in an operand, which keeps the oracle's own rounding far below the tolerances.
inline constexpr mpfr_prec_t kPrec = 200;

using M = mpfroracle::Num<kPrec>;
using mpfroracle::Fn1;
using mpfroracle::Fn2;
inline M Pi() { return M::Pi(); }

// The exact value of a finite decimal real.
inline M FromZ(const zqreal &x) { return M(x); }

// A complex value in rectangular form; the default copy of M is all that the operators below need.
struct C {
  M re, im;
};
inline C FromZ(const ZQ_Complex &z) { return {FromZ(z.re), FromZ(z.im)}; }
inline C operator+(const C &a, const C &b) { return {a.re + b.re, a.im + b.im}; }
inline C operator-(const C &a, const C &b) { return {a.re - b.re, a.im - b.im}; }
inline C operator*(const C &a, const C &b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// Multiplies through by the conjugate of b, which leaves the real divisor d = |b|^2. For (-5 +
// 10i) / (3 + 4i), d is 25 and the numerators are -15 + 40 = 25 and 30 + 20 = 50, giving 1 + 2i. b
// must not be zero.
inline C operator/(const C &a, const C &b) {
  M d = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
inline C Real(long n) { return {M(n), M(0)}; }
inline C I() { return {M(0), M(1)}; }
inline M Abs(const C &z) { return Apply(mpfr_hypot, z.re, z.im); }
// atan2 takes the imaginary part first and returns an angle from -pi to pi. That range is what
// puts the cut of Log, Sqrt and Pow on the negative real axis.
inline M Arg(const C &z) { return Apply(mpfr_atan2, z.im, z.re); }
inline C Exp(const C &z) {
  M e = Apply(mpfr_exp, z.re);
  return {e * Apply(mpfr_cos, z.im), e * Apply(mpfr_sin, z.im)};
}
inline C Log(const C &z) { return {Apply(mpfr_log, Abs(z)), Arg(z)}; }
// Halving an angle in -pi..pi leaves it in -pi/2..pi/2, where the cosine is not negative, so the
// root with the non-negative real part is chosen. For -4 the modulus gives 2 and the half angle
// pi/2; the cosine is then tiny rather than exactly 0, so compare with Near.
inline C Sqrt(const C &z) {
  M m = Apply(mpfr_sqrt, Abs(z)), h = Arg(z) / M(2);
  return {m * Apply(mpfr_cos, h), m * Apply(mpfr_sin, h)};
}
// The principal value: -8 to the power 1/3 is 1 + 1.732i, not -2. A zero base sends Log to minus
// infinity, so powers of zero need spelled-out expectations instead.
inline C Pow(const C &z, const C &w) { return Exp(w * Log(z)); }
inline C Sin(const C &z) {
  return {Apply(mpfr_sin, z.re) * Apply(mpfr_cosh, z.im), Apply(mpfr_cos, z.re) * Apply(mpfr_sinh, z.im)};
}
inline C Cos(const C &z) {
  return {Apply(mpfr_cos, z.re) * Apply(mpfr_cosh, z.im), -(Apply(mpfr_sin, z.re) * Apply(mpfr_sinh, z.im))};
}
inline C Tan(const C &z) { return Sin(z) / Cos(z); }
inline C Sinh(const C &z) {
  return {Apply(mpfr_sinh, z.re) * Apply(mpfr_cos, z.im), Apply(mpfr_cosh, z.re) * Apply(mpfr_sin, z.im)};
}
inline C Cosh(const C &z) {
  return {Apply(mpfr_cosh, z.re) * Apply(mpfr_cos, z.im), Apply(mpfr_sinh, z.re) * Apply(mpfr_sin, z.im)};
}
inline C Tanh(const C &z) { return Sinh(z) / Cosh(z); }
// Principal branches, valid off the cuts.
inline C Asin(const C &z) {
  C w = Log(I() * z + Sqrt(Real(1) - z * z));
  // asin z = -i * w, and multiplying w by -i swaps its parts and negates the new imaginary one.
  return {w.im, -w.re};
}
inline C Acos(const C &z) {
  C a = Asin(z);
  return {Pi() / M(2) - a.re, -a.im};
}
inline C Atan(const C &z) {
  C d = Log(Real(1) - I() * z) - Log(Real(1) + I() * z);
  // atan z = (i/2) * d, and i * d is (-d.im, d.re).
  return {-d.im / M(2), d.re / M(2)};
}
inline C Asinh(const C &z) { return Log(z + Sqrt(z * z + Real(1))); }
// The two roots must stay separate. For z = -2 they are i and 1.732i, with product -1.732, so the
// logarithm is taken of -3.732 and has real part 1.317. A single root of z * z - 1 = 3 would be
// +1.732 and lead to real part -1.317, the other branch.
inline C Acosh(const C &z) { return Log(z + Sqrt(z + Real(1)) * Sqrt(z - Real(1))); }
inline C Atanh(const C &z) {
  C d = Log(Real(1) + z) - Log(Real(1) - z);
  return {d.re / M(2), d.im / M(2)};
}

// Radians to the angle mode.
inline M ToMode(const M &a, TAngleMode m) {
  if (m == AngleDegrees) return a * M(180) / Pi();
  if (m == AngleGrads) return a * M(200) / Pi();
  return a;
}
// The angle mode to radians.
inline M FromMode(const M &a, TAngleMode m) {
  if (m == AngleDegrees) return a * Pi() / M(180);
  if (m == AngleGrads) return a * Pi() / M(200);
  return a;
}

inline std::string Str(const ZQ_Complex &z) { return "(" + zqtest::S(z.re) + ", " + zqtest::S(z.im) + ")"; }

inline ZQ_Complex Z2(const std::string &re, const std::string &im) { return {zqtest::Z(re), zqtest::Z(im)}; }

// Both parts equal the given spellings ("inf", "-inf", "nan" allowed), digit for digit.
inline ::testing::AssertionResult SameC(const ZQ_Complex &got, const std::string &re, const std::string &im) {
  if (zqtest::Same(got.re, zqtest::Z(re)) && zqtest::Same(got.im, zqtest::Z(im))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Str(got) << " want (" << re << ", " << im << ")";
}

// Both parts rounded to twelve digits.
inline ZQ_Complex Round12(ZQ_Complex z) {
  // z is a copy, so the caller still holds the unrounded result and can check it separately.
  fNorm_L(ERNone, &z.re);
  fNorm_L(ERNone, &z.im);
  return z;
}

// got lies within tol of want, relative to the modulus of want.
inline ::testing::AssertionResult Near(const ZQ_Complex &got, const C &want, double tol = 1e-12) {
  // FromZ is defined for finite values, so infinities and not-a-number have to be turned away
  // before the lift.
  if (!zqIsFinite(&got.re) || !zqIsFinite(&got.im)) return ::testing::AssertionFailure() << "not finite: " << Str(got);
  C g = FromZ(got);
  // The difference is formed at 200 bits and narrowed afterwards. Subtracting doubles would leave
  // rounding noise near 1e-16, too close to the 1e-14 some tests ask for.
  double err = Abs(g - want).d(), mod = Abs(want).d();
  // The floor of 1e-300 keeps the bound from becoming zero when want is zero. Since the error is
  // weighed against the whole modulus, a small part beside a large one is checked loosely: 1 +
  // 1E-15i is matched by plain 1 at the default tolerance.
  if (err <= tol * (mod > 1e-300 ? mod : 1e-300)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << Str(got) << " want (" << want.re.d() << ", " << want.im.d()
                                       << "), relative error " << err / mod;
}

// Random twelve-digit reals with exponents from lo to hi, either sign.
class RandomReals {
 public:
  // A fixed seed repeats the same operands on each run, so a failing index can be reproduced.
  // Generators with equal seed and range yield equal numbers.
  RandomReals(int lo, int hi, uint64_t seed = 12345) : gen_(seed), exp_(lo, hi), digit_(0, 9) {}
  zqreal Next() {
    // The leading digit goes to bits 56 to 59 and is 1 to 9, which keeps the value normalised; a
    // zero there would break that.
    zqreal r{0, ZQTypeNormalised, ZQKindPos, exp_(gen_), uint64_t(1 + digit_(gen_) % 9) << 56};
    // Eleven more digits fill nibbles 13 down to 3. The three lowest nibbles stay zero, which
    // makes twelve digits.
    for (int n = 13; n >= 3; --n) r.mant |= uint64_t(digit_(gen_)) << (4 * n);
    if (digit_(gen_) & 1) r.kind = ZQKindNeg;
    return r;
  }
  // Braces evaluate from left to right, so the real part is drawn first and the sequence does not
  // depend on the compiler.
  ZQ_Complex NextComplex() { return {Next(), Next()}; }

 private:
  std::mt19937_64 gen_;
  std::uniform_int_distribution<int> exp_, digit_;
};

}  // namespace cxo
