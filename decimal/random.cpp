// The pseudo-random generator: a fifteen-digit BCD state multiplied by a fixed BCD constant modulo
// 10^15, and the making of a state from a real.
#include "decimal/factorial.h"

namespace {

constexpr uint64_t kMultiplier = 0x2851130928467ULL;
constexpr uint64_t kFifteenDigits = 0x0FFFFFFFFFFFFFFFULL;
constexpr int kUserMaxExp = 499;

// a * b modulo 10^16 in BCD, one multiplier digit at a time from the top.
uint64_t MulMod16(uint64_t a, uint64_t b) {
  uint64_t acc = 0;
  for (int i = 15; i >= 0; --i) acc = dcbAddAdjust(acc << 4, dcbMul(a, unsigned((b >> (4 * i)) & 0xF)));
  return acc;
}

}  // namespace

zqreal fRand(unsigned long long *state) {
  if (*state == 0) *state = BaseSeed;
  *state = MulMod16(*state, kMultiplier) & kFifteenDigits;
  zqreal r{0, ZQTypeNormalised, ZQKindPos, -1, *state};
  if (r.mant == 0) {
    r.exp = 0;
    return r;
  }
  while ((r.mant >> 56) == 0) {
    r.mant <<= 4;
    --r.exp;
  }
  r.mant &= ~0xFFFULL;
  return r;
}

unsigned long long fRandomize(const zqreal *x, unsigned long long (*seedSource)()) {
  uint64_t mant;
  int e;
  if (!(zqIsZero(x) && x->kind == ZQKindPos)) {
    mant = x->mant;
    e = x->exp;
  } else if (!seedSource) {
    return BaseSeed;
  } else {
    const uint64_t packed = seedSource();
    mant = packed & 0x0FFFFFFFFFFFF000ULL;
    e = int(packed & 0xFFF);
    if (e & 0x800) e -= 0x1000;
  }
  int k = e < 0 ? e + 1000 : e;
  for (;;) {
    ++k;
    if (mant == 0 || k <= kUserMaxExp) break;
    mant >>= 4;
  }
  uint64_t state = (mant & 0x0FFFFFFFFFFFF000ULL) | 1;
  if (k - 1 >= 0) state |= uint64_t(bintobcd(uint32_t((k - 1) % 100))) << 4;
  return state;
}
