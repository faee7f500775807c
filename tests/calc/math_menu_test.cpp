// The Toolbox on the running calculator: the key opens the Math tab (or the CAS tab used last),
// the categories list their commands in menu order and then their submenus, and a pick types the
// command's text into the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc.h"
#include "calc/math_menu.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

std::vector<std::wstring> Names(uint16_t category) {
  long ids[128];
  const long n = CategoryCommands(category, ids, 128);
  std::vector<std::wstring> names;
  for (long i = 0; i < n; ++i)
    names.push_back(ids[i] < BuildInsCount ? BuildIns[ids[i]].name : CasFunctions[ids[i] - BuildInsCount].name);
  return names;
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
    EXPECT_EQ(TChoose2Container::GetNbObjs(matrix, top), 3 + 5);
    const auto *probability = static_cast<const TChoose2Container *>(top->GetNthItem(4));
    EXPECT_EQ(TChoose2Container::GetNbObjs(probability, top), 3 + 4);
    EXPECT_FALSE(mathMenu::IsCasTabRemembered());
    mathMenu::CasTab();
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  ASSERT_TRUE(firmware.PostKey(K_Math));
  Settle(firmware, [](CCalc &) { return KeyChooser() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(mathMenu::IsCasTabRemembered());
    ASSERT_NE(KeyChooser(), nullptr);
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
  firmware.RunOnCalc([](CCalc &) { KeyChooser()->SetSelected(1); });  // DET
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  Settle(firmware, [](CCalc &) { return KeyChooser() == nullptr; });
  firmware.WaitIdle();
  EXPECT_EQ(firmware.KeyTargetText(), L"DET()");
}

// The numbering of CommandTextOf: a built-in row's index, or BuildInsCount plus a CAS row's.
long CommandNamed(const wchar_t *name) {
  for (long i = 0; i < BuildInsCount; ++i)
    if (BuildIns[i].name != nullptr && std::wstring(BuildIns[i].name) == name) return i;
  for (long i = 0; i < CasFunctionsCount; ++i)
    if (CasFunctions[i].name != nullptr && std::wstring(CasFunctions[i].name) == name) return BuildInsCount + i;
  return -1;
}

TEST(MathMenu, TheTextOfACommandDependsOnItsKindAndTheContext) {
  const struct {
    const wchar_t *name;
    bool cas;
    const wchar_t *text;
    long cursor;
  } cases[] = {
      {L"DET", false, L"DET()", -1},
      {L"AND", false, L" AND ", 0},
      {L"simplify", false, L"CAS.simplify()", -1},
      {L"simplify", true, L"simplify()", -1},
  };
  for (const auto &c : cases) {
    const long command = CommandNamed(c.name);
    ASSERT_GE(command, 0) << c.name;
    const TCommandText t = CommandTextOf(command, c.cas);
    EXPECT_EQ(std::wstring(t.text), c.text) << c.name;
    EXPECT_EQ(t.cursor, c.cursor) << c.name;
  }
}

TEST(MathMenu, AWindowThatTakesNoTextOpensNoTypingMenu) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cwindow *target = nullptr;
  firmware.RunOnCalc([&](CCalc &) {
    target = Desktop->keyTarget;
    ASSERT_NE(target, nullptr);
    target->flags |= Cwindow::kTakesNoText;
  });
  for (long key : {K_Math, KS_Templ, K_Templ, KS_6, KS_9}) {
    ASSERT_TRUE(firmware.PostKey(key));
    firmware.WaitIdle();
    firmware.RunOnCalc([&](CCalc &) { EXPECT_EQ(Desktop->keyTarget, target) << key; });
  }
  firmware.RunOnCalc([&](CCalc &) {
    target->flags &= ~Cwindow::kTakesNoText;
    EXPECT_EQ(MathChoose() != nullptr, true) << "the same key target takes the Toolbox otherwise";
    KeyChooser()->CloseAll();
  });
}

}  // namespace
