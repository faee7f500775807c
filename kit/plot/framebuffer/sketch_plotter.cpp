/*
 * Chooses the range and the number of samples for a sketch's curves and hands them to the shared
 * plot engines, adaptive or with fixed steps.
 */
#include "kit/plot/framebuffer/sketch_plotter.h"

#include "decimal/zq.h"
#include "ui/gfx/bitmap.h"

CRange<long> CSketchPlotter::VPixRange() const { return {0, target.width - 1}; }

void CSketchPlotter::AdaptivePlotVariable(ABCEvaluator &evaluator, uint64_t multiplier, int depth) {
  AdaptivePlot(variableRange, evaluator, AdaptiveSampleCount(variableRange, variableStep, multiplier), depth);
}

void CSketchPlotter::AdaptivePlotColumns(ABCEvaluator &evaluator, uint64_t multiplier, int depth) {
  const CRange<long> columns = VPixRange();
  const TRange<zqreal> r = mapper.horiz.MapFromPix(columns.lower, columns.upper);
  // One sample more than the intervals, so both end columns are included: columns 0 to 383 give
  // 384 samples at multiplier 1 and 767 at multiplier 2.
  AdaptivePlot({zq::Round12(r.lower), zq::Round12(r.upper)}, evaluator,
               uint64_t(columns.upper - columns.lower) * multiplier + 1, depth);
}

void DrawCurve(CSketchPlotter &plotter, ABCEvaluator &evaluator, uint32_t method, int depth) {
  // Only the two method bits count; a value with both set plots unjoined dots.
  if ((method & PlotMethodMask) == PlotAdaptive)
    plotter.AdaptivePlotVariable(evaluator, 1, depth);
  else
    plotter.FixedStepPlot(plotter.VRange(), evaluator, plotter.VStep(), (method & PlotMethodMask) == PlotFixedJoined);
}

void DrawFunction(CSketchPlotter &plotter, ABCEvaluator &evaluator, uint32_t method) {
  constexpr int kFunctionDepth = 4;
  DrawCurve(plotter, evaluator, method, kFunctionDepth);
}
