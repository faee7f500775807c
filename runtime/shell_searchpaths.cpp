#include "runtime/shell_searchpaths.h"

#include <QDir>

#include "runtime/shell_workfolder.h"

namespace {

void Register(const QString &prefix, const QString &resources, const QString &workSubfolder) {
  QStringList folders{resources + prefix};
  // An empty entry would make the lookup try the file at the root of the disk.
  if (!workSubfolder.isEmpty()) folders.append(workSubfolder);
  QDir::setSearchPaths(prefix, folders);
}

}  // namespace

void ShellSetSearchPaths(const QString &resourceRoot, const CShellWorkFolder &folders) {
  const QString resources = resourceRoot + QLatin1Char('/');
  Register(QStringLiteral("images"), resources, folders.skinsFolder);
  Register(QStringLiteral("skins"), resources, folders.skinsFolder);
  Register(QStringLiteral("icons"), resources, QString());
  Register(QStringLiteral("docs"), resources, folders.documentationFolder);
  Register(QStringLiteral("resource"), resources, folders.languageFolder);
  Register(QStringLiteral("fonts"), resources, QString());
  Register(QStringLiteral("data"), resources, QString());
}

QStringList ShellSearchFolders(const QString &prefix) { return QDir::searchPaths(prefix); }
