/*
 * Converts between the values of a graph window and pixels, by way of quanta, a finer integer grid
 * within each pixel. Each axis holds a linear map (scale and shift) built from its range, shape
 * flags and pixel extent; the mapper sets up a horizontal and a vertical axis and maps points
 * through both. The range and shape must be set before the extent, because the extent step reads
 * them to compute the map. Scrolling is kept apart as a pixel offset, which the conversions add or
 * remove without rebuilding the map. Helpers at the end give a point's polar coordinates and count
 * a number's significant digits.
 */
#include "kit/core/quant.h"

#include <climits>

#include "decimal/convert.h"
#include "decimal/zq.h"

using namespace zq;

namespace {

// 2112 is 16.5 times 128, the quantum at the middle of pixel 0, and 0.0078125 is 1/128.
constexpr zqreal kPixel0Centre = ZQLit("2112");
constexpr zqreal kHalfPixelShift = ZQLit("16.5");
constexpr zqreal kInvQuant = ZQLit("0.0078125");
// A pixel's value snaps to a number of this many digits beyond its step's first digit when it
// lies within this share of a step of it.
constexpr long kSnapDigits = 3;
constexpr zqreal kSnapSlack = ZQLit("1E-9");

}  // namespace

void ToQuant::SetShape(long lastPixel, uint32_t shapeFlags) {
  flags = (flags & ~MappingBits) | (uint32_t(lastPixel) << LastPixelShift & LastPixelMask) | shapeFlags;
}

// Low and high refer to the values, not the quanta: on the vertical axis qLow belongs to the
// bottom pixel and is the larger, so scale is negative. The bounds of r must differ, since their
// distance is the divisor.
void ToQuant::SetLinearMap(const TRange<zqreal> &r, const zqreal &qLow, const zqreal &qHigh) {
  scale = Div(Sub(qHigh, qLow), Sub(r.upper, r.lower));
  shift = Sub(qLow, Mul(scale, r.lower));
}

TRange<zqreal> ToQuant::PaddedRange(bool leading) const {
  TRange<zqreal> r = range;
  if (leading) {
    // With a leading pixel the stored range covers one interval less, hence LastPixel() - 1; the
    // step added here supplies the extra pixel.
    const zqreal w1 = StoredStep(LastPixel() - 1);
    if (flags & Vertical)
      r.upper = Round12(Add(r.upper, w1));
    else
      r.lower = Round12(Sub(r.lower, w1));
  }
  if (flags & DoubleWidth) {
    // Half the width on both sides doubles the range: 0 to 10 becomes -5 to 15. It is taken after
    // the leading step, so that step is doubled too.
    const zqreal half = Div(Sub(r.upper, r.lower), ZQ_2);
    r.upper = Round12(Add(r.upper, half));
    r.lower = Round12(Sub(r.lower, half));
  }
  return r;
}

zqreal ToQuant::StoredStep(long intervals) const { return Div(Sub(range.upper, range.lower), FromLong(intervals)); }

// A stored step is half a pixel's real step when the range is doubled, so the offset counts twice.
// The sign turns for the vertical axis because pixel rows grow downwards while values grow
// upwards.
long ToQuant::RangeShift() const {
  long k = (flags & DoubleWidth) ? 2 * offset : offset;
  return (flags & Vertical) ? -k : k;
}

TRange<zqreal> ToQuant::VisibleRange() const {
  const TRange<zqreal> p = PaddedRange(LeadingBit());
  const zqreal d = Mul(FromLong(RangeShift()), StoredStep(LastPixel() - LeadingBit()));
  return {Round12(Sub(p.lower, d)), Round12(Sub(p.upper, d))};
}

TRange<zqreal> ToQuant::ScrolledRange() const {
  const zqreal d = Mul(FromLong(RangeShift()), StoredStep(LastPixel() - LeadingBit()));
  return {Round12(Sub(range.lower, d)), Round12(Sub(range.upper, d))};
}

zqreal ToQuant::PixelStep() const {
  const TRange<zqreal> p = PaddedRange(LeadingBit());
  return Round12(Div(Sub(p.upper, p.lower), FromLong(LastPixel())));
}

