// The current app's data as the dialogs' value porters see it.
#include "kit/form/dialog_data.h"

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "widgets/dialog/dialog.h"

namespace {

void *CurrentAppData() {
  CApp *app = CurrentApp();
  if (app == nullptr) return nullptr;
  if (app->record.data == nullptr) app->load();
  return app->record.data;
}

const void *CurrentAppDefaults() {
  const CApp *app = CurrentApp();
  return app != nullptr ? app->GetDefaultData() : nullptr;
}

// A change is saved with the app; unless it only touches setup values, the Plot view redraws too.
void MarkCurrentAppChanged(bool setupOnly) {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | (setupOnly ? 0 : AppStatePlot);
}

const wchar_t *CurrentAppName() {
  const CApp *app = CurrentApp();
  return app != nullptr ? app->GetDisplayName(0) : nullptr;
}

}  // namespace

void AppFrameworkInstallDialogData() {
  DialogHooks.appData = {CurrentAppData, CurrentAppDefaults, MarkCurrentAppChanged, CurrentAppName};
}
