// Removal of apps of an obsolete type: the user's work goes to a copy under a free display name
// first, and an app whose copy fails stays with its folder.
#include <gtest/gtest.h>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "tests/support/work_folder.h"

namespace {

class AppRemoval : public WorkFolderTest {
 protected:
  // An app of type 0 with a note of the user's, appended to the calculator's list.
  static CApp *WorkedApp(const wchar_t *name) {
    CApp *app = new CApp(0, name);
    EXPECT_TRUE(AppCore.appendApp(app));
    EXPECT_TRUE(app->GetNote().SetText(L"my work"));
    app->state |= AppStateSave;
    EXPECT_TRUE(app->Save());
    EXPECT_TRUE(app->HasUserCutomizations());
    return app;
  }
  static bool Listed(const CCalc &calc, const CApp *app) {
    for (long i = 0; i < calc.services.appCount; ++i)
      if (calc.services.apps[i] == app) return true;
    return false;
  }
};

TEST_F(AppRemoval, TheWorkIsCopiedUnderTheNextFreeName) {
  CCalc calc;
  CApp *app = WorkedApp(L"Stats");
  ASSERT_TRUE(calc.UpgradeDeleteApp(app));
  EXPECT_FALSE(CApp::AppExists(L"Stats"));
  EXPECT_TRUE(CApp::AppExists(L"Stats 2"));
}

TEST_F(AppRemoval, AnAppWhoseCopyFailsStays) {
  CCalc calc;
  // Thirty characters: the copy's name with " 2" is too long for a file name.
  const wchar_t *name = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  CApp *app = WorkedApp(name);
  EXPECT_FALSE(calc.UpgradeDeleteApp(app));
  EXPECT_TRUE(Listed(calc, app));
  EXPECT_TRUE(CApp::AppExists(name)) << "the only copy of the user's work is kept";
}

}  // namespace
