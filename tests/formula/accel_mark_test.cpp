// The accelerated evaluator of the apps marks its environment: formulas that call drawing or
// waiting commands neither draw nor wait while an app plots or tabulates them.
#include <gtest/gtest.h>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "builtins/program_io.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "tests/support/calc_state.h"
#include "ui/gfx/bitmap.h"

namespace {

Cbitmap *TestScreen() {
  static Cbitmap screen(nullptr, 0, 0, 320, 240);
  return &screen;
}

long sleeps = 0;

double Value(zqObj::CEvalAccel &accel, const wchar_t *text) {
  TZQObj *call = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
  call->IncRef();
  const zqreal r = accel.Eval(call);
  TZQObj::Release(call);
  return ZQRealToDouble(&r);
}

TEST(AcceleratedEvaluation, DrawingAndWaitingCommandsDoNothing) {
  CTestCalcState calc;
  const TGraphicsHost savedGraphics = BuiltinsHooks.graphics;
  const TProgramIOHost savedIO = BuiltinsHooks.programIO;
  BuiltinsHooks.graphics = {};
  BuiltinsHooks.graphics.screen = TestScreen;
  BuiltinsHooks.programIO = {};
  BuiltinsHooks.programIO.sleep = [](unsigned) { ++sleeps; };
  TestScreen()->Rect(0, 0, 320, 240, 0x00FFFFFF, 0x00FFFFFF);
  zqObj::CEvalAccel accel;
  EXPECT_EQ(Value(accel, L"LINE_P(0,0,10,10)"), 1);
  EXPECT_EQ(TestScreen()->GetPixel(5, 5), 0x00FFFFFFu) << "nothing drawn";
  EXPECT_EQ(Value(accel, L"WAIT(5)"), 0);
  EXPECT_EQ(sleeps, 0);
  BuiltinsHooks.graphics = savedGraphics;
  BuiltinsHooks.programIO = savedIO;
}

}  // namespace
