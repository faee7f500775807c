/*
 * Loads skins by file name and decides what a failed load means. ShellLoadSkin lets a SkinError
 * through to its caller, while listing and choosing go through TryLoad, which turns it into null
 * so that they can pass on to the next skin. The list keeps only names, so choosing a skin parses
 * its file again.
 */
#include "shell/skins_list.h"

#include <QDir>
#include <QFile>

namespace {

const QString kSkinSuffix = QStringLiteral(".keldaskin");

std::unique_ptr<QtSkin> TryLoad(const QString& name) {
  try {
    return ShellLoadSkin(name);
  } catch (const SkinError&) {
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<QtSkin> ShellLoadSkin(const QString& name) {
  QFile file(QStringLiteral("skins:") + name);
  if (name.isEmpty() || !file.open(QIODevice::ReadOnly)) return nullptr;
  auto skin = std::make_unique<QtSkin>(file);
  if (!skin->HasUsableMatrix())
    throw SkinError(QStringLiteral("Skin error: the screen matrix of %1 is not %2 by %3")
                        .arg(name)
                        .arg(QtSkin::kMatrixWidth)
                        .arg(QtSkin::kMatrixHeight));
  return skin;
}

QMap<QString, SkinEntry> ShellListSkins() {
  QMap<QString, SkinEntry> skins;
  for (const QString& folder : QDir::searchPaths(QStringLiteral("skins"))) {
    const QStringList files = QDir(folder).entryList({QStringLiteral("*") + kSkinSuffix}, QDir::Files);
    for (const QString& name : files) {
      // Loading goes by name and finds the first folder's file, so trying a later duplicate would
      // only read that same file again.
      if (skins.contains(name)) continue;
      std::unique_ptr<QtSkin> skin = TryLoad(name);
      if (skin) skins[name] = SkinEntry{name, skin->names};
    }
  }
  return skins;
}

std::unique_ptr<QtSkin> ShellChooseSkin(const QMap<QString, SkinEntry>& skins, const QString& wanted, QString& chosen) {
  // An unknown name yields a default entry with an empty file, and the choice goes straight to the
  // fallback loop.
  const QString wantedFile = skins.value(wanted).file;
  std::unique_ptr<QtSkin> skin = wantedFile.isEmpty() ? nullptr : TryLoad(wantedFile);
  if (skin) {
    chosen = wantedFile;
    return skin;
  }
  for (const SkinEntry& entry : skins) {
    // This one has just failed to load.
    if (entry.file == wantedFile) continue;
    skin = TryLoad(entry.file);
    if (skin) {
      chosen = entry.file;
      return skin;
    }
  }
  throw SkinError(QStringLiteral("No skins available"));
}
