// The simulated off screen: Shift+On saves and darkens the screen; any key brings the calculator
// back without acting, and the automatic power-off counts again.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "calc/core/off_screen.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

namespace {

// Opens the simulated off screen with Shift+On, checks a middle and a near-corner pixel, then
// closes it with the 1 key and checks that the key had no other effect. Timer state is read inside
// RunOnCalc, after WaitIdle has let the posted key take effect. autoOffTimer counts from one, with
// 0 for no timer, so its slot is autoOffTimer - 1; that slot is suspended while dark and gets its
// full period back afterwards.
TEST(OffScreen, AnyKeyClosesItAndRearmsTheAutoOff) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_On));
  firmware.WaitIdle();
  EXPECT_EQ(firmware.Pixel(160, 120), COffScreen::kColour);
  EXPECT_EQ(firmware.Pixel(5, 5), COffScreen::kColour);
  EXPECT_EQ(firmware.KeyTargetText(), L"Simulated Off");
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.autoOffTimer, 0);
    EXPECT_EQ(Timerss->slots[calc.autoOffTimer - 1].due, CTimers::kSuspended);
  });
  ASSERT_TRUE(firmware.PostKey(K_1));
  firmware.WaitIdle();
  EXPECT_NE(firmware.Pixel(160, 120), COffScreen::kColour);
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(dynamic_cast<COffScreen *>(Desktop->keyTarget), nullptr);
    EXPECT_FALSE(calc.offScreenShown);
    const TTimerSlot &slot = Timerss->slots[calc.autoOffTimer - 1];
    EXPECT_NE(slot.due, CTimers::kSuspended);
    EXPECT_EQ(slot.period, unsigned(calc.calcData.AutoPowerOffTime));
    wchar_t *line = calc.GetCurrentText(3);
    EXPECT_TRUE(line == nullptr || *line == 0) << "the key typed nothing";
    free(line);
  });
}

}  // namespace
