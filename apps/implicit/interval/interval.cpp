/*
 * Converts integers and decimal reals to pairs of doubles that enclose them, and computes with
 * such pairs and with exact 32-bit fractions. The conversions give the same result in whatever
 * rounding mode they are called, while the _RD operations rely on the caller having set the
 * downward mode. The fraction code works in 64 bits and answers unknown when a numerator or
 * denominator no longer fits 32, so a known result is exact.
 */
#include "apps/implicit/interval/interval.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

using interval::TFraction;

void TInterval::SetTo(uint64_t a) {
  if (a <= (uint64_t(1) << 53)) {
    lower = upper = double(a);
    return;
  }
  // The spacing of doubles at a: 2 to the bit length of a minus 53.
  const int bits = 64 - __builtin_clzll(a);
  // For a = 2^53 + 1 the bit length is 54 and the spacing u is 2, which gives [2^53, 2^53 + 2].
  // Both bounds are exact doubles, so the rounding mode plays no part.
  const uint64_t u = uint64_t(1) << (bits - 53);
  const uint64_t down = a & ~(u - 1);
  lower = double(down);
  // The last double below 2^64 plus its spacing is 2^64 itself, still a double.
  upper = down == a ? lower : lower + double(u);
}

void TInterval::SetTo(int64_t a) {
  if (a >= 0) {
    SetTo(uint64_t(a));
    return;
  }
  // The magnitude is formed in unsigned arithmetic because the smallest int64_t has no positive
  // counterpart. Negation turns the enclosure round, so the bounds swap.
  TInterval m;
  m.SetTo(uint64_t(0) - uint64_t(a));
  lower = -m.upper;
  upper = -m.lower;
}

namespace {

// The decimal value of a finite real rounded in the given mode: its sixteen nibbles as an integer
// scaled by 10^(exponent - 14), read by the C library's correctly rounded conversion.
double Rounded(const zqreal &z, int mode) {
  // With nibble 14 equal to 1, nibble 13 equal to 5, the others 0 and exponent 0, the text is
  // 150000000000000e-14, that is 1.5.
  char text[48];
  uint64_t n = 0;
  for (int i = 15; i >= 0; --i) n = n * 10 + ((z.mant >> (4 * i)) & 0xF);
  snprintf(text, sizeof text, "%s%llue%ld", z.kind < 0 ? "-" : "", static_cast<unsigned long long>(n),
           long(z.exp) - 14);
  CRoundingMode rounding(mode);
  double d = strtod(text, nullptr);
  // Past the largest double the directed conversion toward zero stops at it.
  if (mode == FE_DOWNWARD && d == N_Infinity) d = N_Max;
  // Minus infinity lies below every finite value and so cannot be its upper bound.
  if (mode == FE_UPWARD && d == N_NegInfinity) d = N_NegMax;
  return d;
}

}  // namespace

void TInterval::SetTo(const zqreal &z) {
  if (z.kind == ZQKindPInf) {
    lower = upper = N_Infinity;
  } else if (z.kind == ZQKindNInf) {
    lower = upper = N_NegInfinity;
  } else if (!zqIsFinite(&z) || z.kind == ZQKindDate) {
    // The infinities are handled above because this test would turn them into the whole line as
    // well.
    lower = N_NegInfinity;
    upper = N_Infinity;
  } else if (zqIsZero(&z)) {
    lower = upper = 0;
  } else {
    lower = Rounded(z, FE_DOWNWARD);
    upper = Rounded(z, FE_UPWARD);
  }
}

// The ends must come in ascending order, which is not checked.
void TInterval::SetTo(const zqreal &a, const zqreal &b) {
  TInterval low, high;
  low.SetTo(a);
  high.SetTo(b);
  lower = low.lower;
  upper = high.upper;
}

// Both bounds are computed before either is stored, so the object may itself be a or b.
void TInterval::SetToSub_RD(const TInterval &a, const TInterval &b) {
  const double low = a.lower - b.upper;
  const double high = -(b.lower - a.upper);
  lower = low;
  upper = high;
}

void TInterval::SetToPosMult_RD(double x, const TInterval &a) {
  const double low = x * a.lower;
  const double high = -(x * -a.upper);
  lower = low;
  upper = high;
}

double TInterval::NumMidpoint() const {
  const double m = 0.5 * lower + 0.5 * upper;
  if (m > lower || m > upper) return (lower + upper) * 0.5;
  return m;
}

// Each bound of out is formed from bounds of its own side alone, so out may be a or b without
// temporaries.
void Average_RD(const TInterval &a, const TInterval &b, TInterval &out) {
  out.lower = (a.lower + b.lower) * 0.5;
  out.upper = (-a.upper - b.upper) * -0.5;
}

double ZQAsNum(const zqreal &z) {
  TInterval i;
  i.SetTo(z);
  return i.NumMidpoint();
}

