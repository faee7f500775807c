#include "runtime/shell_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

void ShellSetApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("ZQ"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("kelda.example"));
  QCoreApplication::setApplicationName(QStringLiteral("ZQ Kelda"));
}

QString ShellReadWorkFolder(const QSettings &settings) {
  QString folder = settings.value(QStringLiteral("WorkFolder"), ShellDefaultWorkFolder()).toString();
  folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return folder;
}

QString ShellDefaultWorkFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/ZQ Kelda");
}

bool ShellFolderUsable(const QString &folder) {
  if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
  // The folder's permission bits do not tell everything (read-only mounts, the superuser), so a
  // file is made there and removed again.
  QTemporaryFile probe(folder + QStringLiteral("/.probe-XXXXXX"));
  return probe.open();
}

QString ShellUsableWorkFolder(const QString &setting) {
  if (ShellFolderUsable(setting)) return setting;
  const QString fallback = ShellDefaultWorkFolder();
  return fallback != setting && ShellFolderUsable(fallback) ? fallback : QString();
}
