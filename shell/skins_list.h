// Finding skins: the files ending in ".keldaskin" on the "skins" search path, read by name (the
// first folder of the path that holds the name wins), and the start-up choice among them.
#pragma once

#include <QMap>
#include <QString>
#include <memory>

#include "shell/skin.h"

struct SkinEntry {
  QString file;
  QMap<QString, QString> names;
};

// Every readable skin on the path, by file name (names sort as strings: "10..." before "3...").
// A skin that cannot be parsed or whose screen matrix the screen copy cannot take is left out, so
// that one bad file never stops the others.
QMap<QString, SkinEntry> ShellListSkins();

// The skin of that file name on the "skins" path; null when the file is missing or unreadable.
// Throws SkinError when the file cannot be parsed or its matrix is not 320 by 240.
std::unique_ptr<QtSkin> ShellLoadSkin(const QString& name);

// The start-up choice: the wanted skin when it reads, else the first readable one by file name.
// Sets chosen to its file name. Throws SkinError "No skins available" when none reads.
std::unique_ptr<QtSkin> ShellChooseSkin(const QMap<QString, SkinEntry>& skins, const QString& wanted, QString& chosen);
