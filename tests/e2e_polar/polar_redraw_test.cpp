// The Polar app's roses as its Plot view draws them against their points computed plainly: the
// radius from the formula, the cosine and the sine of the angle each on its own, the products
// rounded to twelve digits; in every angle mode, the same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "decimal/transcendental.h"
#include "kit/curve/parameter_plot.h"
#include "kit/formula/dorm.h"
#include "kit/formula/evaluators.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "objects/eval/calc_state.h"
#include "tests/support/curve_redraw.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

// The point of curve n at θ, each function of the angle taken alone.
class CPlainPolar final : public ABCEvaluator {
 public:
  CPlainPolar(CFormulaDorm &dorm, uint64_t n) : dorm(dorm), n(n), mode(CalcAngleMode()) {}
  TPix_ZQ_Real Evaluate(const zqreal &theta) override {
    const zqreal r = dorm.Eval(n, theta, accel);
    zqreal c, s;
    fitrig(&theta, &c, TrigCos, mode);
    fitrig(&theta, &s, TrigSin, mode);
    TPix_ZQ_Real p;
    fNorm_L(fimul(&r, &c, &p.x), &p.x);
    fNorm_L(fimul(&r, &s, &p.y), &p.y);
    return p;
  }

 private:
  CFormulaDorm &dorm;
  uint64_t n;
  TAngleMode mode;
  zqObj::CEvalAccel accel;
};

// The curves from the last to the first in their groups' first colours, at the depth of polar
// curves.
void DrawPlainly(CPlotUI &view, CSketchPlotter &plotter) {
  CFormulaDorm &dorm = view.Formulas();
  for (uint64_t c = dorm.MainCount(); c-- > 0;) {
    plotter.colour = ParameterBrushes[dorm.GroupSlot(long(c))];
    CPlainPolar curve(dorm, c);
    DrawCurve(plotter, curve, view.GrapherData().flags, 6);
  }
}

TEST(PolarRedraw, TenRosesInEachAngleModeAreDrawnAsTheirPlainPoints) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 6);
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10), f = std::to_wstring(k);
    ASSERT_EQ(Value(h, L"R" + n + L":=\"" + f + L"*SIN(" + f + L"*θ)\""), f + L"*SIN(" + f + L"*θ)");
    ASSERT_EQ(Value(h, L"CHECK(" + n + L")"), L"1");
  }
  curveredraw::ExpectEachTurnDrawsAsReference(
      h, L"θmax", L"θstep", {{L"0", L"6.28318530718", L"0.0937"}, {L"1", L"360", L"5.3"}, {L"2", L"400", L"5.9"}},
      DrawPlainly);
}

}  // namespace
