/*
 * Fits curves to the painted pixels of a stroke and keeps those whose formula can be shown. A
 * constructor solves its model in pixel space; ElbowGrease then has the model mark where its curve
 * crosses the column edges and measures how far the paint lies from it. EnumerateFits runs these
 * steps for the candidates, narrows them with KeptByScore and has the survivors converted to plot
 * units. That conversion has to come before a value formula is written or a curve rendered, since
 * both read the plot coefficients. The fits refer to one shared stage, which must outlive them,
 * and the logarithmic ones fill its ln tables as they read them.
 */
#include "kit/plot/fit/fits.h"

#include <algorithm>
#include <climits>

#include "kit/plot/fit/exact.h"
#include "decimal/constants.h"
#include "decimal/value_ops.h"
#include "decimal/zq.h"

namespace {

// 2^36, the scale of the fixed-point logarithms. Sums built from them carry this factor until it
// cancels or is divided out.
constexpr zqreal kTwoTo36 = ZQLit("68719476736");
// Mapper scales count 1/128 pixel, so dividing by this gives whole pixels per plot unit.
constexpr zqreal k128 = ZQLit("128");

zqreal Real(long long v) {
  zqreal r;
  fi64ToZQ(v, &r);
  return r;
}

// Rounds toward minus infinity where C++ division rounds toward zero: -7 / 2 gives -3 with a
// remainder, and the differing signs lower it to -4. The divisor must not be zero.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Truncated toward zero, saturated; not-a-number and minus infinity the smallest value.
long long TruncToLongLong(const zqreal &v) {
  if (zqIsNaN(&v) || v.kind == ZQKindNInf) return LLONG_MIN;
  if (v.kind == ZQKindPInf) return LLONG_MAX;
  zqreal t;
  fiIP(&v, &t);
  return fZQToi64(&t);
}

// A hi of 0 marks an empty column, whatever lo holds.
bool Painted(const TDustColumn &c) { return c.hi != 0 && c.lo <= c.hi; }

// The row sum of a stack: lo m + (m - 1) m / 2.
long long RowSum(const TDustColumn &c) {
  // Rows 10 to 12 give m = 3 and 30 + 3 = 33, the same as 10 + 11 + 12, without a loop over the
  // pixels.
  const long long m = c.hi - c.lo + 1;
  return c.lo * m + (m - 1) * m / 2;
}

// The overflow flag is never cleared here, so a caller can add many terms and test once at the
// end. After an overflow the sum holds a wrapped value and must not be used.
bool AddTo(long long &sum, long long a, long long b, bool &overflow) {
  long long p;
  if (__builtin_mul_overflow(a, b, &p) || __builtin_add_overflow(sum, p, &sum)) overflow = true;
  return !overflow;
}

}  // namespace

// ---- ln tables -----------------------------------------------------------------------------------

void CLnAbsCache::Init(long f, long last, const zqreal &o) {
  first = f;
  origin = o;
  // One entry more than the range has indices, because curves are sampled at left edges up to last
  // + 1.
  const long count = last >= f ? last - f + 2 : 0;
  entries.assign(count, TEntry{false, 0, ZQ_NaN});
  nextUnset = count - 1;
  if (zqIsNaN(&o) || o.kind == ZQKindNInf) {
    floorOrigin = ceilOrigin = LONG_MIN + 2;
  } else if (o.kind == ZQKindPInf) {
    floorOrigin = ceilOrigin = LONG_MAX - 2;
  } else {
    floorOrigin = zq::FloorToLong(o);
    // The ceiling taken as the negated floor of the negation: 2.3 gives -floor(-2.3) = 3.
    ceilOrigin = -zq::FloorToLong(zq::Neg(o));
  }
}

void CLnAbsCache::EnsureIsSet(long k) {
  // Indices outside the table are ignored, and a set entry is not computed again, so lookups and
  // Tabulate can fill the table in any order.
  if (k < 0 || k >= long(entries.size()) || entries[k].set) return;
  const zqreal d = zqv::Abs(zqv::Sub(Real(first + k), origin));
  zqreal v = zqv::Ln(d);
  // Directly at the origin the distance is 0; a finite answer from Ln is replaced by minus
  // infinity, which the fixed-point form stores as LLONG_MIN.
  if (zqIsFinite(&v) && zqIsZero(&d)) v = ZQ_NInf;
  // A distance of 2 has ln 0.6931..., stored as 47632711549.
  entries[k] = TEntry{true, TruncToLongLong(zqv::Mul(v, kTwoTo36)), v};
}

long long CLnAbsCache::LookupForFit(long i) {
  const long k = i - first;
  // The value for an index outside the table is a marker that would ruin a sum, so the fits
  // restrict their indices before asking.
  if (k < 0 || k >= long(entries.size())) return LLONG_MIN;
  EnsureIsSet(k);
  return entries[k].fixed;
}

zqreal CLnAbsCache::LookupForPlot(long i) {
  const long k = i - first;
  if (k < 0 || k >= long(entries.size())) return ZQ_NaN;
  EnsureIsSet(k);
  return entries[k].value;
}

bool CLnAbsCache::Tabulate(uint32_t start, uint32_t (*clock)()) {
  // The clock is read after an entry is done, so each call makes progress even when it starts
  // late. Comparing with start and start + 1 for equality also works when the 32-bit clock wraps
  // around.
  while (nextUnset >= 0) {
    EnsureIsSet(nextUnset--);
    const uint32_t now = clock();
    if (now != start && now != start + 1) return nextUnset < 0;
  }
  return true;
}

