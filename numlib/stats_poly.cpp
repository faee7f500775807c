// Polynomial regression through the normal equations.
#include "numlib/stats_internal.h"
#include "numlib/stats_regression.h"

using namespace statx;

namespace {

// The augmented (k + 1) x (k + 2) system: entry (i, j) = sum of x^(i+j), last column sum of x^i*y.
struct Normal {
  zqreal *a;
  int k;

  zqreal &At(int i, int j) const { return a[i * (k + 2) + j]; }
};

void Build(const Normal &s, const void *data, const void *context, unsigned count, TStatGet get) {
  const int k = s.k;
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j <= k + 1; ++j) s.At(i, j) = ZQ_0;
  Errors ignored = ERNone;
  for (unsigned n = 0; n < count; ++n) {
    const zqreal *p = get(data, context, count, n);
    const zqreal x = p[0], y = p[1];
    zqreal power = ZQ_1;  // x^e
    for (int e = 0; e <= 2 * k; ++e) {
      for (int i = e < k ? 0 : e - k; i <= k && i <= e; ++i) s.At(i, e - i) = Add(s.At(i, e - i), power, ignored);
      if (e <= k) s.At(e, k + 1) = Add(s.At(e, k + 1), Mul(power, y, ignored), ignored);
      power = Mul(power, x, ignored);
    }
  }
}

// Gaussian elimination with partial pivoting (the first row of largest magnitude) and back
// substitution into coefs; false when a division by a pivot fails.
bool Solve(const Normal &s, zqreal *coefs) {
  const int k = s.k;
  Errors ignored = ERNone;
  for (int c = 0; c <= k; ++c) {
    int pivot = c;
    for (int r = c + 1; r <= k; ++r)
      if (fMLT(&s.At(pivot, c), &s.At(r, c))) pivot = r;
    if (pivot != c)
      for (int j = 0; j <= k + 1; ++j) {
        const zqreal t = s.At(c, j);
        s.At(c, j) = s.At(pivot, j);
        s.At(pivot, j) = t;
      }
    for (int r = c + 1; r <= k; ++r) {
      Errors err = ERNone;
      const zqreal f = Div(s.At(r, c), s.At(c, c), err);
      if (err > ERInexact) return false;
      for (int j = c; j <= k + 1; ++j) s.At(r, j) = Sub(s.At(r, j), Mul(f, s.At(c, j), ignored), ignored);
    }
  }
  for (int i = k; i >= 0; --i) {
    zqreal rest = s.At(i, k + 1);
    for (int j = i + 1; j <= k; ++j) rest = Sub(rest, Mul(s.At(i, j), coefs[j], ignored), ignored);
    Errors err = ERNone;
    coefs[i] = Div(rest, s.At(i, i), err);
    if (err > ERInexact) return false;
  }
  return true;
}

zqreal Determination(const void *data, const void *context, unsigned count, TStatGet get, const zqreal *coefs, int k) {
  Errors ignored = ERNone;
  zqreal sumY = ZQ_0;
  for (unsigned n = 0; n < count; ++n) sumY = Add(sumY, get(data, context, count, n)[1], ignored);
  const zqreal mean = Div(sumY, Count(count), ignored);
  zqreal explained = ZQ_0, total = ZQ_0;
  for (unsigned n = 0; n < count; ++n) {
    const zqreal *p = get(data, context, count, n);
    const zqreal y = p[1];
    explained = Add(explained, Square(Sub(Round(PolyValue(k, coefs, p[0], ignored)), mean, ignored), ignored), ignored);
    total = Add(total, Square(Sub(y, mean, ignored), ignored), ignored);
  }
  return Round(Div(explained, total, ignored));
}

}  // namespace

Errors sRegressionPoly(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq, zqreal *coefs,
                       int *order, zqreal *work, zqreal *r2) {
  int k = *order;
  for (int i = 0; i <= k; ++i) coefs[i] = ZQ_NaN;
  Put(r2, ZQ_NaN);
  if (k < 2 || unsigned(k) >= count) return ERInsufisantData;

  for (;;) {
    const Normal system{work, k};
    Build(system, data, context, count, get);
    if (Solve(system, coefs)) break;
    for (int i = 0; i <= k; ++i) coefs[i] = ZQ_NaN;
    if (k == 2) return ERNoSol;
    *order = --k;
  }
  for (int i = 0; i <= k; ++i) coefs[i] = Round(coefs[i]);
  if (r2 != nullptr) *r2 = Determination(data, context, count, get, coefs, k);
  return ERNone;
}
