// The round-off clean-up of the matrix algorithms: results whose 8th to 10th digits are all 9 or
// all 0 are noise of the elimination and are snapped to seven significant digits, and results far
// below the largest element of the input become zero.
#include <cstdlib>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

namespace {

constexpr uint64_t GroupMask = 0xFFFFFFFFULL;  // digits 8 to 15 of the mantissa
constexpr uint32_t GroupNines = 0x99900001u;
constexpr uint32_t GroupZeros = 0x000FFFFFu;

// Replaces a noisy trailing group in place; returns whether it changed. The nines are rounded up
// into the 7th digit by the 12-digit rounding that follows.
bool SnapGroup(zqreal *x) {
  uint32_t group = uint32_t(x->mant & GroupMask);
  if (group >= GroupNines) {
    x->mant = (x->mant & ~GroupMask) | 0x99999999ULL;
    return true;
  }
  if (group <= GroupZeros && group != 0) {
    x->mant &= ~GroupMask;
    return true;
  }
  return false;
}

}  // namespace

long long MatGetMagnitude(const TZQMatrice *m, bool enable) {
  if (!enable) return MatNoCleanup;
  long long largest = -500, smallest = 500;
  const uint64_t *w = m->Words();
  for (long i = m->WordCount() - 1; i >= 0; --i) {
    if (w[i] == PZQ_0) continue;
    long long e = fPackedExponent(w[i]);
    if (e > largest) largest = e;
    if (e < smallest) smallest = e;
  }
  if (llabs(largest - smallest) <= 5) return largest - 11;
  return MatNoCleanup;
}

uint64_t MatNumberFudge(const zqreal *x, long long t) {
  if (t == MatNoCleanup || !zqIsFinite(x)) return fPack(x);
  if (x->exp < t) return PZQ_0;
  zqreal y = *x;
  SnapGroup(&y);
  return fPack(&y);
}

void MatNumberFudgec(ZQ_Complex *z, long long t, uint64_t *words) {
  fNorm_L(ERNone, &z->re);
  fNorm_L(ERNone, &z->im);
  words[0] = MatNumberFudge(&z->re, t);
  words[1] = MatNumberFudge(&z->im, t);
}

void MatNumberFudgec(ZQ_Complex *z, long long t, zqreal *dest) {
  fNorm_L(ERNone, &z->re);
  fNorm_L(ERNone, &z->im);
  matx::SnapPart(&z->re, t);
  matx::SnapPart(&z->im, t);
  dest[0] = z->re;
  dest[1] = z->im;
}

namespace matx {

void SnapPart(zqreal *x, long long t) {
  if (t == MatNoCleanup || !zqIsFinite(x)) return;
  if (x->exp < t)
    *x = ZQ_0;
  else if (SnapGroup(x))
    fNorm_L(ERNone, x);
}

void MulAdd(const zqreal *x, const zqreal *y, const zqreal *f, zqreal *r) {
  zqreal p;
  fimul(y, f, &p);
  firadd(x, &p, r);
}

void MulAdd(const ZQ_Complex *x, const ZQ_Complex *y, const ZQ_Complex *f, ZQ_Complex *r) {
  ZQ_Complex p;
  cmul(y, f, &p);
  cadd(x, &p, r);
}

void StoreCleaned(TZQMatrice *m, long index, ZQ_Complex *z, long long t) {
  uint64_t words[2];
  MatNumberFudgec(z, t, words);
  m->putpc(index, words);
}

}  // namespace matx
