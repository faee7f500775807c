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

using bcdbin::u128;

// A register's value as a binary integer, digit 0 its units.
constexpr u128 RegValue(const Reg32 &r) {
  u128 v = 0;
  for (int pos = 31; pos >= 0; --pos) v = v * 10 + ((r.w[pos / 8] >> (4 * (pos % 8))) & 0xF);
  return v;
}

constexpr u128 Pow10Wide(int j) { return j == 0 ? 1 : 10 * Pow10Wide(j - 1); }

// The largest scale 10^s of a mantissa read as an integer that one 64-bit word holds: up to it the
// turns can come off in binary.
constexpr int kBinaryScaleMax = 19;
static_assert(bcdbin::Pow10(kBinaryScaleMax) / 10 < ~uint64_t(0) / 10, "10^19 fits in 64 bits");

// The reduction constants of a mode as binary integers of the register's units: the turn, zero to
// four quarter turns, the eighth, thirty degrees; and 10^s / turn, the turns in a mantissa scaled by
// 10^s, to estimate their count.
struct TBinaryTurns {
  u128 turn;
  u128 quarters[5];
  u128 eighth, at30;
  double turnsPerScale[kBinaryScaleMax + 1];
};
constexpr TBinaryTurns BinaryTurns(const Reg32 &turn, const Reg32 &quarter, const Reg32 &eighth) {
  TBinaryTurns t{RegValue(turn), {}, RegValue(eighth), RegValue(kDeg30), {}};
  for (int n = 0; n < 5; ++n) t.quarters[n] = RegValue(quarter) * unsigned(n);
  for (int s = 0; s <= kBinaryScaleMax; ++s) t.turnsPerScale[s] = double(Pow10Wide(s)) / double(t.turn);
  return t;
}
constexpr TBinaryTurns kRadTurns = BinaryTurns(kRadTurn, kRadQuarter, kRadEighth);
constexpr TBinaryTurns kDegTurns = BinaryTurns(kDegTurn, kDegQuarter, kDegEighth);
static_assert(kRadTurns.quarters[4] < kRadTurns.turn && kDegTurns.quarters[4] <= kDegTurns.turn,
              "what the turns leave holds at most four quarters");

// The registers' values are below 10^32: the powers of ten to 10^32 for their digit counts.
constexpr auto kWidePow10 = [] {
  struct Table {
    u128 p[33];
  } t{};
  for (int j = 0; j <= 32; ++j) t.p[j] = Pow10Wide(j);
  return t;
}();

// The turns taken off v = m 10^s (s at most kBinaryScaleMax): v modulo the turn, as the register's
// long division by the turn leaves it. The count of turns estimated in floating point is off by at
// most one, which the remainder's sign or size shows.
inline u128 TurnsOffBinary(uint64_t m, int s, const TBinaryTurns &t) {
  const u128 v = u128(m) * bcdbin::Pow10(s);
  const uint64_t count = uint64_t(double(m) * t.turnsPerScale[s]);
  u128 r = v - u128(count) * t.turn;
  if (__int128(r) < 0) r += t.turn;
  if (r >= t.turn) r -= t.turn;
  return r;
}

// A positive integer below 10^32 whose units sit at position units as a zqreal: fifteen digits
// kept from the first non-zero one, the rest dropped, as the register's digits give them.
inline zqreal RealOfUnits(u128 r, int units) {
  if (r == 0) return ZQ_0;
  const uint64_t high = uint64_t(r >> 64);
  const int bits = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(uint64_t(r));
  int top = (bits * 1233) >> 12;  // floor(log10(r)) or one more
  top -= r < kWidePow10.p[top];
  uint64_t m;
  if (top >= 14) {
    uint64_t rest;
    m = bcdbin::DivideNarrow(r, uint64_t(kWidePow10.p[top - 14]), &rest);
  } else {
    m = uint64_t(r) * bcdbin::Pow10(14 - top);
  }
  return zqreal{0, ZQTypeNormalised, ZQKindPos, top - units, bcdbin::BinaryToBcd(m)};
}