void CCaches::Init(const Mapper *mapping, long sketchLeft, long first, long last) {
  // Without a mapping both tables stay empty; the logarithmic fits see that, return early and keep
  // their NaN coefficients, which makes them invalid.
  if (!mapping) {
    Clear();
    return;
  }
  columns.Init(first, last, zq::Add(mapping->horiz.PixOfZero(), Real(sketchLeft + 1)));
  rows.Init(0, kMaxRowValue - 1, zq::Add(mapping->vert.PixOfZero(), Real(kDustBias)));
}

// ---- Frame, crossings, writer --------------------------------------------------------------------

TPlotFrame TPlotFrame::Of(const TFitStage &stage) {
  TPlotFrame f;
  const Mapper &m = *stage.mapping;
  f.vx = zqv::Div(m.horiz.scale, k128);
  f.vy = zqv::Div(m.vert.scale, k128);
  f.cxP = zqv::Add(m.horiz.PixOfZero(), Real(stage.sketchLeft + 2));
  f.ryP = zqv::Add(m.vert.PixOfZero(), ZQ_1);
  f.width = stage.last - stage.first + 1;
  // Finds the bounding rectangle of the paint. The rounder judges coefficients over this rectangle
  // and not over the whole sketch.
  long firstCol = -1, lastCol = -1, lo = 1000, hi = -1;
  for (long c = stage.first; c <= stage.last; ++c) {
    if (!Painted(stage.trail[c])) continue;
    if (firstCol < 0) firstCol = c;
    lastCol = c;
    lo = std::min<long>(lo, stage.trail[c].lo);
    hi = std::max<long>(hi, stage.trail[c].hi);
  }
  if (firstCol < 0) {
    // With nothing painted there is no rectangle to map, so its four bounds become NaN while the
    // scales and offsets stay usable.
    f.xlow = f.xhigh = f.ylow = f.yhigh = ZQ_NaN;
    return f;
  }
  // Trail columns and row values are shifted back to the sketch's own pixels before the mapper
  // inverts them.
  const TRange<zqreal> x = m.horiz.MapFromPix(firstCol - stage.sketchLeft - 1, lastCol - stage.sketchLeft - 1);
  const TRange<zqreal> y = m.vert.MapFromPix(lo - kDustBias, hi - kDustBias);
  f.xlow = zqv::Round(x.lower);
  f.xhigh = zqv::Round(x.upper);
  f.ylow = zqv::Round(y.lower);
  f.yhigh = zqv::Round(y.upper);
  return f;
}

CCoeffRounder TPlotFrame::Rounder() const {
  return CCoeffRounder(ZQLit("7"), {vx, vy, width}, TRect{{xlow, xhigh}, {ylow, yhigh}});
}

void CCrossings::SetFloor(long c, long row) {
  // Columns outside the resized range are dropped silently.
  const long k = c - first;
  if (k < 0 || k >= long(samples.size())) return;
  // The limits keep ordinary rows clear of the reserved codes: row -32636 is stored as 2 and row
  // 32896 as 65534, leaving 0, 1 and 65535 for their special meanings.
  if (row < -32636)
    samples[k] = 1;
  else if (row >= 32897)
    samples[k] = 65535;
  else
    samples[k] = uint16_t(row + kSpanBias);
}

void CCrossings::Set(long c, const zqreal &row) { SetFloor(c, zq::FloorToLong(row)); }

TFitTextWriter::TFitTextWriter(wchar_t *buffer, long capacity, bool letters)
    : s{capacity - 1, buffer, buffer}, start(buffer), letter(letters ? L'A' : 0) {
  // Terminates the buffer at once, so it reads as an empty string until a term is written.
  buffer[0] = 0;
}

void FitCoefficientText(const CStrScaff_NC &s, const zqreal &value) { s.Paste(zqv::Round(value)); }

void TFitTextWriter::CoefficientTerm(const zqreal &c, const wchar_t *suffix) {
  // In letter form the value is ignored: each term takes the next letter, even one whose
  // coefficient is zero.
  if (letter) {
    if (written) s.Append(L'+');
    s.Append(letter++);
    s.Append(L'*');
    s.Paste(suffix);
    written = anything = true;
    return;
  }
  // NaN is only noted here and the text goes on; RemoveThoseWithoutPresentableCoefficients reads
  // the flag afterwards and drops the fit.
  if (zqIsNaN(&c)) undefined = true;
  // The tests for 0, 1 and -1 use the rounded value, so they agree with the digits the user would
  // see. A term that rounds to zero vanishes and leaves written alone, so the next one gets no
  // stray plus sign. With the suffix X, -1 gives -X and 1 gives X.
  const zqreal v = zqv::Round(c);
  if (zqv::IsZero(v)) return;
  if (zqv::Eq(v, ZQLit("-1"))) {
    s.Append(L'-');
  } else if (zqv::Eq(v, ZQ_1)) {
    if (written) s.Append(L'+');
  } else if (zqIsNeg(&v)) {
    // The minus sign also joins the term to the one before, so the digits are written from the
    // absolute value.
    s.Append(L'-');
    FitCoefficientText(s, zqv::Abs(v));
    s.Append(L'*');
  } else {
    if (written) s.Append(L'+');
    FitCoefficientText(s, v);
    s.Append(L'*');
  }
  s.Paste(suffix);
  written = anything = true;
}

