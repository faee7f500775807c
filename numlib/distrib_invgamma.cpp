// The inverse of the incomplete gamma function: Newton steps from the Wilson-Hilferty start,
// then a bracketed search that interpolates and halves.
//
// The search runs on the tail the caller's probability lies in: on Q(a, x) = 1 - p for an upper
// one, and on -P(a, x) = -p for a lower one (decreasing like Q, with the same derivative), so that
// a small p is met to its own relative precision instead of to that of 1 - p.
#include "numlib/distrib_internal.h"

using namespace distrib;

namespace {

constexpr int kNewtonSteps = 10;
constexpr int kSearchPasses = 400;
constexpr zqreal kTolerance = ZQLit("5E-12");  // 5 ZQ_MachEp

// The decreasing function whose root is sought: Q(a, x), or -P(a, x) in a lower tail.
struct Tail {
  bool lower;

  zqreal operator()(const zqreal &a, const zqreal &x) const {
    zqreal r{};
    if (lower) {
      IGamma(a, x, r);
      return Neg(r);
    }
    JGamma(a, x, r);
    return r;
  }
};

// The bracket: x0 above the root (yl = y(x0) below the target), x1 below it (yh above). The
// function is 0 at x = 0 and -1 at infinity in a lower tail, 1 and 0 in an upper one.
struct Bracket {
  explicit Bracket(const Tail &tail) : yl(tail.lower ? ZQ_N1 : ZQ_0), yh(tail.lower ? ZQ_0 : ZQ_1) {}
  zqreal x0 = ZQ_Max, yl, x1 = ZQ_0, yh;
};

// Newton's method on y(x) = t from x; true with the root in x when it converged.
bool Newton(const Tail &Q, const zqreal &a, const zqreal &t, const zqreal &lgm, Bracket &br, zqreal &x) {
  for (int i = 0; i < kNewtonSteps; ++i) {
    if (Lt(br.x0, x) || Lt(x, br.x1)) return false;
    const zqreal y = Q(a, x);
    if (Lt(y, br.yl) || Lt(br.yh, y)) return false;
    if (Lt(y, t)) {
      br.x0 = x;
      br.yl = y;
    } else {
      br.x1 = x;
      br.yh = y;
    }
    zqreal d = Sub(Sub(Mul(Sub(a, ZQ_1), Ln(x)), x), lgm);
    if (Lt(d, ZQ_MinLog)) return false;
    d = Div(Sub(y, t), Neg(Exp(d)));
    // The last correction is applied too: it is what brings the root to full precision.
    x = Sub(x, d);
    if (MagLt(Div(d, x), ZQ_MachEp)) return true;
  }
  return false;
}

// The bracketed search, from x.
zqreal Search(const Tail &Q, const zqreal &a, const zqreal &t, Bracket &br, zqreal x) {
  if (Eq(br.x0, ZQ_Max)) {
    if (!Lt(ZQ_0, x)) x = ZQ_1;
    zqreal d = ZQ_0p0625;
    for (;;) {
      x = Mul(Add(ZQ_1, d), x);
      const zqreal y = Q(a, x);
      if (Lt(y, t)) {
        br.x0 = x;
        br.yl = y;
        break;
      }
      d = Twice(d);
    }
  }
  zqreal d = ZQ_p5;
  int dir = 0;
  for (int i = 0; i < kSearchPasses; ++i) {
    x = Add(br.x1, Mul(d, Sub(br.x0, br.x1)));
    const zqreal y = Q(a, x);
    if (MagLt(Div(Sub(br.x0, br.x1), Add(br.x1, br.x0)), kTolerance) || MagLt(Div(Sub(y, t), t), kTolerance) ||
        !Lt(ZQ_0, x))
      break;
    if (!Lt(y, t)) {
      br.x1 = x;
      br.yh = y;
      if (dir < 0) {
        dir = 0;
        d = ZQ_p5;
      } else if (dir > 1) {
        d = Add(Half(d), ZQ_p5);
      } else {
        d = Div(Sub(t, br.yl), Sub(br.yh, br.yl));
      }
      ++dir;
    } else {
      br.x0 = x;
      br.yl = y;
      if (dir > 0) {
        dir = 0;
        d = ZQ_p5;
      } else if (dir < -1) {
        d = Half(d);
      } else {
        d = Div(Sub(t, br.yl), Sub(br.yh, br.yl));
      }
      --dir;
    }
  }
  return x;
}

}  // namespace

Errors fiInvGamma(const zqreal *a, const zqreal *p, zqreal *out) {
  const zqreal av = *a, pv = *p;
  if (!Lt(ZQ_0, av) || !zqIsFinite(&av) || !Lt(ZQ_0, pv) || !Lt(pv, ZQ_1)) return Invalid(out);
  const Tail tail{Lt(pv, ZQ_p5)};
  const zqreal t = tail.lower ? Neg(pv) : Sub(ZQ_1, pv);
  // Wilson-Hilferty: a (1 - d + z sqrt(d))^3 with d = 1/(9a) and z the normal quantile of p.
  const zqreal d = Div(ZQ_1, Mul(ZQ_9, av));
  const zqreal c = Neg(NormalQuantile(pv));
  const zqreal y = Sub(Sub(ZQ_1, d), Mul(c, Sqrt(d)));
  zqreal x = Mul(av, Mul(y, Mul(y, y)));
  const zqreal lgm = LnGammaOf(av);
  Bracket br(tail);
  if (!Newton(tail, av, t, lgm, br, x)) {
    x = Search(tail, av, t, br, x);
    // The search stops a few units of the twelfth digit from the root; Newton's steps from there
    // finish the digits when they stay within the bracket.
    zqreal polished = x;
    if (Newton(tail, av, t, lgm, br, polished)) x = polished;
  }
  return StoreE(out, x, ERNone);
}
