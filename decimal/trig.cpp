// Tangent, cotangent, cosine and sine. The argument is reduced exactly against 32-digit turns, the
// reduced angle decomposed into multiples of atan(10^-k) and the tangent rebuilt by pseudo-rotation;
// cosine and sine follow from the tangent and cotangent as 1 / sqrt(1 + u^2).
#include <algorithm>
#include <cstddef>

#include "decimal/bcd_binary.h"
#include "decimal/trans_internal.h"
#include "decimal/trig_binary.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// Reduction constants. Radians keep their units digit at position 30, degrees at 28, so the
// remainder times 10 always fits during the long division.
constexpr int kRadUnits = 30;
constexpr int kDegUnits = 28;
constexpr Reg32 kRadTurn = RegFromDigits("6283185307179586476925286766559", kRadUnits);
constexpr Reg32 kRadQuarter = RegFromDigits("15707963267948966192313216916397", kRadUnits);
constexpr Reg32 kRadEighth = RegFromDigits("078539816339744830961566084581988", kRadUnits);
constexpr Reg32 kDegTurn = RegFromDigits("360", kDegUnits + 2);
constexpr Reg32 kDegQuarter = RegFromDigits("90", kDegUnits + 1);
constexpr Reg32 kDegEighth = RegFromDigits("45", kDegUnits + 1);
constexpr Reg32 kDeg30 = RegFromDigits("30", kDegUnits + 1);

// The entries of kAtanTable as binary integers and their reciprocals, for the pseudo-division.
constexpr auto kAtanBinary = [] {
  struct Table {
    uint64_t entry[8];
    bcdbin::Reciprocal reciprocal[8];
  } t{};
  for (int k = 1; k < 8; ++k) {
    t.entry[k] = bcdbin::BcdToBinary(kAtanTable[k]);
    t.reciprocal[k] = bcdbin::ReciprocalOf(t.entry[k]);
  }
  return t;
}();

// Which function of the reduced angle is computed, and the two sign bits.
struct TrigState {
  bool cot;       // the cotangent of the reduced angle is wanted, else its tangent
  bool tanSign;   // negate a tangent-type result
  bool rootSign;  // negate a result of the square-root route
  bool keep;      // keep fifteen digits; cleared for the exact angles of the degree mode
};

// One quarter turn taken off the angle.
void QuarterTurn(TrigState &s) {
  if (!s.cot) s.rootSign = !s.rootSign;
  s.tanSign = !s.tanSign;
  s.cot = !s.cot;
}

// Reduces a positive angle of exponent -1 or more into [0, eighth turn]; returns it in radians or
// degrees as the mode says. The turns it takes off apply to each of the states (sine and cosine of
// one angle share the reduction).
template <size_t N>
[[gnu::always_inline]] inline zqreal Reduce(const zqreal &x, bool degrees, bool root, TrigState (&states)[N]) {
  const int units = degrees ? kDegUnits : kRadUnits;
  const Reg32 &turn = degrees ? kDegTurn : kRadTurn;
  const Reg32 &quarter = degrees ? kDegQuarter : kRadQuarter;
  const Reg32 &eighth = degrees ? kDegEighth : kRadEighth;
  Reg32 r{{0, 0, 0, 0}};
  RegPlaceMantissa(r, x.mant, x.exp >= 0 ? units : units - 1);
  for (int j = x.exp; j >= 0; --j) {
    RegSubtractWhile(turn, r);
    if (j > 0) RegShiftLeft(r);
  }
  const unsigned quarters = RegSubtractWhile(quarter, r);
  for (TrigState &s : states)
    for (unsigned n = quarters; n > 0; --n) QuarterTurn(s);
  if (RegGreater(r, eighth)) {
    Reg32 t = quarter;
    dcbsub128(r.w, t.w);
    r = t;
    for (TrigState &s : states) s.cot = !s.cot;
  }
  if (degrees) {
    const bool atEighth = !root && RegEqual(r, eighth), at30 = root && RegEqual(r, kDeg30);
    for (TrigState &s : states)
      if (atEighth || (at30 && s.cot)) s.keep = false;
  }
  return RegToReal(r, units);
}

