#include "runtime/shell_workfolder.h"

#include <QDir>
#include <QFileInfo>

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

  QDir().mkpath(workFolder);
  for (const QString *folder : {&calculatorsFolder, &documentationFolder, &languageFolder, &tempFolder,
                                &backupsFolder, &skinsFolder})
    CreateFolderIfNotExists(*folder);
}

QList<CShellWorkFolder::TMove> CShellWorkFolder::migrationMoves(TShellText text, int currentLanguage) const {
  QList<TMove> moves;
  if (workFolder.isEmpty()) return moves;
  const struct {
    const char *english;
    int id;
    const QString *current;
  } kinds[] = {{"Documentation", 726, &documentationFolder},
               {"Language", 3131, &languageFolder},
               {"Temp", 554, &tempFolder},
               {"Backups", 552, &backupsFolder},
               {"Skins", 729, &skinsFolder}};
  // Languages whose names fall back to the same word name one folder: it is examined once.
  QStringList examined;
  for (int language = 1; language <= 8; ++language) {
    if (language == currentLanguage) continue;
    for (const auto &kind : kinds) {
      const QString old = workFolder + QLatin1Char('/') + FolderName(text, kind.english, kind.id, language);
      if (examined.contains(old)) continue;
      examined.append(old);
      const QFileInfo info(old);
      if (!info.exists() || old == *kind.current || !info.isDir()) continue;
      const QDir dir(old);
      const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      if (entries.isEmpty()) {
        QDir().rmdir(old);
        continue;
      }
      TMove move{{}, *kind.current};
      for (const QString &entry : entries) move.items.append(old + QLatin1Char('/') + entry);
      moves.append(move);
    }
  }
  return moves;
}

void CShellWorkFolder::setInstanceNumber(int64_t n) {
  instanceName = n > 0 ? QStringLiteral("Kelda_%1").arg(n) : QStringLiteral("Kelda");
}

QString CShellWorkFolder::objectFolder() const {
  if (calculatorsFolder.isEmpty() || instanceName.isEmpty()) return QString();
  return calculatorsFolder + QLatin1Char('/') + instanceName;
}
