#include "runtime/shell_filemove.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <cstdio>
#include <deque>
#include <mutex>

namespace {

constexpr qint64 kBlock = 4096;

const QDir::Filters kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Whether path is folder or lies inside it.
bool IsSameOrInside(const QString &path, const QString &folder) {
  const QString a = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString b = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  return a == b || b.startsWith(a + QLatin1Char('/'));
}

// Copies source into a temporary file beside destination and renames it over destination once
// its size is confirmed; the temporary file goes when anything fails.
bool CopyThenReplace(const QString &source, const QString &destination) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const qint64 size = in.size();
  const QFileInfo target(destination);
  const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".part");
  QFile out(temporary);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  bool ok = true;
  while (ok && !in.atEnd()) {
    const QByteArray block = in.read(kBlock);
    ok = !block.isEmpty() && out.write(block) == block.size();
  }
  ok = ok && out.flush() && out.size() == size;
  out.close();
  // rename(2) replaces the destination in one step.
  if (ok) ok = std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) == 0;
  if (!ok) QFile::remove(temporary);
  return ok;
}

// A destination file that is newer than the source is the one to keep.
bool DestinationIsNewer(const QFileInfo &source, const QFileInfo &destination) {
  return destination.lastModified() > source.lastModified();
}

}  // namespace

bool removeDir(const QString &path) {
  QDir dir(path);
  if (!dir.exists()) return true;
  const QFileInfoList entries = dir.entryInfoList(kAllEntries, QDir::DirsFirst);
  for (const QFileInfo &entry : entries) {
    const bool removed = entry.isDir() && !entry.isSymLink() ? removeDir(entry.absoluteFilePath())
                                                             : QFile::remove(entry.absoluteFilePath());
    if (!removed) return false;
  }
  return QDir().rmdir(path);
}

void folderRecursion(const QString &path, const QString &name, QStringList &list) {
  for (const QString &entry : QDir(path).entryList(kAllEntries, QDir::Unsorted)) {
    if (QFileInfo(path + QLatin1Char('/') + entry).isDir())
      folderRecursion(path + QLatin1Char('/') + entry, name + QLatin1Char('/') + entry, list);
    else
      list.append(name + QLatin1Char('/') + entry);
  }
}

QString ShellNumberedName(const QString &folder, const QString &name) {
  QString candidate = name;
  const int dot = name.indexOf(QLatin1Char('.'));
  const QString base = dot < 0 ? name : name.left(dot);
  const QString suffix = dot < 0 ? QString() : name.mid(dot);
  for (int number = 2; QFileInfo::exists(folder + QLatin1Char('/') + candidate); ++number)
    candidate = QStringLiteral("%1 %2%3").arg(base).arg(number).arg(suffix);
  return candidate;
}

bool MoveOrCopyFile(const QString &source, const QString &destination, bool move) {
  const QFileInfo from(source), to(destination);
  if (to.exists() && (to.isDir() || DestinationIsNewer(from, to))) return true;
  if (!CopyThenReplace(source, destination)) return false;
  if (move) QFile::remove(source);
  return true;
}

bool MoveOrCopyFolder(const QString &source, const QString &destination, bool move) {
  if (!QFileInfo(destination).isDir() && !QDir().mkdir(destination)) return false;
  bool all = true;
  const QDir dir(source);
  for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString target = destination + QLatin1Char('/') + file.fileName();
    const QFileInfo existing(target);
    // A newer file already there is kept, and so is the incoming one (nothing is lost).
    if (existing.exists() && (existing.isDir() || DestinationIsNewer(file, existing))) {
      all = false;
      continue;
    }
    if (!MoveOrCopyFile(file.absoluteFilePath(), target, move)) all = false;
  }
  for (const QFileInfo &folder : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (!MoveOrCopyFolder(folder.absoluteFilePath(), destination + QLatin1Char('/') + folder.fileName(), move))
      all = false;
  if (all && move) removeDir(source);
  return all;
}

bool MoveCopyFile(const QStringList &items, const QString &newPath, const QStringList &MoveList) {
  const QFileInfo destination(newPath);
  if (!destination.isDir() || !destination.isWritable() || items.isEmpty()) return false;
  for (const QString &item : items)
    if (IsSameOrInside(item, newPath)) return false;
  for (const QString &item : items) {
    const QFileInfo from(item);
    if (!from.exists()) continue;
    QString name = from.fileName();
    if (QDir::cleanPath(from.absolutePath()) == QDir::cleanPath(destination.absoluteFilePath()))
      name = ShellNumberedName(newPath, name);
    const QString target = newPath + QLatin1Char('/') + name;
    const QFileInfo to(target);
    const bool isFolder = from.isDir() && !from.isSymLink();
    // A file whose name a folder takes there, and a folder whose name a file takes, stay.
    if (to.exists() && to.isDir() != isFolder) continue;
    const bool move = MoveList.contains(item);
    if (isFolder) {
      if (move && !to.exists() && QDir().rename(item, target)) continue;
      MoveOrCopyFolder(item, target, move);
    } else if (move && !to.exists() && QFile::rename(item, target)) {
      continue;
    } else {
      MoveOrCopyFile(item, target, move);
    }
  }
  return true;
}

namespace {

// The copies waiting for the thread pool. They pass through a lock of this library's own, not
// through the pool's queue, so the hand-over of their texts from the caller's thread to the pool's
// is one a thread checker sees.
struct TCopyMoveJob {
  QStringList items;
  QString newPath;
  QStringList moveList;
};
std::mutex copyMoveLock;
std::deque<TCopyMoveJob> copyMoveJobs;

}  // namespace

void LaunchCopyMove(const QStringList &items, const QString &newPath, const QStringList &MoveList) {
  {
    const std::lock_guard<std::mutex> hold(copyMoveLock);
    copyMoveJobs.push_back({items, newPath, MoveList});
  }
  QThreadPool::globalInstance()->start([] {
    TCopyMoveJob job;
    {
      const std::lock_guard<std::mutex> hold(copyMoveLock);
      job = std::move(copyMoveJobs.front());
      copyMoveJobs.pop_front();
    }
    MoveCopyFile(job.items, job.newPath, job.moveList);
  });
}
