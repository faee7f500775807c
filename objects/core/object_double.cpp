// Decimal reals as binary doubles.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "objects/core/object.h"

double ZQRealToDouble(const zqreal *value) {
  if (zqIsNaN(value)) return std::numeric_limits<double>::quiet_NaN();
  if (zqIsInf(value)) return value->kind < 0 ? -HUGE_VAL : HUGE_VAL;
  if ((value->type & ZQTypeSpecialZero) != 0 || zqIsZero(value)) return 0.0;
  // The fifteen digits as an integer and a power of ten, read back by the C library, which rounds
  // correctly to the nearest double (and to the infinities or zero beyond the double range). The
  // text has no decimal point, so the locale plays no part.
  uint64_t digits = 0;
  for (int nibble = 14; nibble >= 0; --nibble) digits = digits * 10 + ((value->mant >> (4 * nibble)) & 0xF);
  char text[48];
  snprintf(text, sizeof text, "%s%lluE%d", value->kind < 0 ? "-" : "", static_cast<unsigned long long>(digits),
           int(value->exp) - 14);
  return strtod(text, nullptr);
}
