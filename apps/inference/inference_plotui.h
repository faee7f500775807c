// The Plot view of the Inference app's chi-square tests, regression and ANOVA: a statistics plot
// view with one item (the chi-square or F curve at the statistic) or four slots (the regression's
// scatter plot with its line, residuals against x, their histogram and their normal probability
// plot), only the traced one drawn; Up and Down switch the item and autoscale.
#pragma once

#include "apps/inference/inference_app.h"
#include "kit/curve/plot_factory.h"
#include "kit/data/stat_plot_base.h"

namespace Inference {

class CInferencePlotUI : public TDataPlotUI<TInferData, CInferencePlotUI> {
 public:
  class CInferenceAutoscale;
  using TAutoscale = CInferenceAutoscale;

  explicit CInferencePlotUI(TInferData &data);

  // Its slots are named as the statistics apps' one-variable analyses, not by its own formula.
  wchar_t SlotLetter() const override { return L'H'; }

  // The method's calculation (a regression's line put into the app's formula); its code.
  Errors CheckDataErrors(long &failed);
  Errors Prepare(uint32_t startFlags, long &failed) override;
};

// The autoscale takes the traced item alone.
class CInferencePlotUI::CInferenceAutoscale : public TStatAutoscale<CInferencePlotUI::CInferenceAutoscale> {
 public:
  class CInferenceComputer;
  using TComputer = CInferenceComputer;
  using TStatAutoscale::TStatAutoscale;
};

class CInferencePlotUI::CInferenceAutoscale::CInferenceComputer : public CStatBaseComputer {
 public:
  using CStatBaseComputer::CStatBaseComputer;
  void IncorpNonFormula() override;
  void IncorpFormula(uint64_t n) override;
};

// The view's soft keys, in both layouts.
extern const ABCPlotUI::TMenus PlotMenus;
using PlotFactory = TPlotFactory<TInferData, CInferencePlotUI, NoPlotFormulas>;

}  // namespace Inference
