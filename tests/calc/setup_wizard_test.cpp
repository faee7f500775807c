// The first-start wizard on a calculator without retained settings: the lock screen opens the
// language list only on a long enough drag of its icon, a confirmed language leads to the number
// page and the date and theme page, and the short power-off period holds only while the lock
// screen exists.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/setup_wizard.h"
#include "runtime/platform_language.h"
#include "runtime/retained_settings.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"

namespace {

using SetupWizard::CWizardScreen;

// Starts a simulated calculator, works its touch screen and keys, and checks which window receives
// the keys afterwards. TFirstStart bundles the settings folder, the calculator and the gestures.
// State is read and changed inside RunOnCalc, and WaitIdle follows input so that its effects are
// complete before they are checked. Tests of a single page delete the lock screen and open the
// page directly instead of walking through the earlier steps.
constexpr long kCentreX = (320 - 36) / 2, kCentreY = (240 - 36) / 2;

struct TFirstStart {
  CCalcFolder folder{true};
  // Declared after the folder, so the folder exists before the calculator starts and is removed
  // only after it has gone.
  CCalcHarness firmware{nullptr, true};

  Cwindow *Target() {
    Cwindow *target = nullptr;
    firmware.RunOnCalc([&](CCalc &) { target = Desktop->keyTarget; });
    return target;
  }
  // The language list counts as open when it is the window that receives the keys; a message box
  // above it makes this false.
  bool ListOpen() { return dynamic_cast<CChoose2 *>(Target()) != nullptr; }
  // The icon pressed in its middle and moved by (dx, dy); the finger stays down.
  void Drag(long dx, long dy, long fromX = kCentreX + 18, long fromY = kCentreY + 18) {
    firmware.Touch(fromX, fromY, 0);
    firmware.WaitIdle();
    firmware.Touch(fromX + dx, fromY + dy, 0);
    firmware.WaitIdle();
  }
  void Lift() {
    firmware.Release(0);
    firmware.WaitIdle();
  }
  void Key(long code) {
    // A failed ASSERT leaves only this helper; the test calling it goes on.
    ASSERT_TRUE(firmware.PostKey(code));
    firmware.WaitIdle();
  }
};

TEST(SetupWizard, OpensOnceOnAFirstStartAndTakesNoKeys) {
  TFirstStart start;
  start.firmware.WaitIdle();
  ASSERT_NE(SetupWizard::CWizardScreen::Current(), nullptr);
  EXPECT_EQ(start.Target(), SetupWizard::CWizardScreen::Current());
  for (long key : {K_Esc, K_On, K_Home, K_Enter, K_5}) start.Key(key);
  EXPECT_EQ(start.Target(), SetupWizard::CWizardScreen::Current()) << "only the drag leaves the lock screen";
  start.firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.calcData.AutoPowerOffTime, 30000);
    // The wizard is already open, so this call must neither add a second one, counted below, nor
    // leave a notice.
    SetupWizard::DoWizard();
    EXPECT_EQ(calc.services.pendingNotice, nullptr);
  });
  long wizards = 0;
  start.firmware.RunOnCalc([&](CCalc &) {
    for (Cbitmap *b = Desktop->firstChild; b != nullptr; b = b->nextSibling)
      if (dynamic_cast<CWizardScreen *>(b) != nullptr) ++wizards;
  });
  EXPECT_EQ(wizards, 1) << "a second run of the callback creates nothing";
}

TEST(SetupWizard, ACalculatorAlreadySetUpStartsOnHome) {
  // Unlike the folder of TFirstStart, this one is made without the argument true and counts as set
  // up already.
  CCalcFolder folder;
  CCalcHarness firmware(nullptr, true);
  firmware.WaitIdle();
  EXPECT_EQ(SetupWizard::CWizardScreen::Current(), nullptr);
}

