#include "shell/settings.h"

#include <QSettings>

#include "runtime/shell_settings.h"
#include "shell/language.h"

TShellSettings ShellLoadSettings() {
  QSettings store;
  TShellSettings settings;
  settings.language = store.value(QStringLiteral("Language"), int(CLanguageSupport::get_default_language())).toInt();
  settings.folderLanguage = store.value(QStringLiteral("FolderLanguage"), -1).toInt();
  if (settings.folderLanguage == -1) {
    settings.folderLanguage = settings.language;
    store.setValue(QStringLiteral("FolderLanguage"), int(settings.folderLanguage));
  }
  settings.workFolder = ShellReadWorkFolder(store);
  settings.hideTitlebar = store.value(QStringLiteral("HideTitlebar"), settings.hideTitlebar).toBool();
  settings.skin = store.value(QStringLiteral("Skin"), settings.skin).toString();
  settings.screenshotBorder = store.value(QStringLiteral("ScreenshotBorder"), settings.screenshotBorder).toInt();
  settings.screenshotScale = store.value(QStringLiteral("ScreenshotScale"), settings.screenshotScale).toInt();
  settings.copyMode = store.value(QStringLiteral("SpreadsheetCopy"), settings.copyMode).toInt();
  settings.ipNetworkOn = store.value(QStringLiteral("IpNetworkOn"), settings.ipNetworkOn).toBool();
  settings.oldImport = store.value(QStringLiteral("oldImport"), settings.oldImport).toInt();
  settings.windowGeometry = store.value(QStringLiteral("mainWindowGeometry")).toByteArray();
  settings.windowState = store.value(QStringLiteral("mainWindowState")).toByteArray();
  return settings;
}

void ShellSaveSettings(const TShellSettings& settings, bool windowState) {
  QSettings store;
  store.setValue(QStringLiteral("Language"), int(settings.language));
  if (windowState) {
    store.setValue(QStringLiteral("mainWindowGeometry"), settings.windowGeometry);
    store.setValue(QStringLiteral("mainWindowState"), settings.windowState);
  }
  store.setValue(QStringLiteral("WorkFolder"), settings.workFolder);
  store.setValue(QStringLiteral("ScreenshotBorder"), settings.screenshotBorder);
  store.setValue(QStringLiteral("ScreenshotScale"), settings.screenshotScale);
  store.setValue(QStringLiteral("SpreadsheetCopy"), settings.copyMode);
  store.setValue(QStringLiteral("HideTitlebar"), settings.hideTitlebar);
  store.setValue(QStringLiteral("Skin"), settings.skin);
  store.setValue(QStringLiteral("IpNetworkOn"), settings.ipNetworkOn);
  store.setValue(QStringLiteral("oldImport"), settings.oldImport);
  store.sync();
}
