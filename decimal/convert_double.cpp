// Binary64 doubles to decimal reals.
#include <bit>
#include <cstdint>

#include "decimal/convert.h"
#include "decimal/convert_internal.h"

namespace {

constexpr int ExpBiasOfInteger = 1075;  // biased exponent at which the significand is the value
constexpr uint64_t HiddenBit = uint64_t(1) << 52;
constexpr uint64_t Pow10_14 = 100000000000000ULL;

// The bits of the largest power of two a double's exponent asks for: |biased - 1075| <= 1074.
constexpr int Pow2Bits = 11;
static_assert((int64_t(1) << Pow2Bits) > ExpBiasOfInteger, "every exponent of a double has a factor");

// The factors of binary powering: 2^(2^i) and 0.5^(2^i), each the working-precision square of the
// one before, computed once.
struct TPow2Factors {
  zqreal up[Pow2Bits], down[Pow2Bits];
};

const TPow2Factors &Pow2Factors() {
  static const TPow2Factors factors = [] {
    TPow2Factors f;
    f.up[0] = ZQ_2;
    f.down[0] = ZQ_0p5;
    for (int i = 1; i < Pow2Bits; ++i) {
      f.up[i] = f.up[i - 1];
      fimul(&f.up[i], &f.up[i], &f.up[i]);
      f.down[i] = f.down[i - 1];
      fimul(&f.down[i], &f.down[i], &f.down[i]);
    }
    return f;
  }();
  return factors;
}

// *r times 2^n (n != 0, |n| < 2^Pow2Bits) by binary powering of 2 or 0.5, each product at working
// precision.
void timesPow2(int64_t n, zqreal *r) {
  const zqreal *f = n > 0 ? Pow2Factors().up : Pow2Factors().down;
  uint64_t k = n > 0 ? uint64_t(n) : 0 - uint64_t(n);
  for (int i = 0; k != 0; k >>= 1, ++i)
    if (k & 1) fimul(r, &f[i], r);
}

}  // namespace

zqreal *fDoubleToZQ(double d, zqreal *r) {
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const bool negative = (bits >> 63) != 0;
  const int biased = int((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & (HiddenBit - 1);
  if (biased == 0x7FF) {
    *r = fraction != 0 ? ZQ_NaN : (negative ? ZQ_NInf : ZQ_PInf);
    return r;
  }
  if (biased == 0) {
    *r = fraction != 0 ? ZQ_Min_GIAC_L : ZQ_0;
    return r;
  }
  uint64_t m = fraction | HiddenBit;
  m = m / 10 + (m % 10 >= 5 ? 1 : 0);
  const int scale = 1 + zqconv::DropDigits(m, Pow10_14);
  zqconv::SetMagnitude(m, scale, false, r);
  if (biased != ExpBiasOfInteger) {
    timesPow2(int64_t(biased) - ExpBiasOfInteger, r);
    fNorm_L(ERInexact, r);
  }
  if (negative) r->kind = ZQKindNeg;
  return r;
}
