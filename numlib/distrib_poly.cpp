// Horner evaluation of the coefficient tables, highest power first.
#include "numlib/distrib_internal.h"

using namespace distrib;

// Here n is the degree, so coef must hold n + 1 entries.
Errors PolEvl(const zqreal *x, const zqreal *coef, int n, zqreal *out) {
  zqreal r = coef[0];
  for (int i = 1; i <= n; ++i) r = Add(Mul(r, *x), coef[i]);
  return StoreE(out, r, ERNone);
}

// The leading coefficient 1 is implied, so coef holds n entries: n = 2 gives (x + coef[0]) x +
// coef[1].
Errors P1Evl(const zqreal *x, const zqreal *coef, int n, zqreal *out) {
  zqreal r = Add(*x, coef[0]);
  for (int i = 1; i < n; ++i) r = Add(Mul(r, *x), coef[i]);
  return StoreE(out, r, ERNone);
}
