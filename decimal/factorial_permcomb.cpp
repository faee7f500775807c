// Permutations n! / (n - r)! and combinations n! / (r! (n - r)!), as running products.
#include "decimal/factorial.h"
#include "decimal/trans_internal.h"

using namespace trans;

namespace {

constexpr int kUserExpLimit = 500;

zqreal CutToTwelve(const zqreal &v) {
  zqreal c = v;
  c.mant &= ~0xFFFULL;
  return c;
}

}  // namespace

Errors fipermComb_L(const zqreal *rin, const zqreal *nin, zqreal *out, bool permutation) {
  const zqreal r = *rin, n = *nin;
  if (zqIsNaN(&r) || zqIsNaN(&n) || (r.kind == ZQKindPInf && n.kind == ZQKindPInf)) {
    *out = ZQ_NaN;
    return ERNone;
  }
  if (zqIsNeg(&r) || zqIsNeg(&n) || (zqIsFinite(&n) && n.exp > 11) || !fiInteger(&r) ||
      !fiInteger(&n)) {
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

  zqreal d;
  firadd(&n, &r, &d, true);
  if (permutation && (fEQ(&d, &ZQ_0) || fEQ(&d, &ZQ_1))) return fifact_L(&n, out);

  zqreal m = r;
  if (!permutation && fLT(&d, &m)) {
    zqreal t = d;
    d = m;
    m = t;
  }
  d = CutToTwelve(d);
  m = CutToTwelve(m);
  zqreal v = ZQ_1, i = ZQ_1, factor;
  Errors e = ERNone;
  while (fLE(&i, &m) && v.exp < kUserExpLimit) {
    firadd(&d, &i, &factor);
    if (!permutation) fdiv(&factor, &i, &factor);
    e = fmul(&v, &factor, &v);
    firadd(&i, &ZQ_1, &i);
  }
  e = fNorm_L(e, &v);
  PutComputed(out, v);
  return e;
}
