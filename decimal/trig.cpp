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

// The pseudo-division of theta (1E-8 <= theta < 1) by atan(10^-k): the step counts from decade k0
// and the remainder, the starting y of the pseudo-rotation of (1, rho).
struct TTangentSteps {
  int q[8];
  int k0;
  uint64_t y;
};
[[gnu::always_inline]] inline TTangentSteps PseudoDivide(const zqreal &theta) {
  TTangentSteps d{{}, theta.exp >= -1 ? 1 : -theta.exp - 1, 0};
  // The remainder stays below 10^16 and each subtraction borrows nothing, so the count of
  // subtractions at a decade is the binary quotient of the remainder by the table entry.
  uint64_t rb = bcdbin::BcdToBinary(theta.exp + d.k0 == 0 ? theta.mant << 4 : theta.mant);
  for (int k = d.k0; k <= 7; ++k) {
    const uint64_t count = bcdbin::Divide(rb, kAtanBinary.reciprocal[k]);
    rb -= count * kAtanBinary.entry[k];
    d.q[k] = int(count);
    if (k < 7) rb *= 10;
  }
  d.y = rb;
  return d;
}

// The pseudo-division, then the pseudo-rotation of (1, rho): tan theta = y / x, both positive.
[[gnu::always_inline]] inline void TanKernel(const zqreal &theta, TDigits *y, TDigits *x) {
  const TTangentSteps d = PseudoDivide(theta);
  uint64_t xb, yb = d.y;
  RotateTangent(d.q, d.k0, &xb, &yb);
  *x = DigitsOfUnitsTop(xb, 0);
  *y = DigitsOfUnitsTop(yb, -d.k0);
}

}  // namespace

