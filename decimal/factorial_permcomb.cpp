// Permutations n! / (n - r)! and combinations n! / (r! (n - r)!), as running products.
#include "decimal/factorial.h"

#include <cmath>
#include <utility>

#include "decimal/ddreal.h"
#include "decimal/trans_internal.h"

using trans::PutComputed;

namespace {

__extension__ typedef unsigned __int128 u128;

// The running product stops once it has left the user range (10^500), about 1661 bits.
constexpr double kUserRangeBits = 1661;
// Double-double values are scaled down by this power of two before they could overflow.
constexpr int kRescaleBits = 600;

// A whole value below 10^12 as an integer.
uint64_t WholeValue(const zqreal &x) {
  uint64_t v = 0;
  for (int i = 0; i <= x.exp; ++i) v = v * 10 + ((x.mant >> (4 * (14 - i))) & 0xF);
  return v;
}

// An exact integer as a decimal real: its first fifteen digits, cut, with the code inexact when
// digits are dropped, so that the rounding to twelve digits takes the dropped digits into account.
Errors IntegerToReal(u128 v, zqreal *out) {
  int digits = 0;
  for (u128 t = v; t != 0; t /= 10) ++digits;
  u128 cut = 1;
  for (int i = 15; i < digits; ++i) cut *= 10;
  const uint64_t top = uint64_t(v / cut);
  zqreal r{0, ZQTypeNormalised, ZQKindPos, digits - 1, bintobcd(top) << (4 * (digits < 15 ? 15 - digits : 0))};
  *out = r;
  return v % cut != 0 ? ERInexact : ERNone;
}

// n! / (n - r)! or C(n, r) as the product of m factors (d + i), divided by i for a combination:
// exactly in 128-bit integers while the product fits (each partial product of a combination is
// itself a binomial coefficient, so the divisions are exact), then in double-double arithmetic
// with the binary exponent kept apart. Fifteen-digit factors and products would carry a rounding
// per factor, which over a thousand factors add up to units of the twelfth digit.
Errors RunningProduct(uint64_t d, uint64_t m, bool permutation, zqreal *out) {
  u128 exact = 1;
  uint64_t i = 1;
  for (; i <= m; ++i) {
    const uint64_t factor = d + i;
    if (exact > ~u128(0) / factor) break;
    exact *= factor;
    if (!permutation) exact /= i;
  }
  if (i > m) return IntegerToReal(exact, out);
  dd::TDD v{double(exact), 0};
  const u128 high = u128(v.hi);
  v.lo = high > exact ? -double(high - exact) : double(exact - high);
  int64_t bits = 0;
  for (; i <= m && double(bits) + std::log2(v.hi) < kUserRangeBits; ++i) {
    v = v * dd::TDD{double(d + i), 0};
    if (!permutation) v = v / dd::TDD{double(i), 0};
    if (v.hi > 0x1p900) {
      v = dd::Ldexp(v, -kRescaleBits);
      bits += kRescaleBits;
    }
  }
  const dd::TScaled scale = dd::ExpDecimal(dd::kLn2 * dd::TDD{double(bits), 0});
  *out = dd::ToReal(v * scale.m, scale.n);
  return ERInexact;
}

}  // namespace

Errors fipermComb_L(const zqreal *rin, const zqreal *nin, zqreal *out, bool permutation) {
  const zqreal r = *rin, n = *nin;
  if (zqIsNaN(&r) || zqIsNaN(&n) || (r.kind == ZQKindPInf && n.kind == ZQKindPInf)) {
    *out = ZQ_NaN;
    return ERNone;
  }
  if (zqIsNeg(&r) || zqIsNeg(&n) || (zqIsFinite(&n) && n.exp > 11) || !fiInteger(&r) || !fiInteger(&n)) {
    *out = ZQ_NaN;
    return ERInvalidInput;
  }
  if (fLT(&n, &r)) {
    *out = ZQ_0;
    return ERNone;
  }
  if (n.kind == ZQKindPInf) {
    *out = n;
    return ERNone;
  }
  if (r.kind == ZQKindPInf) {
    *out = r;
    return ERNone;
  }

  zqreal d{};
  firadd(&n, &r, &d, true);
  if (permutation && (fEQ(&d, &ZQ_0) || fEQ(&d, &ZQ_1))) return fifact_L(&n, out);

  uint64_t small = WholeValue(r), large = WholeValue(d);
  if (!permutation && large < small) std::swap(small, large);
  zqreal v{};
  Errors e = RunningProduct(large, small, permutation, &v);
  e = fNorm_L(e, &v);
  PutComputed(out, v);
  return e;
}