// Pseudo-division of theta (1E-8 <= theta < 1) by atan(10^-k), then pseudo-rotation of (1, rho):
// tan theta = y / x, both positive.
[[gnu::always_inline]] inline void TanKernel(const zqreal &theta, TDigits *y, TDigits *x) {
  const int k0 = theta.exp >= -1 ? 1 : -theta.exp - 1;
  // The remainder stays below 10^16 and each subtraction borrows nothing, so the count of
  // subtractions at a decade is the binary quotient of the remainder by the table entry.
  uint64_t rb = bcdbin::BcdToBinary(theta.exp + k0 == 0 ? theta.mant << 4 : theta.mant);
  int q[8] = {};
  for (int k = k0; k <= 7; ++k) {
    const uint64_t count = bcdbin::Divide(rb, kAtanBinary.reciprocal[k]);
    rb -= count * kAtanBinary.entry[k];
    q[k] = int(count);
    if (k < 7) rb *= 10;
  }
  uint64_t xb, yb = rb;
  RotateTangent(q, k0, &xb, &yb);
  *x = DigitsOfUnitsTop(xb, 0);
  *y = DigitsOfUnitsTop(yb, -k0);
}

}  // namespace

namespace trans {

namespace {

// q steps of the pseudo-rotation at decade k: x less y / 10^2k, y plus x, both modulo 10^16 as
// the sixteen-digit registers wrap. The wraps are rare, so they are branches that predict well
// rather than selections on the chain from one step to the next, and the divisor is a constant.
// v + d, kept out of the selections the compiler would make of it: a branch of its own.
[[gnu::always_inline]] inline void Wrap(uint64_t &v, uint64_t d) {
  v += d;
  __asm__("" : "+r"(v));
}

template <int K>
[[gnu::always_inline]] inline void RotateAtDecade(int q, uint64_t &xr, uint64_t &yr) {
  static constexpr bcdbin::Reciprocal kDivisor = bcdbin::ReciprocalOf(bcdbin::Pow10(2 * K));
  for (int i = 0; i < q; ++i) {
    const uint64_t shifted = bcdbin::Divide(yr, kDivisor);
    uint64_t xn = xr - shifted;
    if (__builtin_expect(xr < shifted, 0)) Wrap(xn, bcdbin::kTen16);
    uint64_t sum = yr + xr;
    if (__builtin_expect(sum >= bcdbin::kTen16, 0)) Wrap(sum, 0 - bcdbin::kTen16);
    yr = sum;
    xr = xn;
  }
}

}  // namespace

void RotateTangent(const int (&q)[8], int k0, uint64_t *x, uint64_t *y) {
  uint64_t xr = bcdbin::kTen15, yr = *y;
  for (int k = 7; k >= k0; --k) {
    switch (k) {
      case 7:
        RotateAtDecade<7>(q[7], xr, yr);
        break;
      case 6:
        RotateAtDecade<6>(q[6], xr, yr);
        break;
      case 5:
        RotateAtDecade<5>(q[5], xr, yr);
        break;
      case 4:
        RotateAtDecade<4>(q[4], xr, yr);
        break;
      case 3:
        RotateAtDecade<3>(q[3], xr, yr);
        break;
      case 2:
        RotateAtDecade<2>(q[2], xr, yr);
        break;
      default:
        RotateAtDecade<1>(q[1], xr, yr);
        break;
    }
    if (k > k0) yr /= 10;
  }
  *x = xr == 0 ? bcdbin::kTen16 - 1 : xr - 1;
  *y = yr;
}

}  // namespace trans

