// App files of the older layout found at start-up: "name.zqapp" and its companions in the store's
// root become the app of that name, with its note, in the app's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"

namespace {

namespace fs = std::filesystem;

CApp *AppNamed(CCalc &calc, const wchar_t *name) {
  for (long i = 0; i < calc.services.appCount; ++i)
    if (std::wstring(calc.services.apps[i]->name) == name) return calc.services.apps[i];
  return nullptr;
}

TEST(AppMigration, AnAppFileInTheRootBecomesTheAppWithItsNote) {
  CCalcFolder folder;
  {
    CCalcHarness firmware;
    firmware.RunOnCalc([](CCalc &) {
      CApp *app = new CApp(0, L"Test");
      ASSERT_TRUE(AppCore.appendApp(app));
      ASSERT_TRUE(app->GetNote().SetText(L"kept words"));
      app->state |= AppStateSave;
      ASSERT_TRUE(app->Save());
    });
  }
  // The files as an older version laid them out: in the root, beside the other objects.
  const fs::path dir = folder.Path("Test.zqappdir");
  ASSERT_TRUE(fs::exists(dir / "Test.zqapp"));
  ASSERT_TRUE(fs::exists(dir / "Test.zqappnote"));
  for (const char *extension : {".zqapp", ".zqappnote"})
    fs::rename(dir / (std::string("Test") + extension), folder.Path(std::string("Test") + extension));
  fs::remove_all(dir);

  CCalcHarness firmware;
  firmware.RunOnCalc([&](CCalc &calc) {
    CApp *app = AppNamed(calc, L"Test");
    ASSERT_NE(app, nullptr) << "the root file became an app";
    ASSERT_NE(app->GetNote().text, nullptr);
    EXPECT_EQ(std::wstring(app->GetNote().text), L"kept words");
  });
  EXPECT_FALSE(fs::exists(folder.Path("Test.zqapp"))) << "the old file is gone once stored";
  EXPECT_FALSE(fs::exists(folder.Path("Test.zqappnote")));
  EXPECT_TRUE(fs::exists(dir / "Test.zqapp"));
  EXPECT_TRUE(fs::exists(dir / "Test.zqappnote"));
}

TEST(AppMigration, AnObsoleteBaseAppWithWorkIsCopiedUnderTheNextFreeName) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    // The app answers to its own display name, so the copy takes "Function 2".
    CApp *old = nullptr;
    for (long i = 0; i < calc.services.appCount && old == nullptr; ++i)
      if (std::wstring(calc.services.apps[i]->GetDisplayName(0)) == L"Function") old = calc.services.apps[i];
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->IsBaseApp());
    const std::wstring stored = old->name;
    ASSERT_TRUE(old->GetNote().SetText(L"work of mine"));
    old->state |= AppStateSave;
    ASSERT_TRUE(old->Save());
    ASSERT_TRUE(calc.UpgradeDeleteApp(old));
    EXPECT_EQ(AppNamed(calc, stored.c_str()), nullptr);
    EXPECT_FALSE(CApp::AppExists(stored.c_str())) << "the old folder is gone";
    ASSERT_TRUE(CApp::AppExists(L"Function 2"));
  });
}

}  // namespace
