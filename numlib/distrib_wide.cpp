// ln Gamma in double-double arithmetic: Stirling's series from 13 on, its correction (below
// 1/156) summed in doubles, and the recurrence Gamma(x) = Gamma(x + n) / (x (x + 1) ... (x + n - 1))
// below, with the product in double-double.
#include "numlib/distrib_wide.h"

#include <cmath>

namespace distrib {

namespace {

constexpr double kStirlingFrom = 13;

// The correction ln Gamma(x) - ((x - 1/2) ln x - x + ln(2 pi)/2) for x >= 13: the series of
// B(2k) / (2k (2k - 1) x^(2k - 1)) to k = 7, whose first omitted term stays below 10^-18 there.
double StirlingCorrection(double x) {
  const double w = 1 / x, w2 = w * w;
  constexpr double c[] = {1.0 / 12, -1.0 / 360, 1.0 / 1260, -1.0 / 1680, 1.0 / 1188, -691.0 / 360360, 1.0 / 156};
  double s = c[6];
  for (int i = 5; i >= 0; --i) s = s * w2 + c[i];
  return s * w;
}
// Beyond this magnitude e^e leaves the working range (49999 ln 10 is about 115127).
constexpr double kExpRange = 115130;

}  // namespace

TDD LnGammaWide(TDD x) {
  TDD product{1, 0};
  while (x.hi < kStirlingFrom) {
    product = product * x;
    x = x + Wide(1);
  }
  const TDD stirling = (x - Wide(0.5)) * dd::Ln(x) - x + dd::kHalfLn2Pi + Wide(StirlingCorrection(x.hi));
  return product.hi == 1 && product.lo == 0 ? stirling : stirling - dd::Ln(product);
}

zqreal ExpTimes(TDD e, TDD f) {
  if (std::isnan(e.hi) || std::isnan(f.hi)) return ZQ_NaN;
  if (e.hi < -kExpRange || f.hi == 0) return ZQ_0;
  if (e.hi > kExpRange) return f.hi < 0 ? ZQ_NInf : ZQ_PInf;
  const dd::TScaled s = dd::ExpDecimal(e);
  return dd::ToReal(s.m * f, s.n);
}

zqreal ExpWide(TDD e) {
  if (std::isnan(e.hi)) return ZQ_NaN;
  if (e.hi < -kExpRange) return ZQ_0;
  if (e.hi > kExpRange) return ZQ_PInf;
  return dd::ExpReal(e);
}

}  // namespace distrib
