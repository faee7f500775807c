// The units menu: what a picked unit inserts by the character before the cursor, the grids' units
// (shown without the parentheses insertion needs), the constants with and without their units,
// the tabs that exam mode blocks, and the key on the running calculator.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "calc/views/menus/units_menu.h"
#include "objects/core/exam_restrict.h"
#include "objects/units/unit.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace {

std::wstring Inserted(const wchar_t *item, bool commandLine, wchar_t before) {
  wchar_t out[64];
  mathMenu::UnitInsertText(item, commandLine, before, out, 64);
  return out;
}

TEST(UnitsMenu, AUnitIsInsertedByTheCharacterBeforeTheCursor) {
  const struct {
    const wchar_t *item;
    bool commandLine;
    wchar_t before;
    const wchar_t *text;
  } cases[] = {
      {L"m", true, 0, L"1_m"},
      {L"m", true, L'5', L"_m"},
      {L"m", true, L'k', L"m"},
      {L"k", true, L'5', L"_k"},
      {L"m", true, L'*', L"m"},
      {L"m", true, L'(', L"m"},
      {L"(m\u00B2)", true, 0, L"1_(m\u00B2)"},
      {L"m", false, L'5', L"1_m"},
      {L"m", true, L'x', L"_m"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Inserted(c.item, c.commandLine, c.before), c.text) << c.item << " " << long(c.before);
}

TEST(UnitsMenu, GridsHoldTheirCategoriesUnitsAndTheMassGridEndsWithTheMole) {
  long rows[64];
  wchar_t shown[32];
  const long lengths = mathMenu::UnitRowsOf(1, rows, 64);
  ASSERT_EQ(lengths, 21);
  EXPECT_STREQ(UnitDefs[rows[0]].name, L"m");
  const long areas = mathMenu::UnitRowsOf(2, rows, 64);
  ASSERT_EQ(areas, 12);
  EXPECT_STREQ(UnitDefs[rows[0]].name, L"(m\u00B2)");
  EXPECT_STREQ(mathMenu::UnitShownText(rows[0], shown, 32), L"m\u00B2") << "shown without parentheses";
  const long masses = mathMenu::UnitRowsOf(6, rows, 64);
  ASSERT_EQ(masses, 14);
  EXPECT_STREQ(UnitDefs[rows[masses - 1]].name, L"mol");
  EXPECT_EQ(mathMenu::UnitRowsOf(0, rows, 64), 0);
  EXPECT_EQ(mathMenu::UnitRowsOf(18, rows, 64), 0);
}

TEST(UnitsMenu, ConstantsInsertTheirValuesAndTheirUnitsWhenAsked) {
  CCalc calc;
  const struct {
    long row;
    bool unit, cas;
    const wchar_t *text;
  } cases[] = {
      {7, false, false, L"299792458"},
      {7, true, false, L"299792458_(m/s)"},
      {18, true, false, L"1836.15267245"},
      {1, false, true, L"1.3806488e\u221223"},
  };
  for (const auto &c : cases) {
    wchar_t out[64];
    mathMenu::ConstantInsertText(c.row, c.unit, c.cas, out, 64);
    EXPECT_EQ(std::wstring(out), c.text) << c.row;
  }
  EXPECT_STREQ(mathMenu::PhysConstants[7].name, L"c");
  EXPECT_STREQ(mathMenu::PhysConstants[28].unit, L"m");
}

CChoose2 *KeyChooser() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(UnitsMenu, TheKeyOpensTheTabUsedLastUnlessExamModeBlocksIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_Templ));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(KeyChooser(), nullptr);
    EXPECT_GE(KeyChooser()->GetNbObjs(), 4) << "the Tools tab lists the unit commands";
    KeyChooser()->CloseAll();
    ASSERT_NE(mathMenu::ConstTab(), nullptr);
    KeyChooser()->CloseAll();
    // An exam blocking the constants: no Const key, and the menu opens on Tools.
    calc.examActive = 1;
    ExamRestrictions()[0].active = 1;
    ExamRestrictions()[0].Set(2, true);
    CChoose2 *opened = UnitsChoose();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetNbObjs(), 4);
    EXPECT_STREQ(WindowHooks.menuBar->GetMenuItemText(2), L"");
    opened->CloseAll();
    ExamRestrictions()[0].Set(2, false);
    ExamRestrictions()[0].active = 0;
    calc.examActive = 0;
    opened = UnitsChoose();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetNbObjs(), 4) << "the four constant groups";
    opened->CloseAll();
  });
}

// Opens the Units tab and its grid of lengths, whose 21 units the menu then shows.
void OpenTheLengths(CCalcHarness &firmware) {
  firmware.RunOnCalc([](CCalc &) {
    mathMenu::UnitsTab();
    ASSERT_NE(KeyChooser(), nullptr);
    KeyChooser()->SetSelected(1);  // lengths
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr && KeyChooser()->GetNbObjs() == 21; });
}

