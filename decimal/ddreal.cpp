// The exponential and logarithm of double-double reals and their conversions to and from decimal
// reals. e^r for |r| below ln2 / 2 is summed as a Taylor series of r / 1024 and squared back ten
// times in the form e^2s - 1 = (e^s - 1)(e^s + 1), which keeps the relative precision of small
// results; a logarithm is one Newton step on the exponential from the double's own logarithm.
#include "decimal/ddreal.h"

#include <cmath>

#include "decimal/bcd_binary.h"

namespace dd {

namespace {

// 1/k! for k = 2..9.
constexpr TDD kInverseFactorial[] = {
    {0x1p-1, 0x0p+0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73},
};
constexpr int kTaylorTerms = sizeof kInverseFactorial / sizeof kInverseFactorial[0];
// The halvings before the series; |r| 2^-10 below 3.4E-4 makes the ninth power negligible.
constexpr int kHalvings = 10;

TDD Multiply(TDD a, TDD b) { return a * b; }

// e^r - 1 for |r| at most about 0.35, with the product of double-doubles given.
template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD Expm1Series(TDD r) {
  const TDD s = Ldexp(r, -kHalvings);
  TDD sum = kInverseFactorial[kTaylorTerms - 1];
  for (int i = kTaylorTerms - 2; i >= 0; --i) sum = Mul(sum, s) + kInverseFactorial[i];
  // The series' sums stay below 1 in magnitude: adding 1 or 2 to them cancels nothing.
  sum = Mul(AddDouble(Mul(sum, s), 1), s);
  for (int i = 0; i < kHalvings; ++i) sum = Mul(sum, AddDouble(sum, 2));
  return sum;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same product with the error of the high parts' product from a fused multiply-add, where the
// processor has one. The error a b - p of a rounded product p is itself a double, and the split
// into halves computes it exactly as the fused form does while no partial product underflows, so
// the result is the same to the last bit, in far fewer operations. (Without contraction of
// separate products and sums, as the ISO language mode compiles, the other steps stay as they are.)
__attribute__((target("fma"))) inline TDD MultiplyFused(TDD a, TDD b) {
  const double p = a.hi * b.hi;
  TDD q{p, __builtin_fma(a.hi, b.hi, -p)};
  q.lo += a.hi * b.lo + a.lo * b.hi;
  return QuickTwoSum(q.hi, q.lo);
}
__attribute__((target("fma"))) TDD Expm1SeriesFused(TDD r) { return Expm1Series<MultiplyFused>(r); }

const bool kFusedMultiplyAdd = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") != 0;
}();
#endif

// Below this magnitude of r the smallest partial products of the series (about 2.6E-9 r) could
// lose bits to underflow, where the split and the fused error would differ.
constexpr double kFusedSmallest = 0x1p-900;

// e^r - 1 for |r| at most about 0.35.
TDD Expm1Core(TDD r) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (kFusedMultiplyAdd && std::fabs(r.hi) >= kFusedSmallest) return Expm1SeriesFused(r);
#endif
  return Expm1Series<Multiply>(r);
}

// e^x for |x| below 700; not-a-number stays not-a-number.
TDD Exp(TDD x) {
  if (std::isnan(x.hi)) return x;
  const double k = std::nearbyint(x.hi / kLn2.hi);
  const TDD r = x - kLn2 * TDD{k, 0};
  // e^r - 1 lies between -0.3 and 0.5: adding 1 cancels less than half.
  return Ldexp(AddDouble(Expm1Core(r), 1), int(k));
}

// 10^k for k from 0 to 22, every one exact in a double.
constexpr int kExactPowers = 23;
constexpr auto kPowersOfTen = [] {
  struct Table {
    double p[kExactPowers];
  } t{};
  double p = 1;
  for (int i = 0; i < kExactPowers; ++i, p *= 10) t.p[i] = p;
  return t;
}();

// 10^k for k >= 0; exact up to 10^22.
TDD Pow10(int k) {
  TDD r{1, 0};
  for (; k >= kExactPowers; k -= kExactPowers - 1) r = r * TDD{1e22, 0};
  return r * TDD{kPowersOfTen.p[k], 0};
}

// The mantissa digits as an integer, a digit in the carry nibble included.
int64_t Mantissa(const zqreal &x) { return int64_t(bcdbin::BcdToBinary(x.mant)); }

constexpr int64_t kTen14 = 100000000000000LL;
constexpr int64_t kTen15 = 1000000000000000LL;

}  // namespace