namespace trans {

namespace {

// v + d, kept out of the selections the compiler would make of it: a branch of its own.
[[gnu::always_inline]] inline void Wrap(uint64_t &v, uint64_t d) {
  v += d;
  __asm__("" : "+r"(v));
}

// One step of the pseudo-rotation at decade k: x less y / 10^2k, y plus x, both modulo 10^16 as
// the sixteen-digit registers wrap. The wraps are rare, so they are branches that predict well
// rather than selections on the chain from one step to the next, and the divisor is a constant.
template <int K>
[[gnu::always_inline]] inline void RotationStep(uint64_t &xr, uint64_t &yr) {
  static constexpr bcdbin::Reciprocal kDivisor = bcdbin::ReciprocalOf(bcdbin::Pow10(2 * K));
  const uint64_t shifted = bcdbin::Divide(yr, kDivisor);
  uint64_t xn = xr - shifted;
  if (__builtin_expect(xr < shifted, 0)) Wrap(xn, bcdbin::kTen16);
  uint64_t sum = yr + xr;
  if (__builtin_expect(sum >= bcdbin::kTen16, 0)) Wrap(sum, 0 - bcdbin::kTen16);
  yr = sum;
  xr = xn;
}

template <int K>
[[gnu::always_inline]] inline void RotateAtDecade(int q, uint64_t &xr, uint64_t &yr) {
  for (int i = 0; i < q; ++i) RotationStep<K>(xr, yr);
}

// The steps of two rotations at decade k, one after the other: the steps of a decade are few, so
// the processor runs the second chain of dependent steps while the first is still going on (this
// does better than steps side by side in one loop, whose counts differ).
template <int K>
[[gnu::always_inline]] inline void RotateTwoAtDecade(int qa, int qb, uint64_t (&x)[2], uint64_t (&y)[2]) {
  RotateAtDecade<K>(qa, x[0], y[0]);
  RotateAtDecade<K>(qb, x[1], y[1]);
}

// The rotation step counts of a decade from 1 to 7 run by f.<K>(...).
template <class F>
[[gnu::always_inline]] inline void AtDecade(int k, F &&f) {
  switch (k) {
    case 7:
      f.template operator()<7>();
      break;
    case 6:
      f.template operator()<6>();
      break;
    case 5:
      f.template operator()<5>();
      break;
    case 4:
      f.template operator()<4>();
      break;
    case 3:
      f.template operator()<3>();
      break;
    case 2:
      f.template operator()<2>();
      break;
    default:
      f.template operator()<1>();
      break;
  }
}

}  // namespace

void RotateTangent(const int (&q)[8], int k0, uint64_t *x, uint64_t *y) {
  uint64_t xr = bcdbin::kTen15, yr = *y;
  for (int k = 7; k >= k0; --k) {
    AtDecade(k, [&]<int K>() { RotateAtDecade<K>(q[K], xr, yr); });
    if (k > k0) yr /= 10;
  }
  *x = xr == 0 ? bcdbin::kTen16 - 1 : xr - 1;
  *y = yr;
}

void RotateTwoTangents(const int (&qa)[8], int ka, const int (&qb)[8], int kb, uint64_t (&x)[2], uint64_t (&y)[2]) {
  x[0] = x[1] = bcdbin::kTen15;
  for (int k = 7; k >= (ka < kb ? ka : kb); --k) {
    AtDecade(k, [&]<int K>() { RotateTwoAtDecade<K>(k >= ka ? qa[K] : 0, k >= kb ? qb[K] : 0, x, y); });
    if (k > ka) y[0] /= 10;
    if (k > kb) y[1] /= 10;
  }
  for (uint64_t &xr : x) xr = xr == 0 ? bcdbin::kTen16 - 1 : xr - 1;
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

namespace {

// One value of fitrig on its way: the state and the reduced angle, then the tangent-type result u
// or the digits t of the square-root route, or the angle at a pole.
struct TTrigLane {
  TrigState s;
  zqreal theta;
  zqreal u = ZQ_0;  // a quotient written into u keeps its type bits: none
  TDigits t{};      // the digits of the tangent or cotangent, for the square-root route
  bool poleHit = false;
  bool kernel = false;  // t comes from the tangent kernel
};

// The reduction of op at x and what a reduced angle outside the kernel's range gives; false when
// x is not finite, *r then not a number.
[[gnu::always_inline]] inline bool StartTrig(const zqreal *xin, TTrigOp op, TAngleMode mode, TTrigLane &l, zqreal *r) {
  if (!zqIsFinite(xin)) {
    *r = ZQ_NaN;
    return false;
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
  l.s = s[0];
  l.theta = theta;
  if (zqIsZero(&theta))
    l.poleHit = s[0].cot;
  else if (theta.exp < -8)
    SmallTangent(theta, s[0].cot, &l.u, &l.t);
  else
    l.kernel = true;
  return true;
}

// The tangent or cotangent from the rotation's registers.
[[gnu::always_inline]] inline void EndKernel(TTrigLane &l, TTrigOp op, uint64_t xb, uint64_t yb, int k0) {
  const TDigits num = DigitsOfUnitsTop(yb, -k0), den = DigitsOfUnitsTop(xb, 0);
  l.t = l.s.cot ? Quotient(den, num) : Quotient(num, den);
  if (op != TrigCos && op != TrigSin) PutDigits(l.t, &l.u);
}

[[gnu::always_inline]] inline void RunKernel(TTrigLane &l, TTrigOp op) {
  const TTangentSteps d = PseudoDivide(l.theta);
  uint64_t xb, yb = d.y;
  RotateTangent(d.q, d.k0, &xb, &yb);
  EndKernel(l, op, xb, yb, d.k0);
}

}  // namespace

Errors fitrig(const zqreal *xin, zqreal *r, TTrigOp op, TAngleMode mode) {
  TTrigLane l;
  if (!StartTrig(xin, op, mode, l, r)) return ERNone;
  if (l.kernel) RunKernel(l, op);
  return Finish(l.u, l.t, l.poleHit, l.s, op, r);
}

void fitrig2(const zqreal *const (&x)[2], const TTrigOp (&op)[2], TAngleMode mode, zqreal (&r)[2], Errors (&e)[2]) {
  TTrigLane l[2];
  bool live[2];
  for (int i = 0; i < 2; ++i) {
    live[i] = StartTrig(x[i], op[i], mode, l[i], &r[i]);
    if (!live[i]) e[i] = ERNone;
  }
  if (live[0] && l[0].kernel && live[1] && l[1].kernel) {
    const TTangentSteps a = PseudoDivide(l[0].theta), b = PseudoDivide(l[1].theta);
    uint64_t xs[2], ys[2] = {a.y, b.y};
    RotateTwoTangents(a.q, a.k0, b.q, b.k0, xs, ys);
    EndKernel(l[0], op[0], xs[0], ys[0], a.k0);
    EndKernel(l[1], op[1], xs[1], ys[1], b.k0);
  } else {
    for (int i = 0; i < 2; ++i)
      if (live[i] && l[i].kernel) RunKernel(l[i], op[i]);
  }
  for (int i = 0; i < 2; ++i)
    if (live[i]) e[i] = Finish(l[i].u, l[i].t, l[i].poleHit, l[i].s, op[i], &r[i]);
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