void TFitTextWriter::ConstantTerm(const zqreal &c) {
  if (letter) {
    if (written) s.Append(L'+');
    s.Append(letter++);
    written = anything = true;
    return;
  }
  // A constant that is not a number would make the formula a wrong one: it is never presented.
  if (zqIsNaN(&c)) undefined = true;
  const zqreal v = zqv::Round(c);
  if (zqv::IsZero(v)) return;
  if (zqIsNeg(&v))
    s.Append(L'-');
  else if (written)
    s.Append(L'+');
  FitCoefficientText(s, zqv::Abs(v));
  written = anything = true;
}

void TFitTextWriter::FractionTerm(long long numerator, long long denominator, const wchar_t *symbol) {
  if (letter) {
    // The zero is a dummy: in letter form ConstantTerm writes only the next letter.
    ConstantTerm(ZQ_0);
    return;
  }
  // Returning here also covers the 0/0 that stands for no fraction, so no zero denominator is
  // written.
  if (numerator == 0) return;
  if (numerator < 0)
    s.Append(L'-');
  else if (written)
    s.Append(L'+');
  // -3 over 4 is written as a minus sign, 3* and the symbol, then /4; 1 over 1 is the symbol
  // alone.
  const long long n = numerator < 0 ? -numerator : numerator;
  if (n == 1) {
    s.Paste(symbol);
  } else {
    s.Paste(n);
    s.Append(L'*');
    s.Paste(symbol);
  }
  if (denominator != 1) {
    s.Append(L'/');
    s.Paste(denominator);
  }
  written = anything = true;
}

void TFitTextWriter::Finish() {
  // Tests anything and not written, because Fresh clears written in the middle of a formula.
  if (!anything) s.Append(L'0');
}

// ---- Scoring and rendering -----------------------------------------------------------------------

uint64_t ABCFit::ElbowGrease(CGreaseScratch &scratch, CCrossings *own) {
  // The second test also protects the division by the painted count at the end.
  if (!IsValid() || scratch.painted <= 0) return UINT64_MAX;
  // A caller that passes own keeps the crossings after scoring; otherwise they go to the scratch,
  // which the next candidate overwrites.
  CCrossings &crossings = own ? *own : scratch.crossings;
  // Resizing sets each sample to 0, so the columns a model skips in MarkCrossings count as having
  // no curve.
  crossings.Resize(stage.first, stage.last);
  MarkCrossings(crossings);
  const long first = stage.first, last = stage.last;
  TRowSpan *target = scratch.target;
  for (long c = first; c <= last; ++c) {
    // Within a column the curve spans the rows between its crossing at this left edge and the one
    // at the next, hence one sample more than columns. If either is missing, the column has no
    // curve.
    const uint16_t s0 = crossings.samples[c - first], s1 = crossings.samples[c - first + 1];
    if (s0 == 0 || s1 == 0)
      target[c] = {0, 0};
    else
      target[c] = {std::min(s0, s1), std::max(s0, s1)};
  }
  uint64_t sum = 0;
  uint16_t *d = scratch.distance;
  // Lowers the squared distance of each pixel in a stack to the curve's span in column c. With a
  // span of 50 to 60, row 47 is 3 away and costs 9; seen from two columns off, horizontal adds 4
  // and it costs 13.
  auto lower = [&](long c, long stackLo, long stackHi, long horizontal) {
    const TRowSpan t = target[c];
    if (t.hi == 0) return;
    const long tlo = long(t.lo) - kSpanBias, thi = long(t.hi) - kSpanBias;
    for (long y = stackLo; y <= stackHi; ++y) {
      const long e = y < tlo ? tlo - y : y > thi ? y - thi : 0;
      const long long v = horizontal + (long long)e * e;
      if (v < d[y - stackLo]) d[y - stackLo] = uint16_t(v);
    }
  };
  auto worst = [&](long count) {
    long w = 0;
    for (long i = 0; i < count; ++i) w = std::max<long>(w, d[i]);
    return w;
  };
  for (long c = first; c <= last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    const long count = col.hi - col.lo + 1;
    // The starting value caps the cost: a pixel more than 30 away from the curve counts as 30
    // away, so a few strays cannot dominate the score.
    std::fill(d, d + count, uint16_t(900));
    lower(c, col.lo, col.hi, 0);
    long w = worst(count);
    // Steep curves can be nearer in a neighbouring column. Offset k costs at least k * k, so
    // offset 2 can help only from 5 upwards, and the search ends once k * k reaches the worst
    // distance left. With a worst of 20 it goes no further than offset 4.
    if (w >= 5) {
      for (long k = 2; k * k < w; ++k) {
        if (c - k >= first) lower(c - k, col.lo, col.hi, k * k);
        if (c + k <= last) lower(c + k, col.lo, col.hi, k * k);
        w = worst(count);
      }
    }
    for (long i = 0; i < count; ++i) sum += d[i];
  }
  // Ten times the mean squared distance, times the weight. A sum of 500 over 100 pixels with
  // weight 2 scores 100. Dividing last keeps the fraction that the mean alone would lose.
  return sum * ComplexityWeight() * 10 / uint64_t(scratch.painted);
}

