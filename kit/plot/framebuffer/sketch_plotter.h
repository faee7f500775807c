// The plotter of a 2D sketch: the sampling engines over the sketch's axes, sampling functions by
// the target's pixel columns, and the choice of scheme from the app's plotting method.
#pragma once

#include "kit/plot/framebuffer/plotter.h"

class CSketchPlotter : public ABCPlotter {
 public:
  // The plot view's stored variable range and step.
  CSketchPlotter(const Mapper &mapper, Cbitmap &target, Cbitmap *visible, const TRange<zqreal> &variableRange,
                 const zqreal &variableStep)
      : ABCPlotter(mapper, target, visible), variableRange(variableRange), variableStep(variableStep) {}

  CRange<long> VPixRange() const override;
  const TRange<zqreal> &VRange() const { return variableRange; }
  const zqreal &VStep() const { return variableStep; }
  // Whether formula n is to be drawn: bit n of the mask (all by default).
  bool Plots(uint64_t n) const { return n >= 64 || ((formulaMask >> n) & 1) != 0; }

  uint64_t formulaMask = ~uint64_t(0);

  // Adaptive over the variable range, from the count its step gives.
  void AdaptivePlotVariable(ABCEvaluator &evaluator, uint64_t multiplier, int depth);
  // Adaptive over the x values of the pixel columns, multiplier samples per column.
  void AdaptivePlotColumns(ABCEvaluator &evaluator, uint64_t multiplier, int depth);

 private:
  TRange<zqreal> variableRange;
  zqreal variableStep;
};

// A curve over the plotter's variable: adaptive at depth for method 0, else fixed steps along the
// variable range, joined for 0x40 only.
void DrawCurve(CSketchPlotter &plotter, ABCEvaluator &evaluator, uint32_t method, int depth);
// A function of x: a curve at depth 4.
void DrawFunction(CSketchPlotter &plotter, ABCEvaluator &evaluator, uint32_t method);
