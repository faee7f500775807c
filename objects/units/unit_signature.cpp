// Dimension signatures and the factors that take units to SI base units.
#include "objects/units/unit.h"

namespace {

// Reduces a list of 3-byte factors to a packed dimension signature and one multiplier to SI base
// units. UnitBaseMultiplier walks the list once, summing exponents, collecting prefixes as a power
// of ten and multiplying or dividing by the table's multipliers. UnitMultiplierToUnit runs it on
// two lists and divides the results, which has a meaning only when both signatures match. The
// functions keep no state of their own and read only the constant unit and prefix tables.
constexpr int kMaxExponent = 127;
constexpr long long kWorkMaxExp = 49999;

// x to the power n, by repeated squaring so that short multipliers stay exact.
zqreal Power(const zqreal *x, unsigned n) {
  zqreal result = ZQ_1, base = *x;
  while (n != 0) {
    if (n & 1) fimul(&result, &base, &result);
    n >>= 1;
    // No squaring follows the last bit, where it would be wasted and could overflow. For n = 5 the
    // result becomes x, base goes to x^2 and x^4, and the last product gives x^5.
    if (n != 0) fimul(&base, &base, &base);
  }
  return result;
}

// x times 10^shift, overflowing to the infinity of its sign and underflowing to zero.
void ScaleByPowerOfTen(zqreal *x, long long shift) {
  if (!zqIsFinite(x) || zqIsZero(x) || shift == 0) return;
  // Summed in 64 bits and checked against the limits before the cast to int32_t, so a large shift
  // cannot wrap.
  const long long exp = x->exp + shift;
  if (exp > kWorkMaxExp) {
    *x = zqIsNeg(x) ? ZQ_NInf : ZQ_PInf;
  } else if (exp < -kWorkMaxExp) {
    *x = ZQ_0;
  } else {
    x->exp = int32_t(exp);
  }
}

unsigned long long Invalid(zqreal *out) {
  // The NaN keeps a caller that reads only the multiplier from working on with a plausible number.
  if (out != nullptr) *out = ZQ_NaN;
  return UnitSignatureInvalid;
}

unsigned long long PackSignature(const int *exponents) {
  unsigned long long signature = 0;
  for (int k = 0; k < UnitDimCount; ++k) {
    // The cast to uint8_t comes before the widening; a negative exponent widened directly would
    // set every higher byte too. N, with metre 1, second -2 and kilogram 1, packs to 0x01FE01.
    signature |= (unsigned long long)(uint8_t(exponents[k])) << (8 * k);
  }
  return signature;
}

}  // namespace

unsigned long long UnitSignatureAdd(unsigned long long a, unsigned long long b) {
  unsigned long long sum = 0;
  for (int k = 0; k < UnitDimCount; ++k) {
    // The cast drops the carry. As plain 64-bit numbers, 0xFF00 (s^-1) plus 0x0100 (s) would give
    // 0x10000, a kilogram, instead of 0.
    const uint8_t byte = uint8_t((a >> (8 * k)) + (b >> (8 * k)));
    sum |= (unsigned long long)byte << (8 * k);
  }
  return sum;
}

unsigned long long UnitSignatureSub(unsigned long long a, unsigned long long b) {
  unsigned long long difference = 0;
  for (int k = 0; k < UnitDimCount; ++k) {
    // Borrows are dropped likewise: 0 minus 0x01 gives 0xFF in the metre byte alone, not in all
    // eight.
    const uint8_t byte = uint8_t((a >> (8 * k)) - (b >> (8 * k)));
    difference |= (unsigned long long)byte << (8 * k);
  }
  return difference;
}

// A factor of negative power divides by the multiplier's power instead of multiplying by its
// inverse, so that a unit such as (mile/h) costs a single rounding.
unsigned long long UnitBaseMultiplier(const signed char *factors, long length, zqreal *out) {
  zqreal multiplier = ZQ_1;
  long long decimalShift = 0;
  int exponents[UnitDimCount] = {};
  const long count = factors != nullptr && length > 0 ? length / 3 : 0;
  for (long i = 0; i < count; ++i) {
    const signed char prefix = factors[3 * i];
    const long row = uint8_t(factors[3 * i + 1]);
    const int power = factors[3 * i + 2];
    if (row >= UnitDefsCount || prefix < UnitNoPrefix || prefix >= UnitModifiersCount) {
      return Invalid(out);
    }
    // Skipped only after the check above, so an unknown row makes the list invalid even with a
    // power of 0.
    if (power == 0) continue;
    // Prefixes are only counted here and applied once at the end by moving the decimal exponent,
    // which costs no rounding. A km factor with power 2 adds 2 * 3 = 6, matching the 1E6 of the
    // (km²) row.
    if (prefix != UnitNoPrefix) decimalShift += (long long)power * UnitModifierToMultiplier[prefix];
    const TUnitDef &def = UnitDefs[row];
    for (int k = 0; k < UnitDimCount; ++k) {
      exponents[k] += power * def.dims[k];
      // The running sum is checked after each factor, so order counts: m^100 * m^100 * m^-100 is
      // invalid although its net exponent is 100, while m^100 * m^-100 * m^100 passes.
      if (exponents[k] < -kMaxExponent || exponents[k] > kMaxExponent) return Invalid(out);
    }
    if (out != nullptr) {
      const zqreal factor = Power(&def.multiplier, unsigned(power > 0 ? power : -power));
      if (power > 0) {
        fimul(&multiplier, &factor, &multiplier);
      } else {
        fidiv(&multiplier, &factor, &multiplier);
      }
    }
  }
  if (out != nullptr) {
    ScaleByPowerOfTen(&multiplier, decimalShift);
    *out = multiplier;
  }
  return PackSignature(exponents);
}

Errors UnitMultiplierToUnit(const signed char *unit, long unitLength, const signed char *other, long otherLength,
                            zqreal *out) {
  zqreal unitFactor, otherFactor;
  const unsigned long long a = UnitBaseMultiplier(unit, unitLength, &unitFactor);
  const unsigned long long b = UnitBaseMultiplier(other, otherLength, &otherFactor);
  // Both error returns leave out unwritten, so the caller must look at the code before using it.
  if (a == UnitSignatureInvalid || b == UnitSignatureInvalid) return EROverflow;
  if (a != b) return ERInconsistentUnits;
  // With unit m and other km this gives 1000 / 1, and 1500 m divided by 1000 is 1.5 km.
  return fidiv(&otherFactor, &unitFactor, out);
}
