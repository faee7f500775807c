// Home Settings on the running calculator: reached by keys and the title bar, every field writes
// the setting it shows, the app's own modes show as labels, and the values the pages refuse; the
// first day of the week shows abbreviated in its narrow field.
#include <gtest/gtest.h>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/settings_fields.h"
#include "calc/core/keys.h"
#include "calc/core/settings.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "decimal/convert.h"
#include "runtime/clock.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/host_clock.h"
#include "tests/support/work_folder.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"

namespace {

using modes::HomeSettingsDialog;

// The language field: the fifth choose field of the first page.
constexpr long kLanguageField = 4;

// Opens Home Settings with its key and hands the dialog to job on the firmware thread.
void WithSettings(CCalcHarness &firmware, const std::function<void(CCalc &, Cdialog &)> &job) {
  ASSERT_TRUE(firmware.PostKey(KS_Home));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Desktop->keyTarget, d);
    job(calc, *d);
  });
}

long Page(CCalcHarness &firmware) {
  long page = -1;
  firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = HomeSettingsDialog();
    if (d != nullptr && calc.currentView == &SystemViews.rows[ViewHomeSettings] && Desktop->keyTarget == d)
      page = d->live->page;
  });
  return page;
}

TEST(HomeSettings, KeysAndTheTitleBarReachItsPages) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KeyHomeSettingsPage2));
  firmware.WaitIdle();
  EXPECT_EQ(Page(firmware), 1) << "code 217 from the Home history";

  // 220 with a chooser open over the dialog: the chooser goes and the last page shows.
  firmware.RunOnCalc([](CCalc &) { HomeSettingsDialog()->NewChoose(); });
  firmware.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
  ASSERT_TRUE(firmware.PostKey(KeyHomeSettingsPage3));
  firmware.WaitIdle();
  EXPECT_EQ(Page(firmware), 2) << "the third page: the exam page";

  ASSERT_TRUE(firmware.PostKey(K_Home));
  firmware.WaitIdle();
  EXPECT_EQ(Page(firmware), -1) << "Home closes the settings";

  firmware.SetKeysDown(1ull << K_On | 1ull << K_Esc);
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  firmware.WaitIdle();
  firmware.SetKeysDown(0);
  EXPECT_EQ(Page(firmware), 1) << "On and Esc held: the same as 217";

  // The title bar's degree tap.
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(WindowHooks.calc.setAngleMode, nullptr);
    WindowHooks.calc.setAngleMode(1);
    EXPECT_EQ(calc.calcData.angleMode, 1u);
    EXPECT_EQ(calc.GetAngleMode(), 1);
  });
}

// A remote command's no-delay state is not the still screen: the second page shows the clock's
// time, and a time edited there starts from it, never from the fixed moment of still screens.
TEST(HomeSettings, AfterARemoteCommandThePageShowsAndKeepsTheClocksTime) {
  CCalcFolder folder;
  CFixedHostClock clock{2026, 3, 10, 10, 42, 0};
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= kSettingsNoDelay; });
  ASSERT_TRUE(firmware.PostKey(KeyHomeSettingsPage2));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    Cdialog *d = HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->GetEditFieldText(modes::kMinutes), L"42") << "the clock's minutes, not 01";
    EXPECT_TRUE(calc.calcData.VariousFlagsBitField & kSettingsNoDelay);
  });
  // Leaving the page by OK writes nothing of a fixed moment into the clock.
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
    EXPECT_EQ(year, 2026);
  });
}

TEST(HomeSettings, TappingThePageKeyTurnsThePages) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_Home));
  firmware.WaitIdle();
  ASSERT_EQ(Page(firmware), 0);
  // The fourth soft key, along the bottom of the screen, as a finger taps it.
  for (long page : {1, 2}) {
    firmware.Touch(3 * Cmenu::kKeyStride + 26, 232, 0);
    firmware.Release(0);
    firmware.WaitIdle();
    EXPECT_EQ(Page(firmware), page) << "the exam page is the third";
  }
  firmware.Touch(2 * Cmenu::kKeyStride + 26, 232, 0);
  firmware.Release(0);
  firmware.WaitIdle();
  EXPECT_EQ(Page(firmware), 1) << "the third key turns back";
}

