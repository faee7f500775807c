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

// Below this magnitude a double converts to a 64-bit integer and back exactly once truncated, and
// the sum of 1.5 2^52 with it rounds it to an integer.
constexpr double kIntegerRange = 0x1p51;

// std::floor(v), without the library call: the truncation as an integer, one lower for a negative
// fraction, the sign of a zero kept.
inline double Floor(double v) {
  if (!(std::fabs(v) < kIntegerRange)) return std::floor(v);
  const double t = double(int64_t(v));
  return std::copysign(t > v ? t - 1 : t, v);
}

// std::nearbyint(v) in the default rounding to nearest, ties to even, without the library call:
// the sum with 1.5 2^52 rounds away the fraction, and the difference is exact; the sign of a zero
// result is the operand's, as the library gives it.
inline double Nearest(double v) {
  if (!(std::fabs(v) < kIntegerRange)) return std::nearbyint(v);
  constexpr double kShift = 0x1.8p52;
  return std::copysign((v + kShift) - kShift, v);
}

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
#define DD_FUSED 1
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

// Whether the split of a high part and its products with another such part stay exact: zero, or a
// magnitude from 2^-450 to 2^450. For two of them the split neither overflows (it would beyond
// 2^996) nor does a partial product fall below the normal doubles, and the product of two zeros
// or of a zero and a number has a low part of +0 both ways.
inline bool SplitsExactly(double v) {
  const double m = std::fabs(v);
  return m == 0 || (m >= 0x1p-450 && m <= 0x1p450);
}
// The split product, out of line: compiled for the processor without the fused operation, its
// sums of products stay rounded one by one.
[[gnu::noinline]] TDD MultiplySplit(TDD a, TDD b) { return a * b; }
// A rounded product that a following sum cannot absorb into a fused operation: the compiler
// contracts a product and a sum in the functions built for the fused operation, which would round
// them once instead of twice.
__attribute__((target("fma"))) inline double Rounded(double product) {
  asm("" : "+x"(product));
  return product;
}
// The product, the same bits as the operator's: the error of the high parts from the fused
// operation where both split exactly, the cross terms rounded as the operator rounds them; else
// the split product itself.
__attribute__((target("fma"))) inline TDD MultiplyChecked(TDD a, TDD b) {
  if (!SplitsExactly(a.hi) || !SplitsExactly(b.hi)) return MultiplySplit(a, b);
  const double p = a.hi * b.hi;
  TDD q{p, __builtin_fma(a.hi, b.hi, -p)};
  q.lo += Rounded(a.hi * b.lo) + Rounded(a.lo * b.hi);
  return QuickTwoSum(q.hi, q.lo);
}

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
#ifdef DD_FUSED
  if (kFusedMultiplyAdd && std::fabs(r.hi) >= kFusedSmallest) return Expm1SeriesFused(r);
#endif
  return Expm1Series<Multiply>(r);
}

// The functions below take the product of double-doubles as a parameter: each public function
// runs them with the plain product, or with the checked fused one where the processor has it,
// which gives the same bits.

// a / b, as the operator computes it.
template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD Divide(TDD a, TDD b) {
  const double q1 = a.hi / b.hi;
  TDD r = a - Mul(b, TDD{q1, 0});
  const double q2 = r.hi / b.hi;
  r = r - Mul(b, TDD{q2, 0});
  const double q3 = r.hi / b.hi;
  return QuickTwoSum(q1, q2) + TDD{q3, 0};
}

