#include "runtime/shell_workfolder.h"

#include <QDir>
#include <QFileInfo>

CShellWorkFolder &ShellWorkFolder() {
  static CShellWorkFolder folder;
  return folder;
}

namespace {

QString FolderName(TShellText text, const char *english, int id, int language) {
  QString name = text ? text(english, id, language) : QString();
  return name.isEmpty() ? QString::fromLatin1(english) : name;
}

// The subfolders named in the current language (Calculators keeps its English name), with the
// English name and string id of each: init names them, the language migration looks for them
// under the other languages' names.
const struct {
  const char *english;
  int id;
  QString CShellWorkFolder::*path;
} TranslatedFolders[] = {{"Documentation", 726, &CShellWorkFolder::documentationFolder},
                         {"Language", 3131, &CShellWorkFolder::languageFolder},
                         {"Temp", 554, &CShellWorkFolder::tempFolder},
                         {"Backups", 552, &CShellWorkFolder::backupsFolder},
                         {"Skins", 729, &CShellWorkFolder::skinsFolder}};

// Creates the folder when it does not exist; only its last level, so the parent must exist.
void createFolderIfNotExists(const QString &path) {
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
  for (const auto &folder : TranslatedFolders)
    this->*folder.path = prefix + FolderName(text, folder.english, folder.id, 0);

  QDir().mkpath(workFolder);
  createFolderIfNotExists(calculatorsFolder);
  for (const auto &folder : TranslatedFolders) createFolderIfNotExists(this->*folder.path);
}

QList<CShellWorkFolder::TMove> CShellWorkFolder::migrationMoves(TShellText text, int currentLanguage) const {
  QList<TMove> moves;
  if (workFolder.isEmpty()) return moves;
  // Languages whose names fall back to the same word name one folder: it is examined once.
  QStringList examined;
  for (int language = 1; language <= 8; ++language) {
    if (language == currentLanguage) continue;
    for (const auto &kind : TranslatedFolders) {
      const QString &current = this->*kind.path;
      const QString old = workFolder + QLatin1Char('/') + FolderName(text, kind.english, kind.id, language);
      if (examined.contains(old)) continue;
      examined.append(old);
      const QFileInfo info(old);
      if (!info.exists() || old == current || !info.isDir()) continue;
      const QDir dir(old);
      const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      if (entries.isEmpty()) {
        QDir().rmdir(old);
        continue;
      }
      TMove move{{}, current};
      for (const QString &entry : entries) move.items.append(old + QLatin1Char('/') + entry);
      moves.append(move);
    }
  }
  return moves;
}

void CShellWorkFolder::setInstanceNumber(int64_t n) {
  instanceNumber = n;
  instanceName = n > 0 ? QStringLiteral("Kelda_%1").arg(n) : QStringLiteral("Kelda");
}

QString CShellWorkFolder::objectFolder() const {
  if (calculatorsFolder.isEmpty() || instanceName.isEmpty()) return QString();
  return calculatorsFolder + QLatin1Char('/') + instanceName;
}
