// Machine integers to decimal reals.
#include "decimal/convert.h"
#include "decimal/convert_internal.h"

namespace {

constexpr uint64_t Pow10_14 = 100000000000000ULL;
constexpr uint64_t Pow10_15 = 1000000000000000ULL;

// m keeps at most the digits below limit, rounding each dropped digit half up.
zqreal *fromMagnitude(uint64_t m, bool negative, uint64_t limit, zqreal *r) {
  if (m == 0) {
    *r = ZQ_0;
    return r;
  }
  int scale = zqconv::DropDigits(m, limit);
  zqconv::SetMagnitude(m, scale, negative, r);
  return r;
}

uint64_t magnitude(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }

}  // namespace

zqreal *fu32ToZQ(uint32_t v, zqreal *r) { return fromMagnitude(v, false, Pow10_15, r); }

zqreal *fi32ToZQ(int32_t v, zqreal *r) { return fromMagnitude(magnitude(v), v < 0, Pow10_15, r); }

zqreal *fi64ToZQ(int64_t v, zqreal *r) { return fromMagnitude(magnitude(v), v < 0, Pow10_15, r); }

zqreal *fu64ToZQ(uint64_t v, zqreal *r) { return fromMagnitude(v, false, Pow10_14, r); }
