// Double-double forms of the logarithmic factors of the distributions. A density or a tail is
// e raised to a sum of large terms that mostly cancel (a ln x, x, ln Gamma(a)); taken in fifteen
// digits, the sum keeps its absolute error while the result turns it into a relative one, so a
// sum of a few thousand loses units of the twelfth digit. Summed in double-double arithmetic, the
// final rounding is the only one that matters.
#pragma once

#include "decimal/ddreal.h"
#include "decimal/zqreal.h"

namespace distrib {

using dd::TDD;

inline TDD Wide(const zqreal &x) { return dd::FromReal(x); }
inline TDD Wide(double x) { return TDD{x, 0}; }
// ln x of a positive value.
inline TDD LnWide(const zqreal &x) { return dd::Ln(x); }
// ln(1 - x) for x < 1, keeping its digits for a small x.
inline TDD LnOneMinusWide(const zqreal &x) { return dd::Log1p(-dd::FromReal(x)); }
// ln Gamma(x) for x > 0: the recurrence up to 13 and Stirling's series there.
TDD LnGammaWide(TDD x);
inline TDD LnGammaWide(const zqreal &x) { return LnGammaWide(dd::FromReal(x)); }
// ln(Gamma(a + b) / (Gamma(a) Gamma(b))).
inline TDD LnGammaRatioWide(const zqreal &a, const zqreal &b) {
  return LnGammaWide(Wide(a) + Wide(b)) - LnGammaWide(a) - LnGammaWide(b);
}
// e^e f rounded to fifteen digits (0 below the working range), e^e taken with its power of ten
// apart so that neither part leaves the range of doubles.
zqreal ExpTimes(TDD e, TDD f);
// e^e rounded to fifteen digits: 0 below the working range, plus infinity above it and
// not-a-number for a not-a-number sum.
zqreal ExpWide(TDD e);

}  // namespace distrib
