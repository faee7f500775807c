// The tick positions of the box: for each axis up to 21 multiples of its tick spacing within its
// range, as fine positions (x, y) or height levels (z), with the index of the tick at 0. Without
// grid lines or dots, or when the spacing is too fine to place, only the axis at 0 remains (when
// the axes are drawn and the range holds 0).
#pragma once

#include <cstdint>

#include "apps/threed/fabric.h"

class CFabric::CTicks {
 public:
  static constexpr int64_t kMaxTicks = 21;
  // The box settings that ask for ticks: grid lines or dots (bits 7-10), axes (bits 5-6).
  static constexpr uint32_t kLinesOrDots = 0x780, kAxes = 0x60;

  struct CDimen {
    int64_t count = 0;
    bool placed = false;
    int64_t zeroIndex = kMaxTicks;  // kMaxTicks: no tick at 0
    int16_t items[kMaxTicks] = {};

    void Place(uint32_t flags, const C3Mapper::CDimen &dim, const zqreal &spacing);
    // The multiples of spacing within the range; false, with the list left as it is, when one
    // would repeat the previous one at 12 digits or when there would be more than 21.
    bool PlaceOrAbort(const C3Mapper::CDimen &dim, const zqreal &spacing);
  };

  CTicks() = default;
  explicit CTicks(const TVector3<zqreal> &spacing) : spacing(spacing) {}
  void Place(uint32_t flags, const C3Mapper &chart);

  TVector3<zqreal> spacing{};
  CDimen x, y, z;
};