void ABCFit::RenderTarget(TRowSpan *target, const Mapper &mapping, long sketchLeft, long first, long last) const {
  if (last < first) return;
  std::vector<uint16_t> samples(last - first + 2, 0);
  // Count runs of equal infinities. The third in a row erases the sample before it, so only the
  // ends of a run still draw toward a pole and a long undefined stretch leaves no line along the
  // plot's edge. Starting at 1 treats a run at the left border as if it had begun earlier.
  long plus = 1, minus = 1;
  const ToQuant &h = mapping.horiz, &v = mapping.vert;
  for (long c = first; c <= last + 1; ++c) {
    const zqreal q = Real((c - sketchLeft - h.offset) * 128 + 1920);
    // Inverts the mapper's q = x scale + shift, with q in 1/128 pixel.
    const zqreal x = zqv::Div(zqv::Sub(q, h.shift), h.scale);
    const zqreal y = EvaluateAt(x);
    const long k = c - first;
    if (y.kind == ZQKindPInf) {
      ++plus;
      minus = 0;
    } else if (y.kind == ZQKindNInf) {
      ++minus;
      plus = 0;
    } else {
      plus = minus = 0;
    }
    if ((plus >= 3 || minus >= 3) && k > 0) samples[k - 1] = 0;
    // Small row values are at the top, so plus infinity becomes the smallest pixel and minus
    // infinity the largest.
    long p;
    if (zqIsNaN(&y))
      p = LONG_MIN;
    else if (y.kind == ZQKindPInf)
      p = LONG_MIN;
    else if (y.kind == ZQKindNInf)
      p = LONG_MAX;
    else
      p = v.MapToPix(zqv::Add(zqv::Mul(zqv::Round(y), v.scale), v.shift));
    // The limits are tested before the biases are added, so the extreme values neither overflow
    // nor wrap in the 16-bit sample.
    samples[k] = p < -kSpanBias ? 1 : p >= 65535 - kSpanBias - kDustBias ? 65535 : uint16_t(p + kSpanBias + kDustBias);
  }
  // A run that reaches the right border has no later sample to erase its last one, so that is done
  // here.
  if (plus > 1 || minus > 1) samples.back() = 0;
  for (long c = first; c <= last; ++c) {
    const uint16_t s0 = samples[c - first], s1 = samples[c - first + 1];
    target[c] = (s0 == 0 || s1 == 0) ? TRowSpan{0, 0} : TRowSpan{std::min(s0, s1), std::max(s0, s1)};
  }
}

// ---- Straight-line least squares over lands -----------------------------------------------------

CLinLeaSquaFit::CLinLeaSquaFit(const TFitStage &stage, TLand xLand, TLand yLand)
    : ABCFit(stage), xLand(xLand), yLand(yLand) {
  // A logarithmic xLand takes precedence, so at most one axis is treated as logarithmic;
  // EnumerateFits asks for no more than that.
  if (xLand != IntegerLand)
    FitLnX();
  else if (yLand != IntegerLand)
    FitLnY();
  else
    FitLinear();
}

// Each painted pixel counts as one point, and a column's stack enters the sums as a whole. For
// column 10 with rows 5 to 14 and column 20 with rows 25 to 34, n = 20, xbar = 15 and ybar = 19;
// sxy = 1000 and sxx = 500 give a = 2 and b = 19 - 30 = -11.
void CLinLeaSquaFit::FitLinear() {
  long long n = 0, sx = 0, sr = 0;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    const long long m = col.hi - col.lo + 1;
    n += m;
    sx += c * m;
    sr += RowSum(col);
  }
  // With fewer than 20 pixels a and b stay NaN, and IsValid then rejects the fit.
  if (n < 20) return;
  // Whole-number means keep the deviations exact integers, at the price of a small shift in b.
  const long long xbar = sx / n, ybar = sr / n;
  meanRow = long(ybar);
  long long sxy = 0, sxx = 0;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    const long long m = col.hi - col.lo + 1;
    sxy += (c - xbar) * (RowSum(col) - m * ybar);
    sxx += m * (c - xbar) * (c - xbar);
  }
  a = zqv::Div(Real(sxy), Real(sxx));
  b = zqv::Sub(Real(ybar), zqv::Mul(Real(xbar), a));
}

void CLinLeaSquaFit::FitLnX() {
  CLnAbsCache &table = stage.caches->columns;
  if (table.Empty()) return;
  const bool negated = xLand == LnNegatedLand;
  // For a finite origin, admitted columns lie more than 2 from it on the chosen side, which keeps
  // the pole of the logarithm out of the sums. Paint elsewhere is not fitted, yet ElbowGrease
  // still scores it.
  auto admitted = [&](long c) { return negated ? c <= table.CeilOrigin() - 3 : c >= table.FloorOrigin() + 3; };
  long long n = 0, sl = 0, sr = 0;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col) || !admitted(c)) continue;
    const long long m = col.hi - col.lo + 1;
    n += m;
    sl += table.LookupForFit(c) * m;
    sr += RowSum(col);
  }
  if (n < 20) return;
  const long long lbar = FloorDiv(sl, n), ybar = FloorDiv(sr, n);
  long long sxx = 0;
  Csmint<Tuint128> sxy;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col) || !admitted(c)) continue;
    const long long m = col.hi - col.lo + 1;
    const long long dl = table.LookupForFit(c) - lbar;
    const Tuint128 mag = dl < 0 ? Tuint128(-dl) : Tuint128(dl);
    // The square of a 36-bit fraction has 72 fractional bits, so it is formed in 128 bits and
    // shifted back to 36.
    sxx += (long long)((mag * mag) >> kFix36) * m;
    sxy = sxy + Csmint<Tuint128>(dl, RowSum(col) - m * ybar);
  }
  // Both sums carry the factor 2^36 once, so it cancels in the slope; the mean logarithm in the
  // next line still has to be divided by it.
  a = zqv::Div(sxy.ToReal(), Real(sxx));
  b = zqv::Sub(Real(ybar), zqv::Mul(zqv::Div(Real(lbar), kTwoTo36), a));
}