TEST(HomeSettings, TheCursorKeysMoveBetweenTheFields) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithSettings(firmware, [](CCalc &, Cdialog &d) {
    EXPECT_EQ(d.live->focusKind, kFieldChoose);
    EXPECT_EQ(d.live->focusIndex, 0);
  });
  ASSERT_TRUE(firmware.PostKey(K_Down));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    Cdialog *d = HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->live->focusKind, kFieldChoose);
    EXPECT_EQ(d->live->focusIndex, 1) << "the number format, below the angle";
  });
}

TEST(HomeSettings, Page1WritesTheModesAndChecksTheWordSize) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithSettings(firmware, [](CCalc &calc, Cdialog &d) {
    d.ChangeChooseFieldValue(0, 1);  // degrees
    EXPECT_EQ(calc.calcData.angleMode, 1u);
    EXPECT_FALSE(d.Visible(kFieldChoose, 2)) << "no digits with the standard format";
    d.ChangeChooseFieldValue(1, 1);  // fixed
    EXPECT_EQ(calc.calcData.displayMode, 1u);
    EXPECT_TRUE(d.Visible(kFieldChoose, 2));
    d.ChangeChooseFieldValue(2, 4);
    EXPECT_EQ(calc.calcData.displayPrecision, 4u);
    EXPECT_EQ(calc.services.numberModes->displayPrecision, 4u) << "the modes are published";

    zqreal bits{};
    EXPECT_TRUE(d.ChangeEditFieldValue(0, fi32ToZQ(64, &bits))) << "64 unsigned";
    EXPECT_EQ(calc.calcData.integerBits, 64);
    d.live->focusKind = kFieldCheck;
    d.live->focusIndex = 1;
    d.ChangeCheckValue(1);  // signed: 64 becomes -63
    EXPECT_EQ(calc.calcData.integerBits, -63);
    EXPECT_FALSE(d.ChangeEditFieldValue(0, fi32ToZQ(64, &bits))) << "64 signed";
    EXPECT_FALSE(d.ChangeEditFieldValue(0, fi32ToZQ(0, &bits)));
    EXPECT_EQ(calc.calcData.integerBits, -63);
    EXPECT_TRUE(d.ChangeEditFieldValue(0, fi32ToZQ(16, &bits)));
    EXPECT_EQ(calc.calcData.integerBits, -16);
  });
}

TEST(HomeSettings, AppModesShowAsLabelsAndResetsLeaveHomeAlone) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(calc.services.currentApp, nullptr);
    calc.services.currentApp->record.displayMode = 1 + 2;  // scientific of its own
    calc.calcData.displayMode = 1;
  });
  WithSettings(firmware, [](CCalc &calc, Cdialog &d) {
    EXPECT_TRUE(d.LabelVisible(1));
    EXPECT_FALSE(d.Visible(kFieldChoose, 1));
    EXPECT_FALSE(d.Visible(kFieldChoose, 2));
    EXPECT_FALSE(d.LabelVisible(0));
    EXPECT_TRUE(d.Visible(kFieldChoose, 0));
    d.ResetData_CurrentPage(kDlgEvUserReset);
    EXPECT_EQ(calc.calcData.displayMode, 1u) << "the Home format stays while the app sets its own";
    calc.services.currentApp->record.displayMode = 0;
  });
}

