// The Parametric app's pairs as its Plot view draws them against their points computed plainly,
// X and Y each evaluated on its own; in every angle mode, the same pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/curve/parameter_plot.h"
#include "kit/formula/dorm.h"
#include "kit/formula/evaluators.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "tests/support/curve_redraw.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

// The point of the pair whose X is formula n at T.
class CPlainPair final : public ABCEvaluator {
 public:
  CPlainPair(CFormulaDorm &dorm, uint64_t n) : dorm(dorm), n(n) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override { return {dorm.Eval(n, t, ax), dorm.Eval(n + 1, t, ay)}; }

 private:
  CFormulaDorm &dorm;
  uint64_t n;
  zqObj::CEvalAccel ax, ay;
};

// The pairs from the last to the first in their groups' first colours, at the depth of pairs.
void DrawPlainly(CPlotUI &view, CSketchPlotter &plotter) {
  CFormulaDorm &dorm = view.Formulas();
  for (uint64_t c = dorm.MainCount() / 2; c-- > 0;) {
    plotter.colour = ParameterBrushes[dorm.GroupSlot(long(c))];
    CPlainPair curve(dorm, 2 * c);
    DrawCurve(plotter, curve, view.GrapherData().flags, 5);
  }
}

TEST(ParametricRedraw, TenPairsInEachAngleModeAreDrawnAsTheirPlainPoints) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 5);
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10), f = std::to_wstring(k);
    ASSERT_EQ(Value(h, L"X" + n + L":=\"" + f + L"*COS(T)\""), f + L"*COS(T)");
    ASSERT_EQ(Value(h, L"Y" + n + L":=\"" + f + L"*SIN(" + f + L"*T)\""), f + L"*SIN(" + f + L"*T)");
    ASSERT_EQ(Value(h, L"CHECK(" + n + L")"), L"1");
  }
  curveredraw::ExpectEachTurnDrawsAsReference(
      h, L"Tmax", L"Tstep", {{L"0", L"6.28318530718", L"0.0437"}, {L"1", L"360", L"2.3"}, {L"2", L"400", L"2.9"}},
      DrawPlainly);
}

}  // namespace