// The reduction of an angle whose mantissa read as an integer m and scaled by 10^scale is its
// value at the register's units, in binary: the turns, the quarters and the eighth come off as the
// register's digit loops take them off.
template <size_t N>
[[gnu::always_inline]] inline zqreal ReduceBinary(const zqreal &x, int scale, bool degrees, bool root,
                                                  TrigState (&states)[N]) {
  const int units = degrees ? kDegUnits : kRadUnits;
  const TBinaryTurns &t = degrees ? kDegTurns : kRadTurns;
  u128 r = TurnsOffBinary(bcdbin::BcdToBinary(x.mant), scale, t);
  const unsigned quarters = unsigned(r >= t.quarters[1]) + unsigned(r >= t.quarters[2]) + unsigned(r >= t.quarters[3]) +
                            unsigned(r >= t.quarters[4]);
  r -= t.quarters[quarters];
  for (TrigState &s : states)
    for (unsigned n = quarters; n > 0; --n) QuarterTurn(s);
  if (r > t.eighth) {
    r = t.quarters[1] - r;
    for (TrigState &s : states) s.cot = !s.cot;
  }
  if (degrees) {
    const bool atEighth = !root && r == t.eighth, at30 = root && r == t.at30;
    for (TrigState &s : states)
      if (atEighth || (at30 && s.cot)) s.keep = false;
  }
  return RealOfUnits(r, units);
}

// The scales from which the binary reduction goes faster than the register's digit loops, whose
// subtractions of the turn grow with the angle's digits before the units (from ten radians, from
// a thousand degrees), to the largest one word holds.
constexpr int kBinaryScaleMin = 17;

// Reduces a positive angle of exponent -1 or more into [0, eighth turn]; returns it in radians or
// degrees as the mode says. The turns it takes off apply to each of the states (sine and cosine of
// one angle share the reduction).
template <size_t N>
[[gnu::always_inline]] inline zqreal Reduce(const zqreal &x, bool degrees, bool root, TrigState (&states)[N]) {
  const int units = degrees ? kDegUnits : kRadUnits;
  // The mantissa's leading nibble at units (units - 1 below one), fourteen nibbles under it.
  const int scale = units - 14 + x.exp;
  if (scale >= kBinaryScaleMin && scale <= kBinaryScaleMax) return ReduceBinary(x, scale, degrees, root, states);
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

// Values of one angle on their way, ops[i] in state s[i] (a sine and a cosine share one
// reduction): the reduced angle, then the tangent-type results u or the digits t of the
// square-root route, or the angle at a pole. The ops take the square-root route all or none.
template <size_t N>
struct TTrigLane {
  TTrigOp op[N];
  TrigState s[N];
  zqreal theta;
  zqreal u[N];  // a quotient written into u keeps its type bits: none
  TDigits t[N];
  bool poleHit[N];
  bool kernel = false;  // t comes from the tangent kernel
};

// The reduction of the ops at x and what a reduced angle outside the kernel's range gives; false
// when x is not finite.
template <size_t N>
[[gnu::always_inline]] inline bool StartTrig(const zqreal *xin, const TTrigOp (&op)[N], TAngleMode mode,
                                             TTrigLane<N> &l) {
  if (!zqIsFinite(xin)) return false;
  zqreal x = *xin;
  if (mode == AngleGrads) fmul(&x, &ZQ_0p9, &x);
  const bool root = op[0] == TrigCos || op[0] == TrigSin;
  const bool negative = zqIsNeg(&x) && !zqIsZero(&x);
  for (size_t i = 0; i < N; ++i) {
    l.op[i] = op[i];
    l.s[i] = {op[i] == TrigCot || op[i] == TrigSin, negative, negative && (op[i] == TrigSin || op[i] == TrigCot),
              !zqIsZero(&x)};
    l.u[i] = ZQ_0;
    l.t[i] = {};
    l.poleHit[i] = false;
  }
  x = Magnitude(x);
  const bool degrees = mode != AngleRadians;

  zqreal theta = x;
  if (!zqIsZero(&x) && x.exp >= -1) theta = Reduce(x, degrees, root, l.s);
  if (degrees) fmul(&theta, &ZQ_PIDiv180, &theta);
  l.theta = theta;
  if (zqIsZero(&theta)) {
    for (size_t i = 0; i < N; ++i) l.poleHit[i] = l.s[i].cot;
  } else if (theta.exp < -8) {
    for (size_t i = 0; i < N; ++i) SmallTangent(theta, l.s[i].cot, &l.u[i], &l.t[i]);
  } else {
    l.kernel = true;
  }
  return true;
}

// The tangents or cotangents from the rotation's registers.
template <size_t N>
[[gnu::always_inline]] inline void EndKernel(TTrigLane<N> &l, uint64_t xb, uint64_t yb, int k0) {
  const TDigits num = DigitsOfUnitsTop(yb, -k0), den = DigitsOfUnitsTop(xb, 0);
  for (size_t i = 0; i < N; ++i) {
    l.t[i] = l.s[i].cot ? Quotient(den, num) : Quotient(num, den);
    if (l.op[i] != TrigCos && l.op[i] != TrigSin) PutDigits(l.t[i], &l.u[i]);
  }
}

template <size_t N>
[[gnu::always_inline]] inline void RunKernel(TTrigLane<N> &l) {
  if (!l.kernel) return;
  const TTangentSteps d = PseudoDivide(l.theta);
  uint64_t xb, yb = d.y;
  RotateTangent(d.q, d.k0, &xb, &yb);
  EndKernel(l, xb, yb, d.k0);
}

// The kernels of two lanes, their pseudo-rotations side by side when both take one (a lane whose
// angle was not finite takes none).
template <size_t A, size_t B>
[[gnu::always_inline]] inline void RunTwoKernels(TTrigLane<A> &a, TTrigLane<B> &b) {
  if (!a.kernel || !b.kernel) {
    RunKernel(a);
    RunKernel(b);
    return;
  }
  const TTangentSteps da = PseudoDivide(a.theta), db = PseudoDivide(b.theta);
  uint64_t xs[2], ys[2] = {da.y, db.y};
  RotateTwoTangents(da.q, da.k0, db.q, db.k0, xs, ys);
  EndKernel(a, xs[0], ys[0], da.k0);
  EndKernel(b, xs[1], ys[1], db.k0);
}

template <size_t N>
[[gnu::always_inline]] inline Errors FinishLane(const TTrigLane<N> &l, size_t i, zqreal *r) {
  return Finish(l.u[i], l.t[i], l.poleHit[i], l.s[i], l.op[i], r);
}

// The value of a lane of one op, or not a number for an angle that was not finite.
Errors FinishOne(const TTrigLane<1> &l, bool finite, zqreal *r) {
  if (!finite) {
    *r = ZQ_NaN;
    return ERNone;
  }
  return FinishLane(l, 0, r);
}

constexpr TTrigOp kSineAndCosine[2] = {TrigSin, TrigCos};

// The sine and cosine of a lane that started into sine and cosine, or not a number for both.
Errors FinishSinCos(const TTrigLane<2> &l, bool finite, zqreal *sine, zqreal *cosine) {
  if (!finite) {
    *sine = *cosine = ZQ_NaN;
    return ERNone;
  }
  const Errors es = FinishLane(l, 0, sine);
  const Errors ec = FinishLane(l, 1, cosine);
  return std::max(es, ec);
}

}  // namespace