TDD Expm1(TDD x) {
  if (std::fabs(x.hi) < 0.34) return Expm1Core(x);
  return Exp(x) - TDD{1, 0};
}

TScaled ExpDecimal(TDD x) {
  // Not-a-number has no digits, which ToReal answers with not-a-number.
  if (std::isnan(x.hi)) return {x, 0};
  const double n = std::floor(x.hi / kLn10.hi);
  // Far beyond every decimal exponent (an infinity included): a scale that rounds to infinity or
  // to zero, whatever the digits.
  constexpr int64_t kBeyond = 1000000;
  if (std::fabs(n) > double(kBeyond)) return {TDD{1, 0}, n > 0 ? kBeyond : -kBeyond};
  const TDD r = x - kLn10 * TDD{n, 0};
  return {Exp(r), int64_t(n)};
}

TDD Log1p(TDD t) {
  const double y0 = std::log1p(t.hi);
  const TDD e = Expm1(TDD{y0, 0});
  return TDD{y0, 0} + (t - e) / (e + TDD{1, 0});
}

TDD Ln(const zqreal &x) {
  const int64_t m = Mantissa(x);
  if (x.exp == 0 || x.exp == -1) {
    // x - 1 exactly, so that the logarithm of a value near 1 keeps its relative precision.
    const int64_t one = x.exp == 0 ? kTen14 : kTen15;
    return Log1p(TDD{double(m - one), 0} / TDD{double(one), 0});
  }
  return Ln(TDD{double(m), 0}) + kLn10 * TDD{double(x.exp - 14), 0};
}

TDD Ln(TDD x) {
  const double y0 = std::log(x.hi);
  return TDD{y0, 0} + (x * Exp(TDD{-y0, 0}) - TDD{1, 0});
}

TDD FromReal(const zqreal &x) {
  const int64_t digits = Mantissa(x);
  const double hi = double(digits);
  TDD m{hi, double(digits - int64_t(hi))};
  if (zqIsNeg(&x)) m = -m;
  const int k = x.exp - 14;
  return k >= 0 ? m * Pow10(k) : m / Pow10(-k);
}

zqreal ToReal(TDD m, int64_t n) {
  if (m.hi == 0) return ZQ_0;
  // A value the double-double range did not hold (an overflow on the way) has no digits to give.
  if (!std::isfinite(m.hi)) return ZQ_NaN;
  const bool negative = m.hi < 0;
  if (negative) m = -m;
  int64_t d = int64_t(std::floor(std::log10(m.hi)));
  // Beyond 10^+-280 the power of ten that brings the value to fifteen digits would leave the
  // double range: the value is brought nearer by 10^300 first.
  if (d < -280 || d > 280) {
    const bool small = d < 0;
    m = small ? m * Pow10(300) : m / Pow10(300);
    n += small ? -300 : 300;
    d += small ? 300 : -300;
  }
  TDD s = d <= 14 ? m * Pow10(int(14 - d)) : m / Pow10(int(d - 14));
  if (s.hi >= double(kTen15)) {
    s = s / TDD{10, 0};
    ++d;
  } else if (s.hi < double(kTen14)) {
    s = s * TDD{10, 0};
    --d;
  }
  const double whole = std::floor(s.hi);
  const double rest = (s.hi - whole) + s.lo;
  const double step = std::floor(rest + 0.5);
  const double residual = rest - step;
  int64_t digits = int64_t(whole) + int64_t(step);
  // A value just off a tie of the twelfth digit keeps its side of the tie.
  if (digits % 1000 == 500 && residual != 0) digits += residual > 0 ? 1 : -1;
  if (digits >= kTen15) {
    digits /= 10;
    ++d;
  }
  const int64_t e = n + d;
  if (e > 49999) return negative ? ZQ_NInf : ZQ_PInf;
  if (e < -49999) return ZQ_0;
  return zqreal{0, ZQTypeNormalised, negative ? ZQKindNeg : ZQKindPos, int32_t(e), bintobcd(uint64_t(digits))};
}

}  // namespace dd