// ---- Fractions ----------------------------------------------------------------------------------

const TFraction TFraction::unknown = {1, 0, 0};
const TFraction TFraction::zero = {1, 0, 1};
const TFraction TFraction::one = {1, 1, 1};

// Equality compares member by member, so 2/4 equals 1/2 only after this reduction. An unknown
// stays as it is, and the sign is kept even for a zero.
void TFraction::ToLowestTerms() {
  if (denominator == 0) return;
  if (numerator == 0) {
    denominator = 1;
    return;
  }
  const uint32_t g = std::gcd(numerator, denominator);
  numerator /= g;
  denominator /= g;
}

bool TFraction::CommonBase(TFraction &a, TFraction &b) {
  if (a.denominator == 0 || b.denominator == 0) return false;
  const uint64_t g = std::gcd(a.denominator, b.denominator);
  // The products fit 64 bits, since each factor is below 2^32. For 1/6 and 3/4, g is 2 and the lcm
  // 12, giving 2/12 and 9/12.
  const uint64_t lcm = uint64_t(a.denominator) / g * b.denominator;
  const uint64_t na = uint64_t(a.numerator) * (lcm / a.denominator);
  const uint64_t nb = uint64_t(b.numerator) * (lcm / b.denominator);
  if (lcm > UINT32_MAX || na > UINT32_MAX || nb > UINT32_MAX) return false;
  a.numerator = uint32_t(na);
  b.numerator = uint32_t(nb);
  a.denominator = b.denominator = uint32_t(lcm);
  return true;
}

TFraction TFraction::Add(const TFraction &a, const TFraction &b) {
  TFraction x = a, y = b;
  if (!CommonBase(x, y)) return unknown;
  TFraction r = {1, 0, x.denominator};
  if (x.positive == y.positive) {
    const uint64_t sum = uint64_t(x.numerator) + y.numerator;
    if (sum > UINT32_MAX) return unknown;
    r = {x.positive, uint32_t(sum), x.denominator};
  } else if (x.numerator == y.numerator) {
    // Opposite values cancel to a zero with a's sign; IsZero recognises it either way.
    r = {x.positive, 0, 1};
  } else if (x.numerator > y.numerator) {
    r = {x.positive, x.numerator - y.numerator, x.denominator};
  } else {
    r = {y.positive, y.numerator - x.numerator, x.denominator};
  }
  r.ToLowestTerms();
  return r;
}

TFraction TFraction::Mul(const TFraction &a, const TFraction &b) {
  // Zero is tested first, so zero times unknown is zero.
  if (a.IsZero() || b.IsZero()) return zero;
  if (a.IsUnknown() || b.IsUnknown()) return unknown;
  // Cross-reducing first keeps the products small.
  const uint32_t g1 = std::gcd(a.numerator, b.denominator), g2 = std::gcd(b.numerator, a.denominator);
  // For 6/35 times 14/9, g1 is 3 and g2 is 7, leaving 2*2 over 5*3, or 4/15.
  const uint64_t n = uint64_t(a.numerator / g1) * (b.numerator / g2);
  const uint64_t d = uint64_t(a.denominator / g2) * (b.denominator / g1);
  if (n > UINT32_MAX || d > UINT32_MAX) return unknown;
  TFraction r = {uint8_t(a.positive == b.positive ? 1 : 0), uint32_t(n), uint32_t(d)};
  r.ToLowestTerms();
  return r;
}

// No reduction is needed: squaring a fraction in lowest terms brings in no common factor.
TFraction TFraction::Squ(const TFraction &a) {
  if (a.IsUnknown()) return unknown;
  if (a.IsZero()) return zero;
  const uint64_t n = uint64_t(a.numerator) * a.numerator, d = uint64_t(a.denominator) * a.denominator;
  if (n > UINT32_MAX || d > UINT32_MAX) return unknown;
  return {1, uint32_t(n), uint32_t(d)};
}

TFraction TFraction::Recip() const {
  if (IsUnknown() || IsZero()) return unknown;
  return {positive, denominator, numerator};
}

// Works by repeated squaring: the fifth power is the base times the square of its square.
TFraction TFraction::PowPos(uint32_t n) const {
  if (n == 0) return one;
  if (n % 2 == 1) return Mul(*this, PowPos(n - 1));
  return Squ(PowPos(n / 2));
}

TFraction TFraction::Pow(int64_t n) const {
  if (IsUnknown()) return unknown;
  // The limits also make the negation and the narrowing to 32 bits below exact. Zero to a negative
  // power ends as unknown through Recip.
  if (n > int64_t(UINT32_MAX) || n < -int64_t(UINT32_MAX)) return unknown;
  if (n >= 0) return PowPos(uint32_t(n));
  const TFraction p = PowPos(uint32_t(-n));
  return p.Recip();
}
