// Nice coefficients: a coefficient found numerically (a fitted curve, a formula rewritten in
// another form) is rounded to the fewest significant digits for which the curve, as drawn in the
// current plot window, moves by no more than a tolerance of t pixels.
//
// CCoeffRounderScale holds the pixel scales of a window and the tolerances they give;
// CCoeffRounder adds the window's extent and one rounding rule per kind of coefficient. Each rule
// replaces its first argument by the rounded value. "Within +- w" means the fewest-digits rounding
// of the value that lies in [value - w, value + w]; a tolerance that is not a number keeps the
// value's 12-digit rounding.
#pragma once

#include <cstdint>

#include "decimal/strscaff.h"
#include "decimal/zqreal.h"

namespace zqReal {
// v rounded half away from zero to n significant digits for n = 0, 1, ..., 12 (0 digits gives 0);
// the first rounding within [v + lo, v + hi] is the answer, else the rounding to 12 digits.
zqreal RoundToFewestDigWithin(const zqreal &v, const zqreal &lo, const zqreal &hi);
// The same within [v - w, v + w] (w taken by its magnitude).
zqreal RoundToFewestDigWithin(const zqreal &v, const zqreal &w);
}  // namespace zqReal

// A fraction found for a phase: sign, numerator and denominator; denominator 0 when none was.
struct TFraction {
  int sign = 1;
  long long num = 0;
  long long den = 0;
  // Divides both terms by their greatest common divisor.
  void ToLowestTerms();
};

class CCoeffRounderScale {
 public:
  // The scales of a window: pixels per x unit, pixels per y unit (negative: rows grow downwards),
  // the width in pixels.
  struct CVenue {
    zqreal sx, sy;
    int64_t width;
  };

  CCoeffRounderScale(const zqreal &tolerance, const CVenue &venue);

  // c rounded within +- Ty.
  void NiceConstantCoefficient(zqreal &c) const;

  zqreal t;          // the tolerance in pixels
  zqreal sx;         // x scale
  zqreal dx;         // x units per pixel
  zqreal dy;         // y units per pixel (negative)
  zqreal dysx;       // dy * sx
  zqreal dysx2;      // dy * sx^2
  zqreal Tx;         // the x tolerance, t * dx
  zqreal Ty;         // the y tolerance, -t * dy (positive)
  zqreal tPerWidth;  // relative tolerance of a slope or frequency over the width
};

class CCoeffRounder : public CCoeffRounderScale {
 public:
  CCoeffRounder(const zqreal &tolerance, const CVenue &venue, const TRect &window);

  // Within +- Ty / m (m: the largest magnitude of what c multiplies over the window).
  void NiceIsolatedLinearCoefficient(zqreal &c, const zqreal &m) const;
  // Within +- Ty * max(1 / m, |c| / Ymax).
  void NiceLinearCoefficient(zqreal &c, const zqreal &m) const;
  // With E = max(k - ylo, yhi - k): within +- Ty * max(1 / m, |c| / E).
  void NiceAffineCoefficient(zqreal &c, const zqreal &m, const zqreal &k) const;
  // Within +- Ty * |c| / E.
  void NiceAffineCoefficient(zqreal &c, const zqreal &k) const;
  // The exponent coefficient k of a * base^(k x).
  void NicePowerCoefficient(const zqreal &base, const zqreal &a, zqreal &k) const;
  // The base K of a * K^x.
  void NicePowerBaseCoefficient(const zqreal &a, zqreal &K) const;
  // The slope and offset of an argument m x + b, keeping its value at the window's centre.
  void NiceAffineArgCoefficients(zqreal &m, zqreal &b) const;
  // The same with the offset snapped to 24ths of the phase unit s when that is close enough;
  // the fraction found (denominator 0 when none).
  TFraction NiceAffineArgCoefficients(zqreal &m, zqreal &b, const zqreal &s) const;
  // The factor and root of an argument m (x - r).
  void NiceRootArgCoefficients(zqreal &m, zqreal &r) const;

  // Extremes of e^(k x) and base^(k x) over the window's x range.
  zqreal MaxExp_kx(const zqreal &k) const;
  zqreal MinExp_kx(const zqreal &k) const;
  zqreal MaxPow_kx(const zqreal &base, const zqreal &k) const;

  zqreal xlo, xhi, ylo, yhi;
  zqreal Ymax, invYmax;
  zqreal Xmax, Xmax2, Xmax3, invXmax;

 private:
  zqreal AffineExtent(const zqreal &k) const;
  zqreal Centre() const;
};
