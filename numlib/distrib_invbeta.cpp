// The inverse of the incomplete beta function: a start from the normal approximation (both
// parameters above 1) or the mean, a bracketed search that interpolates and halves, and Newton
// steps. The problem is turned around (solving I_(1-x)(b, a) = 1 - y) when the root lies high.
#include "numlib/distrib_internal.h"

using namespace distrib;

namespace {

constexpr int kSearchPasses = 100;
constexpr int kNewtonSteps = 8;
// Each turn-around restarts the search; the root cannot lie high both ways round, so a couple of
// restarts suffice. This bounds them all the same.
constexpr int kMaxRestarts = 16;
constexpr zqreal kTightTolerance = ZQLit("1E-10");
constexpr zqreal kNewtonTolerance = ZQLit("1E-10");  // 100 ZQ_MachEp
constexpr zqreal kTwoThirds = ZQLit("0.666666666666667");

zqreal I(const zqreal &a, const zqreal &b, const zqreal &x) {
  zqreal r{};
  bool complemented = false;
  IBetaFlagged(a, b, x, r, complemented);
  return complemented ? Sub(ZQ_1, r) : r;
}

class Inverse {
 public:
  Inverse(const zqreal &a, const zqreal &b, const zqreal &y) : a_(a), b_(b), y_(y) {}

  zqreal Solve() {
    // ZQ_1Em6 and ZQ_1Em4 are compared by exponent first: they act as 1E-6 and 1E-4.
    if (!Lt(ZQ_1, a_) || !Lt(ZQ_1, b_)) {
      tolerance_ = ZQ_1Em6;
      SetTurned(false);
      x_ = Div(aa_, Add(aa_, bb_));
      yy_ = I(aa_, bb_, x_);
      Search();
      return Finish();
    }
    tolerance_ = ZQ_1Em4;
    zqreal yp = Neg(NormalQuantile(y_));
    SetTurned(Lt(ZQ_p5, y_));
    if (turned_) yp = Neg(yp);
    const zqreal lgm = Div(Sub(Mul(yp, yp), ZQ_3), ZQ_6);
    const zqreal ia = Div(ZQ_1, Sub(Twice(aa_), ZQ_1)), ib = Div(ZQ_1, Sub(Twice(bb_), ZQ_1));
    const zqreal h = Div(ZQ_2, Add(ia, ib));
    zqreal d = Div(Mul(yp, Sqrt(Add(h, lgm))), h);
    d = Sub(d, Mul(Sub(ib, ia), Sub(Add(lgm, ZQ_5div6), Div(kTwoThirds, h))));
    d = Twice(d);
    if (Lt(d, ZQ_MinLog)) {
      x_ = ZQ_0;
      return Finish();
    }
    x_ = Div(aa_, Add(aa_, Mul(bb_, Exp(d))));
    yy_ = I(aa_, bb_, x_);
    if (MagLt(Div(Sub(yy_, y0_), y0_), ZQ_0p2))
      NewtonThenSearch();
    else
      Search();
    return Finish();
  }

 private:
  // Sets the orientation: turned means solving I_x(b, a) = 1 - y.
  void SetTurned(bool turned) {
    turned_ = turned;
    aa_ = turned ? b_ : a_;
    bb_ = turned ? a_ : b_;
    y0_ = turned ? Sub(ZQ_1, y_) : y_;
  }

  void ResetBracket() {
    x0_ = ZQ_0;
    yl_ = ZQ_0;
    x1_ = ZQ_1;
    yh_ = ZQ_1;
  }

  // The result in the caller's orientation.
  zqreal Finish() const {
    if (!turned_) return x_;
    if (!Lt(ZQ_MachEp, x_)) return ZQ_0p999999999999999;
    return Sub(ZQ_1, x_);
  }

  // The bracketed search from x_, yy_; the result stands in x_ when it returns.
  void Search() {
    for (int restart = 0; restart < kMaxRestarts; ++restart) {
      switch (SearchRound()) {
        case Outcome::Done:
          return;
        case Outcome::Newton:
          NewtonThenSearch();
          return;
        case Outcome::Restart:
          break;
      }
    }
  }

  enum class Outcome { Done, Newton, Restart };

