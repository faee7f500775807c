// Temperature conversions between Fahrenheit and Celsius, at user precision.
#include "decimal/transcendental.h"

Errors fiConvFTOC(const zqreal *x, zqreal *r) {
  Errors e = firadd(x, &ZQ_32, r, true);
  if (e > ERInexact) return e;
  return fNorm_L(MaxErr(e, fidiv(r, &ZQ_1p8, r)), r);
}

Errors fiConvCTOF(const zqreal *x, zqreal *r) {
  Errors e = fimul(x, &ZQ_1p8, r);
  if (e > ERInexact) return e;
  return fNorm_L(MaxErr(e, firadd(r, &ZQ_32, r)), r);
}
