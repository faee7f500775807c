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
  settings.skin = store.value(QStringLiteral("Skin"), settings.skin).toString();
  settings.workFolder = ShellReadWorkFolder(store);
  settings.position = store.value(QStringLiteral("Position"), settings.position).toPoint();
  settings.hideTitlebar = store.value(QStringLiteral("HideTitlebar"), settings.hideTitlebar).toBool();
  settings.copyMode = store.value(QStringLiteral("SpreadsheetCopy"), settings.copyMode).toInt();
  settings.updateCheckEnabled = store.value(QStringLiteral("UpdateCheckEnabled"), settings.updateCheckEnabled).toBool();
  settings.updateIntervalDays = store.value(QStringLiteral("UpdateIntervalDays"), settings.updateIntervalDays).toInt();
  // A Julian day number; missing reads as day 0, far in the past, and one out of range as the null
  // date: either way a check is due.
  settings.nextUpdateCheck = QDate::fromJulianDay(store.value(QStringLiteral("UpdateNextCheckDate"), 0).toLongLong());
  return settings;
}

void ShellSaveSettings(const TShellSettings& settings) {
  QSettings store;
  store.setValue(QStringLiteral("Language"), int(settings.language));
  store.setValue(QStringLiteral("Skin"), settings.skin);
  store.setValue(QStringLiteral("WorkFolder"), settings.workFolder);
  store.setValue(QStringLiteral("Position"), settings.position);
  store.setValue(QStringLiteral("HideTitlebar"), settings.hideTitlebar);
  store.setValue(QStringLiteral("SpreadsheetCopy"), settings.copyMode);
  store.setValue(QStringLiteral("UpdateCheckEnabled"), settings.updateCheckEnabled);
  store.setValue(QStringLiteral("UpdateIntervalDays"), settings.updateIntervalDays);
  store.setValue(QStringLiteral("UpdateNextCheckDate"), qint64(settings.nextUpdateCheck.toJulianDay()));
  store.sync();
}

bool UpdateCheckDue(const TShellSettings& settings, const QDate& today) {
  return settings.updateCheckEnabled && (!settings.nextUpdateCheck.isValid() || settings.nextUpdateCheck <= today);
}

void UpdateCheckMade(TShellSettings& settings, const QDate& today) {
  settings.nextUpdateCheck = today.addDays(settings.updateIntervalDays);
}
