// The Vars menu's views: the labels of the CAS and User keys, the User view with qualified exports
// and deletion, the CAS view with its two groups and deletion, and the App view's paste.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "kit/core/app_types.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/var_func_menu.h"
#include "kit/menus/vars_menu.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"
#include "tests/support/calc_programs.h"
#include "tests/support/menus_fixture.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace {

// Menu keys are posted as a user presses them, while the soft keys are reached by calling their
// click handlers directly. Results come back through variables the lambdas capture by reference,
// so each lambda has to finish before the helper reads them.
class VarsViews : public MenusTest {
 protected:
  // The labels of the Vars soft keys while the menu is open.
  std::vector<std::wstring> Labels() {
    std::vector<std::wstring> out;
    harness.RunOnCalc([&](CCalc &) {
      for (long k = 0; k < 5; ++k) {
        const wchar_t *t = WindowHooks.menuBar->GetMenuItemText(k);
        out.push_back(t != nullptr ? t : L"<none>");
      }
    });
    return out;
  }
  // Answers the open question box.
  void Confirm() {
    OnCalc([](CCalc &) {
      // The box is found as the desktop's key target, so a question must be open when this is
      // called. A failed ASSERT leaves only the lambda; the test itself goes on.
      auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
      ASSERT_NE(box, nullptr);
      box->Click(true);
    });
  }
  // The handler gets a null item, so the key number has to match it: 1 with VarsCasClick, 2 with
  // VarsAppClick, 3 with VarsUserClick.
  void Press(bool (*click)(const TMenuItem *, long), long key) {
    OnCalc([&](CCalc &) { click(nullptr, key); });
  }
  // Enters text and Enter in the CAS view, then goes back to Home.
  void CasEntries(std::initializer_list<const wchar_t *> entries) {
    Keys({K_Cas});
    for (const wchar_t *e : entries) {
      ASSERT_TRUE(harness.PostText(e));
      Keys({K_Enter});
    }
    Keys({K_Home});
    // The base set-up runs again because the trip through CAS and Home has changed the view since
    // the fixture first ran it.
    MenusTest::SetUp();
  }
  // Opens the first group down to a row and chooses it; the row's text, empty when none.
  std::wstring ChooseFirstRow() {
    // Each pass takes a fresh look at the menu: a container in row 0 is entered, and the first
    // plain row ends the walk. The row's text comes from the look taken before the choice, since
    // choosing may close the menu. A closed menu or an empty level ends the loop with an empty
    // string.
    for (TShown s = Shown(); s.open && !s.texts.empty(); s = Shown()) {
      if (!s.containers[0]) {
        Choose(0);
        return s.texts[0];
      }
      Choose(0);
    }
    return L"";
  }
  TRecordedText Last() {
    const auto got = Received();
    // The placeholder makes a missing paste fail as a readable text mismatch; back() on an empty
    // vector would be undefined.
    return got.empty() ? TRecordedText{L"<nothing>", 0, 0} : got.back();
  }
};

TEST_F(VarsViews, CasAndUserKeysAreBlankWithNothingToShow) {
  Keys({K_Vars});
  std::vector<std::wstring> labels = Labels();
  EXPECT_EQ(labels[1], L"<none>");
  EXPECT_EQ(labels[3], L"<none>");
  // Calling the handler reaches the refusal even though the key is blank.
  Press(varsMenu::VarsUserClick, 3);
  EXPECT_EQ(Shown().texts.size(), 7u) << "the User key refuses and the Home view stays";
  CloseMenus();

  // One Home variable is enough to give the User key its label.
  OnCalc([](CCalc &) { ASSERT_TRUE(HomeVarAdd(L"abc", TZQObj::NewReal(5))); });
  Keys({K_Vars});
  labels = Labels();
  EXPECT_NE(labels[3], L"<none>");
}

TEST_F(VarsViews, DeletingTheLastUserVariableReturnsToHome) {
  OnCalc([](CCalc &) { ASSERT_TRUE(HomeVarAdd(L"abc", TZQObj::NewReal(5))); });
  Keys({K_Vars});
  Press(varsMenu::VarsUserClick, 3);
  ASSERT_EQ(Shown().texts.size(), 1u) << "only the user variables' group";
  Choose(0);
  EXPECT_EQ(Shown().texts, std::vector<std::wstring>{L"abc"});
  // Backspace only raises the question; the variable goes when Confirm answers it.
  Keys({K_Bksp});
  Confirm();
  // Starting at -1 keeps a lambda that never stored the count from passing as zero variables left.
  long left = -1;
  OnCalc([&](CCalc &calc) { left = calc.services.homeVarCount; });
  EXPECT_EQ(left, 0);
  TShown s = Shown();
  ASSERT_TRUE(s.open);
  EXPECT_EQ(s.texts.size(), 7u) << "the Home view";
  Keys({K_Esc});
  Keys({K_Vars});
  EXPECT_EQ(Shown().texts.size(), 7u) << "and the Vars key opens Home next";
}

