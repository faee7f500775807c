// The menu keys at Home, as a user reaches them: the Vars key pastes into the command line, the
// Views key offers the current app's further views, the Menu key opens the context menu.
#include "widgets/cmdline/command_line.h"
#include "tests/support/menus_fixture.h"

namespace {

class MenuKeysAtHome : public MenusTest {
 protected:
  void SetUp() override { harness.WaitIdle(); }
  std::wstring Line() {
    std::wstring line;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *text =
          CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetText(false, false) : nullptr;
      line = text != nullptr ? text : L"";
    });
    return line;
  }
};

TEST_F(MenuKeysAtHome, VarsKeyPastesIntoTheCommandLine) {
  Keys({K_Vars});
  ASSERT_EQ(Shown().texts.size(), 7u);
  Keys({K_Down, K_Right});  // the Complex group
  EXPECT_EQ(Shown().columns, 3);
  Keys({K_Down, K_Enter});  // Z4, below Z7
  EXPECT_FALSE(Shown().open);
  EXPECT_EQ(Line(), L"Z4");
}

TEST_F(MenuKeysAtHome, ViewsAndMenuKeysOpenTheirChoosers) {
  Keys({K_View});
  TShown views = Shown();
  ASSERT_TRUE(views.open) << "the current app has views beyond its six standard ones";
  EXPECT_FALSE(views.texts.empty());
  CloseMenus();
  Keys({K_Menu});
  TShown context = Shown();
  ASSERT_TRUE(context.open);
  EXPECT_EQ(context.texts.size(), 3u);
  EXPECT_TRUE(context.disabled[0]) << "nothing in the Home history yet";
}

}  // namespace