void CLinLeaSquaFit::FitLnY() {
  CLnAbsCache &table = stage.caches->rows;
  if (table.Empty()) return;
  const bool negated = yLand == LnNegatedLand;
  // Row limits that keep to one side of the origin and away from the pole, as the column test does
  // in FitLnX.
  const long lo = negated ? 0 : table.FloorOrigin() + 3;
  const long hi = negated ? table.CeilOrigin() - 3 : kMaxRowValue;
  long long n = 0, sc = 0, sl = 0;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    // The logarithm differs from row to row, so the stack is walked pixel by pixel and RowSum is
    // no help here.
    for (long r = std::max<long>(col.lo, lo); r <= std::min<long>(col.hi, hi); ++r) {
      ++n;
      sc += c;
      sl += table.LookupForFit(r);
    }
  }
  if (n < 20) return;
  const long long xbar = FloorDiv(sc, n), lbar = FloorDiv(sl, n);
  long long sxx = 0;
  Csmint<Tuint128> sxy;
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    for (long r = std::max<long>(col.lo, lo); r <= std::min<long>(col.hi, hi); ++r) {
      sxx += (c - xbar) * (c - xbar);
      sxy = sxy + Csmint<Tuint128>(c - xbar, table.LookupForFit(r) - lbar);
    }
  }
  // Here only sxy carries the factor 2^36, since sxx is made of plain columns, so it is divided
  // out.
  a = zqv::Div(zqv::Div(sxy.ToReal(), kTwoTo36), Real(sxx));
  b = zqv::Sub(zqv::Div(Real(lbar), kTwoTo36), zqv::Mul(Real(xbar), a));
}

bool CLinLeaSquaFit::IsValid() const { return !zqIsNaN(&a) && !zqIsNaN(&b); }

void CLinLeaSquaFit::MarkCrossings(CCrossings &x) const {
  for (long c = x.first; c <= x.last + 1; ++c) {
    if (xLand == IntegerLand && yLand == IntegerLand) {
      x.Set(c, zqv::Add(zqv::Mul(a, Real(c)), b));
    } else if (xLand != IntegerLand) {
      CLnAbsCache &table = stage.caches->columns;
      const bool negated = xLand == LnNegatedLand;
      const long edge = negated ? table.CeilOrigin() : table.FloorOrigin();
      // Columns beyond the pole keep the 0 that Resize gave them, which means no curve.
      if (negated ? c > edge : c < edge) continue;
      // With an origin of 10.4 and the unnegated land, column 9 is skipped, column 10 counts as
      // the pole and column 11 uses ln 0.6. The curve thus runs out of the plot at the pole
      // instead of stopping one column short.
      const zqreal ln = c == edge ? ZQ_NInf : table.LookupForPlot(c);
      x.Set(c, zqv::Add(zqv::Mul(a, ln), b));
    } else {
      // Undoes the logarithm of FitLnY: the exponential is the distance from the origin row, taken
      // toward smaller rows for the negated land and larger ones otherwise.
      const zqreal e = zqv::Exp(zqv::Add(zqv::Mul(a, Real(c)), b));
      const zqreal &origin = stage.caches->rows.Origin();
      x.Set(c, yLand == LnNegatedLand ? zqv::Sub(origin, e) : zqv::Add(origin, e));
    }
  }
}

namespace {

// The largest |ln x| over [lo, hi]; infinite when the range reaches 0 or below.
zqreal LargestLnOver(const zqreal &lo, const zqreal &hi) {
  // |ln x| is largest at an end of the range; if the range contains 1, both ends compete. For 0.5
  // to 4 they give 0.69 and 1.39, and the second wins.
  if (!zqv::Lt(ZQ_0, lo)) return ZQ_PInf;
  if (!zqv::Lt(lo, ZQ_1)) return zqv::Ln(hi);
  if (!zqv::Lt(ZQ_1, hi)) return zqv::Neg(zqv::Ln(lo));
  const zqreal left = zqv::Neg(zqv::Ln(lo)), right = zqv::Ln(hi);
  return zqv::Lt(left, right) ? right : left;
}

}  // namespace

