// The Plot view of an app whose curves run over a parameter of its own, over its data block TData
// (a TParameterData): the groups drawn from the last to the first, so that the first lies on top,
// each in its group's colour (a group of one formula the polar curve r = R(θ), of two the pair
// X(T), Y(T)), and autoscale over the parameter. The app's view derives from it.
#pragma once

#include <cstdint>

#include "kit/curve/curve_plot_ui.h"
#include "kit/curve/parameter_curves.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/popa/popa_plot_ui.h"

template <class TData>
class TParameterPlotUI : public TCurvePlotUI<CPopaPlotUI, TData> {
 public:
  // The formulas of one curve: R, or X and Y.
  static constexpr long CurveFormulas = long(TData::FormulaLetters.size()) - 1;
  static_assert(CurveFormulas == 1 || CurveFormulas == 2, "a curve is r(θ) or a pair X(T), Y(T)");

  using TCurvePlotUI<CPopaPlotUI, TData>::TCurvePlotUI;

  void DrawPlots(CSketchPlotter &plotter) override {
    CFormulaDorm &dorm = this->formulas;
    for (uint64_t c = dorm.MainCount() / CurveFormulas; c-- > 0 && !plotter.Aborted();) {
      if (!plotter.Plots(c)) continue;
      plotter.colour = this->data.symb.group[dorm.GroupSlot(long(c))].Brush(0).AsRGB();
      const std::unique_ptr<ABCEvaluator> evaluator = ParameterCurveEvaluator(dorm, c * CurveFormulas, CurveFormulas);
      if (CurveFormulas == 1)
        this->DrawPolar(plotter, *evaluator);
      else
        this->DrawParametric(plotter, *evaluator);
    }
  }

 protected:
  ABCAutoscale *NewAutoscale() override { return new CParameterAutoscale(*this, CurveFormulas); }
};