uint32_t ToQuant::MapToQuant(const zqreal &v) const {
  if (zqIsNaN(&v)) return QuantUndefined;
  // The sum saturates, so a value far outside the window stays at an end of long instead of
  // wrapping round into the valid quanta.
  const long q = SaturatingAdd(FloorToLong(Add(Mul(scale, v), shift)), offset * quant_scale);
  // This test must come before the unsigned comparison: a negative q cast to uint64_t would be
  // huge and be reported as above.
  if (q < long(QuantFirstValid)) return QuantBelow;
  if (uint64_t(q) > limit) return QuantAbove;
  return uint32_t(q);
}

// Takes a quantum from Quant, which leaves the offset out, and adds the offset in pixels. NaN and
// negative infinity both give LONG_MIN, so a caller cannot tell them apart.
long ToQuant::MapToPix(const zqreal &q) const {
  if (zqIsNaN(&q) || q.kind == ZQKindNInf) return LONG_MIN;
  if (q.kind == ZQKindPInf) return LONG_MAX;
  return SaturatingAdd(FloorToLong(Sub(Mul(q, kInvQuant), FromLong(quant_pix_shift))), offset);
}

// The shift is the quantum of the value 0. The result is not floored, so a zero at the middle of a
// pixel ends in .5.
zqreal ToQuant::PixOfZero() const {
  return Add(Sub(Mul(Round12(shift), kInvQuant), FromLong(quant_pix_shift)), FromLong(offset));
}

TRange<zqreal> ToQuant::MapFromPix(long p1, long p2) const {
  auto at = [this](long p) {
    // A pixel far outside the bitmap (a saturated position) is counted in decimal, not in a long.
    long d = 0;
    // The product overwrites d, so when it overflows the decimal branch starts again from p and
    // offset.
    const zqreal quanta = __builtin_sub_overflow(p, offset, &d) || __builtin_mul_overflow(d, quant_scale, &d)
                              ? Mul(Sub(FromLong(p), FromLong(offset)), FromLong(quant_scale))
                              : FromLong(d);
    return Div(Sub(Add(quanta, kPixel0Centre), shift), scale);
  };
  // The pixels are swapped so that p1 <= p2 still gives lower <= upper on the downward axis.
  if (flags & Vertical) return {at(p2), at(p1)};
  return {at(p1), at(p2)};
}

zqreal ToQuant::ValueAt(long p) const {
  const zqreal v = Round12(MapFromPix(p, p).lower);
  // The map's arithmetic leaves a residue (1E-14 where the centre stands for 0): a value within
  // a billionth of a pixel of a number with three digits more than the pixel step is that number.
  const zqreal step = PixelStep();
  if (!zqIsFinite(&v) || !zqIsFinite(&step) || zqIsZero(&step)) return v;
  zqreal round;
  // With a step of 0.0629 (exponent -2) v is rounded to 5 decimals, and a residue of 1E-14 becomes
  // 0. If the rounding fails, v is returned as it is.
  if (firnd(&v, long(kSnapDigits) - long(step.exp), &round) > ERInexact) return v;
  const zqreal slack = Mul(Abs(step), kSnapSlack);
  return LT(slack, Abs(Sub(v, round))) ? v : Round12(round);
}

zqreal ToQuant::Quant(const zqreal &v) const { return Round12(Add(Mul(scale, v), shift)); }

void HorizToQuant::SetPixExtent(long left, long right) {
  const zqreal qLow = Round12(Mul(FromLong(quant_scale), Add(kHalfPixelShift, FromLong(left + LeadingBit()))));
  const zqreal qHigh = Round12(Mul(FromLong(quant_scale), Add(kHalfPixelShift, FromLong(right))));
  // The leading pixel is already skipped by qLow, so the range is not padded for it again. The
  // vertical axis does the opposite: it keeps the full pixel extent and pads the range.
  SetLinearMap(PaddedRange(false), qLow, qHigh);
}

void VertToQuant::SetPixExtent(long top, long bottom) {
  const zqreal qLow = Round12(Mul(FromLong(quant_scale), Add(kHalfPixelShift, FromLong(bottom))));
  const zqreal qHigh = Round12(Mul(FromLong(quant_scale), Add(kHalfPixelShift, FromLong(top))));
  SetLinearMap(PaddedRange(LeadingBit()), qLow, qHigh);
}

