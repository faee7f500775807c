// CAS Settings on the running calculator: every field reads and writes the engine's context, the
// ranges of page 2 refuse or clamp, and the paired resets of page 1.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/cas_settings.h"
#include "cas/settings.h"
#include "decimal/convert.h"
#include "tests/support/cas_settings_keeper.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

void WithCasSettings(CCalcHarness &firmware, const std::function<void(CCalc &, Cdialog &)> &job) {
  ASSERT_TRUE(firmware.PostKey(KS_Cas));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = casmodes::CasSettingsDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Desktop->keyTarget, d);
    job(calc, *d);
  });
}

TEST(CasSettings, Page1WritesTheEngineAndResetsInPairs) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  WithCasSettings(firmware, [](CCalc &calc, Cdialog &d) {
    d.ChangeChooseFieldValue(2, 11);
    EXPECT_EQ(CasSetting(kCasDigits), 12);
    d.ChangeChooseFieldValue(0, 1);
    EXPECT_EQ(CasSetting(kCasAngle), 1);
    EXPECT_EQ(calc.calcData.angleMode, 1u) << "the angle is the calculator's";
    d.live->focusKind = kFieldCheck;
    d.live->focusIndex = 1;  // "not approximate"
    d.ChangeCheckValue(0);
    EXPECT_EQ(CasSetting(kCasApprox), 1);
    d.live->focusIndex = 0;
    d.ChangeCheckValue(0);
    EXPECT_EQ(CasSetting(kCasIntegerMode), 0);

    d.live->focusKind = kFieldChoose;
    d.live->focusIndex = 0;
    d.ResetField();  // field 0x100: radians and integer mode
    EXPECT_EQ(CasSetting(kCasAngle), 0);
    EXPECT_EQ(CasSetting(kCasIntegerMode), 1);
    EXPECT_EQ(CasSetting(kCasApprox), 1) << "only the pair resets";

    SetCasSetting(kCasDigits, 0);
    d.ResetData_CurrentPage(kDlgEvReset);
    EXPECT_EQ(d.GetChooseValue(2), 0) << "0 digits shows as 1";
  });
}

TEST(CasSettings, Page2RefusesOutOfRangeEntriesAndClampsAppliedOnes) {
  CCasSettingsKeeper engineSettings;
  CCalcFolder folder;
  CCalcHarness firmware;
  WithCasSettings(firmware, [](CCalc &, Cdialog &d) {
    ASSERT_TRUE(d.NextPage());
    zqreal v{};
    EXPECT_FALSE(d.ChangeEditFieldValue(0, fi32ToZQ(150, &v)));
    EXPECT_EQ(d.error, 0xC30u);
    EXPECT_TRUE(d.ChangeEditFieldValue(0, fi32ToZQ(50, &v)));
    EXPECT_EQ(CasSetting(kCasEvalLevel), 50);
    EXPECT_STREQ(d.GetEditFieldText(0), L"50");

    EXPECT_FALSE(casmodes::SaveEditValues(&d, fi32ToZQ(150, &v), 0, false));
    d.InternalChangeEditFieldValue(0, fi32ToZQ(150, &v));
    EXPECT_FALSE(casmodes::SaveEditValues(&d, &v, 0, true));
    EXPECT_EQ(CasSetting(kCasEvalLevel), 100) << "applied directly: clamped";
    EXPECT_STREQ(d.GetEditFieldText(0), L"100");

    EXPECT_FALSE(d.ChangeEditFieldValue(3, fDoubleToZQ(0.5, &v))) << "epsilon 0.5";
    EXPECT_TRUE(d.ChangeEditFieldValue(3, fi32ToZQ(0, &v)));
    EXPECT_EQ(CasSetting(kCasEpsilon), 0);

    d.ResetData_CurrentPage(kDlgEvUserReset);
    EXPECT_EQ(CasSetting(kCasEvalLevel), 5);
    EXPECT_EQ(CasSetting(kCasEpsilon), 1e-12);
  });
}

}  // namespace
