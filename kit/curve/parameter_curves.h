// The curves of the apps over a parameter of their own, as the Plot view draws them and autoscale
// samples them: a group of one formula is the polar curve r = R(θ), a group of two the pair X(T),
// Y(T). Drawing takes the formulas' compiled bytecode when every formula of the curve compiled,
// and else walks the formula objects; autoscale walks the objects.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/formula/dorm.h"
#include "kit/plot/view/autoscale.h"

// The evaluator that draws the curve whose first formula is n, of a group of `formulas` (1 or 2).
std::unique_ptr<ABCEvaluator> ParameterCurveEvaluator(CFormulaDorm &dorm, uint64_t n, long formulas);

// Autoscale over the parameter, group by group: each chosen curve sampled every quarter step, so
// that the window holds its turns; a pair's line shows X with its definition cut short, then Y.
class CParameterAutoscale : public ABCPlotAutoscale {
 public:
  class CParameterComputer;

  CParameterAutoscale(CPlotUI &view, long formulas) : ABCPlotAutoscale(view), formulas(formulas) {}
  long FormulaStride() const override { return formulas; }
  std::unique_ptr<ABCComputer> NewComputer() override;
  const wchar_t *Item_Text_OnePlot(long row) override;

 private:
  long formulas;
};

class CParameterAutoscale::CParameterComputer : public ABCPlotComputer {
 public:
  using ABCPlotComputer::ABCPlotComputer;
  // The curve whose first formula is i.
  void IncorpFormula(uint64_t i) override;

 protected:
  TSampling Sampling() const override { return {ZQLit("0.25"), kCurveSamples}; }
};