TEST(SetupWizard, OnlyADragOf120PixelsFromTheIconOpensTheLanguages) {
  // The limit is exact and holds along both axes and in both directions: 119 does nothing, 120
  // opens. The last case drags far enough but starts at column 139, three pixels left of the icon.
  const struct {
    long dx, dy;
    bool fromIcon;
    bool opens;
  } cases[] = {
      {119, 0, true, false}, {0, -119, true, false}, {120, 0, true, true},
      {-120, 0, true, true}, {0, -120, true, true},  {130, 0, false, false},
  };
  for (const auto &c : cases) {
    // A new calculator for each case, since a list opened by one case would still be there in the
    // next.
    TFirstStart start;
    start.firmware.WaitIdle();
    if (c.fromIcon)
      start.Drag(c.dx, c.dy);
    else
      start.Drag(c.dx, c.dy, kCentreX - 3, kCentreY + 18);
    // The list opens during the movement, not on release, and the release must not change the
    // outcome.
    EXPECT_EQ(start.ListOpen(), c.opens) << c.dx << "," << c.dy << " before the finger is lifted";
    start.Lift();
    EXPECT_EQ(start.ListOpen(), c.opens) << c.dx << "," << c.dy;
    start.firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(SetupWizard::CWizardScreen::Current(), nullptr);
      EXPECT_EQ(SetupWizard::CWizardScreen::Current()->iconX, kCentreX) << "the icon goes back to the centre";
      EXPECT_EQ(SetupWizard::CWizardScreen::Current()->iconY, kCentreY);
      EXPECT_FALSE(SetupWizard::CWizardScreen::Current()->dragging);
      // With the list open the lock screen gives up its lowest 21 rows, 240 - 219.
      EXPECT_EQ(SetupWizard::CWizardScreen::Current()->height, c.opens ? 219 : 240) << "the list keeps its soft keys";
    });
  }
}

TEST(SetupWizard, TheListPreviewsTheHighlightedLanguageAndEscReturnsToTheLock) {
  TFirstStart start;
  start.firmware.WaitIdle();
  start.Drag(150, 0);
  start.Lift();
  ASSERT_TRUE(start.ListOpen());
  EXPECT_EQ(GetCurrentLanguage(), 1) << "the list opens on the first language";
  start.Key(K_Down);
  // List positions and language numbers are separate: language 1 is turned into its position,
  // moved one down and turned back, so the test does not depend on the order of the list.
  EXPECT_EQ(GetCurrentLanguage(), modes::LanguageOfItem(modes::LanguageReverseLookup(1) + 1))
      << "the highlight changes the language before any choice";
  start.Key(K_Esc);
  EXPECT_EQ(start.Target(), SetupWizard::CWizardScreen::Current());
  start.firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(SetupWizard::CWizardScreen::Current()->height, 240); });
}

TEST(SetupWizard, AConfirmedLanguageLeadsToTheNumberPageThenTheDatePage) {
  // The exam flag decides whether a date page follows the number page, so the whole path is walked
  // once for each value.
  for (bool exam : {false, true}) {
    TFirstStart start;
    start.firmware.WaitIdle();
    start.Drag(150, 0);
    start.Lift();
    start.Key(K_Down);
    const long chosen = GetCurrentLanguage();
    start.Key(K_Enter);
    ASSERT_NE(dynamic_cast<CMessageBox *>(start.Target()), nullptr) << "the choice asks first";
    start.Key(K_Esc);
    EXPECT_TRUE(start.ListOpen()) << "a cancelled question keeps the list";
    EXPECT_EQ(GetCurrentLanguage(), chosen);
    start.firmware.RunOnCalc([&](CCalc &calc) { calc.examActive = exam; });
    // The cancelled question is gone, so the first Enter asks it again and the second one confirms
    // it.
    start.Key(K_Enter);
    start.Key(K_Enter);
    Cdialog *page = dynamic_cast<Cdialog *>(start.Target());
    ASSERT_NE(page, nullptr);
    start.firmware.RunOnCalc([&](CCalc &calc) {
      EXPECT_EQ(page->def, &SetupWizard::WizDialog1);
      // From here on the lock screen no longer exists, and with it goes the 30000 period seen in
      // the first test.
      EXPECT_EQ(SetupWizard::CWizardScreen::Current(), nullptr);
      EXPECT_EQ(calc.calcData.AutoPowerOffTime, 300000) << "the usual period once the lock screen is gone";
    });
    // The retained settings hold the language: a start on this folder keeps it and opens no wizard.
    start.firmware.RunOnCalc([&](CCalc &) {
      // Sets another language first, so that the chosen one can only come back from the file. The
      // chosen one is not 1, because the highlight was moved off it.
      SetCurrentLanguage(1);
      EXPECT_TRUE(LoadRetainedSettingsFile());
      EXPECT_EQ(GetCurrentLanguage(), chosen);
    });
    start.firmware.RunOnCalc([&](CCalc &) { page->OkCancel(true); });
    Cdialog *next = dynamic_cast<Cdialog *>(start.Target());
    if (exam) {
      EXPECT_EQ(next, nullptr) << "no date and time page during an exam";
      continue;
    }
    ASSERT_NE(next, nullptr);
    start.firmware.RunOnCalc([&](CCalc &) { EXPECT_EQ(next->def, &SetupWizard::WizDialog2); });
    start.firmware.RunOnCalc([&](CCalc &) { next->OkCancel(true); });
    EXPECT_EQ(dynamic_cast<Cdialog *>(start.Target()), nullptr) << "the last page closes";
  }
}

