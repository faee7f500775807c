// The emulator's work folder: the folder on the host disk that holds the calculator's files, the
// documentation, extra language files, temporary files, backups and user skins, each in a
// subfolder whose name is a localized text. The platform layer builds every object path below
// calculatorsFolder + "/" + instanceName.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The shell's text of a string id in a language (0 for the current one), or the English text when
// the language files give none. Null stands for the English texts.
using TShellText = QString (*)(const char *english, int id, int language);

class CShellWorkFolder {
 public:
  // All empty until init has run.
  QString workFolder;  // never ends with a separator once init has run
  QString calculatorsFolder;
  QString documentationFolder;
  QString languageFolder;
  QString tempFolder;
  QString backupsFolder;
  QString skinsFolder;
  QString instanceName;  // "Kelda", or "Kelda_<n>" for a further running instance
  // The number of instance locks found taken before this instance got one; 0 for the first.
  int64_t instanceNumber = 0;

  // Takes the work folder setting (one trailing "/" or "\" dropped), names the instance "Kelda",
  // fixes the subfolder paths (Calculators always in English, the others in the current language)
  // and creates the work folder (with its missing levels) and its six subfolders where missing. A
  // folder that cannot be created is not reported. An empty setting leaves every path empty.
  void init(const QString &workFolderSetting, TShellText text);

  // The language migration: the entries of the subfolders named in the other languages (1 to 8,
  // the current one left out) that are to be moved into the folders of the current language, one
  // transfer per old folder. Empty old folders are deleted here; a name that is no folder, or that
  // names the current folder itself, is left alone. Calculators is never migrated.
  struct TMove {
    QStringList items;    // full paths of the entries
    QString destination;  // the current-language folder of their kind
  };
  QList<TMove> migrationMoves(TShellText text, int currentLanguage) const;

  // Takes the instance number and names the calculator of the n-th further running instance
  // "Kelda_<n>"; 0 gives "Kelda".
  void setInstanceNumber(int64_t n);

  // The calculator's own folder, calculatorsFolder + "/" + instanceName; empty before init.
  QString objectFolder() const;
};

// The emulator's one work folder, which the platform layer keeps: the shell sets it up (init) as
// it starts, and the platform layer reads its paths.
CShellWorkFolder &ShellWorkFolder();
