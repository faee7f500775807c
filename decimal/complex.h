// Complex numbers made of two decimal reals, with their arithmetic and elementary functions.
//
// Results stay at working precision (15 digits) unless said otherwise; callers round them. A routine
// that performs several real operations returns the largest of their codes. Trigonometric steps run
// in the angle mode given; callers pass radians for complex arguments of the trigonometric commands.
#pragma once

#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

#pragma pack(push, 1)
// x + iy: the real part first. A complex zero has both parts zero of kind 1.
struct ZQ_Complex {
  zqreal re;
  zqreal im;
};
#pragma pack(pop)
static_assert(sizeof(ZQ_Complex) == 32, "ZQ_Complex is a 32-byte record");

inline constexpr ZQ_Complex ZQ_i = {ZQ_0, ZQ_1};

// ---- Arithmetic (complex_arith.cpp) -----------------------------------------------------------------

// Part by part with the rounding adder.
Errors cadd(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r);
Errors csub(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r);
Errors cmul(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r);
Errors cdiv(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r);
// z divided by a real.
Errors cdivr(const ZQ_Complex *z, const zqreal *a, ZQ_Complex *r);
// A real divided by z.
Errors crdiv(const zqreal *a, const ZQ_Complex *z, ZQ_Complex *r);
// 1 / z.
Errors cInv(const ZQ_Complex *z, ZQ_Complex *r);
// Both parts equal.
bool cEQ(const ZQ_Complex *z, const ZQ_Complex *w);

// ---- Modulus, argument and polar form (complex_polar.cpp) ------------------------------------------

// The modulus sqrt(x^2 + y^2).
Errors cAbs(const ZQ_Complex *z, zqreal *a);
// The argument in the angle mode, from minus to plus the half turn; a negative real gives plus the
// half turn.
Errors cArg(const ZQ_Complex *z, zqreal *a, TAngleMode m);
// (modulus, argument).
Errors cComplexInPolar(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// (modulus cos angle, modulus sin angle). An angle carrying the degree mark is taken in degrees
// whatever the mode.
Errors cRealToComplexPolar(const zqreal *modulus, const zqreal *angle, ZQ_Complex *r, TAngleMode m);

// ---- Exponential and logarithms (complex_explog.cpp) -----------------------------------------------

Errors cExp(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// 10 to the z.
Errors cALog(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cLn(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// Common logarithm.
Errors cLog(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// ln |z|, accurate near modulus 1.
Errors relncomp(const ZQ_Complex *z, zqreal *a);
// ln(x^2 + y^2) computed as ln(1 + (x + 1)(x - 1) + y^2).
Errors lpn1(const zqreal *x, const zqreal *y, zqreal *a);

// ---- Trigonometric and hyperbolic functions (complex_trig.cpp) -------------------------------------

Errors cSin(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cCos(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// The tangent when tangent is set, the cotangent otherwise.
Errors cTan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m, bool tangent);
Errors cSinh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cCosh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cTanh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);

// ---- Inverse functions (complex_inverse.cpp) --------------------------------------------------------

// The common kernel of the inverse sine and cosine; either output may be null.
Errors cASinACos(const ZQ_Complex *z, ZQ_Complex *acos, ZQ_Complex *asin, TAngleMode m);
Errors cASin(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cACos(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cATan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cACot(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cASinh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cACosh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
Errors cATanh(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);

// ---- Powers and roots (complex_power.cpp) ----------------------------------------------------------

// z to the w. The mode is not used: powers always work in radians and degrees internally.
Errors cpow(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r, TAngleMode m);
// z to a real power.
Errors cpowr(const ZQ_Complex *z, const zqreal *a, ZQ_Complex *r, TAngleMode m);
// A real to a complex power.
Errors crpow(const zqreal *a, const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);
// z to the power 1 / w.
Errors cpowinv(const ZQ_Complex *z, const ZQ_Complex *w, ZQ_Complex *r, TAngleMode m);
// The principal square root.
Errors cSqrt(const ZQ_Complex *z, ZQ_Complex *r);
