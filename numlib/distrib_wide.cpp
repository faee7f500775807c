// ln Gamma in double-double arithmetic: Stirling's series from 20 on, its correction (below
// 1/240) taken from the fifteen-digit series, and the recurrence Gamma(x) = Gamma(x + n) / (x (x + 1)
// ... (x + n - 1)) below, with the product in double-double.
#include "numlib/distrib_wide.h"

#include <cmath>

#include "numlib/distrib_internal.h"

namespace distrib {

namespace {

constexpr double kStirlingFrom = 20;
// Beyond this magnitude e^e leaves the working range (49999 ln 10 is about 115127).
constexpr double kExpRange = 115130;

}  // namespace

TDD LnGammaWide(TDD x) {
  TDD product{1, 0};
  while (x.hi < kStirlingFrom) {
    product = product * x;
    x = x + Wide(1);
  }
  const TDD stirling = (x - Wide(0.5)) * dd::Ln(x) - x + dd::kHalfLn2Pi + Wide(LnGammaCorrection(dd::ToReal(x, 0)));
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