TEST(HomeSettings, Page2ThemeAndClock) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithSettings(firmware, [](CCalc &calc, Cdialog &d) {
    ASSERT_TRUE(d.NextPage());
    ASSERT_EQ(d.def, &modes::ModeDialog2);
    d.ChangeChooseFieldValue(1, 1);  // dark
    d.ChangeChooseFieldValue(2, 2);  // shade 2
    EXPECT_EQ(calc.services.themeColors[4], 0x454521u);
    EXPECT_EQ(calc.services.themeColors[2], 0x191919u);
    EXPECT_EQ(calc.services.themeFlags & 0xF, 1 | 2 << 1);

    long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
    ASSERT_TRUE(KeldaSetDateTime(year, month, day, 9, 30, 0));
    d.ChangeChooseFieldValue(3, 2);  // PM
    KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
    EXPECT_EQ(hour, 21);
    EXPECT_EQ(minute, 30);
    EXPECT_STREQ(d.GetEditFieldText(1), L"09");
    EXPECT_EQ(calc.more.ClockDisplayBitField & 1, 0);
    zqreal hours{};
    EXPECT_FALSE(d.ChangeEditFieldValue(1, fi32ToZQ(13, &hours))) << "13 with the PM form";
    EXPECT_TRUE(d.ChangeEditFieldValue(1, fi32ToZQ(11, &hours)));
    KeldaGetDateTime(&year, &month, &day, &hour, &minute, &second, &ms);
    EXPECT_EQ(hour, 23);
  });
}

// The font size chosen is the size the calculator draws in (its entries and results at Home), at
// once and after a restart.
TEST(HomeSettings, TheFontSizeIsTheSizeHomeDrawsIn) {
  CCalcFolder folder;
  {
    CCalcHarness firmware;
    WithSettings(firmware, [](CCalc &calc, Cdialog &d) {
      ASSERT_TRUE(d.NextPage());
      d.ChangeChooseFieldValue(0, 2);  // large
      EXPECT_EQ(calc.calcData.SystemFont, 4);
      EXPECT_EQ(CalcFontSizeIndex(), 4);
      d.ChangeChooseFieldValue(0, 0);  // small
      EXPECT_EQ(CalcFontSizeIndex(), 2);
    });
    firmware.RunOnCalc([](CCalc &calc) { ASSERT_TRUE(SaveAllCalcData(calc)); });
  }
  SetCalcFontSizeIndex(3);
  CCalcHarness again;
  again.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.calcData.SystemFont, 2);
    EXPECT_EQ(CalcFontSizeIndex(), 2) << "after a restart";
  });
}

// The first day of the week shows in its narrow field as the first two characters of the day's
// name: what the field draws is what "Su" draws, for every day.
TEST(HomeSettings, TheFirstDayFieldShowsTheDaysFirstTwoCharacters) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithSettings(firmware, [](CCalc &, Cdialog &d) {
    ASSERT_TRUE(d.NextPage());
    const TChoose2Obj *days = modes::SettingsOptions().days;
    const TDialogChooseHooks *hooks = DialogHooksOf(days);
    ASSERT_TRUE(hooks != nullptr && hooks->draw != nullptr) << "the field draws its value itself";
    const long w = 25, h = 20;
    auto same = [&](long x1, long x2) {
      for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
          if (d.GetPixel(x1 + x, y) != d.GetPixel(x2 + x, y)) return false;
      return true;
    };
    static std::wstring expected;
    const TChoose2Item reference = {
        {Choose2Header(kChooseItem), nullptr}, [](CChoose2 *, long) { return expected.c_str(); }, 0, nullptr};
    for (long day = 0; day < 7; ++day) {
      const std::wstring name = CResourceFile::StringFromID(0x5E + day, 0);
      expected = name.substr(0, 2);
      ASSERT_TRUE(hooks->draw(&d, days, TChoose2Container::GetNthItem(days, day), 0, 0, w, h));
      TChoose2Obj::Draw(nullptr, &reference, &d, 40, 0, w, h, CalcFontSizeIndex() | 0x14000, day);
      EXPECT_TRUE(same(0, 40)) << "day " << day;
      expected = name;
      TChoose2Obj::Draw(nullptr, &reference, &d, 40, 0, w, h, CalcFontSizeIndex() | 0x14000, day);
      EXPECT_FALSE(same(0, 40)) << "day " << day << " not drawn as its whole name cut to the field";
    }
  });
}

