// Names with dates and versions in them (the help documents, the update check's files): their
// order, in which the numbers written into a name ("App_2017_10_1") count as numbers, and which
// names from the update catalogue may become file names on this disk.
#pragma once

#include <QString>
#include <QStringView>

// -1, 0 or 1 as a comes before, with or after b: runs of ASCII digits in the same place are
// compared as numbers of any length (leading zeros do not count), everything else code unit by
// code unit; a name before every longer name that starts with it. So "2017_9_1" comes before
// "2017_10_1", and "2018_01_10" equals "2018_1_10".
int UpdateNameCompare(QStringView a, QStringView b);

// Whether remote names a newer file than local; equal names are not newer, and an empty local
// name (no local copy) is older than any other.
inline bool UpdateNameNewer(const QString& local, const QString& remote) {
  return UpdateNameCompare(local, remote) < 0;
}

// Whether a name from the catalogue may name a file in one of the work folder's folders: one plain
// file name, not empty, without "/", "\", "..", or control characters, and not ".".
bool UpdatePlainFileName(const QString& name);
