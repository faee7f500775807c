// The candidate fits of a sketched stroke and their scoring.
//
// Every candidate fits the painted pixels of the trail in pixel space (column c, row value r) by
// least squares on exact integer or fixed-point sums (kit/plot/fit/exact.h), then converts
// its coefficients into plot units through the plot frame only when its formula is written. A
// candidate is scored by how far the painted pixels lie from its curve, times the complexity of
// its model; those close enough to the best one are kept.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/plot/fit/trail.h"
#include "decimal/strscaff.h"
#include "decimal/zqreal.h"
#include "kit/plot/recog/nice_coeff.h"
#include "kit/core/quant.h"

// ln|i - origin| for the indices of a column or row range, kept packed for plotting and as a
// fixed-point number with 36 fractional bits for fitting; entries are computed on first use.
class CLnAbsCache {
 public:
  void Init(long first, long last, const zqreal &origin);
  void Clear() { entries.clear(); }
  bool Empty() const { return entries.empty(); }
  // Computes entry k (index first + k) when it is not set yet.
  void EnsureIsSet(long k);
  long long LookupForFit(long i);
  zqreal LookupForPlot(long i);
  // Fills unset entries from the last down; false when it stopped because the clock moved by 2 ms
  // or more since start (true when every entry is set).
  bool Tabulate(uint32_t start, uint32_t (*clock)());
  long First() const { return first; }
  long FloorOrigin() const { return floorOrigin; }
  long CeilOrigin() const { return ceilOrigin; }
  const zqreal &Origin() const { return origin; }

 private:
  struct TEntry {
    bool set;
    long long fixed;
    zqreal value;
  };
  long first = 0;
  long floorOrigin = 0;
  long ceilOrigin = 0;
  zqreal origin{};
  std::vector<TEntry> entries;
  long nextUnset = -1;
};

// The ln tables of one sketch: by pixel column and by row value 0..222.
struct CCaches {
  CLnAbsCache columns, rows;
  void Init(const Mapper *mapping, long sketchLeft, long first, long last);
  void Clear() {
    columns.Clear();
    rows.Clear();
  }
  bool Tabulate(uint32_t start, uint32_t (*clock)()) {
    return columns.Tabulate(start, clock) && rows.Tabulate(start, clock);
  }
};

// What the fits read: the trail over the fitting range, the sketch's mapping and ln tables.
struct TFitStage {
  const TDustColumn *trail = nullptr;
  long first = 0, last = -1;  // trail columns of the fitting sketch
  const Mapper *mapping = nullptr;
  long sketchLeft = 0;  // window x of the fitting sketch
  CCaches *caches = nullptr;
};

// From pixel space to plot space: c = vx x + cxP and r = vy y + ryP, with the painted rectangle
// and the width of the fitting sketch.
struct TPlotFrame {
  zqreal vx, vy, cxP, ryP;
  zqreal xlow, xhigh, ylow, yhigh;
  long width = 0;
  static TPlotFrame Of(const TFitStage &stage);
  // The rounder that makes coefficients as short as a curve moved by at most 7 pixels over the
  // painted rectangle allows.
  CCoeffRounder Rounder() const;
};

// The curve's row value at the left edge of each column first..last + 1, stored as row value +
// 32638 (1 off the top, 65535 off the bottom, 0 no curve).
struct CCrossings {
  long first = 0, last = -1;
  std::vector<uint16_t> samples;
  void Resize(long f, long l) {
    first = f;
    last = l;
    samples.assign(l >= f ? l - f + 2 : 0, 0);
  }
  void Set(long c, const zqreal &row);
  void SetFloor(long c, long row);
};

