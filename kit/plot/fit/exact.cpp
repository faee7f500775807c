/*
 * Computes products and determinants of 64-bit integers exactly, as a sign and a 128-bit or
 * 160-bit magnitude, and rounds only when the result becomes a real. An overflow flag travels with
 * each value through products and sums, and the conversion then gives not-a-number instead of a
 * wrapped result. Conversion peels off base-10^9 digits by repeated division and packs the leading
 * ones into a decimal real. Helpers for the arctangent and for parts of a turn in the current
 * angle mode complete it.
 */
#include "kit/plot/fit/exact.h"

#include "decimal/constants.h"
#include "decimal/transcendental.h"
#include "objects/eval/calc_state.h"
#include "decimal/zq.h"

namespace {

using S128 = Csmint<Tuint128>;
using S160 = Csmint<Tuint160>;

// Negating as unsigned keeps the lowest value in range: -2^63 gives 2^63, where a signed negation
// would overflow.
unsigned long long Magnitude(long long a) { return a < 0 ? 0ull - static_cast<unsigned long long>(a) : a; }

// a * m in 192 bits: the low 128 bits and the 64 bits above them.
void Multiply(unsigned long long a, Tuint128 m, Tuint128 &low, unsigned long long &high) {
  const Tuint128 pLo = Tuint128(a) * static_cast<unsigned long long>(m);
  const Tuint128 pHi = Tuint128(a) * static_cast<unsigned long long>(m >> 64);
  low = pLo + (pHi << 64);
  // The addition wraps modulo 2^128, and a sum below one of its terms shows that it did; the lost
  // bit belongs to the high part.
  const unsigned long long carry = low < pLo ? 1 : 0;
  high = static_cast<unsigned long long>(pHi >> 64) + carry;
}

bool Less(const Tuint160 &a, const Tuint160 &b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

// The real of digits given as base-10^9 limbs, most significant last: 15 leading digits kept.
zqreal FromLimbs(const uint32_t *limbs, int count, bool negative) {
  while (count > 0 && limbs[count - 1] == 0) --count;
  // Zero returns before the sign is used, as a product such as -1 * 0 carries a negative sign with
  // magnitude 0.
  if (count == 0) return ZQ_0;
  char digits[64];
  int n = 0;
  for (int i = count - 1; i >= 0; --i) {
    uint32_t v = limbs[i];
    char group[9];
    for (int k = 8; k >= 0; --k) {
      group[k] = char('0' + v % 10);
      v /= 10;
    }
    for (char c : group)
      if (n > 0 || c != '0') digits[n++] = c;
  }
  uint64_t mant = 0;
  // Packs one digit per 4 bits, the first at bit 56; digits after the fifteenth are cut off, not
  // rounded. With n digits the exponent is n - 1, so 1234 has exponent 3.
  for (int i = 0; i < 15 && i < n; ++i) mant |= uint64_t(digits[i] - '0') << (4 * (14 - i));
  zqreal r = ZQRaw(negative ? ZQKindNeg : ZQKindPos, n - 1, mant);
  fNorm(ERNone, &r);
  return r;
}

}  // namespace

// Divides the number in place and returns the remainder, which is its lowest base-10^9 digit;
// calling it until the number is zero yields the digits lowest first.
template <typename H>
uint32_t Tuint128extended<H>::DivideByABillion() {
  constexpr uint64_t billion = 1000000000;
  // Long division over 32-bit limbs, most significant first.
  uint32_t limbs[6];
  int count = 0;
  if constexpr (sizeof(H) > 4) {
    limbs[count++] = uint32_t(uint64_t(hi) >> 32);
  }
  limbs[count++] = uint32_t(hi);
  for (int k = 3; k >= 0; --k) limbs[count++] = uint32_t(lo >> (32 * k));
  uint64_t rest = 0;
  for (int i = 0; i < count; ++i) {
    // The remainder stays below 10^9, so cur fits 64 bits and each quotient fits its 32-bit limb.
    const uint64_t cur = (rest << 32) | limbs[i];
    limbs[i] = uint32_t(cur / billion);
    rest = cur % billion;
  }
  int i = 0;
  H h = 0;
  if constexpr (sizeof(H) > 4) h = H(uint64_t(limbs[i++]) << 32);
  h |= H(limbs[i++]);
  hi = h;
  lo = 0;
  for (int k = 0; k < 4; ++k) lo = (lo << 32) | limbs[i++];
  return uint32_t(rest);
}

template struct Tuint128extended<unsigned int>;
template struct Tuint128extended<unsigned long long>;

S128::Csmint(long long a, long long b) : neg((a < 0) != (b < 0)), mag(Tuint128(Magnitude(a)) * Magnitude(b)) {}

S128::Csmint(long long a, const S128 &m) : neg((a < 0) != m.neg), overflow(m.overflow) {
  unsigned long long high;
  Multiply(Magnitude(a), m.mag, mag, high);
  if (high != 0) overflow = true;
}

S128 S128::Det(long long a, long long b, long long c, long long d) { return S128(a, d) - S128(b, c); }

S128 S128::operator+(const S128 &o) const {
  S128 r;
  r.overflow = overflow || o.overflow;
  if (neg == o.neg) {
    r.neg = neg;
    r.mag = mag + o.mag;
    // Only adding magnitudes of equal sign can overflow; with opposite signs the smaller is
    // subtracted from the larger.
    if (r.mag < mag) r.overflow = true;
  } else if (mag >= o.mag) {
    r.neg = neg;
    r.mag = mag - o.mag;
  } else {
    r.neg = o.neg;
    r.mag = o.mag - mag;
  }
  return r;
}

zqreal S128::ToReal() const {
  if (overflow) return ZQ_NaN;
  Tuint128extended<unsigned int> m;
  m.lo = mag;
  uint32_t limbs[6];
  int count = 0;
  while (!m.IsZero()) limbs[count++] = m.DivideByABillion();
  return FromLimbs(limbs, count, neg);
}

S160::Csmint(long long a, const S128 &m) : neg((a < 0) != m.neg), overflow(m.overflow) {
  unsigned long long high;
  Multiply(Magnitude(a), m.mag, mag.lo, high);
  // The magnitude has 32 bits above the low 128, so a larger high part does not fit.
  if (high > 0xFFFFFFFFull) overflow = true;
  mag.hi = uint32_t(high);
}

S160 S160::operator+(const S160 &o) const {
  S160 r;
  r.overflow = overflow || o.overflow;
  if (neg == o.neg) {
    r.neg = neg;
    r.mag.lo = mag.lo + o.mag.lo;
    const uint64_t high = uint64_t(mag.hi) + o.mag.hi + (r.mag.lo < mag.lo ? 1 : 0);
    if (high > 0xFFFFFFFFull) r.overflow = true;
    r.mag.hi = uint32_t(high);
    return r;
  }
  const bool mine = !Less(mag, o.mag);
  const Tuint160 &big = mine ? mag : o.mag;
  const Tuint160 &small = mine ? o.mag : mag;
  r.neg = mine ? neg : o.neg;
  r.mag.lo = big.lo - small.lo;
  // Takes the borrow from the high word when the low parts alone would go below zero.
  r.mag.hi = big.hi - small.hi - (big.lo < small.lo ? 1 : 0);
  return r;
}

zqreal S160::ToReal() const {
  if (overflow) return ZQ_NaN;
  Tuint160 m = mag;
  uint32_t limbs[6];
  int count = 0;
  while (!m.IsZero()) limbs[count++] = m.DivideByABillion();
  return FromLimbs(limbs, count, neg);
}

// The value counts units of 2^-36: 3 * 2^35 becomes 1.5.
Csmint129__fix36::operator zqreal() const {
  static constexpr zqreal twoTo36 = ZQLit("68719476736");
  return zq::Div(value.ToReal(), twoTo36);
}

S128 Det3(const long long m[3][3]) {
  const S128 a = S128(m[0][0], S128::Det(m[1][1], m[1][2], m[2][1], m[2][2]));
  const S128 b = S128(m[0][1], S128::Det(m[1][0], m[1][2], m[2][0], m[2][2]));
  const S128 c = S128(m[0][2], S128::Det(m[1][0], m[1][1], m[2][0], m[2][1]));
  return a - b + c;
}

S160 Det3Wide(const long long m[3][3]) {
  const S160 a(m[0][0], S128::Det(m[1][1], m[1][2], m[2][1], m[2][2]));
  const S160 b(m[0][1], S128::Det(m[1][0], m[1][2], m[2][0], m[2][2]));
  const S160 c(m[0][2], S128::Det(m[1][0], m[1][1], m[2][0], m[2][1]));
  return a + -b + c;
}

// Expands along the first row: each entry multiplies the determinant of the other rows without its
// column, and odd columns are subtracted. The minors are computed in 128 bits, and an overflow
// there carries into the sum.
S160 Det4(const long long m[4][4]) {
  S160 sum;
  for (int col = 0; col < 4; ++col) {
    long long minor[3][3];
    for (int r = 0; r < 3; ++r)
      for (int c = 0, k = 0; c < 4; ++c)
        if (c != col) minor[r][k++] = m[r + 1][c];
    const S160 term(m[0][col], Det3(minor));
    sum = sum + ((col & 1) ? -term : term);
  }
  return sum;
}

// The angle of the point (b, a) in radians, whatever the angle mode. The quotient loses the
// quadrant, so a negative b needs half a turn more: a = 1, b = -1 gives -pi/4 + pi = 3pi/4. Both
// zero gives not-a-number.
zqreal atan2__AMRad(const zqreal &a, const zqreal &b) {
  if (zqIsNaN(&a) || zqIsNaN(&b)) return ZQ_NaN;
  if (zqIsZero(&b) && zqIsFinite(&b)) {
    if (zqIsZero(&a) && zqIsFinite(&a)) return ZQ_NaN;
    return zqIsNeg(&a) ? zq::Neg(ZQ_PIdiv2) : ZQ_PIdiv2;
  }
  const zqreal t = zq::Div(a, b);
  zqreal r;
  fiatrig(&t, &r, TrigTan, AngleRadians);
  if (!zqIsNeg(&b)) return r;
  return zqIsNeg(&a) ? zq::Sub(r, ZQ_PI) : zq::Add(r, ZQ_PI);
}

// A mode other than radians or degrees counts 400 units to the turn; HalfTurn and QuarterTurn must
// keep to the same three cases.
zqreal FullTurn() {
  switch (CalcAngleMode()) {
    case AngleRadians:
      return ZQ_2PI;
    case AngleDegrees:
      return ZQLit("360");
    default:
      return ZQLit("400");
  }
}

zqreal HalfTurn() {
  switch (CalcAngleMode()) {
    case AngleRadians:
      return ZQ_PI;
    case AngleDegrees:
      return ZQLit("180");
    default:
      return ZQLit("200");
  }
}

zqreal QuarterTurn() {
  switch (CalcAngleMode()) {
    case AngleRadians:
      return ZQ_PIdiv2;
    case AngleDegrees:
      return ZQLit("90");
    default:
      return ZQLit("100");
  }
}