TEST(UnitsMenu, PickingAUnitOnAnEmptyLineTypesOneOfIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenTheLengths(firmware);
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // m, the first
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  firmware.WaitIdle();
  const std::wstring picked = firmware.KeyTargetText();
  EXPECT_FALSE(picked.empty());
  // The same as typing it.
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostText(L"1_m"));
  firmware.WaitIdle();
  EXPECT_EQ(picked, firmware.KeyTargetText());
}

// The label of the first soft key.
std::wstring FirstSoftKey(CCalcHarness &firmware) {
  std::wstring label;
  firmware.RunOnCalc([&](CCalc &) {
    const wchar_t *text = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->GetMenuItemText(0) : nullptr;
    label = text != nullptr ? text : L"";
  });
  return label;
}

// A prefix picked after a number and then a unit make one unit: 5, k and m give what typing 5_km
// gives, the unit's letter joining the prefix in its unit. The line's own soft keys come back once
// the menu has closed.
TEST(UnitsMenu, APrefixAndThenAUnitMakeOneUnit) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostText(L"5"));
  firmware.WaitIdle();
  const std::wstring before = FirstSoftKey(firmware);
  firmware.RunOnCalc([](CCalc &) {
    mathMenu::UnitsTab();
    ASSERT_NE(KeyChooser(), nullptr);
    KeyChooser()->SetSelected(0);  // the prefixes
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr && KeyChooser()->GetNbObjs() == 20; });
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(KeyChooser(), nullptr);
    KeyChooser()->SetSelected(7);  // k in YZEPTGMk...
  });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  OpenTheLengths(firmware);
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // m, the first
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  firmware.WaitIdle();
  const std::wstring picked = firmware.KeyTargetText();
  EXPECT_EQ(FirstSoftKey(firmware), before) << "the menus' keys have gone with them";
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostText(L"5_km"));
  firmware.WaitIdle();
  EXPECT_EQ(picked, firmware.KeyTargetText());
}

// The labels of the unit grids and of the constants, which the open menu keeps for its choosers:
// each menu opened anew shows them again.
TEST(UnitsMenu, TheGridsAndTheConstantGroupsShowTheirLabels) {
  CCalcFolder folder;
  CCalcHarness firmware;
  for (int opening = 0; opening < 2; ++opening) {
    OpenTheLengths(firmware);
    firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(KeyChooser(), nullptr);
      EXPECT_EQ(std::wstring(KeyChooser()->GetNthItemText(0)), L"m") << "opening " << opening;
      KeyChooser()->CloseAll();
      mathMenu::UnitsTab();
      ASSERT_NE(KeyChooser(), nullptr);
      KeyChooser()->SetSelected(0);  // the prefixes
    });
    ASSERT_TRUE(firmware.PostKey(K_Enter));
    Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr && KeyChooser()->depth > 0; });
    firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(KeyChooser(), nullptr);
      EXPECT_EQ(std::wstring(KeyChooser()->GetNthItemText(0)), std::wstring(1, UnitModifiers[0]));
      KeyChooser()->CloseAll();
      mathMenu::ConstTab();
      ASSERT_NE(KeyChooser(), nullptr);
      KeyChooser()->SetSelected(1);  // chemistry, from Avogadro's number on
    });
    ASSERT_TRUE(firmware.PostKey(K_Enter));
    Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr && KeyChooser()->depth > 0; });
    firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(KeyChooser(), nullptr);
      EXPECT_EQ(std::wstring(KeyChooser()->GetNthItemText(0)).rfind(L"NA:6.02214129", 0), 0u)
          << "opening " << opening << ": " << KeyChooser()->GetNthItemText(0);
      KeyChooser()->CloseAll();
    });
  }
}

// The Const tab's value key flips the calculator's one value toggle of the menus' choosers, which
// the Vars menu's app chooser also reads; every opening of the units menu clears it.
TEST(UnitsMenu, TheConstTabsValueKeyFlipsTheMenusOneValueToggle) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(mathMenu::ConstTab(), nullptr);
    ASSERT_NE(WindowHooks.menuBar, nullptr);
    EXPECT_FALSE(calc.chooserValueToggle);
    const std::wstring clear = WindowHooks.menuBar->GetMenuItemText(4);
    WindowHooks.menuBar->Pressed(4);
    EXPECT_TRUE(calc.chooserValueToggle);
    EXPECT_NE(WindowHooks.menuBar->GetMenuItemText(4), clear) << "the key's label follows the toggle";
    KeyChooser()->CloseAll();
    CChoose2 *opened = UnitsChoose();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(calc.chooserValueToggle);
    opened->CloseAll();
  });
}

}  // namespace
