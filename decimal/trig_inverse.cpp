// Arctangent, arccotangent, arccosine and arcsine: the tangent of the angle is decomposed by
// pseudo-division of the vector (1, t) into multiples of atan(10^-k).
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// An angle given in whole degrees (0, 45, 90, 135 or 180, with a sign), written in the mode.
Errors ExactAngle(int degrees, TAngleMode mode, zqreal *r) {
  if (degrees == 0) {
    *r = ZQ_0;
    return ERNone;
  }
  int a = degrees < 0 ? -degrees : degrees;
  Errors e = ERNone;
  zqreal v;
  if (mode == AngleDegrees) {
    v = a == 45 ? ZQ_45 : a == 90 ? ZQ_90 : a == 135 ? ZQ_135 : ZQ_180;
  } else if (mode == AngleGrads) {
    v = a == 45 ? ZQ_50 : a == 90 ? ZQ_100 : a == 135 ? ZQ_150 : ZQ_200;
  } else {
    v = a == 45 ? ZQ_PIdiv4 : a == 90 ? ZQ_PIdiv2 : a == 135 ? ZQ_3PIdiv4 : ZQ_PI;
    e = ERInexact;
  }
  *r = degrees < 0 ? Negated(v) : v;
  return e;
}

// The exact angle of an argument that has one, in degrees; false when there is none.
bool ExactCase(const zqreal &x, TTrigOp op, int *degrees) {
  const int sign = zqIsNeg(&x) ? -1 : 1;
  if (zqIsInf(&x)) {
    *degrees = op == TrigCot ? 0 : 90 * sign;
    return true;
  }
  if (zqIsZero(&x)) {
    *degrees = op == TrigCot || op == TrigCos ? 90 : 0;
    return true;
  }
  if (!IsOne(x)) return false;
  switch (op) {
    case TrigTan:
    case TrigCot:
      *degrees = 45 * sign;
      break;
    case TrigCos:
      *degrees = sign > 0 ? 0 : 180;
      break;
    case TrigSin:
      *degrees = 90 * sign;
      break;
  }
  return true;
}

// A 32-digit BCD fixed-point value in two words: hi holds the units digit in nibble 14 and the
// first fourteen decimals, lo the next sixteen.
struct Wide {
  uint64_t hi, lo;
};

Wide Add(Wide a, Wide b) {
  uint64_t lo = dcbAddAdjust(a.lo, b.lo);
  uint64_t hi = dcbAddAdjust(a.hi, b.hi);
  if (lo < a.lo) hi = dcbAddAdjust(hi, 1);
  return {hi, lo};
}

// a - b for a >= b.
Wide Sub(Wide a, Wide b) {
  uint64_t lo = dcbSubAdjust(b.lo, a.lo);
  uint64_t hi = dcbSubAdjust(b.hi, a.hi);
  if (a.lo < b.lo) hi = dcbSubAdjust(1, hi);
  return {hi, lo};
}

bool NotBelow(Wide a, Wide b) { return a.hi > b.hi || (a.hi == b.hi && a.lo >= b.lo); }

// Divides by 10^n (n below 16), dropping the digits shifted out.
Wide ShiftRight(Wide a, int n) {
  if (n == 0) return a;
  return {a.hi >> (4 * n), (a.lo >> (4 * n)) | (a.hi << (64 - 4 * n))};
}

Wide ShiftLeft(Wide a) { return {(a.hi << 4) | (a.lo >> 60), a.lo << 4}; }

// The value of a register times 10^exp, to fifteen digits.
zqreal WideToReal(Wide a, int exp) {
  if (a.hi == 0 && a.lo == 0) return ZQ_0;
  while ((a.hi >> 56) == 0) {
    a = ShiftLeft(a);
    --exp;
  }
  zqreal z{0, 0, ZQKindPos, exp, a.hi};
  fNorm(ERNone, &z);
  return z;
}