void CLinLeaSquaFit::ToPlotCoefficients(const TPlotFrame &f) {
  const CCoeffRounder r = f.Rounder();
  if (xLand == IntegerLand && yLand == IntegerLand) {
    // Puts c = vx x + cxP and r = vy y + ryP into r = a c + b and solves for y.
    first = zqv::Div(zqv::Mul(a, f.vx), f.vy);
    second = zqv::Div(zqv::Sub(zqv::Add(b, zqv::Mul(a, f.cxP)), f.ryP), f.vy);
    r.NiceAffineCoefficient(first, r.Xmax, second);
    r.NiceConstantCoefficient(second);
  } else if (xLand != IntegerLand) {
    first = zqv::Div(a, f.vy);
    // The distance from the column origin is |vx x|, whose logarithm splits into ln|vx| + ln|x|;
    // the first part, times a, moves into the constant.
    const zqreal lnv = zqv::Ln(zqv::Abs(f.vx));
    second = zqv::Div(zqv::Add(zqv::Sub(b, f.ryP), zqv::Mul(a, lnv)), f.vy);
    // LN(-X) needs the logarithm of -x, so the painted range is mirrored and its ends change
    // places.
    const zqreal m =
        xLand == LnUnnegatedLand ? LargestLnOver(f.xlow, f.xhigh) : LargestLnOver(zqv::Neg(f.xhigh), zqv::Neg(f.xlow));
    r.NiceAffineCoefficient(first, m, second);
    r.NiceConstantCoefficient(second);
  } else {
    // Splits e^(a c + b) into a constant factor at x = 0 and e^(a vx x).
    const zqreal k = zqv::Div(zqv::Exp(zqv::Add(b, zqv::Mul(a, f.cxP))), f.vy);
    first = yLand == LnNegatedLand ? zqv::Neg(k) : k;
    second = zqv::Mul(a, f.vx);
    // The order matters: MaxExp_kx takes the exponent's coefficient as this call leaves it.
    r.NicePowerCoefficient(ZQ_E_L, first, second);
    r.NiceLinearCoefficient(first, r.MaxExp_kx(second));
  }
}

void CLinLeaSquaFit::WriteFormula(TFitTextWriter &w) const {
  if (yLand != IntegerLand) {
    // A factor that rounds to zero drops the whole product and Finish writes 0, but NaN is let
    // through so that the writer notes it as undefined.
    if (!zqv::IsZero(zqv::Round(first)) || zqIsNaN(&first)) {
      w.CoefficientTerm(first, L"EXP(");
      // Inside the parenthesis a positive exponent needs no leading plus. If the exponent rounds
      // to zero, the 0 written below gives EXP(0) and not an empty pair of brackets.
      w.Fresh();
      w.CoefficientTerm(second, L"X");
      if (!w.Written()) w.Raw(L"0");
      w.Raw(L")");
      w.SetWritten();
    }
  } else {
    w.CoefficientTerm(first, xLand == IntegerLand ? L"X" : xLand == LnUnnegatedLand ? L"LN(X)" : L"LN(-X)");
    w.ConstantTerm(second);
  }
  w.Finish();
}

zqreal CLinLeaSquaFit::EvaluateAt(const zqreal &x) const {
  if (yLand != IntegerLand) return zqv::Mul(first, zqv::Exp(zqv::Mul(second, x)));
  if (xLand == IntegerLand) return zqv::Add(zqv::Mul(first, x), second);
  const zqreal arg = xLand == LnUnnegatedLand ? x : zqv::Neg(x);
  // Outside its domain the logarithm becomes minus infinity and not NaN, so RenderTarget can
  // recognise the stretch as a run of infinities and blank it.
  const zqreal ln = zqIsFinite(&arg) && !zqIsNeg(&arg) && !zqIsZero(&arg) ? zqv::Ln(arg) : ZQ_NInf;
  return zqv::Add(zqv::Mul(first, ln), second);
}

// ---- Quadratic and cubic -------------------------------------------------------------------------

namespace {

// Power sums S0..S(2d) and T0..Td over the painted pixels; false when one leaves 64 bits.
bool PowerSums(const TFitStage &stage, int degree, long long *S, long long *T) {
  bool overflow = false;
  std::fill(S, S + 2 * degree + 1, 0);
  std::fill(T, T + degree + 1, 0);
  for (long c = stage.first; c <= stage.last; ++c) {
    const TDustColumn &col = stage.trail[c];
    if (!Painted(col)) continue;
    const long long m = col.hi - col.lo + 1, rs = RowSum(col);
    long long power = 1;
    // Column 3 with rows 5 and 6 has m = 2 and a row sum of 11, so it adds 2, 6, 18, 54, 162 to
    // S[0] to S[4] and 11, 33, 99 to T[0] to T[2] for degree 2.
    for (int j = 0; j <= 2 * degree; ++j) {
      AddTo(S[j], power, m, overflow);
      if (j <= degree) AddTo(T[j], power, rs, overflow);
      if (__builtin_mul_overflow(power, (long long)c, &power)) overflow = true;
    }
  }
  return !overflow;
}

zqreal PolyAt(const zqreal *coefficients, int degree, const zqreal &x) {
  // Horner's scheme with the highest power first: {2, 3, 4} at 5 gives 2 * 5 + 3 = 13, then 13 * 5
  // + 4 = 69.
  zqreal v = coefficients[0];
  for (int j = 1; j <= degree; ++j) v = zqv::Add(zqv::Mul(v, x), coefficients[j]);
  return v;
}

}  // namespace