// The language has one owner: set by a command, the settings files store it, the open page shows
// it once it draws again, and the next start speaks it.
TEST(HomeSettings, ALanguageSetByACommandIsTheOneStoredAndShown) {
  CCalcFolder folder;
  {
    CCalcHarness firmware;
    homeentry::Enter(firmware, L"Language:=3");
    firmware.WaitIdle();
    firmware.RunOnCalc([](CCalc &calc) {
      EXPECT_EQ(GetCurrentLanguage(), 3);
      TCalcDataFile stored{};
      CalcSettingsToFile(calc, stored);
      EXPECT_EQ(stored.CurrentLanguage, 3);
    });
    WithSettings(firmware, [](CCalc &calc, Cdialog &d) {
      EXPECT_EQ(d.GetChooseValue(kLanguageField), modes::LanguageReverseLookup(3));
      SetCurrentLanguage(4);
      d.Draw();
      EXPECT_EQ(d.GetChooseValue(kLanguageField), modes::LanguageReverseLookup(4));
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  SetCurrentLanguage(1);  // as a new program starts
  CCalcHarness again;
  again.RunOnCalc([](CCalc &) { EXPECT_EQ(GetCurrentLanguage(), 4); });
  SetCurrentLanguage(1);
}

// Each language of the language field is named in its own language, whatever language the
// calculator speaks.
TEST(HomeSettings, TheLanguagesAreNamedInTheirOwnLanguage) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    const TLanguageId spoken = GetCurrentLanguage();
    const struct {
      long language;
      const wchar_t *name;
    } names[] = {{1, L"English"}, {2, L"简体中文"},   {3, L"Français"},  {4, L"Deutsch"},
                 {5, L"Español"}, {6, L"Nederlands"}, {7, L"Português"}, {8, L"日本語"}};
    const TChoose2Obj *languages = modes::SettingsOptions().languages;
    for (TLanguageId ui : {1, 3, 4}) {
      SetCurrentLanguage(ui);
      for (const auto &n : names) {
        SCOPED_TRACE(n.language);
        const TChoose2Obj *item = TChoose2Container::GetNthItem(languages, modes::LanguageReverseLookup(n.language));
        EXPECT_STREQ(TChoose2Obj::Text(nullptr, item, 0), n.name) << "spoken " << ui;
      }
    }
    SetCurrentLanguage(spoken);
  });
}

class AppAngle : public WorkFolderTest {};

TEST_F(AppAngle, AnAppsAngleHoldsWhileItIsTheCurrentApp) {
  CCalc calc;
  CApp *app = new CApp(0, nullptr);
  ASSERT_TRUE(AppCore.appendApp(app));
  app->record.angleMode = 1 + 1;  // degrees of its own
  calc.StartApp(app, false, false, false);
  static const TView appView = {nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0};
  calc.currentView = &appView;
  calc.UpdateModes();
  EXPECT_EQ(calc.GetAngleMode(), 1);
  EXPECT_EQ(calc.services.angleMode, 1);
  calc.SetAngleMode(2);
  EXPECT_EQ(app->record.angleMode, 3) << "the app's own setting changes";
  EXPECT_EQ(calc.calcData.angleMode, 0u);
  calc.currentView = &SystemViews.rows[ViewHome];
  calc.UpdateModes();
  EXPECT_EQ(calc.GetAngleMode(), 2) << "the current app's grads at Home too";
  app->record.angleMode = 0;
  calc.UpdateModes();
  EXPECT_EQ(calc.GetAngleMode(), 0) << "an app without its own angle: Home's radians";
}

}  // namespace
