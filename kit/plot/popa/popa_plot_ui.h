// The Plot view of curves over a parameter: the Parametric app's pairs X(T), Y(T) and the Polar
// app's R(θ). The sketch samples the parameter over its stored range by its stored step, and the
// trace walks that parameter one step per key; the apps derive their final view and sketch, which
// snap the trace onto the curve and find the parameter that reaches a point.
#pragma once

#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"

class CSketchPlotter;

class CPopaPlotUI : public CPlotUI {
 public:
  class CPopaSketch;

 protected:
  // The split table of Plot-Table: the curves' values by the parameter's step.
  ABCTable *NewTable(const Cbitmap::TDesktopPlan &plan) override;
  // A polar curve r(θ) and a pair X(T), Y(T) through their evaluators, each at the adaptive
  // depth of its kind, in the plotter's colour by the app's plotting method.
  void DrawPolar(CSketchPlotter &plotter, ABCEvaluator &evaluator);
  void DrawParametric(CSketchPlotter &plotter, ABCEvaluator &evaluator);
};

class CPopaPlotUI::CPopaSketch : public CPlotSketch {
 public:
  using CPlotSketch::CPlotSketch;
  // The parameter's stored range and step, not the pixel columns.
  TRange<zqreal> VRange() const override { return view.StoredVRange(); }
  zqreal VStep() const override { return view.StoredVStep(); }
  bool SamplesByColumns() const override { return false; }
  // One step of the parameter per key step, then the trace snaps onto the curve.
  bool Tracing_LeftRight(long step) override;
  // A tap while tracing moves the trace to the parameter that reaches the point.
  bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) override;
};

// The caption of a view of pairs X(T), Y(T): both definitions of the traced pair, or T and the
// traced point.
class CPlotUI::CParametricCaption : public CCaption {
 public:
  using CCaption::CCaption;
  void Drat_Defn(const CStrScaff_NC *s) override;
  void Drat_Tracing(const CStrScaff_NC *s) override;
};
