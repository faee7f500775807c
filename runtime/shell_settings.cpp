#include "runtime/shell_settings.h"

#include <QCoreApplication>
#include <QStandardPaths>

void ShellSetApplicationIdentity() {
  QCoreApplication::setOrganizationName(QStringLiteral("ZQ"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("kelda.example"));
  QCoreApplication::setApplicationName(QStringLiteral("ZQ Kelda"));
}

QString ShellReadWorkFolder(const QSettings &settings) {
  QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/ZQ Kelda");
  QString folder = settings.value(QStringLiteral("WorkFolder"), fallback).toString();
  folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return folder;
}
