// The Geometry app's evaluations of its construction leave the engine's list of plotted objects as
// they found it: the engine adds every geometric object it evaluates to that list, so a construction
// evaluated at each drag step and animation tick grew the heap without end. This source is compiled
// as C++17 with the engine's headers, like the bridge itself.
#include <gtest/gtest.h>

#include "cas/app_cas.h"
#include "cas/bridge.h"

namespace {

TEST(GeometryEvaluation, EvaluatingAConstructionAddsNothingToTheEnginesPlottedObjects) {
  giac::context *ctx = zqcas::CalculatorContext();
  const size_t before = giac::history_plot(ctx).size();
  const wchar_t *texts[] = {L"point(1,2)", L"segment(point(0,0),point(1,1))", L"translation(1+i,point(0,0))",
                            L"circle(point(0,0),1)"};
  for (const wchar_t *text : texts) {
    SCOPED_TRACE(testing::Message() << text);
    TCasValue def{}, value{};
    ASSERT_EQ(CasParseString(EngineCasParser, text, &def, 1000), nullptr);
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(CasEvaluateOnce(&def, false, &value), ERNone);
      CasValueRelease(&value);
      EXPECT_EQ(CasEvaluateNumerically(&def, 1, &value), ERNone);
      CasValueRelease(&value);
    }
    double x = 0;
    TCasValue abscissa{};
    ASSERT_EQ(CasParseString(EngineCasParser, L"abscissa(point(3,4))", &abscissa, 1000), nullptr);
    EXPECT_TRUE(CasEvaluateToDouble(&abscissa, &x));
    EXPECT_EQ(x, 3);
    CasValueRelease(&abscissa);
    CasValueRelease(&def);
    EXPECT_EQ(giac::history_plot(ctx).size(), before);
  }
}

}  // namespace