TEST_F(VarsViews, ExportedVariablesAreQualifiedOnlyWhenAmbiguous) {
  OnCalc([](CCalc &calc) {
    AddProgram(calc, L"P1", L"EXPORT shared:=1;\nEXPORT own:=2;\n");
    AddProgram(calc, L"P2", L"EXPORT shared:=3;\n");
  });
  // The numbers are rows at two levels, the program and then its export. Only P1 exports own, so
  // it pastes bare; both programs export shared, so {0, 0} and {1, 0} need the program's name in
  // front.
  const struct {
    long program, entry;
    std::wstring pasted;
  } cases[] = {{0, 1, L"own"}, {0, 0, L"P1.shared"}, {1, 0, L"P2.shared"}};
  for (const auto &c : cases) {
    Keys({K_Vars});
    Press(varsMenu::VarsUserClick, 3);
    Choose(c.program);
    Choose(c.entry);
    EXPECT_EQ(Last().text, c.pasted);
  }
}

TEST_F(VarsViews, CasViewGroupsAndDeletion) {
  CasEntries({L"a1:=1", L"f(x):=x^2"});
  Keys({K_Vars});
  EXPECT_NE(Labels()[1], L"<none>");
  Press(varsMenu::VarsCasClick, 1);
  ASSERT_EQ(Shown().texts.size(), 2u) << "ALL and the programs";
  // Row 1 is the programs' group: f takes an argument and is listed there, while the plain value
  // a1 appears only under ALL.
  Choose(1);
  EXPECT_EQ(Shown().texts, std::vector<std::wstring>{L"f"});
  // Left returns to the two groups, so the next Choose(0) picks ALL and not the row f.
  Keys({K_Left});
  Choose(0);
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"a1", L"f"}));

  // Deleting the first item reopens the group with its first item selected.
  Keys({K_Bksp});
  Confirm();
  TShown after = Shown();
  // Depth 1 is inside a group and depth 0 the list of groups, so the menu has come back to where
  // the deletion was made.
  EXPECT_EQ(after.depth, 1);
  EXPECT_EQ(after.texts, std::vector<std::wstring>{L"f"});
  long selected = -1;
  OnCalc([&](CCalc &) { selected = Open()->Selected(); });
  EXPECT_EQ(selected, 0);

  // Deleting the last variable goes back to the Home view.
  Keys({K_Bksp});
  Confirm();
  EXPECT_EQ(Shown().texts.size(), 7u);
}

TEST_F(VarsViews, CasViewWithoutProgramsHasOnlyAll) {
  CasEntries({L"b2:=7"});
  Keys({K_Vars});
  Press(varsMenu::VarsCasClick, 1);
  EXPECT_EQ(Shown().texts.size(), 1u);
  // The first choice enters ALL, the second picks b2 inside it.
  Choose(0);
  Choose(0);
  EXPECT_EQ(Last().text, L"b2");
}

TEST_F(VarsViews, AppViewQualifiesOtherAppsAndPastesValues) {
  long current = -1, other = -1;
  std::wstring otherName;
  OnCalc([&](CCalc &calc) {
    // current ends as the index of the current app and other as the first index that is not. With
    // the current app at 0, other is 1; with it at 2, other is 0.
    for (long i = 0; i < calc.services.appCount; ++i) {
      if (calc.services.apps[i] == calc.services.currentApp)
        current = i;
      else if (other < 0)
        other = i;
    }
    if (other >= 0) otherName = calc.services.apps[other]->GetDisplayName(0);
  });
  ASSERT_GE(current, 0);
  Keys({K_Vars});
  Press(varsMenu::VarsAppClick, 2);
  const TShown apps = Shown();
  // Rows follow the order of services.apps, so app indexes serve as row numbers below. The larger
  // of the two must lie inside the list.
  ASSERT_GT(apps.texts.size(), size_t(std::max(current, other)));
  EXPECT_EQ(apps.texts[size_t(other)], otherName) << "the apps are listed by their names";
  Choose(current);
  const std::wstring name = ChooseFirstRow();
  ASSERT_FALSE(name.empty());
  // Only the start is compared, because the pasted text may go on after the variable's name.
  EXPECT_EQ(Last().text.substr(0, name.size()), name) << "the current app's own variable is bare";

  ASSERT_GE(other, 0) << "a second app";
  // No soft key is pressed this time: the Vars key reopens the App view used last, so the choice
  // falls directly on an app.
  Keys({K_Vars});
  Choose(other);
  ASSERT_FALSE(ChooseFirstRow().empty());
  std::wstring prefix = otherName;
  // Spaces in an app's name are pasted as underscores, so a name such as "My App" would give the
  // prefix "My_App." before the variable.
  for (wchar_t &ch : prefix)
    if (ch == L' ') ch = L'_';
  EXPECT_EQ(Last().text.substr(0, prefix.size() + 1), prefix + L".");
}

