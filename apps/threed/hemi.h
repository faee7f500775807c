// Packed normals: the direction (x, y, 1) of a surface's upward normal (-dz/dx, -dz/dy, 1) as a
// 16-bit code over three triangles of 2701 lattice directions. Bit 15: x was negative; bit 14: y
// was negative; bit 13: |x| < |y| (the two were swapped); bits 0-12 the index, 8103 no normal.
// Triangle 0 holds the folded directions with x <= 1 at (72 x, 72 y); triangles 1 and 2 the
// steeper ones through 72 / x. The integer form scales a slope of 1 to 29088.
#pragma once

#include <array>
#include <cstdint>

#include "decimal/zq.h"

namespace hemi {

constexpr uint16_t kNoNormal = 8103;
constexpr long kRow = 72;               // lattice steps along a triangle's side
constexpr long kEntries = 2701;         // entries of a triangle
constexpr int64_t kUnit = 29088;        // a slope of 1 in the integer form (72 x 404)
constexpr int64_t kSteepest = 2094336;  // the largest integer component kept (72 x kUnit)
static_assert(kEntries == (kRow + 1) * (kRow + 2) / 2, "a triangle of the lattice");
static_assert(3 * kEntries == kNoNormal, "no normal follows the three triangles");

// The integer direction (x, y) of (x, y, 1).
struct CVectorIpap {
  int64_t x, y;
};
// A unit vector scaled by 255.
struct TUnit {
  int x, y, z;
};

// The code of (x, y, 1): not a number in either gives kNoNormal, an infinite component the
// steepest entry on its side.
uint16_t HemiFrom(const zqreal &x, const zqreal &y);
uint16_t HemiFromIpap(const CVectorIpap &v);
// The integer direction and the unit vector of a code; kNoNormal (and any code past it) reads as
// straight up.
CVectorIpap IpapFromHemi(uint16_t code);
TUnit FromHemi(uint16_t code);

// Entry (a, b) of a triangle, 0 <= b <= a <= 72: (a / 72, b / 72, 1) normalised, times 255,
// rounded half up.
using TSample = std::array<uint8_t, 3>;
const std::array<TSample, kEntries> &RightTriangleSamples();

}  // namespace hemi
