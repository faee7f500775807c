// The Toolbox on the running calculator: the key opens the Math tab (or the CAS tab used last),
// the categories list their commands in menu order and then their submenus, and a pick types the
// command's text into the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "calc/views/menus/math_menu.h"
#include "kit/menus/menu_id.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

// The commands a category lists, as a menu of that category alone shows them.
std::vector<std::wstring> Names(uint16_t category) {
  // A table of one row, with the category as its third field. The menu built from it has a single
  // group, number 0, whose entries are the names collected below.
  const TParserChooseDefs def[] = {{0, 0, category, 0, 0, 0, 0, 0, 1}};
  const auto menu = BuildMenuIdRequirements(0, 0, def, 1, 0, 0);
  std::vector<std::wstring> names;
  for (long i = 0; i < menu->GroupCount(0); ++i) names.push_back(MenuIdEntryText(*menu, 0, i, false));
  return names;
}

// Null means that no chooser has the keys: the cast gives null for any other kind of window, and a
// missing desktop is checked first.
CChoose2 *KeyChooser() { return Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr; }

// Tries up to 400 times, 5 ms apart, so about two seconds. It gives up silently, and the caller's
// next check has to notice.
void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(MathMenu, CategoriesListTheirCommandsInMenuOrder) {
  const struct {
    uint16_t category;
    std::vector<std::wstring> commands;
  } cases[] = {
      {17, {L"CEILING", L"FLOOR", L"IP", L"FP", L"ROUND", L"TRUNCATE", L"MANT", L"XPON"}},
      {11, {L"TRN", L"DET", L"RREF"}},
      {18, {L"!", L"COMB", L"PERM"}},
      {4, {L"RANDOM", L"RANDINT", L"RANDNORM", L"RANDSEED"}},
  };
  for (const auto &c : cases) EXPECT_EQ(Names(c.category), c.commands) << c.category;
  EXPECT_EQ(mathMenu::MathDefSize(), 19);
}

TEST(MathMenu, TheToolboxKeyOpensTheMathTabAndRemembersTheCasTab) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(K_Math));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    CChoose2 *top = KeyChooser();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetNbObjs(), 8) << "the Math tab's top level";
    // The Matrix category: its three commands, then its five submenus.
    const auto *matrix = static_cast<const TChoose2Container *>(top->GetNthItem(6));
    ASSERT_TRUE(matrix->IsContainer());
    // A container counts its commands and submenus together, so Matrix has 3 + 5 = 8 entries.
    EXPECT_EQ(TChoose2Container::GetNbObjs(matrix, top), 3 + 5);
    // COMB, PERM and the factorial sign are the three commands; the other four entries are
    // submenus.
    const auto *probability = static_cast<const TChoose2Container *>(top->GetNthItem(4));
    EXPECT_EQ(TChoose2Container::GetNbObjs(probability, top), 3 + 4);
    // Categories and submenus are listed by their names.
    std::vector<std::wstring> names;
    for (long i = 0; i < 5; ++i) names.push_back(top->GetNthItemText(i));
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"Number", L"Arithmetic", L"Trigonometry", L"Hyperbolic", L"Probability"}));
    top->SetSelected(4);
    // The chosen index travels in the event's pointer argument. Choosing a category opens a second
    // chooser, which takes the keys from the first.
    top->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(4));
    CChoose2 *group = KeyChooser();
    ASSERT_NE(group, top);
    std::vector<std::wstring> submenus;
    // Entries 0 to 2 are the commands, so the four submenus are at 3 to 6.
    for (long i = 3; i < 7; ++i) submenus.push_back(group->GetNthItemText(i));
    EXPECT_EQ(submenus, (std::vector<std::wstring>{L"Random", L"Density", L"Cumulative", L"Inverse Cumulative"}));
    group->CloseAll();
    // The menu is opened again on the Math tab, to show that the CAS tab is not remembered until
    // CasTab switches to it.
    MathChoose();
    EXPECT_FALSE(mathMenu::IsCasTabRemembered());
    mathMenu::CasTab();
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  // The menu must be gone before the key is pressed again, or the next wait would be met by the
  // old chooser.
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  ASSERT_TRUE(firmware.PostKey(K_Math));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(mathMenu::IsCasTabRemembered());
    ASSERT_NE(KeyChooser(), nullptr);
    // The Math tab has 8 entries at its top level, so 7 shows that the other tab has opened.
    EXPECT_EQ(KeyChooser()->GetNbObjs(), 7) << "the CAS tab's top level";
  });
}

TEST(MathMenu, PickingACommandTypesItWithItsParentheses) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(K_Math));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([](CCalc &) { KeyChooser()->SetSelected(6); });  // Matrix
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr && KeyChooser()->GetNbObjs() == 8; });
  // The commands come in the order TRN, DET, RREF, so DET is index 1.
  firmware.RunOnCalc([](CCalc &) { KeyChooser()->SetSelected(1); });  // DET
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  firmware.WaitIdle();
  EXPECT_EQ(firmware.KeyTargetText(), L"DET()");
}

TEST(MathMenu, AWindowThatTakesNoTextOpensNoTypingMenu) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cwindow *target = nullptr;
  firmware.RunOnCalc([&](CCalc &) {
    // The window is remembered so that every key below can be checked against it: a menu that
    // opened would have taken its place as key target.
    target = Desktop->keyTarget;
    ASSERT_NE(target, nullptr);
    target->flags |= Cwindow::kTakesNoText;
  });
  for (long key : {K_Math, KS_Templ, K_Templ, KS_6, KS_9, KS_Vars}) {
    ASSERT_TRUE(firmware.PostKey(key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &) { EXPECT_EQ(Desktop->keyTarget, target) << key; });
  }
  firmware.RunOnCalc([&](CCalc &) {
    // With the flag cleared the same window does get the Toolbox, so it was the flag that held the
    // menus back and not the window.
    target->flags &= ~Cwindow::kTakesNoText;
    EXPECT_EQ(MathChoose() != nullptr, true) << "the same key target takes the Toolbox otherwise";
    KeyChooser()->CloseAll();
  });
}

}  // namespace
