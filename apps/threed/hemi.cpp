/*
 * Packs a surface direction into 16 bits and unpacks it as an integer slope pair or a unit vector.
 * Packing strips the signs, swaps so that x is the larger, and picks a lattice entry; unpacking
 * finds the entry and undoes those steps in reverse. Packers and unpackers share one index layout,
 * so it has to change in all of them together.
 */
#include "apps/threed/hemi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "decimal/constants.h"

namespace hemi {
namespace {

constexpr uint16_t kNegX = 0x8000, kNegY = 0x4000, kSwapped = 0x2000;
constexpr uint16_t kIndexMask = 0x1FFF;

// Row b holds a = b to 72, so each row is one entry shorter than the one before: (72, 0) is 72 and
// (1, 1) is 73.
constexpr long IndexOf(long a, long b) { return a + kRow * b - b * (b - 1) / 2; }
static_assert(IndexOf(kRow, kRow) == kEntries - 1, "the last entry closes the triangle");

// The code of a folded direction x >= y >= 0 over the steep triangles: h = 72 / x and f = 72 y / x.
long SteepIndex(long h, long f) {
  // A slope that rounds to 1 lies on the border with triangle 0 and takes its entry there, so the
  // border has one code.
  if (h >= kRow) return IndexOf(kRow, f);
  // f can exceed h only when y exceeds 1. For x = 4 and y = 2, h = 18 and f = 36 give entry (36,
  // 18) of triangle 2, index 6581.
  const long p = std::max(h, f), q = std::min(h, f);
  return (f > h ? 2 * kEntries : kEntries) + IndexOf(p, q);
}

// The triangle and the entry (a, b) of an index within 0 .. 8102.
struct TEntry {
  long triangle, a, b;
};
TEntry EntryOf(long index) {
  // For 6581 the triangle is 2 and c is 1179; row 18 starts at 1161, so b = 18 and a = 36.
  const long triangle = index / kEntries, c = index % kEntries;
  long b = 0;
  while (b < kRow && IndexOf(b + 1, b + 1) <= c) ++b;
  return {triangle, c - IndexOf(b, b) + b, b};
}

}  // namespace

const std::array<TSample, kEntries> &RightTriangleSamples() {
  static const std::array<TSample, kEntries> table = [] {
    std::array<TSample, kEntries> t{};
    for (long b = 0; b <= kRow; ++b)
      for (long a = b; a <= kRow; ++a) {
        const double x = double(a) / kRow, y = double(b) / kRow, n = std::sqrt(x * x + y * y + 1);
        t[size_t(IndexOf(a, b))] = {uint8_t(std::floor(255 * x / n + 0.5)), uint8_t(std::floor(255 * y / n + 0.5)),
                                    uint8_t(std::floor(255 / n + 0.5))};
      }
    return t;
  }();
  return table;
}

uint16_t HemiFrom(const zqreal &x0, const zqreal &y0) {
  if (zqIsNaN(&x0) || zqIsNaN(&y0)) return kNoNormal;
  uint16_t bits = 0;
  zqreal x = x0, y = y0;
  if (zqIsNeg(&x)) bits |= kNegX, x = zq::Neg(x);
  if (zqIsNeg(&y)) bits |= kNegY, y = zq::Neg(y);
  if (zq::LT(x, y)) bits |= kSwapped, std::swap(x, y);
  long index;
  if (x.kind == ZQKindPInf) {
    // Straight along x: h = 0, and f = 72 when y is as steep.
    index = SteepIndex(0, y.kind == ZQKindPInf ? kRow : 0);
  } else if (!zq::LT(ZQ_1, x)) {
    const zqreal r = ZQLit("72");
    // Truncation after adding a half: both are at least 0.
    index = IndexOf(zq::FloorToLong(zq::Add(zq::Mul(r, x), ZQ_p5)), zq::FloorToLong(zq::Add(zq::Mul(r, y), ZQ_p5)));
  } else {
    const zqreal g = zq::Div(ZQLit("72"), x);
    index = SteepIndex(zq::FloorToLong(zq::Add(g, ZQ_p5)), zq::FloorToLong(zq::Add(zq::Mul(g, y), ZQ_p5)));
  }
  return uint16_t(bits | index);
}

uint16_t HemiFromIpap(const CVectorIpap &v) {
  uint16_t bits = 0;
  int64_t p = std::llabs(v.x), q = std::llabs(v.y);
  if (v.x < 0) bits |= kNegX;
  if (v.y < 0) bits |= kNegY;
  if (q > p) bits |= kSwapped, std::swap(p, q);
  long index;
  if (p <= kUnit) {
    index = IndexOf(long((2 * p + 404) / 808), long((2 * q + 404) / 808));
  } else {
    // r is the reciprocal of the slope p and w the ratio q / p, both scaled by kUnit and rounded:
    // p = 58176 and q = 29088 give r = w = 14544, so h = f = 36.
    const int64_t r = (p + 2 * kUnit * kUnit) / (2 * p), w = (2 * r * q + kUnit) / (2 * kUnit);
    const long h = long((2 * r + 404) / 808), f = long((2 * w + 404) / 808);
    index = 2 * r + 404 > 58175 ? IndexOf(kRow, f) : SteepIndex(h, f);
  }
  return uint16_t(bits | index);
}

CVectorIpap IpapFromHemi(uint16_t code) {
  const long index = code & kIndexMask;
  if (index >= kNoNormal) return {0, 0};
  const TEntry e = EntryOf(index);
  constexpr int64_t kTwiceRowUnit = 2 * kRow * kUnit;  // 4188672
  CVectorIpap v{};
  switch (e.triangle) {
    case 0:
      v = {404 * e.a, 404 * e.b};
      break;
    case 1:
      // An entry of 0 would divide by zero, so it reads as half a lattice step: 4188672, twice
      // what a = 1 gives.
      v = e.a == 0 ? CVectorIpap{kTwiceRowUnit, 0}
                   : CVectorIpap{(e.a + kTwiceRowUnit) / (2 * e.a), (e.b * 58176 + e.a) / (2 * e.a)};
      break;
    default:
      v = e.b == 0 ? CVectorIpap{kTwiceRowUnit, 58176 * e.a}
                   : CVectorIpap{(e.b + kTwiceRowUnit) / (2 * e.b), (e.a * 58176 + e.b) / (2 * e.b)};
      break;
  }
  // The swap is undone first because the sign bits describe x and y as they were before it.
  if (code & kSwapped) std::swap(v.x, v.y);
  if (code & kNegY) v.y = -v.y;
  if (code & kNegX) v.x = -v.x;
  return v;
}

TUnit FromHemi(uint16_t code) {
  const long index = code & kIndexMask;
  if (index >= kNoNormal) return {0, 0, 255};
  const TEntry e = EntryOf(index);
  const TSample &s = RightTriangleSamples()[size_t(IndexOf(e.a, e.b))];
  TUnit u{s[0], s[1], s[2]};
  // Triangle 1 stands for (1, b / 72, a / 72), the sample with its ends exchanged; triangle 2 for
  // (1, a / 72, b / 72), which takes two swaps.
  if (e.triangle == 1) std::swap(u.x, u.z);
  if (e.triangle == 2) {
    std::swap(u.x, u.y);
    std::swap(u.x, u.z);
  }
  if (code & kSwapped) std::swap(u.x, u.y);
  if (code & kNegY) u.y = -u.y;
  if (code & kNegX) u.x = -u.x;
  return u;
}

}  // namespace hemi