  Outcome SearchRound() {
    int dir = 0;
    zqreal di = ZQ_p5;
    for (int i = 0; i < kSearchPasses; ++i) {
      if (i != 0) {
        x_ = Add(x0_, Mul(di, Sub(x1_, x0_)));
        if (Eq(x_, ZQ_1)) x_ = ZQ_0p999999999999999;
        if (IsZero(x_)) {
          di = ZQ_p5;
          x_ = Add(x0_, Mul(di, Sub(x1_, x0_)));
          if (IsZero(x_)) return Outcome::Done;
        }
        yy_ = I(aa_, bb_, x_);
        if (MagLt(Div(Sub(x1_, x0_), Add(x1_, x0_)), tolerance_)) return Outcome::Newton;
        if (MagLt(Div(Sub(yy_, y0_), y0_), tolerance_)) return Outcome::Newton;
      }
      if (Lt(yy_, y0_)) {
        x0_ = x_;
        yl_ = yy_;
        if (dir < 0) {
          dir = 0;
          di = ZQ_p5;
        } else if (dir > 3) {
          const zqreal c = Sub(ZQ_1, di);
          di = Sub(ZQ_1, Mul(c, c));
        } else if (dir > 1) {
          di = Add(Half(di), ZQ_p5);
        } else {
          di = Div(Sub(y0_, yy_), Add(yh_, yl_));
        }
        ++dir;
        if (Lt(ZQ_0p75, x0_)) {
          SetTurned(!turned_);
          x_ = Sub(ZQ_1, x_);
          yy_ = I(aa_, bb_, x_);
          ResetBracket();
          return Outcome::Restart;
        }
      } else {
        x1_ = x_;
        if (turned_ && Lt(x1_, ZQ_MachEp)) {
          x_ = ZQ_0;
          return Outcome::Done;
        }
        yh_ = yy_;
        if (dir > 0) {
          dir = 0;
          di = ZQ_p5;
        } else if (dir < -3) {
          di = Mul(di, di);
        } else if (dir < -1) {
          di = Half(di);
        } else {
          di = Div(Sub(yy_, y0_), Add(yh_, yl_));
        }
        --dir;
      }
    }
    if (!Lt(x0_, ZQ_1)) {
      x_ = ZQ_0p999999999999999;
      return Outcome::Done;
    }
    if (!Lt(ZQ_0, x_)) {
      x_ = ZQ_0;
      return Outcome::Done;
    }
    return Outcome::Newton;
  }

  // Newton's method, once per search; leaving it early gives one more search with the tight
  // tolerance. The result stands in x_ when it returns.
  void NewtonThenSearch() {
    if (newtonDone_) return;
    newtonDone_ = true;
    if (Newton()) return;
    tolerance_ = kTightTolerance;
    Search();
  }

  // True when the root is found; false when Newton's method had to give up.
  bool Newton() {
    const zqreal lgm = Sub(Sub(LnGammaOf(Add(aa_, bb_)), LnGammaOf(aa_)), LnGammaOf(bb_));
    for (int i = 0; i < kNewtonSteps; ++i) {
      if (i != 0) yy_ = I(aa_, bb_, x_);
      if (Lt(yy_, yl_)) {
        x_ = x0_;
        yy_ = yl_;
      } else if (Lt(yh_, yy_)) {
        x_ = x1_;
        yy_ = yh_;
      } else if (Lt(yy_, y0_)) {
        x0_ = x_;
        yl_ = yy_;
      } else {
        x1_ = x_;
        yh_ = yy_;
      }
      if (Eq(x_, ZQ_1) || IsZero(x_)) return false;
      zqreal d = Add(Add(Mul(Sub(aa_, ZQ_1), Ln(x_)), Mul(Sub(bb_, ZQ_1), Ln(Sub(ZQ_1, x_)))), lgm);
      if (Lt(d, ZQ_MinLog)) return true;
      if (Lt(ZQ_MaxLog, d)) return false;
      d = Div(Sub(yy_, y0_), Exp(d));
      zqreal xt = Sub(x_, d);
      if (!Lt(x0_, xt)) {
        const zqreal f = Div(Sub(x_, x0_), Sub(x1_, x0_));
        xt = Add(x0_, Mul(Half(f), Sub(x_, x0_)));
        if (!Lt(ZQ_0, xt)) return false;
      }
      if (!Lt(xt, x1_)) {
        const zqreal f = Div(Sub(x1_, x_), Sub(x1_, x0_));
        xt = Sub(x1_, Mul(Half(f), Sub(x1_, x_)));
        if (!Lt(xt, ZQ_1)) return false;
      }
      x_ = xt;
      if (MagLt(Div(d, x_), kNewtonTolerance)) return true;
    }
    return false;
  }

  const zqreal a_, b_, y_;
  zqreal aa_{}, bb_{}, y0_{};
  bool turned_ = false;
  bool newtonDone_ = false;
  zqreal tolerance_{};
  zqreal x_{}, yy_{};
  zqreal x0_ = ZQ_0, yl_ = ZQ_0, x1_ = ZQ_1, yh_ = ZQ_1;
};

}  // namespace

namespace distrib {

zqreal InvBeta(const zqreal &a, const zqreal &b, const zqreal &y) {
  if (!Lt(ZQ_0, y)) return ZQ_0;
  if (!Lt(y, ZQ_1)) return ZQ_1;
  return Inverse(a, b, y).Solve();
}

}  // namespace distrib

Errors fiInvBeta(const zqreal *a, const zqreal *b, const zqreal *y, zqreal *out) {
  if (!Lt(ZQ_0, *a) || !Lt(ZQ_0, *b) || zqIsInf(a) || zqIsInf(b) || zqIsNaN(y)) return Invalid(out);
  return StoreE(out, InvBeta(*a, *b, *y), ERNone);
}