void Mapper::SetDomain(const TDRect &r) {
  horiz.range = r.xX;
  horiz.offset = 0;
  horiz.limit = kStandardXLimit;
  // Pixels 0 to 319 across and 0 to 219 down; the shape comes before the extent, which reads its
  // flags.
  horiz.SetShape(319, ToQuant::Leading);
  horiz.SetPixExtent(0, 319);
  vert.range = r.yY;
  vert.offset = 0;
  vert.limit = kStandardYLimit;
  vert.SetShape(219, ToQuant::Vertical);
  vert.SetPixExtent(0, 219);
}

void Mapper::SetChart(const TDRect &window, long left, long right, long height, bool split) {
  const long bottom = height - 1;
  horiz.range = window.xX;
  horiz.offset = 0;
  // For right = 319 this is 351 * 128 - 3 = 44925, the last quantum MapToQuant accepts. The
  // vertical limit is the same formula, as height + 31 equals bottom + 32.
  horiz.limit = uint64_t((right + 32) * 128 - 3);
  horiz.SetShape(right - left, split ? 0u : uint32_t(ToQuant::Leading));
  horiz.SetPixExtent(left, right);
  vert.range = window.yY;
  vert.offset = 0;
  vert.limit = uint64_t((height + 31) * 128 - 3);
  vert.SetShape(bottom, ToQuant::Vertical | (split ? uint32_t(ToQuant::DoubleWidth) : 0u));
  vert.SetPixExtent(0, bottom);
}

TPixL Mapper::MapToPix(const zqreal &x, const zqreal &y) const {
  return {horiz.MapToPix(horiz.Quant(x)), vert.MapToPix(vert.Quant(y))};
}

TPix_ZQ_Real Mapper::MapFromPix(TPixL p) const { return {horiz.ValueAt(p.x), vert.ValueAt(p.y)}; }

zqreal PointAngle(const TPix_ZQ_Real &p, TAngleMode mode) {
  static constexpr zqreal quarter[] = {ZQLit("1.57079632679490"), ZQLit("90"), ZQLit("100")};
  static constexpr zqreal half[] = {ZQLit("3.14159265358979"), ZQLit("180"), ZQLit("200")};
  // The mode indexes both tables, so any other mode falls back to radians.
  const int m = (mode == AngleDegrees || mode == AngleGrads) ? mode : AngleRadians;
  // A zero x is handled before the division: the origin has no angle and gives NaN, other points
  // lie a quarter turn up or down.
  if (zqIsZero(&p.x)) {
    if (zqIsZero(&p.y) || zqIsNaN(&p.y)) return ZQ_NaN;
    return zqIsNeg(&p.y) ? Neg(quarter[m]) : quarter[m];
  }
  zqreal a;
  const zqreal t = Div(p.y, p.x);
  fiatrig(&t, &a, TrigTan, TAngleMode(m));
  fNorm(ERNone, &a);
  if (!zqIsNeg(&p.x)) return a;
  // The arctangent covers just the right half plane, so points with negative x move by half a
  // turn: (-1, 1) gives -45 + 180 = 135 degrees, and (-1, -1) gives 45 - 180 = -135.
  return zqIsNeg(&p.y) ? Sub(a, half[m]) : Add(a, half[m]);
}

zqreal PointRadius(const TPix_ZQ_Real &p) {
  zqreal r;
  const zqreal s = Add(Mul(p.x, p.x), Mul(p.y, p.y));
  fisqrt(&s, &r);
  fNorm(ERNone, &r);
  return r;
}

int NumSigDigits(const zqreal &v) {
  // Keeps the 15 low decimal digits, one per nibble. The zero test is needed because the loop
  // below ends only at a nonzero digit. For 2.5 the lowest nonzero digit is in nibble 13, which
  // gives 2.
  const uint64_t m = v.mant & 0x0FFFFFFFFFFFFFFFull;
  if (m == 0) return 0;
  int nibble = 0;
  while (((m >> (4 * nibble)) & 0xF) == 0) ++nibble;
  return 15 - nibble;
}
