/*
 * Turns a pixel tolerance into a tolerance on each coefficient and rounds within it. The
 * constructors derive the scales, tolerances and window extents once; the const rounding methods
 * read them and overwrite the coefficients passed by reference. Where a slope and an offset belong
 * together, the slope is rounded first and the offset is corrected for the slope's change before
 * its own rounding, so the order of those steps matters.
 */
#include "kit/plot/recog/nice_coeff.h"

#include <climits>
#include <numeric>

#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "decimal/value_ops.h"

using namespace zqv;

namespace {

bool IsNaN(const zqreal &v) { return zqIsNaN(&v); }

// The larger of two values; a second value that is not a number wins, so that the tolerance built
// on it keeps the coefficient's 12-digit value.
zqreal MaxOrNaN(const zqreal &a, const zqreal &b) {
  if (IsNaN(b)) return b;
  if (IsNaN(a)) return a;
  return Lt(a, b) ? b : a;
}

// The larger of hi and -lo; -lo when hi is not a number.
zqreal Extent(const zqreal &lo, const zqreal &hi) {
  const zqreal negLo = Neg(lo);
  if (IsNaN(hi)) return negLo;
  return Lt(hi, negLo) ? negLo : hi;
}

zqreal Power(const zqreal &base, const zqreal &exponent) { return Pow(base, exponent); }

}  // namespace

namespace zqReal {

zqreal RoundToFewestDigWithin(const zqreal &v, const zqreal &lo, const zqreal &hi) {
  const zqreal lower = Add(v, lo);
  const zqreal upper = Add(v, hi);
  zqreal r = v;
  for (long n = 0; n <= 12; ++n) {
    r = zqreal{};
    firnd(&v, n, &r, true);
    // For v = 3.14159 within 0.01, the candidates 0, 3 and 3.1 fail and 3.14 is returned. A bound
    // that is not a number fails the test each time, which leaves the 12-digit rounding.
    if (Le(lower, r) && Le(r, upper)) return r;
  }
  return r;
}

zqreal RoundToFewestDigWithin(const zqreal &v, const zqreal &w) {
  // Callers may pass a signed tolerance, such as Ty / m with a negative m; without the magnitude
  // the bounds would swap and nothing would fit.
  const zqreal m = Abs(w);
  return RoundToFewestDigWithin(v, Neg(m), m);
}

}  // namespace zqReal

void TFraction::ToLowestTerms() {
  if (den == 0) return;
  // A zero numerator gives g = den, so 0/24 becomes 0/1.
  const long long g = std::gcd(num, den);
  if (g > 1) {
    num /= g;
    den /= g;
  }
}

CCoeffRounderScale::CCoeffRounderScale(const zqreal &tolerance, const CVenue &venue) : t(tolerance), sx(venue.sx) {
  dx = Div(ZQ_1, venue.sx);
  dy = Div(ZQ_1, venue.sy);
  dysx = Mul(dy, venue.sx);
  dysx2 = Mul(dysx, venue.sx);
  Tx = Mul(t, dx);
  // The negation makes Ty positive: with sy = -20 and t = 0.5, dy is -0.05 and Ty is 0.025.
  Ty = Neg(Mul(t, dy));
  zqreal width{};
  fi64ToZQ(venue.width, &width);
  tPerWidth = Div(t, width);
}

void CCoeffRounderScale::NiceConstantCoefficient(zqreal &c) const { c = zqReal::RoundToFewestDigWithin(c, Ty); }

CCoeffRounder::CCoeffRounder(const zqreal &tolerance, const CVenue &venue, const TRect &window)
    : CCoeffRounderScale(tolerance, venue),
      xlo(window.x.lower),
      xhi(window.x.upper),
      ylo(window.y.lower),
      yhi(window.y.upper) {
  Ymax = Extent(ylo, yhi);
  invYmax = Div(ZQ_1, Ymax);
  Xmax = Extent(xlo, xhi);
  Xmax2 = Mul(Xmax, Xmax);
  Xmax3 = Mul(Xmax2, Xmax);
  invXmax = Div(ZQ_1, Xmax);
}

zqreal CCoeffRounder::AffineExtent(const zqreal &k) const {
  // For k = 2 in a window from -10 to 10 the distances are 12 and 8, and the larger one, 12, is
  // the extent.
  const zqreal below = Sub(k, ylo);
  const zqreal above = Sub(yhi, k);
  return Lt(below, above) ? above : below;
}

zqreal CCoeffRounder::Centre() const { return Add(Half(xlo), Half(xhi)); }

void CCoeffRounder::NiceIsolatedLinearCoefficient(zqreal &c, const zqreal &m) const {
  c = zqReal::RoundToFewestDigWithin(c, Div(Ty, m));
}

void CCoeffRounder::NiceLinearCoefficient(zqreal &c, const zqreal &m) const {
  const zqreal factor = MaxOrNaN(Div(ZQ_1, m), Div(Abs(c), Ymax));
  c = zqReal::RoundToFewestDigWithin(c, Mul(Ty, factor));
}

void CCoeffRounder::NiceAffineCoefficient(zqreal &c, const zqreal &m, const zqreal &k) const {
  const zqreal factor = MaxOrNaN(Div(ZQ_1, m), Div(Abs(c), AffineExtent(k)));
  c = zqReal::RoundToFewestDigWithin(c, Mul(Ty, factor));
}

void CCoeffRounder::NiceAffineCoefficient(zqreal &c, const zqreal &k) const {
  c = zqReal::RoundToFewestDigWithin(c, Mul(Ty, Div(Abs(c), AffineExtent(k))));
}