TEST(SetupWizard, TheNumberPageHidesTheDigitsOfTheStandardFormatAndDrawsItsSamples) {
  TFirstStart start;
  start.firmware.WaitIdle();
  Cdialog *page = nullptr;
  start.firmware.RunOnCalc([&](CCalc &) {
    delete SetupWizard::CWizardScreen::Current();
    page = CWizardScreen::RunDialog1();
  });
  ASSERT_NE(page, nullptr);
  // Copies the part of the frame where the samples are drawn, columns 143 to 299 and rows 100 to
  // 199, so that two states can be compared without knowing the exact pixels.
  auto samples = [&] {
    const std::vector<unsigned> frame = start.firmware.Framebuffer();
    std::vector<unsigned> pixels;
    for (long y = 100; y < 200; ++y)
      for (long x = 143; x < 300; ++x) pixels.push_back(frame[size_t(y * 320 + x)]);
    return pixels;
  };
  start.firmware.RunOnCalc([&](CCalc &) { EXPECT_FALSE(page->Visible(kFieldChoose, 1)) << "standard: no digits"; });
  const auto standard = samples();
  start.firmware.RunOnCalc([&](CCalc &calc) {
    // Field 0 is the format and field 1 its number of digits. A change reaches the calculator's
    // settings at once, without the page being confirmed.
    page->ChangeChooseFieldValue(0, 1);
    EXPECT_EQ(calc.calcData.displayMode, 1u);
    EXPECT_TRUE(page->Visible(kFieldChoose, 1)) << "fixed shows the digits";
    page->ChangeChooseFieldValue(1, 2);
    EXPECT_EQ(calc.calcData.displayPrecision, 2u);
  });
  // The new samples are on the screen only after the calculator has redrawn, so the frame must not
  // be read earlier.
  start.firmware.WaitIdle();
  EXPECT_NE(samples(), standard) << "the samples show the new format at once";
  start.firmware.RunOnCalc([&](CCalc &calc) {
    // A reset restores format 0 with 8 digits, which also hides the digits field again.
    page->ResetData(kDlgEvUserReset);
    EXPECT_EQ(calc.calcData.displayMode, 0u);
    EXPECT_EQ(calc.calcData.displayPrecision, 8u);
    EXPECT_FALSE(page->Visible(kFieldChoose, 1));
  });
}

TEST(SetupWizard, TheDatePageSetsTheThemeAndKeepsItsHiddenFieldsHidden) {
  TFirstStart start;
  start.firmware.WaitIdle();
  start.firmware.RunOnCalc([&](CCalc &calc) {
    delete SetupWizard::CWizardScreen::Current();
    Cdialog *page = CWizardScreen::RunDialog2();
    ASSERT_NE(page, nullptr);
    // Fields are numbered separately for each kind, so edit field 0 is hidden while edit field 1
    // is shown.
    EXPECT_FALSE(page->Visible(kFieldChoose, 0));
    EXPECT_FALSE(page->Visible(kFieldEdit, 0));
    EXPECT_TRUE(page->Visible(kFieldEdit, 1));
    // Both choices act on the theme colours immediately; the page is never confirmed in this test.
    page->ChangeChooseFieldValue(1, 1);
    page->ChangeChooseFieldValue(2, 2);
    EXPECT_EQ(calc.services.themeColors[4], 0x454521u);
    EXPECT_EQ(calc.services.themeColors[2], 0x191919u);
    EXPECT_FALSE(page->Visible(kFieldChoose, 0)) << "still hidden after a change";
    page->ResetData(kDlgEvUserReset);
    EXPECT_EQ(calc.services.themeColors[2], 0xFFFFFFu);
    // Only the low four bits of the flags are compared, and after a reset they hold 8.
    EXPECT_EQ(calc.services.themeFlags & 0xF, 4 << 1);
  });
}

TEST(SetupWizard, ThirtyIdleSecondsPowerOffAndCloseTheList) {
  TFirstStart start;
  start.firmware.WaitIdle();
  start.Drag(150, 0);
  start.Lift();
  ASSERT_TRUE(start.ListOpen());
  // Stays just below the 30000 period of the lock screen; the next step brings the total to 35
  // seconds.
  start.firmware.Advance(29000);
  EXPECT_TRUE(start.ListOpen()) << "29 s is not yet idle";
  start.firmware.Advance(6000);
  // The power-off runs on a pass after the timer's: a few more passes let it come.
  for (int pass = 0; pass < 20 && start.Target() != SetupWizard::CWizardScreen::Current(); ++pass)
    start.firmware.WaitIdle();
  // The lock screen itself survives the power-off and receives the keys again.
  EXPECT_EQ(start.Target(), SetupWizard::CWizardScreen::Current()) << "the power-off closes the list";
}

}  // namespace
