// The resource search paths: a name made of a prefix, a colon and a file name ("fonts:x.ttf") is
// looked up in the folders registered for the prefix, in order; the first that holds the file wins.
#pragma once

#include <QString>
#include <QStringList>

class CShellWorkFolder;

// Registers the prefixes "images", "skins", "icons", "docs", "resource", "fonts" and "data" with
// the program's resource folder (resourceRoot + "/" + the prefix) and, for
// "images", "skins", "docs" and "resource", the matching work-folder subfolder second. Each call
// replaces the earlier lists. Empty folder paths (a work folder not prepared yet) are left out.
void ShellSetSearchPaths(const QString &resourceRoot, const CShellWorkFolder &folders);

// The folders registered for a prefix, in search order (for example "fonts", whose list the font
// streams search).
QStringList ShellSearchFolders(const QString &prefix);