Errors fitrig(const zqreal *xin, zqreal *r, TTrigOp op, TAngleMode mode) {
  TTrigLane<1> l;
  const bool finite = StartTrig(xin, {op}, mode, l);
  RunKernel(l);
  return FinishOne(l, finite, r);
}

void fitrig2(const zqreal *const (&x)[2], const TTrigOp (&op)[2], TAngleMode mode, zqreal (&r)[2], Errors (&e)[2]) {
  TTrigLane<1> l[2];
  bool finite[2];
  for (int i = 0; i < 2; ++i) finite[i] = StartTrig(x[i], {op[i]}, mode, l[i]);
  RunTwoKernels(l[0], l[1]);
  for (int i = 0; i < 2; ++i) e[i] = FinishOne(l[i], finite[i], &r[i]);
}

Errors fisincos(const zqreal *xin, zqreal *sine, zqreal *cosine, TAngleMode mode) {
  TTrigLane<2> l;
  const bool finite = StartTrig(xin, kSineAndCosine, mode, l);
  RunKernel(l);
  return FinishSinCos(l, finite, sine, cosine);
}

Errors fitrigsincos(const zqreal *x, zqreal *r, TTrigOp op, Errors *e, const zqreal *theta, zqreal *sine,
                    zqreal *cosine, TAngleMode mode) {
  TTrigLane<1> a;
  TTrigLane<2> b;
  const bool finiteA = StartTrig(x, {op}, mode, a), finiteB = StartTrig(theta, kSineAndCosine, mode, b);
  RunTwoKernels(a, b);
  *e = FinishOne(a, finiteA, r);
  return FinishSinCos(b, finiteB, sine, cosine);
}