CQuadraticFit::CQuadraticFit(const TFitStage &stage) : ABCFit(stage) {
  long long S[5], T[3];
  if (!PowerSums(stage, 2, S, T)) return;
  // The normal equations, highest power first, solved by Cramer's rule. Replacing column col with
  // the right-hand side T[2], T[1], T[0] and dividing that determinant by this one gives
  // coefficient col.
  const long long m[3][3] = {{S[4], S[3], S[2]}, {S[3], S[2], S[1]}, {S[2], S[1], S[0]}};
  const zqreal inv = zqv::Div(ZQ_1, Det3(m).ToReal());
  zqreal out[3];
  for (int col = 0; col < 3; ++col) {
    long long r[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = j == col ? T[2 - i] : m[i][j];
    out[col] = zqv::Mul(Det3(r).ToReal(), inv);
  }
  a = out[0];
  b = out[1];
  k = out[2];
  // IsValid looks only for NaN in a, so an infinite result is turned into one. Paint in fewer than
  // three columns makes the determinant zero.
  if (!zqIsFinite(&a)) a = ZQ_NaN;
}

void CQuadraticFit::MarkCrossings(CCrossings &x) const {
  const zqreal p[3] = {a, b, k};
  for (long c = x.first; c <= x.last + 1; ++c) x.Set(c, PolyAt(p, 2, Real(c)));
}

void CQuadraticFit::ToPlotCoefficients(const TPlotFrame &f) {
  // Comes from putting c = vx x + cxP into the polynomial. B is its slope at column cxP and C its
  // value there, each scaled to plot units.
  A = zqv::Div(zqv::Mul(a, zqv::Mul(f.vx, f.vx)), f.vy);
  B = zqv::Div(zqv::Mul(zqv::Add(b, zqv::Mul(zqv::Twice(a), f.cxP)), f.vx), f.vy);
  const zqreal p[3] = {a, b, k};
  C = zqv::Div(zqv::Sub(PolyAt(p, 2, f.cxP), f.ryP), f.vy);
  const CCoeffRounder r = f.Rounder();
  // Each coefficient is rounded against the power of x it multiplies, since the same change moves
  // the curve further where that power is large.
  r.NiceIsolatedLinearCoefficient(A, r.Xmax2);
  r.NiceIsolatedLinearCoefficient(B, r.Xmax);
  r.NiceConstantCoefficient(C);
}

void CQuadraticFit::WriteFormula(TFitTextWriter &w) const {
  w.CoefficientTerm(A, L"X\u00B2");
  w.CoefficientTerm(B, L"X");
  w.ConstantTerm(C);
  w.Finish();
}

zqreal CQuadraticFit::EvaluateAt(const zqreal &x) const {
  const zqreal p[3] = {A, B, C};
  return PolyAt(p, 2, x);
}

CCubicFit::CCubicFit(const TFitStage &stage) : ABCFit(stage) {
  long long S[7], T[4];
  // A sum beyond 64 bits (much of the plot painted solid) leaves the fit invalid.
  if (!PowerSums(stage, 3, S, T)) return;
  long long m[4][4];
  // Entry i, j is the sum of c^(6 - i - j), so the matrix is symmetric and the seven sums fill it.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = S[6 - i - j];
  const Csmint<Tuint160> delta = Det4(m);
  const zqreal inv = zqv::Div(ZQ_1, delta.ToReal());
  zqreal out[4];
  for (int col = 0; col < 4; ++col) {
    long long r[4][4];
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) r[i][j] = j == col ? T[3 - i] : m[i][j];
    out[col] = zqv::Mul(Det4(r).ToReal(), inv);
  }
  a = out[0];
  b = out[1];
  d = out[2];
  k = out[3];
  if (!zqIsFinite(&a)) a = ZQ_NaN;
}

void CCubicFit::MarkCrossings(CCrossings &x) const {
  const zqreal p[4] = {a, b, d, k};
  for (long c = x.first; c <= x.last + 1; ++c) x.Set(c, PolyAt(p, 3, Real(c)));
}

void CCubicFit::ToPlotCoefficients(const TPlotFrame &f) {
  const zqreal vx2 = zqv::Mul(f.vx, f.vx);
  A = zqv::Div(zqv::Mul(a, zqv::Mul(vx2, f.vx)), f.vy);
  B = zqv::Div(zqv::Mul(zqv::Add(zqv::Mul(zqv::Mul(Real(3), a), f.cxP), b), vx2), f.vy);
  const zqreal cx2 = zqv::Mul(f.cxP, f.cxP);
  // The derivative of the pixel cubic at column cxP, 3a cxP² + 2b cxP + d, which becomes the
  // linear coefficient once scaled.
  const zqreal lin = zqv::Add(zqv::Add(zqv::Mul(zqv::Mul(Real(3), a), cx2), zqv::Mul(zqv::Twice(b), f.cxP)), d);
  D = zqv::Div(zqv::Mul(lin, f.vx), f.vy);
  const zqreal p[4] = {a, b, d, k};
  C = zqv::Div(zqv::Sub(PolyAt(p, 3, f.cxP), f.ryP), f.vy);
  const CCoeffRounder r = f.Rounder();
  r.NiceIsolatedLinearCoefficient(A, r.Xmax3);
  r.NiceIsolatedLinearCoefficient(B, r.Xmax2);
  r.NiceIsolatedLinearCoefficient(D, r.Xmax);
  r.NiceConstantCoefficient(C);
}

void CCubicFit::WriteFormula(TFitTextWriter &w) const {
  w.CoefficientTerm(A, L"X^3");
  w.CoefficientTerm(B, L"X\u00B2");
  // Letters follow the order of writing, so in letter form this term shows as C and the constant
  // as D, the reverse of the member names.
  w.CoefficientTerm(D, L"X");
  w.ConstantTerm(C);
  w.Finish();
}

zqreal CCubicFit::EvaluateAt(const zqreal &x) const {
  const zqreal p[4] = {A, B, D, C};
  return PolyAt(p, 3, x);
}

// ---- Enumeration ---------------------------------------------------------------------------------

