#include "kit/curve/parameter_curves.h"

#include <cwchar>
#include <utility>

#include "decimal/strscaff.h"
#include "decimal/transcendental.h"
#include "decimal/zq.h"
#include "objects/eval/calc_state.h"

namespace {

// A polar curve whose formula compiled: r(θ) from its bike, turned into the point as the object's
// evaluator turns its value; the sine and cosine of θ are computed beside the formula's own.
class CBikePolarEvaluator final : public ABCEvaluator {
 public:
  explicit CBikePolarEvaluator(std::unique_ptr<CBikeFunctionEvaluator> r) : r(std::move(r)), mode(CalcAngleMode()) {}
  TPix_ZQ_Real Evaluate(const zqreal &theta) override {
    zqreal s, c;
    const zqreal radius = r->Bike().EvalBesideSinCos(theta, mode, &s, &c);
    return PolarPointOf(radius, s, c);
  }

 private:
  std::unique_ptr<CBikeFunctionEvaluator> r;
  TAngleMode mode;
};

// A pair whose two formulas compiled: X(T) and Y(T) from their bikes, without walking the objects;
// the two bikes run side by side unless one draws random numbers (X draws first).
class CBikePairEvaluator final : public ABCEvaluator {
 public:
  CBikePairEvaluator(std::unique_ptr<CBikeFunctionEvaluator> x, std::unique_ptr<CBikeFunctionEvaluator> y)
      : x(std::move(x)), y(std::move(y)), together(Together(this->x->Bike(), this->y->Bike())) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override {
    if (!together) return {x->Evaluate(t).y, y->Evaluate(t).y};
    TPix_ZQ_Real p;
    CFormulaBindery::CBike::EvalTwo(x->Bike(), y->Bike(), t, p.x, p.y);
    return p;
  }

 private:
  static bool Together(const CFormulaBindery::CBike &x, const CFormulaBindery::CBike &y) {
    return &x != &y && !x.DrawsRandom(1) && !y.DrawsRandom(1);
  }

  std::unique_ptr<CBikeFunctionEvaluator> x, y;
  bool together;
};

// The room of an autoscale row's text, and how much of the X definition it shows.
constexpr long kItemRoom = 64, kXDefinitionShown = 6;

}  // namespace

std::unique_ptr<ABCEvaluator> ParameterCurveEvaluator(CFormulaDorm &dorm, uint64_t n, long formulas) {
  if (formulas == 1) {
    if (dorm.CanBikeFunction(n)) return std::make_unique<CBikePolarEvaluator>(dorm.BikeFunction(n));
    return dorm.Polar(n);
  }
  if (dorm.CanBikeFunction(n) && dorm.CanBikeFunction(n + 1))
    return std::make_unique<CBikePairEvaluator>(dorm.BikeFunction(n), dorm.BikeFunction(n + 1));
  return dorm.Parametric(n);
}

std::unique_ptr<ABCComputer> CParameterAutoscale::NewComputer() { return std::make_unique<CParameterComputer>(*this); }

const wchar_t *CParameterAutoscale::Item_Text_OnePlot(long row) {
  if (formulas == 1) return ABCPlotAutoscale::Item_Text_OnePlot(row);
  static wchar_t text[kItemRoom];
  const uint64_t n = uint64_t(row) * 2;
  View().EQLine(text, kItemRoom, n, kXDefinitionShown);
  wchar_t y[kItemRoom];
  View().EQLine(y, kItemRoom, n + 1, -1);
  CStrScaff_NC s{kItemRoom - 1 - long(std::wcslen(text)), text, text + std::wcslen(text)};
  s.Paste(L", ");
  s.Paste(y);
  return text;
}

void CParameterAutoscale::CParameterComputer::IncorpFormula(uint64_t i) {
  CFormulaDorm &dorm = autoscale.View().Formulas();
  if (autoscale.FormulaStride() == 1) {
    if (auto evaluator = dorm.Polar(i)) Incorp(*evaluator);
  } else if (auto evaluator = dorm.Parametric(i)) {
    Incorp(*evaluator);
  }
}
