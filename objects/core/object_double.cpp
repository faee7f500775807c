// Decimal reals as binary doubles.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "objects/core/object.h"

namespace {

// The powers of ten that a double holds exactly (10^k = 2^k * 5^k, and 5^22 < 2^53).
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int LargestExactPower = int(std::size(ExactPowersOfTen)) - 1;
static_assert(999999999999999.0 < 9007199254740992.0 && 2384185791015625.0 < 9007199254740992.0,
              "fifteen digits and 5^22 are exact in a double");

}  // namespace

double ZQRealToDouble(const zqreal *value) {
  if (zqIsNaN(value)) return std::numeric_limits<double>::quiet_NaN();
  if (zqIsInf(value)) return value->kind < 0 ? -HUGE_VAL : HUGE_VAL;
  if ((value->type & ZQTypeSpecialZero) != 0 || zqIsZero(value)) return 0.0;
  uint64_t digits = 0;
  for (int nibble = 14; nibble >= 0; --nibble) digits = digits * 10 + ((value->mant >> (4 * nibble)) & 0xF);
  // The digits and a power of ten up to 10^22 are both exact doubles, so one product or quotient,
  // rounded once to the nearest, is the nearest double to the decimal.
  const int power = int(value->exp) - 14;
  if (power >= -LargestExactPower && power <= LargestExactPower) {
    const double d = double(digits);
    const double r = power >= 0 ? d * ExactPowersOfTen[power] : d / ExactPowersOfTen[-power];
    return value->kind < 0 ? -r : r;
  }
  // Beyond: the fifteen digits as an integer and a power of ten, read back by the C library, which
  // rounds correctly to the nearest double (and to the infinities or zero beyond the double
  // range). The text has no decimal point, so the locale plays no part.
  char text[48];
  snprintf(text, sizeof text, "%s%lluE%d", value->kind < 0 ? "-" : "", static_cast<unsigned long long>(digits),
           int(value->exp) - 14);
  return strtod(text, nullptr);
}