const ABCFit *CFits::CaptionFit() const {
  if (Count() == 1) return fits[0].get();
  // While a walk runs among several fits there is no caption fit, and the result is null.
  if (walking < 0 && settled >= 0 && settled < Count()) return fits[settled].get();
  return nullptr;
}

std::vector<long> KeptByScore(const uint64_t scores[FitCount], long count, long &best) {
  best = 0;
  // The strict comparison lets the earlier candidate win a tie.
  for (long i = 1; i < count; ++i)
    if (scores[i] < scores[best]) best = i;
  // The limit is one and a half times the best score, at most 4000: a best of 300 keeps scores
  // below 450, a best of 3000 those below 4000. From 4000 on only the best and its equals stay,
  // and testing that first avoids overflow when tripling the largest value.
  const uint64_t h = scores[best] >= 4000 ? 4000 : std::min<uint64_t>(3 * scores[best] / 2, 4000);
  std::vector<long> kept;
  // Equality with the best is tested separately because a best of 0 gives a limit of 0, which
  // nothing is below. Invalid fits never stay, so the list can be empty.
  for (long i = 0; i < count; ++i)
    if (scores[i] != UINT64_MAX && (scores[i] < h || scores[i] == scores[best])) kept.push_back(i);
  return kept;
}

void CFits::RemoveThoseWithoutPresentableCoefficients(const TPlotFrame &frame, const std::vector<uint64_t> &scores) {
  std::vector<std::unique_ptr<ABCFit>> left;
  std::vector<uint64_t> leftScores;
  // A plain pointer identifies the best fit while positions shift. It has to be compared before
  // the move below empties the entry.
  const ABCFit *bestFit = best >= 0 && best < Count() ? fits[best].get() : nullptr;
  long newBest = -1;
  for (size_t i = 0; i < fits.size(); ++i) {
    fits[i]->ToPlotCoefficients(frame);
    wchar_t text[200];
    // The text is thrown away; writing it in value form is how undefined coefficients are found.
    // The converted coefficients stay in the fit.
    TFitTextWriter writer(text, 200, false);
    fits[i]->WriteFormula(writer);
    if (writer.UndefinedSeen()) continue;
    if (fits[i].get() == bestFit) newBest = long(left.size());
    left.push_back(std::move(fits[i]));
    leftScores.push_back(scores[i]);
  }
  fits = std::move(left);
  if (newBest < 0 && !fits.empty()) {
    // The best was not presentable: the choice opens on the best-scoring one that remains.
    newBest = 0;
    for (long i = 1; i < long(leftScores.size()); ++i)
      if (leftScores[i] < leftScores[newBest]) newBest = i;
  }
  // Remains -1 when no fit is left.
  best = newBest;
}

void EnumerateFits(const TFitStage &stage, CFits &fits, uint64_t scores[FitCount]) {
  fits.Clear();
  std::fill(scores, scores + FitCount, UINT64_MAX);
  auto scratch = std::make_unique<ABCFit::CGreaseScratch>();
  scratch->painted = NumPixelsPainted(stage.trail, stage.first, stage.last);
  std::unique_ptr<ABCFit> all[FitCount];
  CCrossings linearCrossings;
  auto *linear = new CLinLeaSquaFit(stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::IntegerLand);
  all[FitLinear].reset(linear);
  scores[FitLinear] = linear->ElbowGrease(*scratch, &linearCrossings);
  long count = FitCount;
  // The linear weight is 1, so up to 249 means a mean squared distance below 25, or under 5 pixels
  // root mean square. Such a stroke counts as straight, and the other candidates are not built.
  if (scores[FitLinear] <= 249) {
    count = 1;
  } else {
    all[FitLn] = std::make_unique<CLinLeaSquaFit>(stage, CLinLeaSquaFit::LnUnnegatedLand, CLinLeaSquaFit::IntegerLand);
    all[FitLnNeg] = std::make_unique<CLinLeaSquaFit>(stage, CLinLeaSquaFit::LnNegatedLand, CLinLeaSquaFit::IntegerLand);
    // Points above the x axis have smaller row values than the origin, so a positive exponential
    // needs the negated land.
    all[FitExp] = std::make_unique<CLinLeaSquaFit>(stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::LnNegatedLand);
    all[FitNegExp] =
        std::make_unique<CLinLeaSquaFit>(stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::LnUnnegatedLand);
    all[FitQuadratic] = std::make_unique<CQuadraticFit>(stage);
    all[FitCubic] = std::make_unique<CCubicFit>(stage);
    // Must follow the scoring of the linear fit, which fills linearCrossings.
    all[FitSinusoidal] = std::make_unique<CSinusoidalFit>(stage, *linear, linearCrossings);
    for (long i = FitLn; i < FitCount; ++i) scores[i] = all[i]->ElbowGrease(*scratch, nullptr);
  }
  long best;
  const std::vector<long> kept = KeptByScore(scores, count, best);
  std::vector<uint64_t> keptScores;
  for (long i : kept) {
    // Turns the index in the score table into the position among the kept fits, so it is read
    // before the fit is appended. If every candidate was invalid, best keeps the -1 from Clear.
    if (i == best) fits.best = fits.Count();
    fits.fits.push_back(std::move(all[i]));
    keptScores.push_back(scores[i]);
  }
  fits.RemoveThoseWithoutPresentableCoefficients(TPlotFrame::Of(stage), keptScores);
}
