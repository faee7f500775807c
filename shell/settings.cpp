/*
 * Carries the user settings between a TShellSettings value and the program's QSettings store, and
 * works out when an update check is due. Loading and saving spell the keys separately, so a key
 * renamed in one must be renamed in the other. The store is found through the application's
 * organization and application names, which must be set before either runs. The update functions
 * touch only the value in memory; a new date lasts once ShellSaveSettings has written it.
 */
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
    // Written here because ShellSaveSettings leaves this key out; otherwise a later change of
    // language would also change the folder language at the next start.
    store.setValue(QStringLiteral("FolderLanguage"), int(settings.folderLanguage));
  }
  settings.workFolder = ShellReadWorkFolder(store);
  // The fallback is the struct's own default, so defaults are kept in one place. It serves only
  // for a missing key: a stored text that is no number reads as 0 through toInt.
  settings.hideTitlebar = store.value(QStringLiteral("HideTitlebar"), settings.hideTitlebar).toBool();
  settings.skin = store.value(QStringLiteral("Skin"), settings.skin).toString();
  settings.screenshotBorder = store.value(QStringLiteral("ScreenshotBorder"), settings.screenshotBorder).toInt();
  settings.screenshotScale = store.value(QStringLiteral("ScreenshotScale"), settings.screenshotScale).toInt();
  settings.copyMode = store.value(QStringLiteral("SpreadsheetCopy"), settings.copyMode).toInt();
  settings.ipNetworkOn = store.value(QStringLiteral("IpNetworkOn"), settings.ipNetworkOn).toBool();
  settings.oldImport = store.value(QStringLiteral("oldImport"), settings.oldImport).toInt();
  settings.windowGeometry = store.value(QStringLiteral("mainWindowGeometry")).toByteArray();
  settings.windowState = store.value(QStringLiteral("mainWindowState")).toByteArray();
  settings.updateCheckEnabled = store.value(QStringLiteral("UpdateCheckEnabled"), settings.updateCheckEnabled).toBool();
  settings.updateIntervalDays = store.value(QStringLiteral("UpdateIntervalDays"), settings.updateIntervalDays).toInt();
  // A Julian day number; missing reads as day 0, far in the past, and one out of range as the null
  // date: either way a check is due.
  settings.nextUpdateCheck = QDate::fromJulianDay(store.value(QStringLiteral("UpdateNextCheckDate"), 0).toLongLong());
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
  store.setValue(QStringLiteral("UpdateCheckEnabled"), settings.updateCheckEnabled);
  store.setValue(QStringLiteral("UpdateIntervalDays"), settings.updateIntervalDays);
  // A null date is written as a day number outside QDate's range, which loads as a null date
  // again.
  store.setValue(QStringLiteral("UpdateNextCheckDate"), qint64(settings.nextUpdateCheck.toJulianDay()));
  store.sync();
}

bool UpdateCheckDue(const TShellSettings& settings, const QDate& today) {
  // The due day itself counts: with a next date of day 107, day 106 is too early and day 107 is
  // due.
  return settings.updateCheckEnabled && (!settings.nextUpdateCheck.isValid() || settings.nextUpdateCheck <= today);
}

void UpdateCheckMade(TShellSettings& settings, const QDate& today) {
  // Counted from today, not from the missed date: a check on day 100 with an interval of 7 sets
  // day 107. An interval of 0 leaves the check due again the same day.
  settings.nextUpdateCheck = today.addDays(settings.updateIntervalDays);
}
