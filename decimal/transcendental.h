// Elementary and transcendental functions on zqreal: trigonometry and its inverses in three angle
// modes, exponential and logarithms, hyperbolic functions, powers and roots, hours-minutes-seconds
// conversions and temperature conversions.
//
// The kernels are decimal pseudo-division / pseudo-multiplication routines in BCD; results carry
// 15 digits (code 1, inexact) unless the routine name ends in _L.
#pragma once

#include "decimal/zqreal.h"

enum TAngleMode : int {
  AngleRadians = 0,
  AngleDegrees = 1,
  AngleGrads = 2,
};

// For fiatrig the same codes select arctangent, arccotangent, arccosine and arcsine.
enum TTrigOp : int {
  TrigTan = 0,
  TrigCot = 1,
  TrigCos = 2,
  TrigSin = 3,
};

// ---- Trigonometry (trig*.cpp) ------------------------------------------------------------------

// Tangent, cotangent, cosine or sine of x taken in the angle mode.
Errors fitrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode mode);
// Two values of fitrig at once, op[i] of *x[i] into r[i] with its code in e[i], the same bytes as
// fitrig gives each: the two computations run side by side, each filling the other's waits. The
// outputs are not the inputs.
void fitrig2(const zqreal *const (&x)[2], const TTrigOp (&op)[2], TAngleMode mode, zqreal (&r)[2], Errors (&e)[2]);
// Sine and cosine of x in the angle mode at once, the same bytes as fitrig gives each, from one
// reduction and one tangent kernel; the code is the larger of the two. The outputs are distinct.
Errors fisincos(const zqreal *x, zqreal *sine, zqreal *cosine, TAngleMode mode);
// fitrig of op at *x into *r with its code in *e, and fisincos of *theta with its code returned, at
// once: the same bytes as each gives alone, the two tangent kernels side by side.
Errors fitrigsincos(const zqreal *x, zqreal *r, TTrigOp op, Errors *e, const zqreal *theta, zqreal *sine,
                    zqreal *cosine, TAngleMode mode);
// The inverse function of op, with the result in the angle mode.
Errors fiatrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode mode);

// ---- Square root at user precision (arith_muldiv.cpp) ------------------------------------------

// fisqrt followed by fNorm_L: the square root rounded to twelve digits in its own pass, with the
// same bytes and code.
Errors fisqrt_L(const zqreal *x, zqreal *r);

// ---- Exponential and logarithms (explog*.cpp) ----------------------------------------------------

// e = e^x and em1 = e^x - 1 for a finite x; either output may be null. From 1 on, a digit in the
// carry nibble of x is taken as a sixteenth digit (the power routine passes its product so).
Errors fexpm(const zqreal *x, zqreal *e, zqreal *em1);
// fexpm that also accepts not-a-number and the infinities.
Errors fiexpm(const zqreal *x, zqreal *e, zqreal *em1);
// fiexpm with both outputs rounded to user precision.
Errors fiexpm_L(const zqreal *x, zqreal *e, zqreal *em1);
// Logarithm kernel. With plusOne, x stands for 1 + x; negative flags a negative plusOne argument.
Errors fLnCore(const zqreal *x, zqreal *r, bool plusOne, bool negative);
Errors fln(const zqreal *x, zqreal *r);
Errors filn(const zqreal *x, zqreal *r);
// ln(1 + x), accurate near 0.
Errors flnp1(const zqreal *x, zqreal *r);
Errors filnp1(const zqreal *x, zqreal *r);
Errors filnp1_L(const zqreal *x, zqreal *r);
// Common logarithm.
Errors filog(const zqreal *x, zqreal *r);
Errors flog(const zqreal *x, zqreal *r);
// x becomes 2x / (2 - x): e^x - 1 from a small x, or -ln(1 - x) from a small x.
void fPadeExpm1(zqreal *x);
// x becomes x / (1 + x), on the mantissa.
void lnsub(zqreal *x);

// ---- Hyperbolic functions (hyper*.cpp) -----------------------------------------------------------

// Hyperbolic sine and cosine; either output may be null.
Errors fisincosh(const zqreal *x, zqreal *s, zqreal *c);
Errors fitanh(const zqreal *x, zqreal *r);
Errors fiasinh(const zqreal *x, zqreal *r);
Errors fiacosh(const zqreal *x, zqreal *r);
Errors fiatanh(const zqreal *x, zqreal *r);

// ---- Powers and roots (power*.cpp) ---------------------------------------------------------------

enum : int {
  PowSpecialValues = 1,      // settle not-a-number and infinite operands
  PowZeroZeroUndefined = 2,  // 0^0 is not-a-number with code 56
};

// x to the y.
Errors fpow(const zqreal *x, const zqreal *y, zqreal *r, int flags);
// fpow with both flags, rounded to user precision. The flag is not used.
Errors fipow0p0_L(const zqreal *x, const zqreal *y, zqreal *r, bool unused = false);
// The n-th root of x; finthroot also accepts special values.
Errors finthroot(const zqreal *x, const zqreal *n, zqreal *r);
Errors fnthroot(const zqreal *x, const zqreal *n, zqreal *r);

// ---- Hours, minutes, seconds and temperatures (hms*.cpp) -----------------------------------------

// Decimal hours to the H.MMSS form.
zqreal fToHMS(const zqreal *x);
// Splits decimal hours into whole hours, minutes, whole seconds and the fraction of a second.
// Returns true when x is negative.
bool fToHMS2(const zqreal *x, zqreal *hours, int *minutes, int *seconds, zqreal *fraction);
// Decimal hours of an H.MMSS value.
zqreal fHMSOut(const zqreal *x);
// Fahrenheit to Celsius and back, at user precision.
Errors fiConvFTOC(const zqreal *x, zqreal *r);
Errors fiConvCTOF(const zqreal *x, zqreal *r);