// e^x for |x| below 700; not-a-number stays not-a-number.
template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD ExpOf(TDD x) {
  if (std::isnan(x.hi)) return x;
  const double k = Nearest(x.hi / kLn2.hi);
  const TDD r = x - Mul(kLn2, TDD{k, 0});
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

// 10^k for k >= 0; exact up to 10^22. The product of 1 with an exact power is that power with a
// low part of +0, the value the table gives at once.
template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD Pow10(int k) {
  if (k < kExactPowers) return {kPowersOfTen.p[k], 0};
  TDD r{1e22, 0};
  for (k -= kExactPowers - 1; k >= kExactPowers; k -= kExactPowers - 1) r = Mul(r, TDD{1e22, 0});
  return Mul(r, TDD{kPowersOfTen.p[k], 0});
}

// floor(log10(v)) for a positive finite v, as the library's logarithm gives it: from the table of
// exact powers where v lies clearly between two of them (the logarithm then lies more than 10^-11
// from an integer, far beyond its error of an ulp), else from the logarithm itself.
inline int64_t DecimalExponent(double v) {
  constexpr double kMargin = 1e-10;
  if (v >= 1 && v < kPowersOfTen.p[kExactPowers - 1]) {
    int j = 0;
    while (v >= kPowersOfTen.p[j + 1]) ++j;
    if (v > kPowersOfTen.p[j] * (1 + kMargin) && v < kPowersOfTen.p[j + 1] * (1 - kMargin)) return j;
  }
  return int64_t(std::floor(std::log10(v)));
}

// The mantissa digits as an integer, a digit in the carry nibble included.
int64_t Mantissa(const zqreal &x) { return int64_t(bcdbin::BcdToBinary(x.mant)); }

constexpr int64_t kTen14 = 100000000000000LL;
constexpr int64_t kTen15 = 1000000000000000LL;

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD Expm1Of(TDD x) {
  if (std::fabs(x.hi) < 0.34) return Expm1Core(x);
  return ExpOf<Mul>(x) - TDD{1, 0};
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TScaled ExpDecimalOf(TDD x) {
  // Not-a-number has no digits, which ToReal answers with not-a-number.
  if (std::isnan(x.hi)) return {x, 0};
  const double n = Floor(x.hi / kLn10.hi);
  // Far beyond every decimal exponent (an infinity included): a scale that rounds to infinity or
  // to zero, whatever the digits.
  constexpr int64_t kBeyond = 1000000;
  if (std::fabs(n) > double(kBeyond)) return {TDD{1, 0}, n > 0 ? kBeyond : -kBeyond};
  const TDD r = x - Mul(kLn10, TDD{n, 0});
  return {ExpOf<Mul>(r), int64_t(n)};
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD Log1pOf(TDD t) {
  const double y0 = std::log1p(t.hi);
  const TDD e = Expm1Of<Mul>(TDD{y0, 0});
  return TDD{y0, 0} + Divide<Mul>(t - e, e + TDD{1, 0});
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD LnOf(TDD x) {
  const double y0 = std::log(x.hi);
  return TDD{y0, 0} + (Mul(x, ExpOf<Mul>(TDD{-y0, 0})) - TDD{1, 0});
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD LnOf(const zqreal &x) {
  const int64_t m = Mantissa(x);
  if (x.exp == 0 || x.exp == -1) {
    // x - 1 exactly, so that the logarithm of a value near 1 keeps its relative precision.
    const int64_t one = x.exp == 0 ? kTen14 : kTen15;
    return Log1pOf<Mul>(Divide<Mul>(TDD{double(m - one), 0}, TDD{double(one), 0}));
  }
  return LnOf<Mul>(TDD{double(m), 0}) + Mul(kLn10, TDD{double(x.exp - 14), 0});
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD FromRealOf(const zqreal &x) {
  const int64_t digits = Mantissa(x);
  const double hi = double(digits);
  TDD m{hi, double(digits - int64_t(hi))};
  if (zqIsNeg(&x)) m = -m;
  const int k = x.exp - 14;
  return k >= 0 ? Mul(m, Pow10<Mul>(k)) : Divide<Mul>(m, Pow10<Mul>(-k));
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline zqreal ToRealOf(TDD m, int64_t n) {
  if (m.hi == 0) return ZQ_0;
  // A value the double-double range did not hold (an overflow on the way) has no digits to give.
  if (!std::isfinite(m.hi)) return ZQ_NaN;
  const bool negative = m.hi < 0;
  if (negative) m = -m;
  int64_t d = DecimalExponent(m.hi);
  // Beyond 10^+-280 the power of ten that brings the value to fifteen digits would leave the
  // double range: the value is brought nearer by 10^300 first.
  if (d < -280 || d > 280) {
    const bool small = d < 0;
    m = small ? Mul(m, Pow10<Mul>(300)) : Divide<Mul>(m, Pow10<Mul>(300));
    n += small ? -300 : 300;
    d += small ? 300 : -300;
  }
  TDD s = d <= 14 ? Mul(m, Pow10<Mul>(int(14 - d))) : Divide<Mul>(m, Pow10<Mul>(int(d - 14)));
  if (s.hi >= double(kTen15)) {
    s = Divide<Mul>(s, TDD{10, 0});
    ++d;
  } else if (s.hi < double(kTen14)) {
    s = Mul(s, TDD{10, 0});
    --d;
  }
  const double whole = Floor(s.hi);
  const double rest = (s.hi - whole) + s.lo;
  const double step = Floor(rest + 0.5);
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

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline zqreal ExpRealOf(TDD x) {
  const TScaled e = ExpDecimalOf<Mul>(x);
  return ToRealOf<Mul>(e.m, e.n);
}

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD LnTimesOf(const zqreal &x, const zqreal &y) {
  return Mul(FromRealOf<Mul>(y), LnOf<Mul>(x));
}

// The quick power: e^(y ln x) carried only as far as its rounding to fifteen digits needs. The
// exponential reduces its argument by a multiple of ln2 / 256 and takes 2^(j/256) from a table,
// which leaves a series of eight terms without squarings; its relative error stays near 3E-28, and
// that of y ln x, for the bounded y taken here, below 1E-22.
constexpr int kTableBits = 8;
constexpr int kTableSize = 1 << kTableBits;

struct TPowersOfTwo {
  TDD v[kTableSize];
};

// 2^(j/256) for j = 0..255, to the precision of the exponential above.
const TPowersOfTwo &PowersOfTwo() {
  static const TPowersOfTwo table = [] {
    TPowersOfTwo t{};
    for (int j = 0; j < kTableSize; ++j)
      t.v[j] = ExpOf<Multiply>(Ldexp(Multiply(kLn2, TDD{double(j), 0}), -kTableBits));
    return t;
  }();
  return table;
}

// e^x for |x| below 700.
template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline TDD ExpQuick(TDD x, const TPowersOfTwo &table) {
  constexpr TDD kLn2Step{kLn2.hi / kTableSize, kLn2.lo / kTableSize};
  const double k = Nearest(x.hi * (kTableSize / kLn2.hi));
  // |r| at most ln2 / 512 and a little: the terms from r^4 on are below 4E-12 and take doubles.
  const TDD r = x - Mul(kLn2Step, TDD{k, 0});
  const double tail = 1.0 / 24 + r.hi * (1.0 / 120 + r.hi * (1.0 / 720 + r.hi * (1.0 / 5040)));
  const TDD third = AddDouble(kInverseFactorial[1], r.hi * tail);
  const TDD second = AddDouble(Mul(r, third), 0.5);
  const TDD first = AddDouble(Mul(r, second), 1);
  const TDD er = AddDouble(Mul(r, first), 1);
  const int64_t ki = int64_t(k);
  return Ldexp(Mul(table.v[ki & (kTableSize - 1)], er), int(ki >> kTableBits));
}

// The relative distance from a rounding boundary within which the quick power leaves the result
// to the full evaluation: far beyond the errors of both (about 1E-22 and 1E-27).
constexpr double kQuickMargin = 0x1p-60;

template <TDD (*Mul)(TDD, TDD)>
__attribute__((always_inline)) inline bool PowerQuickOf(const zqreal &x, const zqreal &y, zqreal *out) {
  // A mantissa of fifteen digits (exact in a double), and |y| below 10^5 with its exponent in the
  // range where its conversion is exact or nearly so.
  const int64_t mx = Mantissa(x), my = Mantissa(y);
  if (mx < kTen14 || mx >= kTen15 || my < kTen14 || my >= kTen15 || y.exp > 4 || y.exp < -20) return false;
  const TPowersOfTwo &table = PowersOfTwo();
  const double m = double(mx), y0 = std::log(m);
  // ln m by one Newton step from the double's logarithm, as LnOf takes it.
  const TDD lnm = TDD{y0, 0} + (Mul(TDD{m, 0}, ExpQuick<Mul>(TDD{-y0, 0}, table)) - TDD{1, 0});
  const TDD lnx = lnm + Mul(kLn10, TDD{double(x.exp - 14), 0});
  const TDD z = Mul(FromRealOf<Mul>(y), lnx);
  // Beyond this the exponent's error grows with z, and the ends of the working range come near.
  constexpr double kQuickRange = 1000;
  if (!(std::fabs(z.hi) < kQuickRange)) return false;
  const double n = Floor(z.hi / kLn10.hi);
  const TDD s = Mul(ExpQuick<Mul>(z - Mul(kLn10, TDD{n, 0}), table), TDD{double(kTen14), 0});
  // The digits must lie clearly within [10^14, 10^15), clearly off a half-way point between two
  // fifteen-digit values, and off a tie of the twelfth digit, whose side ToReal keeps.
  const double margin = s.hi * kQuickMargin;
  if (!(s.hi > double(kTen14) + 1 && s.hi < double(kTen15) - 1)) return false;
  const double whole = Floor(s.hi);
  const double rest = (s.hi - whole) + s.lo;
  const double step = Floor(rest + 0.5);
  const double residual = rest - step;
  if (std::fabs(residual) > 0.5 - margin) return false;
  const int64_t digits = int64_t(whole) + int64_t(step);
  if (digits % 1000 == 500) return false;
  *out = zqreal{0, ZQTypeNormalised, ZQKindPos, int32_t(n), bintobcd(uint64_t(digits))};
  return true;
}

}  // namespace

// Each entry point has its plain form and, where the processor has a fused multiply-add, a fused
// form that gives the same bits; which one runs is decided once, at start (kFusedMultiplyAdd).
#ifdef DD_FUSED
#define DD_ENTRY(Ret, Name, Params, Args)                                                          \
  namespace {                                                                                      \
  __attribute__((target("fma"))) Ret Name##Fused Params { return Name##Of<MultiplyChecked> Args; } \
  }                                                                                                \
  Ret Name Params {                                                                                \
    if (kFusedMultiplyAdd) return Name##Fused Args;                                                \
    return Name##Of<Multiply> Args;                                                                \
  }
#else
#define DD_ENTRY(Ret, Name, Params, Args) \
  Ret Name Params { return Name##Of<Multiply> Args; }
#endif

DD_ENTRY(TDD, Expm1, (TDD x), (x))
DD_ENTRY(TScaled, ExpDecimal, (TDD x), (x))
DD_ENTRY(TDD, Log1p, (TDD t), (t))
DD_ENTRY(TDD, Ln, (const zqreal &x), (x))
DD_ENTRY(TDD, Ln, (TDD x), (x))
DD_ENTRY(TDD, FromReal, (const zqreal &x), (x))
DD_ENTRY(zqreal, ToReal, (TDD m, int64_t n), (m, n))
DD_ENTRY(zqreal, ExpReal, (TDD x), (x))
DD_ENTRY(TDD, LnTimes, (const zqreal &x, const zqreal &y), (x, y))

#undef DD_ENTRY

// The quick power owes no bits to the plain product, only its error bound: the fused form takes the
// fused product without the checks for underflow, whose losses lie far below that bound.
#ifdef DD_FUSED
namespace {
__attribute__((target("fma"))) bool PowerQuickFused(const zqreal &x, const zqreal &y, zqreal *out) {
  return PowerQuickOf<MultiplyFused>(x, y, out);
}
}  // namespace
#endif

bool PowerQuick(const zqreal &x, const zqreal &y, zqreal *out) {
#ifdef DD_FUSED
  if (kFusedMultiplyAdd) return PowerQuickFused(x, y, out);
#endif
  return PowerQuickOf<Multiply>(x, y, out);
}

}  // namespace dd