zqreal CCoeffRounder::MaxExp_kx(const zqreal &k) const { return Exp(Mul(k, IsNeg(k) ? xlo : xhi)); }

zqreal CCoeffRounder::MinExp_kx(const zqreal &k) const { return Exp(Mul(k, IsNeg(k) ? xhi : xlo)); }

zqreal CCoeffRounder::MaxPow_kx(const zqreal &base, const zqreal &k) const {
  // The power rises with x when base > 1 and k is positive, or when base < 1 and k is negative;
  // its maximum is then at xhi, otherwise at xlo.
  const bool atHigh = IsNeg(k) != Lt(ZQ_1, base);
  return Power(base, Mul(k, atHigh ? xhi : xlo));
}

void CCoeffRounder::NicePowerCoefficient(const zqreal &base, const zqreal &a, zqreal &k) const {
  const zqreal mu = MinExp_kx(Neg(k));
  const zqreal u = Div(Mul(Ty, mu), Abs(a));
  // A u above 1 leaves no real logarithm, and k collapses to 0.
  const zqreal L = Ln1p(Neg(u));
  if (IsNaN(L)) {
    k = ZQ_0;
    return;
  }
  const zqreal g = Div(ZQ_1, Mul(Xmax, Abs(Ln(base))));
  // The bounds are lopsided because the logarithm is: u = 0.5 gives -0.693 below and 0.405 above,
  // both scaled by g.
  k = zqReal::RoundToFewestDigWithin(k, Mul(g, L), Mul(g, Ln1p(u)));
}

void CCoeffRounder::NicePowerBaseCoefficient(const zqreal &a, zqreal &K) const {
  // Picks the end of the window where K^x is largest, since a change of K shows most there.
  const zqreal xe = Lt(ZQ_1, K) ? xhi : xlo;
  zqreal r = Abs(Div(Ty, a));
  const zqreal T = Power(K, xe);
  if (Le(T, r)) {
    K = ZQ_0;
    return;
  }
  const zqreal e = Div(ZQ_1, xe);
  // With a negative xe a larger power means a smaller base, so r changes sign to keep the lower
  // bound first: K = 0.5, xe = -2, r = 1 gives T = 4 and bounds 5^-0.5 = 0.447 and 3^-0.5 = 0.577.
  if (Lt(K, ZQ_1)) r = Neg(r);
  K = zqReal::RoundToFewestDigWithin(K, Sub(Power(Sub(T, r), e), K), Sub(Power(Add(T, r), e), K));
}

void CCoeffRounder::NiceAffineArgCoefficients(zqreal &m, zqreal &b) const {
  const zqreal c = Centre();
  const zqreal oldM = m;
  m = zqReal::RoundToFewestDigWithin(m, Mul(oldM, tPerWidth));
  // Keeps m x + b unchanged at the centre: with c = 5, rounding m from 2.04 to 2 moves b from 1 to
  // 1.2, and both give 11.2.
  b = Add(b, Mul(Sub(oldM, m), c));
  b = zqReal::RoundToFewestDigWithin(b, Mul(oldM, Tx));
}

TFraction CCoeffRounder::NiceAffineArgCoefficients(zqreal &m, zqreal &b, const zqreal &s) const {
  const zqreal c = Centre();
  const zqreal oldM = m;
  m = zqReal::RoundToFewestDigWithin(m, Mul(oldM, tPerWidth));
  b = Add(b, Mul(Mul(Sub(oldM, m), c), s));
  const zqreal w = Abs(Mul(Mul(oldM, Tx), s));
  const zqreal window = Mul(Int(24), w);

  const zqreal P = Mul(Int(24), b);
  zqreal n{};
  firnd(&P, 0, &n);
  TFraction fraction;
  // P is the offset in 24ths: b = 0.3334 gives 8.0016, near enough to 8 when w = 0.001, as the
  // window is 0.024.
  if (!Le(Abs(Sub(n, P)), window)) {
    b = zqReal::RoundToFewestDigWithin(b, w);
    return fraction;
  }
  auto toLong = [](const zqreal &v) -> long long {
    // Clamping to the int range lets reduce negate the value without overflow.
    if (!zqIsFinite(&v)) return zqIsNeg(&v) ? INT_MIN : INT_MAX;
    const long long i = fZQToi64(&v);
    return i < INT_MIN ? INT_MIN : i > INT_MAX ? INT_MAX : i;
  };
  auto reduce = [&](const zqreal &numerator) {
    const long long value = toLong(numerator);
    fraction.sign = value < 0 ? -1 : 1;
    fraction.num = value < 0 ? -value : value;
    fraction.den = 24;
    fraction.ToLowestTerms();
  };
  reduce(n);
  // A denominator still at 24 means n is odd, so the whole number on the other side of P reduces
  // further: for P = 7.4 and a window of 0.6, 7/24 gives way to 8/24 = 1/3.
  if (fraction.den == 24) {
    const zqreal neighbour = Lt(n, P) ? Add(n, ZQ_1) : Sub(n, ZQ_1);
    if (Le(Abs(Sub(neighbour, P)), window)) {
      n = neighbour;
      reduce(n);
    }
  }
  b = Div(n, Int(24));
  return fraction;
}

void CCoeffRounder::NiceRootArgCoefficients(zqreal &m, zqreal &r) const {
  const zqreal c = Centre();
  const zqreal oldM = m;
  m = zqReal::RoundToFewestDigWithin(m, Mul(oldM, tPerWidth));
  // Keeps m (x - r) unchanged at the centre: with c = 0, rounding m from 2.04 to 2 moves r from 5
  // to 5.1.
  r = Add(c, Mul(Div(oldM, m), Sub(r, c)));
  r = zqReal::RoundToFewestDigWithin(r, Tx);
}