// atan t for 1E-7 <= t < 1: while y >= x * 10^-k the vector turns by -atan(10^-k); the residual
// angle is y / x. At decade k the y register holds y * 10^k.
zqreal AtanKernel(const zqreal &t) {
  const int k0 = -t.exp;
  Wide xr{kUnitLead, 0}, yr{t.mant, 0};
  int q[8] = {};
  for (int k = k0; k <= 7; ++k) {
    while (NotBelow(yr, xr)) {
      Wide xn = Add(xr, ShiftRight(yr, 2 * k));
      yr = Sub(yr, xr);
      xr = xn;
      ++q[k];
    }
    if (k < 7) yr = ShiftLeft(yr);
  }
  zqreal y = WideToReal(yr, -7), x = WideToReal(xr, 0), residual;
  fdiv(&y, &x, &residual);
  uint64_t sum = 0;
  for (int k = 7; k >= k0; --k) {
    sum = dcbAddAdjust(sum, dcbMul(kAtanTable[k], unsigned(q[k])));
    if (k > k0) sum >>= 4;
  }
  zqreal theta = FromUnitsTop(sum, -k0);
  fadd(&theta, &residual, &theta);
  return theta;
}

}  // namespace

Errors fiatrig(const zqreal *xin, zqreal *r, TTrigOp op, TAngleMode mode) {
  if (zqIsNaN(xin)) {
    *r = *xin;
    return ERNone;
  }
  const zqreal x = *xin;
  const bool inverseSine = op == TrigSin || op == TrigCos;
  if (inverseSine && !zqIsZero(&x) && (!zqIsFinite(&x) || x.exp > 0 || (x.exp == 0 && !IsOne(x)))) {
    *r = ZQ_NaN;
    return ERATrigSup1;
  }
  int degrees = 0;
  if (ExactCase(x, op, &degrees)) return ExactAngle(degrees, mode, r);

  const bool negative = zqIsNeg(&x);
  const zqreal ax = Magnitude(x);
  bool complement = op == TrigCos;
  zqreal t = ax;
  if (op == TrigCot) {
    fdiv(&ZQ_1, &ax, &t);
  } else if (inverseSine) {
    zqreal a, b;
    fadd(&ax, &ZQ_1, &a);
    fadd(&ax, &ZQ_N1, &b);
    fmul(&a, &b, &a);
    a = Negated(a);
    fisqrt(&a, &a);
    fdiv(&ax, &a, &t);
  }
  if (t.exp >= 0) {
    fdiv(&ZQ_1, &t, &t);
    complement = !complement;
  }
  zqreal theta;
  if (IsOne(t))
    theta = ZQ_PIdiv4;
  else if (t.exp < -7)
    theta = t;
  else
    theta = AtanKernel(t);

  // The arccosine of a negative argument is the half turn less the arccosine of its magnitude:
  // pi/2 + asin|x|, or pi - atan(1/t) when the tangent was inverted above.
  if (complement) {
    zqreal sub = op == TrigCos && negative ? theta : Negated(theta);
    fadd(&ZQ_PIdiv2, &sub, &theta);
  } else if (op == TrigCos && negative) {
    zqreal sub = Negated(theta);
    fadd(&ZQ_PI, &sub, &theta);
  }

  if (mode == AngleDegrees) {
    fdiv(&theta, &ZQ_PIDiv180, &theta);
  } else if (mode == AngleGrads) {
    if (!zqIsZero(&theta)) theta.exp += 2;
    fdiv(&theta, &ZQ_PIdiv2, &theta);
  }
  Errors e = ERInexact;
  if (mode != AngleRadians && inverseSine && ax.exp == -1 && ax.mant == 0x0500000000000000ULL) {
    RoundHalfUp12(&theta);
    e = ERNone;
  }
  if (negative && op != TrigCos) theta = Negated(theta);
  PutComputed(r, theta);
  return e;
}
