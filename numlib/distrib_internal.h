// Shared helpers of the distribution files: the writing of results into optional outputs and the
// internal forms the files share. Formulas use the value forms of the decimal routines without
// their codes: special values carry failures through to the result.
#pragma once

#include "decimal/ddreal.h"
#include "decimal/value_ops.h"
#include "numlib/distrib.h"

namespace distrib {

using namespace zqv;

// Writes a result into an optional output and returns the code.
inline Errors StoreE(zqreal *out, const zqreal &v, Errors e) {
  Store(out, v);
  return e;
}
// Invalid input: not-a-number and code 24.
inline Errors Invalid(zqreal *out) { return StoreE(out, ZQ_NaN, ERInvalidInput); }

// Internal forms shared between the files.
// The standard normal quantile: the x with P(Z <= x) = p for 0 < p < 1.
zqreal NormalQuantile(const zqreal &p);
// P(a, x) and Q(a, x) with their codes; exactX, when given, is the exact value of x (formed
// with more digits than fifteen), which the factor x^a e^-x takes.
Errors IGamma(const zqreal &a, const zqreal &x, zqreal &r, const dd::TDD *exactX = nullptr);
Errors JGamma(const zqreal &a, const zqreal &x, zqreal &r, const dd::TDD *exactX = nullptr);
inline zqreal LnGammaOf(const zqreal &x) {
  zqreal r{};
  filnGamma(&x, &r);
  return r;
}
inline zqreal GammaOf(const zqreal &x) {
  zqreal r{};
  figamma(&x, &r);
  return r;
}
// Flagged incomplete beta as a value: I_x(a, b), or its complement with complemented set.
Errors IBetaFlagged(const zqreal &a, const zqreal &b, const zqreal &x, zqreal &r, bool &complemented);
// An incomplete-beta argument x that the caller formed as a ratio, with 1 - x and the logarithms
// of both, taken from the exact operands of the ratio: with large parameters, the rounding of x to
// fifteen digits would move the result by that many times the rounding.
struct TBetaArgument {
  dd::TDD x, xc, lnX, lnXc;
};
// The same with 1 - x given as xc, formed by the caller without the subtraction that would lose
// the digits of an x near 1, and optionally the exact argument.
Errors IBetaFlagged(const zqreal &a, const zqreal &b, const zqreal &x, const zqreal &xc, zqreal &r, bool &complemented,
                    const TBetaArgument *exact = nullptr);
// The x with I_x(a, b) = y, for valid parameters.
zqreal InvBeta(const zqreal &a, const zqreal &b, const zqreal &y);

}  // namespace distrib
