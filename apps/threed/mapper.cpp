/*
 * Derives the linear map between each axis of the window and its integer units, and writes the
 * window as text. The CDimen constructor fixes origin, scale and offset once, and both conversions
 * depend on those three agreeing with each other.
 */
#include "apps/threed/mapper.h"

#include <algorithm>
#include <climits>

#include "decimal/constants.h"
#include "decimal/convert.h"

using namespace zq;

// For -4 to 4 over 64 fine cells that are not centred, units is 16384, half 8192 and scale 2048,
// so x = -2 maps to 2 * 2048 - 8192 = -4096.
C3Mapper::CDimen::CDimen(const TRange<zqreal> &r, uint64_t n, bool centred, bool fine)
    : range(r), ends(r), count(n), centred(centred), fine(fine) {
  const int64_t units = fine ? int64_t(256 * n) : int64_t(n);
  half = units / 2;
  origin = centred ? Round12(Mul(Add(r.lower, r.upper), ZQ_p5)) : r.lower;
  const zqreal width = Sub(r.upper, r.lower), total = FromLong(long(units));
  step = Div(width, total);
  scale = Div(total, width);
  offset = centred ? 0 : -half;
}

int64_t C3Mapper::CDimen::CartToFine(const zqreal &x) const {
  return SaturatingAdd(RoundToLong(Mul(Sub(x, origin), scale)), long(offset));
}

int64_t C3Mapper::CDimen::ClampedCartToFine(const zqreal &x) const { return std::clamp(CartToFine(x), -half, half); }

C3Mapper::C3Mapper(const T3Rect &w, const TVector2<uint32_t> &grid, uint64_t zLevels)
    : x(w.xX, grid.x, false, true), y(w.yY, grid.y, false, true), z(w.zZ, zLevels, true, false) {}

int64_t valutils::Convert(const zqreal &v) {
  // These kinds are settled first, so their results do not depend on how fZQTo treats them.
  if (zqIsNaN(&v) || v.kind == ZQKindNInf) return INT64_MIN;
  if (v.kind == ZQKindPInf) return INT64_MAX;
  return fZQTo<long>(&v);
}

zqreal valutils::ClampToEdge(const zqreal &v) {
  if (zqIsNaN(&v) || !LT(ZQ_0, v)) return ZQ_0;
  if (LT(ZQ_1, v)) return ZQ_1;
  return Round12(v);
}

void Paste(const CStrScaff_NC &s, const T3Rect &w) {
  const TRange<zqreal> *axes[] = {&w.xX, &w.yY, &w.zZ};
  for (int a = 0; a < 3; ++a) {
    if (a > 0) s.Append(L'\u00D7');
    s.Paste(axes[a]->lower);
    s.Append(L'\u2026');
    s.Paste(axes[a]->upper);
  }
}

const CStrScaff_NC &operator<<(const CStrScaff_NC &s, const T3Rect &w) {
  Paste(s, w);
  return s;
}
