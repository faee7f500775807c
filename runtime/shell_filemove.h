// Moving and copying files and folder trees into a destination folder, in the background, for the
// work folder's language migration; and deleting and listing folder trees.
//
// A file that replaces a same-named one is first written beside it under a temporary name and
// renamed over it only once complete, so that an interrupted transfer never loses the file that
// was there; a destination file newer than the incoming one is kept (the incoming file then stays
// where it was). Nothing here shows or logs a failure: a transfer that cannot be done is left for
// the next start.
#pragma once

#include <QString>
#include <QStringList>

// Deletes a folder tree; true when it is gone (or was never there). Stops at the first entry that
// cannot be deleted.
bool removeDir(const QString &path);

// Appends every file below path to list, each as name + "/" + its path relative to path.
void folderRecursion(const QString &path, const QString &name, QStringList &list);

// A free name in folder for name: name itself, else "base 2.suffix", "base 3.suffix" ... where
// base is the part before the first "." and suffix the rest ("archive 2.tar.gz", "README 2").
QString ShellNumberedName(const QString &folder, const QString &name);

// Transfers one file; true when the destination holds the complete file (or a newer one was kept).
// A move deletes the source once its copy is complete.
bool MoveOrCopyFile(const QString &source, const QString &destination, bool move);

// Transfers a folder tree, merging it into an existing destination folder; true when every file
// arrived. A move deletes the source tree once it is empty.
bool MoveOrCopyFolder(const QString &source, const QString &destination, bool move);

// Transfers each item (a full path) into the folder newPath: moved when listed in MoveList, else
// copied; an item already in newPath gets a numbered name. False, with nothing done, when newPath
// is missing or unwritable or when an item is newPath or holds it (a transfer into itself). A file
// whose name a folder takes in newPath, and a folder whose name a file takes, stay where they are.
bool MoveCopyFile(const QStringList &items, const QString &newPath, const QStringList &MoveList);

// The same as one task on the application's global thread pool; returns at once.
void LaunchCopyMove(const QStringList &items, const QString &newPath, const QStringList &MoveList);