namespace {

// The result of op in the state s from the reduced angle: u holds a tangent-type result, t the
// digits of the tangent or cotangent for the square-root route, poleHit the angle at a pole.
[[gnu::always_inline]] inline Errors Finish(zqreal u, const TDigits &t, bool poleHit, TrigState s, TTrigOp op,
                                            zqreal *r) {
  const bool root = op == TrigCos || op == TrigSin;
  if (poleHit) {
    if (!root) {
      *r = s.tanSign ? ZQ_PInf : ZQ_NInf;
      return ERInfiniteResult;
    }
    u = ZQ_0;
    if (op == TrigCos) s.rootSign = !s.rootSign;
  } else if (root) {
    CosOfAtan(t, &u);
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

// A small reduced angle is its own tangent; its cotangent is its reciprocal.
[[gnu::always_inline]] inline void SmallTangent(const zqreal &theta, bool cot, zqreal *u, TDigits *t) {
  *u = theta;
  if (cot) fdiv(&ZQ_1, &theta, u);
  *t = {bcdbin::BcdToBinary(u->mant), u->exp};
}

}  // namespace

Errors fitrig(const zqreal *xin, zqreal *r, TTrigOp op, TAngleMode mode) {
  if (!zqIsFinite(xin)) {
    *r = ZQ_NaN;
    return ERNone;
  }
  zqreal x = *xin;
  if (mode == AngleGrads) fmul(&x, &ZQ_0p9, &x);
  const bool root = op == TrigCos || op == TrigSin;
  const bool negative = zqIsNeg(&x) && !zqIsZero(&x);
  TrigState s[1] = {
      {op == TrigCot || op == TrigSin, negative, negative && (op == TrigSin || op == TrigCot), !zqIsZero(&x)}};
  x = Magnitude(x);
  const bool degrees = mode != AngleRadians;

  zqreal theta = x;
  if (!zqIsZero(&x) && x.exp >= -1) theta = Reduce(x, degrees, root, s);
  if (degrees) fmul(&theta, &ZQ_PIDiv180, &theta);

  zqreal u = ZQ_0;  // a quotient written into u keeps its type bits: none
  TDigits t{};      // the digits of the tangent or cotangent, for the square-root route
  bool poleHit = false;
  if (zqIsZero(&theta)) {
    poleHit = s[0].cot;
  } else if (theta.exp < -8) {
    SmallTangent(theta, s[0].cot, &u, &t);
  } else {
    TDigits num, den;
    TanKernel(theta, &num, &den);
    t = s[0].cot ? Quotient(den, num) : Quotient(num, den);
    if (!root) PutDigits(t, &u);
  }
  return Finish(u, t, poleHit, s[0], op, r);
}

Errors fisincos(const zqreal *xin, zqreal *sine, zqreal *cosine, TAngleMode mode) {
  if (!zqIsFinite(xin)) {
    *sine = *cosine = ZQ_NaN;
    return ERNone;
  }
  zqreal x = *xin;
  if (mode == AngleGrads) fmul(&x, &ZQ_0p9, &x);
  const bool negative = zqIsNeg(&x) && !zqIsZero(&x);
  // The sine's state, then the cosine's: the one takes the cotangent where the other the tangent.
  TrigState s[2] = {{true, negative, negative, !zqIsZero(&x)}, {false, negative, false, !zqIsZero(&x)}};
  x = Magnitude(x);
  const bool degrees = mode != AngleRadians;

  zqreal theta = x;
  if (!zqIsZero(&x) && x.exp >= -1) theta = Reduce(x, degrees, true, s);
  if (degrees) fmul(&theta, &ZQ_PIDiv180, &theta);

  zqreal u[2] = {ZQ_0, ZQ_0};
  TDigits t[2] = {};
  bool poleHit[2] = {false, false};
  if (zqIsZero(&theta)) {
    for (int i = 0; i < 2; ++i) poleHit[i] = s[i].cot;
  } else if (theta.exp < -8) {
    for (int i = 0; i < 2; ++i) SmallTangent(theta, s[i].cot, &u[i], &t[i]);
  } else {
    TDigits num, den;
    TanKernel(theta, &num, &den);
    for (int i = 0; i < 2; ++i) t[i] = s[i].cot ? Quotient(den, num) : Quotient(num, den);
  }
  const Errors es = Finish(u[0], t[0], poleHit[0], s[0], TrigSin, sine);
  const Errors ec = Finish(u[1], t[1], poleHit[1], s[1], TrigCos, cosine);
  return std::max(es, ec);
}