// An app without anything to list, and the data streamer while the calculator hides it, are shown
// disabled and refuse the choice.
TEST_F(VarsViews, AppsWithNothingToListAreDisabled) {
  // The apps are made to point at these copies. Static storage keeps the pointers valid even if a
  // failed ASSERT leaves the test before the originals are put back.
  static TBaseApp empty, streamer;
  const TBaseApp *saved[2] = {};
  OnCalc([&](CCalc &calc) {
    ASSERT_GE(calc.services.appCount, 2);
    for (long i = 0; i < 2; ++i) saved[i] = calc.services.apps[i]->record.base;
    empty = *saved[0];
    // Both changes are needed: an app is disabled only when it has neither variable groups nor a
    // callback that could supply user entries.
    empty.varGroupCount = 0;
    empty.GetAppDataCB = nullptr;
    streamer = *saved[1];
    streamer.id = 14;
    calc.services.apps[0]->record.base = &empty;
    calc.services.apps[1]->record.base = &streamer;
    MenuHost.blockDataStreamer = [] { return true; };
  });
  Keys({K_Vars});
  Press(varsMenu::VarsAppClick, 2);
  TShown s = Shown();
  ASSERT_GE(s.texts.size(), 2u);
  EXPECT_TRUE(s.disabled[0]) << "no groups and no users";
  EXPECT_TRUE(s.disabled[1]) << "the data streamer while it is hidden";
  Choose(0);
  EXPECT_EQ(Shown().depth, 0) << "refused, the menu stays at the apps";
  // The menu is still open here, so the row has to become available without being reopened. A null
  // hook means that nothing is hidden.
  OnCalc([](CCalc &) { MenuHost.blockDataStreamer = nullptr; });
  EXPECT_FALSE(Shown().disabled[1]);
  CloseMenus();
  OnCalc([&](CCalc &calc) {
    // The originals go back after the menu has closed, so no open chooser is still showing the
    // copies.
    for (long i = 0; i < 2; ++i) calc.services.apps[i]->record.base = saved[i];
  });
}

TEST_F(VarsViews, AppWithOneGroupAndNoUsersOpensOnItsRows) {
  static TBaseApp single;
  const TBaseApp *saved = nullptr;
  std::vector<std::wstring> rows;
  OnCalc([&](CCalc &calc) {
    saved = calc.services.apps[0]->record.base;
    single = *saved;
    // With one group and no user entries there is nothing to choose between, so picking the app
    // skips the group level and depth 1 already shows the rows. App 0 needs at least one group of
    // its own for this.
    single.varGroupCount = 1;
    single.GetAppDataCB = nullptr;
    calc.services.apps[0]->record.base = &single;
    for (long r = 0; r < single.varGroups[0].rows.count; ++r) rows.push_back(single.varGroups[0].rows.rows[r].name);
  });
  ASSERT_FALSE(rows.empty());
  Keys({K_Vars});
  Press(varsMenu::VarsAppClick, 2);
  Choose(0);
  TShown s = Shown();
  EXPECT_EQ(s.depth, 1);
  EXPECT_EQ(s.texts, rows);
  CloseMenus();
  OnCalc([&](CCalc &calc) { calc.services.apps[0]->record.base = saved; });
}

TEST_F(VarsViews, ValueToggleOnPastesThePrintedValue) {
  OnCalc([](CCalc &calc) { calc.chooserValueToggle = true; });
  Keys({K_Vars});
  Press(varsMenu::VarsAppClick, 2);
  long current = -1;
  OnCalc([&](CCalc &calc) {
    for (long i = 0; i < calc.services.appCount; ++i)
      if (calc.services.apps[i] == calc.services.currentApp) current = i;
  });
  ASSERT_GE(current, 0);
  Choose(current);
  // The first group whose first row takes no arguments.
  TShown groups = Shown();
  std::wstring name;
  // Each group is entered to inspect its first row. A row with arguments sends the test back with
  // Left; a suitable one sets name, which ends the loop with the menu still inside that group,
  // ready for the Choose(0) below.
  for (long g = 0; g < long(groups.texts.size()) && name.empty(); ++g) {
    Choose(g);
    long maxArgs = -1;
    OnCalc([&](CCalc &) {
      const TChoose2Obj *obj = Open()->GetNthItem(0);
      // For an item, spare holds the largest number of arguments; a row of another kind counts as
      // taking none.
      maxArgs = obj->Kind() == kChooseItem ? long(static_cast<const TChoose2Item *>(obj)->spare) : 0;
    });
    if (maxArgs == 0)
      name = Shown().texts[0];
    else
      Keys({K_Left});
  }
  ASSERT_FALSE(name.empty());
  Choose(0);
  std::wstring expected;
  OnCalc([&](CCalc &calc) {
    // The toggle is switched off only after the paste, and before the expected value is worked out
    // independently.
    calc.chooserValueToggle = false;
    TZQObj *parsed = TZQObj::Parse(name.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
    // The parsed object and its value are each held by a reference of their own until the printed
    // text is copied. The printed buffer belongs to the caller and is freed here.
    parsed->IncRef();
    TZQObj *value = EvalObject(parsed);
    value->IncRef();
    wchar_t *printed = value->print();
    expected = printed;
    free(printed);
    TZQObj::Release(value);
    TZQObj::Release(parsed);
  });
  // If the value printed the same as the name, the next check could not tell a pasted value from a
  // pasted name.
  EXPECT_NE(expected, name);
  EXPECT_EQ(Last().text, expected);
}

}  // namespace
