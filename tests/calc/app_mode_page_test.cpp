// The app mode page: its key opens it over the current app, each field writes the app's own mode,
// which holds in the app's views and not at Home, and a reset gives the app type's defaults.
#include <gtest/gtest.h>

#include "kit/core/app.h"
#include "kit/form/app_mode_page.h"
#include "kit/core/app_types.h"
#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

// Indexes of the page's choose fields, given to ChangeChooseFieldValue, Visible and
// GetChooseValue; they must follow the order in which the page numbers its fields.
enum : long { kAngle, kFormat, kDigits, kComplex };

// Posts the key, waits for the loop to go idle, and only then looks for the page on the
// calculator's thread. Returns null if no page opened, so each test asserts the result before
// using it.
Cdialog *OpenPage(CCalcHarness &firmware) {
  EXPECT_TRUE(firmware.PostKey(KS_Symb));
  firmware.WaitIdle();
  Cdialog *page = nullptr;
  firmware.RunOnCalc([&](CCalc &) {
    page = AppModePage();
    if (page != nullptr) {
      EXPECT_EQ(Desktop->keyTarget, page);
    }
  });
  return page;
}

TEST(AppModePage, TheAppsAngleHoldsWhileItIsTheCurrentApp) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *page = OpenPage(firmware);
  ASSERT_NE(page, nullptr) << "the shifted Symb key opens the app's mode page";
  firmware.RunOnCalc([&](CCalc &calc) {
    CApp *app = calc.services.currentApp;
    ASSERT_NE(app, nullptr);
    page->ChangeChooseFieldValue(kAngle, 2);
    EXPECT_EQ(app->record.angleMode, 2) << "degrees, stored as the mode + 1";
    EXPECT_EQ(calc.calcData.angleMode, 0u) << "Home's own angle untouched";
    EXPECT_EQ(calc.GetAngleMode(), 1) << "degrees in the app";
  });
  // The page pointer is not used from here on, because Home closes the page.
  ASSERT_TRUE(firmware.PostKey(K_Home));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(AppModePage(), nullptr) << "leaving the view closes the page";
    EXPECT_EQ(calc.GetAngleMode(), 1) << "the current app's degrees at Home too";
    EXPECT_EQ(calc.calcData.angleMode, 0u) << "Home's own setting stays";
  });
}

TEST(AppModePage, TheDigitsShowOnlyWithAFormatOfTheAppsOwnOtherThanStandard) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *page = OpenPage(firmware);
  ASSERT_NE(page, nullptr);
  const struct {
    long format;
    bool digits;
  } cases[] = {{0, false}, {1, false}, {2, true}, {4, true}};
  // The cases end on format 4, which leaves the digits field visible for the write that follows.
  firmware.RunOnCalc([&](CCalc &calc) {
    for (const auto &c : cases) {
      page->ChangeChooseFieldValue(kFormat, c.format);
      EXPECT_EQ(calc.services.currentApp->record.displayMode, c.format);
      EXPECT_EQ(page->Visible(kFieldChoose, kDigits), c.digits) << c.format;
    }
    page->ChangeChooseFieldValue(kDigits, 3);
    EXPECT_EQ(calc.services.currentApp->record.displayPrecision, 3);
    // The record holds the format one higher than the number modes do, so the 4 left by the loop
    // is 3 here; the precision is passed on unshifted.
    EXPECT_EQ(calc.services.numberModes->displayMode, 3u) << "the app's format is the one printed";
    EXPECT_EQ(calc.services.numberModes->displayPrecision, 3u);
  });
}

TEST(AppModePage, AResetGivesTheAppTypesDefaults) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cdialog *page = OpenPage(firmware);
  ASSERT_NE(page, nullptr);
  firmware.RunOnCalc([&](CCalc &calc) {
    CApp *app = calc.services.currentApp;
    const TApp &defaults = *SystemApps[app->record.type];
    // Both fields are written before either reset, so the first reset can show that it leaves the
    // other field alone. Writing the complex field does not move the focus off the angle.
    page->ChangeChooseFieldValue(kAngle, 3);
    page->ChangeChooseFieldValue(kComplex, 2);
    page->ResetField();  // the focused field: the angle
    EXPECT_EQ(app->record.angleMode, defaults.angleMode);
    EXPECT_EQ(app->record.Complex, 2) << "only the focused field";
    // Unlike ResetField, this resets the fields whatever the focus; the complex setting is checked
    // both in the record and in the field shown.
    page->ResetData(kDlgEvUserReset);
    EXPECT_EQ(app->record.Complex, defaults.Complex);
    EXPECT_EQ(page->GetChooseValue(kComplex), defaults.Complex);
  });
}

}  // namespace
