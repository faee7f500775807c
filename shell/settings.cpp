#include "shell/settings.h"

#include <QSettings>

#include "runtime/shell_settings.h"

TShellSettings ShellLoadSettings() {
  QSettings store;
  TShellSettings settings;
  settings.skin = store.value(QStringLiteral("Skin"), settings.skin).toString();
  settings.workFolder = ShellReadWorkFolder(store);
  settings.position = store.value(QStringLiteral("Position"), settings.position).toPoint();
  settings.hideTitlebar = store.value(QStringLiteral("HideTitlebar"), settings.hideTitlebar).toBool();
  settings.copyMode = store.value(QStringLiteral("spreadsheetCopy"), settings.copyMode).toInt();
  return settings;
}

void ShellSaveSettings(const TShellSettings& settings) {
  QSettings store;
  store.setValue(QStringLiteral("Skin"), settings.skin);
  store.setValue(QStringLiteral("WorkFolder"), settings.workFolder);
  store.setValue(QStringLiteral("Position"), settings.position);
  store.setValue(QStringLiteral("HideTitlebar"), settings.hideTitlebar);
  store.setValue(QStringLiteral("spreadsheetCopy"), settings.copyMode);
  store.sync();
}
