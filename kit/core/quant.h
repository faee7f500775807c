// The value-pixel mapping of every 2D chart. A data value maps through exact decimal arithmetic
// to a quantised coordinate of 1/128 pixel: pixel p covers 128 (p + 16) .. 128 (p + 17) - 1, so
// there is a 16-pixel guard band on either side for lines that run just off the chart. Codes 0,
// 1 and 2 are reserved (below, above, undefined). Scrolling changes only a whole-pixel offset, so
// the pixel grid never drifts.
#pragma once

#include <cstdint>

#include "kit/formula/evaluators.h"
#include "kit/core/grapher_data.h"
#include "decimal/transcendental.h"

struct TPixL {
  long x;
  long y;
};

// Quantised codes that are not coordinates.
enum : uint32_t {
  QuantBelow = 0,
  QuantAbove = 1,
  QuantUndefined = 2,
  QuantFirstValid = 3,
};

struct ToQuant {
  static constexpr long quant_scale = 128;
  static constexpr long neg_quant_scale = -128;
  static constexpr long quant_pix_shift = 16;
  // 128 x 16.5: the quantised centre of pixel 0.
  static constexpr long pixel0_centre = 2112;

  // Flag bits; bits 18-31 belong to the owner and survive a reset.
  enum : uint32_t {
    DoubleWidth = 1u << 0,
    LastPixelShift = 1,
    LastPixelMask = 0x7FFFu << 1,
    Vertical = 1u << 16,
    Leading = 1u << 17,
    MappingBits = (1u << 18) - 1,
  };

  zqreal scale;
  zqreal shift;
  TRange<zqreal> range;
  uint64_t limit;
  uint32_t flags;
  long offset;

  long LastPixel() const { return long((flags & LastPixelMask) >> LastPixelShift); }
  long LeadingBit() const { return (flags & Leading) ? 1 : 0; }
  // Replaces the mapping bits by the last pixel index and the given flags.
  void SetShape(long lastPixel, uint32_t shapeFlags);

  void SetLinearMap(const TRange<zqreal> &r, const zqreal &qLow, const zqreal &qHigh);
  TRange<zqreal> PaddedRange(bool leading) const;
  TRange<zqreal> VisibleRange() const;
  TRange<zqreal> ScrolledRange() const;
  zqreal PixelStep() const;
  uint32_t MapToQuant(const zqreal &v) const;
  long MapToPix(const zqreal &q) const;
  zqreal PixOfZero() const;
  // The values at the centres of pixels p1 and p2, lower value first on a vertical axis.
  TRange<zqreal> MapFromPix(long p1, long p2) const;
  // The value at the centre of pixel p, rounded to 12 digits; the round number the centre stands
  // for when the map's arithmetic only missed it by its residue.
  zqreal ValueAt(long p) const;
  // The quantised coordinate of v before the offset, rounded to 12 digits.
  zqreal Quant(const zqreal &v) const;

 private:
  // (upper - lower) of the stored range divided by the given number of intervals.
  zqreal StoredStep(long intervals) const;
  // The content offset in pixels as the ranges count it: doubled for double width, negated on a
  // vertical axis.
  long RangeShift() const;
};

struct HorizToQuant : ToQuant {
  void SetPixExtent(long left, long right);
};

struct VertToQuant : ToQuant {
  void SetPixExtent(long top, long bottom);
};

struct Mapper {
  HorizToQuant horiz;
  VertToQuant vert;

  // The standard 320 by 220 plot area showing the window.
  void SetDomain(const TDRect &r);
  // A sketch's chart of the window: columns left to right (the stored x minimum one column in,
  // unless split), rows 0 to height - 1 (unless split, the y range shown as stored; split, twice
  // it about its centre).
  void SetChart(const TDRect &window, long left, long right, long height, bool split);
  TPixL MapToPix(const zqreal &x, const zqreal &y) const;
  TPix_ZQ_Real MapFromPix(TPixL p) const;
};

// The full-screen sketch of a Plot view: the screen above the soft-key bar.
inline constexpr long kPlotViewWidth = 320, kPlotViewHeight = 219;

// Largest valid quantised coordinates of the standard plot area.
inline constexpr uint64_t kStandardXLimit = 128 * (319 + 32) - 3;
inline constexpr uint64_t kStandardYLimit = 128 * (219 + 32) - 3;
static_assert(kStandardXLimit == 44925 && kStandardYLimit == 32125, "16 guard pixels each side");

// The angle of the point from the origin in the angle mode; not-a-number at the origin.
zqreal PointAngle(const TPix_ZQ_Real &p, TAngleMode mode);
// The distance of the point from the origin.
zqreal PointRadius(const TPix_ZQ_Real &p);
// The position (1 to 15) of the last non-zero digit of the mantissa; 0 for zero.
int NumSigDigits(const zqreal &v);
