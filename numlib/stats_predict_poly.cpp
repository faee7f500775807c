// The value of a fitted polynomial.
#include "numlib/stats_internal.h"
#include "numlib/stats_predict.h"

using namespace statx;

// Evaluates the polynomial through PolyValue; the order is checked before any coefficient is read,
// and y is written only on success.
Errors sPredictYPoly(int order, const zqreal *coefs, const zqreal *x, zqreal *y) {
  *y = ZQ_NaN;
  if (order < 0) return ERInvalidInput;
  Errors err = ERNone;
  const zqreal v = PolyValue(order, coefs, *x, err);
  if (err > ERInexact) return err;
  *y = v;
  return fNorm_L(err, y);
}
