// The sampling engines that draw a formula's evaluator into a target bitmap: fixed steps along the
// variable or by pixel columns, and the adaptive scheme that subdivides where the curve moves more
// than 8 pixels between samples and refuses to join across a jump. Samples are quantised
// coordinates (kit/core/quant.h). At most every 100 ms the target is copied onto the visible
// bitmap and the screen is presented, so that long plots appear progressively, and a new press of
// ON stops every further plot.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/formula/evaluators.h"
#include "kit/plot/abort_latch.h"
#include "kit/core/quant.h"

class Cbitmap;

struct CQuantSample {
  uint32_t x;
  uint32_t y;
  bool Valid() const { return x >= QuantFirstValid && y >= QuantFirstValid; }
};

// Bits 6-7 of the graphing flags word.
enum TPlotMethod : uint32_t {
  PlotAdaptive = 0,
  PlotFixedJoined = 0x40,
  PlotFixedDots = 0x80,
  PlotMethodMask = 0xC0,
};

class ABCPlotter {
 public:
  // The progressive copies read the apps' clock (AppClock.now), which tests step.
  static constexpr uint32_t kRefreshMs = 100;

  ABCPlotter(const Mapper &mapper, Cbitmap &target, Cbitmap *visible);
  virtual ~ABCPlotter() = default;

  const Mapper &Mapping() const { return mapper; }
  // The bitmap the plots go into (figures that are not curves draw there themselves).
  Cbitmap &Target() const { return target; }
  // The pixel columns a function is sampled over.
  virtual CRange<long> VPixRange() const = 0;

  // The quantised sample of a point; a coordinate that is not a number or off the axis is invalid.
  CQuantSample Sample(const TPix_ZQ_Real &p) const;
  void PlotPixel(CQuantSample s);
  void PlotLine(CQuantSample a, CQuantSample b);
  // The 3 x 3 pixels around a valid sample.
  void PlotSquare(CQuantSample s);
  // A line between two valid samples whose pixels take the colours of a 2 x 2 pattern (by the
  // parities of their row and column); 0xFF000000 in the pattern leaves a pixel as it is.
  void PlotStippleLine(CQuantSample a, CQuantSample b, const unsigned *pattern);
  // Reads the ON key once, for plots that step by their own loop; true once they must stop.
  bool CheckAbort() { return abort.Check(); }
  void FixedStepPlot(const TRange<zqreal> &range, ABCEvaluator &evaluator, const zqreal &step, bool connect);
  void FixedStepPlotColumns(CRange<long> columns, ABCEvaluator &evaluator, const zqreal &step, bool connect);
  void AdaptivePlot(const TRange<zqreal> &range, ABCEvaluator &evaluator, uint64_t samples, int depth);
  bool Aborted() const { return abort.Aborted(); }

  unsigned colour = 0;

 protected:
  const Mapper &mapper;
  Cbitmap &target;

 private:
  friend class CAdaptiveExecution;
  void Refresh();

  CAbortLatch abort;
  Cbitmap *visible;
  uint32_t lastRefresh;
};

// The first sample count of an adaptive plot over a variable range stepped by step: the number of
// steps (at least 1), doubled until at least 16, times the multiplier, plus one. A range or step
// that gives no finite, non-negative count plots the two ends only.
uint64_t AdaptiveSampleCount(const TRange<zqreal> &range, const zqreal &step, uint64_t multiplier);
