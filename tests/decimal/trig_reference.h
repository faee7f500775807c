// The trigonometric functions as they were computed before the tangent kernel and the square-root
// route moved to binary integers, kept as the reference the differential test compares them with:
// the reduction on BCD registers, the pseudo-rotation on BCD words, and the tangent, cotangent,
// cosine and sine from the rotation's two registers through the decimal division, product, sum
// and square root.
#pragma once

#include <cstdint>

#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"
#include "tests/decimal/bcd_reference.h"

namespace trigref {

using namespace trans;

// Digit place of the units in the 32-digit register. Both turns, 6.28 and 360, then start at place
// 30, so a remainder below one turn can be multiplied by ten without losing its top digit.
constexpr int kRadUnits = 30;
constexpr int kDegUnits = 28;
constexpr Reg32 kRadTurn = RegFromDigits("6283185307179586476925286766559", kRadUnits);
constexpr Reg32 kRadQuarter = RegFromDigits("15707963267948966192313216916397", kRadUnits);
constexpr Reg32 kRadEighth = RegFromDigits("078539816339744830961566084581988", kRadUnits);
constexpr Reg32 kDegTurn = RegFromDigits("360", kDegUnits + 2);
constexpr Reg32 kDegQuarter = RegFromDigits("90", kDegUnits + 1);
constexpr Reg32 kDegEighth = RegFromDigits("45", kDegUnits + 1);
constexpr Reg32 kDeg30 = RegFromDigits("30", kDegUnits + 1);

// The result is the cotangent of the reduced angle if cot is set, else its tangent. tanSign
// negates a tangent or cotangent, rootSign a sine or cosine; without keep the result is rounded to
// 12 digits and reported exact.
struct TrigState {
  bool cot, tanSign, rootSign, keep;
};

// tan(a + 90°) = -cot(a). For the root functions cot stands for sine: cosine turns into minus
// sine, sine into plain cosine, so rootSign must be tested before cot flips.
inline void QuarterTurn(TrigState &s) {
  if (!s.cot) s.rootSign = !s.rootSign;
  s.tanSign = !s.tanSign;
  s.cot = !s.cot;
}

// Needs a magnitude with exponent -1 or more; returns an angle of at most an eighth turn.
inline zqreal Reduce(const zqreal &x, bool degrees, bool root, TrigState &s) {
  const int units = degrees ? kDegUnits : kRadUnits;
  const Reg32 &turn = degrees ? kDegTurn : kRadTurn;
  const Reg32 &quarter = degrees ? kDegQuarter : kRadQuarter;
  const Reg32 &eighth = degrees ? kDegEighth : kRadEighth;
  Reg32 r{{0, 0, 0, 0}};
  bcdref::RegPlaceMantissa(r, x.mant, x.exp >= 0 ? units : units - 1);
  // Long division, keeping only the remainder: 750 degrees enters as 7.5, becomes 75, then 750,
  // and two turns off leave 30.
  for (int j = x.exp; j >= 0; --j) {
    RegSubtractWhile(turn, r);
    if (j > 0) RegShiftLeft(r);
  }
  for (unsigned n = RegSubtractWhile(quarter, r); n > 0; --n) QuarterTurn(s);
  // tan(90° - a) = cot(a), with no change of sign.
  if (RegGreater(r, eighth)) {
    Reg32 t = quarter;
    dcbsub128(r.w, t.w);
    r = t;
    s.cot = !s.cot;
  }
  // Exact cases: tangent or cotangent of 45°, and sine of 30°, which cosine of 60° also reaches
  // here.
  if (degrees) {
    if (!root && RegEqual(r, eighth)) s.keep = false;
    if (root && s.cot && RegEqual(r, kDeg30)) s.keep = false;
  }
  return bcdref::RegToReal(r, units);
}

// The pseudo-division counts each decade's subtractions of atan(10^-k) one at a time.
inline void TanKernel(const zqreal &theta, zqreal *y, zqreal *x) {
  const int k0 = theta.exp >= -1 ? 1 : -theta.exp - 1;
  // Scales rb to theta * 10^(15 + k0), whichever exponent theta has.
  uint64_t rb = bcdref::BcdToBinary(theta.exp + k0 == 0 ? theta.mant << 4 : theta.mant);
  int q[8] = {};
  for (int k = k0; k <= 7; ++k) {
    const uint64_t entry = bcdref::BcdToBinary(kAtanTable[k]);
    while (rb >= entry) {
      rb -= entry;
      ++q[k];
    }
    if (k < 7) rb *= 10;
  }
  uint64_t xr, yr = bcdref::BinToBcd(rb);
  bcdref::RotateTangent(q, k0, &xr, &yr);
  *x = FromUnitsTop(xr, 0);
  *y = FromUnitsTop(yr, -k0);
}

inline Errors Trig(const zqreal *xin, zqreal *r, TTrigOp op, TAngleMode mode) {
  if (!zqIsFinite(xin)) {
    *r = ZQ_NaN;
    return ERNone;
  }
  zqreal x = *xin;
  if (mode == AngleGrads) fmul(&x, &ZQ_0p9, &x);
  const bool root = op == TrigCos || op == TrigSin;
  const bool negative = zqIsNeg(&x) && !zqIsZero(&x);
  TrigState s{op == TrigCot || op == TrigSin, negative, negative && (op == TrigSin || op == TrigCot), !zqIsZero(&x)};
  x = Magnitude(x);
  const bool degrees = mode != AngleRadians;

  zqreal theta = x;
  if (!zqIsZero(&x) && x.exp >= -1) theta = Reduce(x, degrees, root, s);
  if (degrees) fmul(&theta, &ZQ_PIDiv180, &theta);

  zqreal u = ZQ_0;
  bool poleHit = false;
  if (zqIsZero(&theta)) {
    u = ZQ_0;
    poleHit = s.cot;
  } else if (theta.exp < -8) {
    u = theta;
    if (s.cot) fdiv(&ZQ_1, &theta, &u);
  } else {
    zqreal num, den;
    TanKernel(theta, &num, &den);
    if (s.cot)
      fdiv(&den, &num, &u);
    else
      fdiv(&num, &den, &u);
  }

  if (poleHit) {
    if (!root) {
      *r = s.tanSign ? ZQ_PInf : ZQ_NInf;
      return ERInfiniteResult;
    }
    u = ZQ_0;
    if (op == TrigCos) s.rootSign = !s.rootSign;
  } else if (root) {
    // Sine of 30° has u = cot 30° = 1.732..., so 1 / sqrt(3 + 1) = 0.5.
    zqreal sq;
    fimul(&u, &u, &sq);
    fiadd(&sq, &ZQ_1, &sq);
    fisqrt(&sq, &sq);
    fidiv(&ZQ_1, &sq, &u);
  }

  Errors e = ERInexact;
  if (!s.keep) {
    RoundHalfUp12(&u);
    e = ERNone;
  }
  if (root ? s.rootSign : s.tanSign) u = Negated(u);
  PutComputed(r, u);
  return e;
}

}  // namespace trigref