// The formula text of a fit: letter form (A, B, ... in place of the coefficients) or value form.
class TFitTextWriter {
 public:
  TFitTextWriter(wchar_t *buffer, long capacity, bool letters);
  void CoefficientTerm(const zqreal &coefficient, const wchar_t *suffix);
  void ConstantTerm(const zqreal &value);
  // pi-fraction constant: numerator/denominator * symbol.
  void FractionTerm(long long numerator, long long denominator, const wchar_t *symbol);
  void Raw(const wchar_t *text) { s.Paste(text); }
  // Starts a sub-expression: the next term writes no leading plus sign.
  void Fresh() { written = false; }
  bool Written() const { return written; }
  void SetWritten() { written = true; }
  // "0" when nothing was written.
  void Finish();
  bool UndefinedSeen() const { return undefined; }
  const wchar_t *Text() const { return start; }

 private:
  CStrScaff_NC s;
  wchar_t *start;
  wchar_t letter;
  bool written = false;
  bool undefined = false;
  bool anything = false;
};

// The text of a coefficient in the current number format (its absolute value when asked). The
// coefficients are written as computed, to the 12 digits shown to the user.
void FitCoefficientText(const CStrScaff_NC &s, const zqreal &value);

class ABCFit {
 public:
  explicit ABCFit(const TFitStage &stage) : stage(stage) {}
  virtual ~ABCFit() = default;
  virtual void ToPlotCoefficients(const TPlotFrame &frame) = 0;
  virtual void WriteFormula(TFitTextWriter &writer) const = 0;
  virtual bool IsValid() const = 0;
  virtual unsigned ComplexityWeight() const = 0;
  virtual void MarkCrossings(CCrossings &crossings) const = 0;
  virtual zqreal EvaluateAt(const zqreal &x) const = 0;

  struct CGreaseScratch {
    long painted = 0;
    CCrossings crossings;
    TRowSpan target[kTrailColumns];
    uint16_t distance[kMaxRowValue + 1];
  };
  // The score: lower is better, the largest value for an invalid fit.
  uint64_t ElbowGrease(CGreaseScratch &scratch, CCrossings *own);
  // The curve in plot units over the sketch's columns first..last, into target (window x + 1).
  void RenderTarget(TRowSpan *target, const Mapper &mapping, long sketchLeft, long first, long last) const;

 protected:
  const TFitStage &stage;
};

// The candidates in the order of the score table.
enum TFitIndex { FitLinear, FitLn, FitLnNeg, FitExp, FitNegExp, FitQuadratic, FitCubic, FitSinusoidal, FitCount };

class CLinLeaSquaFit : public ABCFit {
 public:
  enum TLand { IntegerLand, LnUnnegatedLand, LnNegatedLand };
  CLinLeaSquaFit(const TFitStage &stage, TLand xLand, TLand yLand);
  void ToPlotCoefficients(const TPlotFrame &frame) override;
  void WriteFormula(TFitTextWriter &writer) const override;
  bool IsValid() const override;
  unsigned ComplexityWeight() const override { return xLand == IntegerLand && yLand == IntegerLand ? 1 : 2; }
  void MarkCrossings(CCrossings &crossings) const override;
  zqreal EvaluateAt(const zqreal &x) const override;

  zqreal a = ZQ_NaN, b = ZQ_NaN;           // pixel space
  zqreal first = ZQ_NaN, second = ZQ_NaN;  // plot space: A and B, or K and R
  long meanRow = 0;                        // the linear fit's integer mean row

 private:
  void FitLinear();
  void FitLnX();
  void FitLnY();
  TLand xLand, yLand;
};

class CQuadraticFit : public ABCFit {
 public:
  explicit CQuadraticFit(const TFitStage &stage);
  void ToPlotCoefficients(const TPlotFrame &frame) override;
  void WriteFormula(TFitTextWriter &writer) const override;
  bool IsValid() const override { return !zqIsNaN(&a); }
  unsigned ComplexityWeight() const override { return 4; }
  void MarkCrossings(CCrossings &crossings) const override;
  zqreal EvaluateAt(const zqreal &x) const override;

