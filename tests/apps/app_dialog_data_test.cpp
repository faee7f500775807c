// The current app's data as the dialogs' value porters reach it: loaded on demand, its type's
// defaults, and the changed marks that decide what is saved and redrawn.
// The firmware's headers come before Qt's (through the app world), whose keyword macros clash.
#include "kit/form/dialog_data.h"
#include "widgets/dialog/dialog.h"
#include "tests/apps/app_world.h"

namespace {

class AppDialogData : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    AppFrameworkInstallDialogData();
  }
  void TearDown() override {
    DialogHooks.appData = {};
    AppWorld::TearDown();
  }
};

TEST_F(AppDialogData, PortersReachTheCurrentAppsDataAndMarkIt) {
  EXPECT_EQ(DialogHooks.appData.data(), nullptr) << "no app, no data";
  EXPECT_EQ(DialogHooks.appData.defaults(), nullptr);
  DialogHooks.appData.markChanged(false);

  CApp *app = new CApp(0L, L"Porter");
  apps.push_back(app);
  Publish();
  services.currentApp = app;
  app->unload();
  app->state = 0;
  ASSERT_EQ(app->record.data, nullptr);
  void *data = DialogHooks.appData.data();
  EXPECT_NE(data, nullptr) << "loaded on demand";
  EXPECT_EQ(data, app->record.data);
  EXPECT_EQ(DialogHooks.appData.defaults(), app->GetDefaultData());
  EXPECT_STREQ(DialogHooks.appData.displayName(), app->GetDisplayName(0));

  DialogHooks.appData.markChanged(true);
  EXPECT_EQ(app->state, AppStateSave);
  DialogHooks.appData.markChanged(false);
  EXPECT_EQ(app->state, AppStateSave | AppStatePlot);
}

}  // namespace
