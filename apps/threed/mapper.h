// The lattice the 3D grapher works on: the x and y ranges of the box mapped onto "fine" units,
// 256 to a cell of the sampling grid and centred on the grid's middle, the z range onto height
// levels centred on the range's middle (the box floor at -509 and its ceiling at +509 for 1018
// levels). Also the window's text and the small value helpers of the grapher.
#pragma once

#include <cstdint>

#include "decimal/strscaff.h"
#include "decimal/zq.h"

// The three-dimensional window: x, y and z ranges.
struct T3Rect {
  TRange<zqreal> xX, yY, zZ;

  // The decimal window: -4 to 4 on every axis.
  static constexpr TRange<zqreal> decimal_xX = {ZQLit("-4"), ZQLit("4")};
  static constexpr TRange<zqreal> decimal_yY = decimal_xX, decimal_zZ = decimal_xX;
};

template <class T>
struct TVector2 {
  T x, y;
};
template <class T>
struct TVector3 {
  T x, y, z;
};

class C3Mapper {
 public:
  // The height levels of the box of the 3D view.
  static constexpr uint64_t kZLevels = 1018;

  // One axis: a range over count cells (fine: 256 units a cell) or count levels, centred on the
  // range's middle or counted from its lower end (minus half the units).
  class CDimen {
   public:
    CDimen(const TRange<zqreal> &range, uint64_t count, bool centred, bool fine);

    // round((x - origin) x scale) half away from zero, plus the offset; not a number and minus
    // infinity give the smallest value, plus infinity the largest (the sum saturates).
    int64_t CartToFine(const zqreal &x) const;
    // The same within [-H, H], H half the units: the fine position on the grid, or the level.
    int64_t ClampedCartToFine(const zqreal &x) const;
    // Half the units of the axis: 128 count when fine, count / 2 otherwise.
    int64_t Half() const { return half; }

    TRange<zqreal> range;
    zqreal origin;
    TRange<zqreal> ends;
    uint64_t count;
    zqreal step, scale;
    int64_t offset;
    bool centred, fine;

   private:
    int64_t half;
  };

  // x and y fine over the grid counts, z centred over the levels.
  C3Mapper(const T3Rect &window, const TVector2<uint32_t> &grid, uint64_t zLevels = kZLevels);

  CDimen x, y, z;
};

namespace valutils {
// A real as a 64-bit integer, truncated toward zero and saturating; not a number and minus
// infinity give the smallest value.
int64_t Convert(const zqreal &v);
// Whether a component is not a number.
inline bool HasNaN(const TVector2<zqreal> &v) { return zqIsNaN(&v.x) || zqIsNaN(&v.y); }
inline bool HasNaN(const TVector3<zqreal> &v) { return zqIsNaN(&v.x) || zqIsNaN(&v.y) || zqIsNaN(&v.z); }
// v within [0, 1], rounded to 12 digits; not a number gives 0.
zqreal ClampToEdge(const zqreal &v);
}  // namespace valutils

// The window as text: "xmin…xmax×ymin…ymax×zmin…zmax" in the current display format, cut where
// the builder's room ends, always terminated.
void Paste(const CStrScaff_NC &s, const T3Rect &window);
const CStrScaff_NC &operator<<(const CStrScaff_NC &s, const T3Rect &window);