  zqreal a = ZQ_NaN, b = ZQ_NaN, k = ZQ_NaN;
  zqreal A = ZQ_NaN, B = ZQ_NaN, C = ZQ_NaN;
};

class CCubicFit : public ABCFit {
 public:
  explicit CCubicFit(const TFitStage &stage);
  void ToPlotCoefficients(const TPlotFrame &frame) override;
  void WriteFormula(TFitTextWriter &writer) const override;
  bool IsValid() const override { return !zqIsNaN(&a); }
  unsigned ComplexityWeight() const override { return 12; }
  void MarkCrossings(CCrossings &crossings) const override;
  zqreal EvaluateAt(const zqreal &x) const override;

  zqreal a = ZQ_NaN, b = ZQ_NaN, d = ZQ_NaN, k = ZQ_NaN;
  zqreal A = ZQ_NaN, B = ZQ_NaN, D = ZQ_NaN, C = ZQ_NaN;
};

// A sine wave about the stroke's mean row: A SIN(B X + C) + D.
class CSinusoidalFit : public ABCFit {
 public:
  CSinusoidalFit(const TFitStage &stage, const CLinLeaSquaFit &linear, CCrossings &linearCrossings);
  void ToPlotCoefficients(const TPlotFrame &frame) override;
  void WriteFormula(TFitTextWriter &writer) const override;
  bool IsValid() const override { return bestScore != UINT64_MAX; }
  unsigned ComplexityWeight() const override { return 4; }
  void MarkCrossings(CCrossings &crossings) const override;
  zqreal EvaluateAt(const zqreal &x) const override;

  uint64_t bestScore = UINT64_MAX;
  uint64_t bestPeriod = 0;  // 1/256 column
  zqreal alpha = ZQ_NaN, beta = ZQ_NaN, gamma = ZQ_NaN;
  CCrossings best;
  zqreal A = ZQ_NaN, B = ZQ_NaN, C = ZQ_NaN, D = ZQ_NaN;
  long long numerator = 0, denominator = 0;  // C as a fraction of pi in radians; 0/0 none
  zqreal phase = ZQ_NaN;
};

// The candidate periods of a stroke (1/256 column), at most 20, 1023 units apart.
struct CPeriodList {
  static constexpr long kMax = 20;
  long count = 0;
  uint64_t period[kMax];
  void Add(uint64_t p);
};

// The stroke about its mean row: per column the doubled midline v = lo + hi - 2 ybar, or none.
struct CDetrended {
  long first = 0;
  std::vector<int32_t> v;  // INT32_MIN: unpainted
  CDetrended(const TDustColumn *trail, long first, long last, long meanRow);
  bool Painted(long k) const { return v[k] != INT32_MIN; }
};
uint64_t Period_ViaLobeCounting(const CDetrended &d, long long threshold);
long long DoubledRMSClippingMag(const CDetrended &d);
void AddPeriods(const CDetrended &d, CPeriodList &list);

// The kept candidates and the indices of the animation.
struct CFits {
  std::vector<std::unique_ptr<ABCFit>> fits;
  long settled = -1, walking = -1, queued = -1;
  long best = -1;
  long Count() const { return long(fits.size()); }
  void Clear() {
    fits.clear();
    settled = walking = queued = best = -1;
  }
  // The fit whose formula the caption shows: the only one, else the settled one when no walk runs.
  const ABCFit *CaptionFit() const;
  // Removes the fits whose value form shows an undefined coefficient, keeping best on a fit that
  // remains: the best-scoring of those left.
  void RemoveThoseWithoutPresentableCoefficients(const TPlotFrame &frame, const std::vector<uint64_t> &scores);
};

// Builds the eight candidates over the stage, scores them and keeps those near the best.
void EnumerateFits(const TFitStage &stage, CFits &fits, uint64_t scores[FitCount]);
// The threshold rule on the eight scores: which indices stay (in order) and which is best.
std::vector<long> KeptByScore(const uint64_t scores[FitCount], long count, long &best);
