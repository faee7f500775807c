// The Toolbox's App, User and Catlg tabs on the running calculator: the User key stays blank and
// refuses while there is nothing to show, lists the exporting programs newest first and the home
// user functions last, pastes functions with their parentheses (qualified when two programs export
// the same name) and deletes home functions; the tab used last opens again.
#include <cstdlib>
#include <cwchar>

#include "kit/core/program.h"
#include "calc/views/menus/math_menu.h"
#include "kit/menus/catalog.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "tests/support/calc_programs.h"
#include "tests/support/menus_fixture.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// A home variable holding the user function name(a) BEGIN 1 END.
void AddUserFunction(const wchar_t *name) {
  TZQObj *parts[] = {TZQObj::NewIdnt(name), TZQObj::NewIdnt(L"a"), TZQObj::NewReal(1)};
  ASSERT_TRUE(HomeVarAdd(name, TZQObj::NewUserFunction(parts, 1, nullptr)));
}

class ToolboxTabs : public MenusTest {
 protected:
  std::wstring Label(long key) {
    std::wstring out;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *t = WindowHooks.menuBar->GetMenuItemText(key);
      out = t != nullptr ? t : L"<none>";
    });
    return out;
  }
  TRecordedText Last() {
    const auto got = Received();
    return got.empty() ? TRecordedText{L"<nothing>", 0, 0} : got.back();
  }
};

TEST_F(ToolboxTabs, UserTabRefusesWithNothingToShow) {
  Keys({K_Math});
  EXPECT_EQ(Label(3), L"<none>");
  EXPECT_NE(Label(2), L"<none>") << "the App key";
  EXPECT_NE(Label(4), L"<none>") << "the Catlg key";
  CChoose2 *opened = reinterpret_cast<CChoose2 *>(1);
  OnCalc([&](CCalc &) { opened = mathMenu::UserTab(); });
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(Shown().texts.size(), 8u) << "the Math tab stays";
  CloseMenus();

  // A remembered User tab with nothing to show falls through to the Catlg tab.
  OnCalc([](CCalc &) {
    AddUserFunction(L"UF");
    mathMenu::UserTab();
  });
  CloseMenus();
  OnCalc([](CCalc &calc) {
    calc.DeleteVar(HomeVarFind(L"UF"));
    mathMenu::CatalogTab();
  });
  CloseMenus();
  OnCalc([](CCalc &) { mathMenu::UserTab(); });
  EXPECT_FALSE(Shown().open);
  OnCalc([](CCalc &) {
    EXPECT_TRUE(mathMenu::IsCatalogTabRemembered());
    MathChoose();
  });
  const TShown catalog = Shown();
  ASSERT_TRUE(catalog.open);
  EXPECT_GT(catalog.texts.size(), 100u) << "every command";
}

TEST_F(ToolboxTabs, UserTabPastesFunctionsQualifiedWhenAmbiguous) {
  OnCalc([](CCalc &calc) {
    AddProgram(calc, L"P1", L"EXPORT f(x)\nBEGIN\nRETURN x;\nEND;\nEXPORT g()\nBEGIN\nRETURN 1;\nEND;\n");
    AddProgram(calc, L"P2", L"EXPORT f(a,b)\nBEGIN\nRETURN a;\nEND;\n");
    AddUserFunction(L"UF");
  });
  Keys({K_Math});
  EXPECT_NE(Label(3), L"<none>");
  OnCalc([](CCalc &) { mathMenu::UserTab(); });
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"P2", L"P1", L"User Functions"}))
      << "the programs newest first, then the user functions";
  CloseMenus();
  const struct {
    long group, entry;
    std::wstring pasted;
    int cursor;
  } cases[] = {
      {0, 0, L"P2.f()", -1},
      {1, 0, L"P1.f()", -1},
      {1, 1, L"g", 0},
      {2, 0, L"UF()", -1},
  };
  for (const auto &c : cases) {
    OnCalc([](CCalc &) { MathChoose(); });
    EXPECT_EQ(Shown().texts[0], L"P2") << "the User tab opens again";
    Choose(c.group);
    Choose(c.entry);
    EXPECT_EQ(Last().text, c.pasted);
    EXPECT_EQ(Last().cursor, c.cursor) << c.pasted;
  }
}

TEST_F(ToolboxTabs, UserFunctionsAreDeletedExportsAreNot) {
  OnCalc([](CCalc &calc) {
    AddProgram(calc, L"P1", L"EXPORT f(x)\nBEGIN\nRETURN x;\nEND;\n");
    AddUserFunction(L"UF");
  });
  OnCalc([](CCalc &) { mathMenu::UserTab(); });
  Choose(0);
  Keys({K_Bksp});
  EXPECT_EQ(Shown().texts, std::vector<std::wstring>{L"f"}) << "an exported function is not deleted";
  Keys({K_Esc});
  Choose(1);
  Keys({K_Bksp});
  bool gone = false;
  OnCalc([&](CCalc &) { gone = HomeVarFind(L"UF") < 0; });
  EXPECT_TRUE(gone);
  EXPECT_EQ(Shown().texts, std::vector<std::wstring>{L"P1"}) << "the program's group remains";
}

TEST_F(ToolboxTabs, DeletingTheLastUserFunctionOpensTheMathTab) {
  OnCalc([](CCalc &) {
    AddUserFunction(L"UF");
    mathMenu::UserTab();
  });
  Choose(0);
  Keys({K_Bksp});
  const TShown math = Shown();
  ASSERT_TRUE(math.open);
  EXPECT_EQ(math.texts.size(), 8u) << "the Math tab";
  OnCalc([](CCalc &) { EXPECT_FALSE(mathMenu::IsUserTabRemembered()); });
}

TEST_F(ToolboxTabs, AppTabIsRememberedFirst) {
  OnCalc([](CCalc &) {
    mathMenu::CasTab();
    mathMenu::AppTab();
  });
  CloseMenus();
  OnCalc([](CCalc &) {
    EXPECT_TRUE(mathMenu::IsAppTabRemembered());
    EXPECT_TRUE(mathMenu::IsCasTabRemembered()) << "the App click sets its own bit alone";
    MathChoose();
  });
  const TShown apps = Shown();
  ASSERT_TRUE(apps.open);
  EXPECT_EQ(Label(2), L"App");
  bool app = false;
  OnCalc([&](CCalc &) { app = Open() != nullptr && Open()->menuKey == 2; });
  EXPECT_TRUE(app) << "the chooser opened from the App key";
  OnCalc([](CCalc &) { mathMenu::MathTab(); });
  OnCalc([](CCalc &) {
    for (bool remembered : {mathMenu::IsAppTabRemembered(), mathMenu::IsCasTabRemembered(),
                            mathMenu::IsUserTabRemembered(), mathMenu::IsCatalogTabRemembered()})
      EXPECT_FALSE(remembered);
  });
}

}  // namespace
