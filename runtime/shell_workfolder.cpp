#include "runtime/shell_workfolder.h"

#include <QDir>

CShellWorkFolder ShellWorkFolder;
int64_t InstanceCounter = 0;

namespace {

QString FolderName(TShellText text, const char *english, int id, int language) {
  QString name = text ? text(english, id, language) : QString();
  return name.isEmpty() ? QString::fromLatin1(english) : name;
}

// Creates the folder when it does not exist; only its last level, so the parent must exist.
void CreateFolderIfNotExists(const QString &path) {
  if (!QDir(path).exists()) QDir().mkdir(path);
}

}  // namespace

void CShellWorkFolder::init(const QString &workFolderSetting, TShellText text) {
  workFolder = workFolderSetting;
  if (workFolder.endsWith(QLatin1Char('/')) || workFolder.endsWith(QLatin1Char('\\'))) workFolder.chop(1);
  instanceName = QStringLiteral("Kelda");
  // An empty setting would put every folder at the root of the disk: keep no paths at all, so
  // that object paths fail instead.
  if (workFolder.isEmpty()) {
    calculatorsFolder = documentationFolder = languageFolder = tempFolder = backupsFolder = skinsFolder = QString();
    return;
  }

  const QString prefix = workFolder + QLatin1Char('/');
  calculatorsFolder = prefix + FolderName(text, "Calculators", 551, 1);
  documentationFolder = prefix + FolderName(text, "Documentation", 726, 0);
  languageFolder = prefix + FolderName(text, "Language", 3131, 0);
  tempFolder = prefix + FolderName(text, "Temp", 554, 0);
  backupsFolder = prefix + FolderName(text, "Backups", 552, 0);
  skinsFolder = prefix + FolderName(text, "Skins", 729, 0);

  for (const QString *folder : {&workFolder, &calculatorsFolder, &documentationFolder, &languageFolder,
                                &tempFolder, &backupsFolder, &skinsFolder})
    CreateFolderIfNotExists(*folder);
}

void CShellWorkFolder::setInstanceNumber(int64_t n) {
  instanceName = n > 0 ? QStringLiteral("Kelda_%1").arg(n) : QStringLiteral("Kelda");
}

QString CShellWorkFolder::objectFolder() const {
  if (calculatorsFolder.isEmpty() || instanceName.isEmpty()) return QString();
  return calculatorsFolder + QLatin1Char('/') + instanceName;
}
