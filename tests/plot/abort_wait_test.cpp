// The wait after a plot that ON stopped: it looks at the key every 10 ms and ends when ON is
// released or when the firmware is asked to stop, so that neither a lost release nor a quit
// leaves the firmware spinning.
#include <gtest/gtest.h>

#include "kit/core/app_clock.h"
#include "kit/core/app_core.h"
#include "kit/plot/abort_latch.h"
#include "runtime/calc_services.h"

namespace {

int pauses = 0;
unsigned lastPause = 0;
int releaseAfter = -1;
int quitAfter = -1;

void CountingPause(unsigned ms) {
  ++pauses;
  lastPause = ms;
  if (pauses == releaseAfter) CalcEvalState.keyDownMask = 0;
}

bool QuitLater() { return quitAfter >= 0 && pauses >= quitAfter; }

class AbortWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pauses = 0;
    releaseAfter = quitAfter = -1;
    AppClock.pause = CountingPause;
    AppCore.quitting = QuitLater;
  }
  void TearDown() override {
    AppClock.pause = savedPause;
    AppCore.quitting = savedQuitting;
    CalcEvalState.keyDownMask = 0;
  }

  void (*savedPause)(unsigned) = AppClock.pause;
  bool (*savedQuitting)() = AppCore.quitting;
};

TEST_F(AbortWaitTest, EndsOnReleaseOrOnQuit) {
  struct Case {
    const char *name;
    bool held;
    int release, quit;
    int expectedPauses;
  };
  const Case cases[] = {
      {"not held", false, -1, -1, 0},
      {"released after three looks", true, 3, -1, 3},
      {"held, quit after five looks", true, -1, 5, 5},
      {"held, quitting already", true, -1, 0, 0},
  };
  for (const Case &c : cases) {
    pauses = 0;
    releaseAfter = c.release;
    quitAfter = c.quit;
    CalcEvalState.keyDownMask = c.held ? CalcOnKeyBit : 0;
    CAbortLatch::WaitForRelease();
    EXPECT_EQ(pauses, c.expectedPauses) << c.name;
  }
  EXPECT_EQ(lastPause, 10u);
}

TEST_F(AbortWaitTest, WithoutACalculatorOnlyTheReleaseEndsIt) {
  AppCore.quitting = nullptr;
  releaseAfter = 2;
  CalcEvalState.keyDownMask = CalcOnKeyBit;
  CAbortLatch::WaitForRelease();
  EXPECT_EQ(pauses, 2);
}

}  // namespace
