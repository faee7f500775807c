#include "runtime/filestore_list.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

#include "runtime/filestore_path.h"
#include "runtime/filestore_qstring.h"

namespace {

constexpr int kNameBuffer = 512;

// The folder that GetThePath gives for type 0, the subfolder and no name; empty when refused.
QString StoreFolder(const wchar_t *subfolder) {
  CZQListString path;
  if (!GetThePath(path, OT_CalcFile, subfolder, nullptr)) return QString();
  QString folder = fromWCharArray(path.buffer);
  free(path.buffer);
  return folder;
}

QString PatternOf(const wchar_t *pattern) {
  QString text = fromWCharArray(pattern);
  return text.isEmpty() || text == QLatin1String("*.*") ? QStringLiteral("*") : text;
}

QFileInfoList Entries(const QString &folder, const QString &pattern, QDir::Filters kinds) {
  if (folder.isEmpty()) return {};
  return QDir(folder).entryInfoList(QStringList{pattern}, kinds | QDir::NoDotAndDotDot, QDir::Unsorted);
}

// Fills a wide buffer of kNameBuffer characters; false when the text does not fit.
bool ToNameBuffer(const QString &text, wchar_t (&buffer)[kNameBuffer]) {
  if (text.toUcs4().size() >= kNameBuffer) return false;
  toWCharArray(text, buffer);
  return true;
}

}  // namespace

long GetObjectList(const wchar_t *subfolder, TOType type,
                   bool (*callback)(const wchar_t *baseName, void *context, long index), void *context, bool folders) {
  if (type >= kPersistenceTypes) return 0;
  QString pattern = QLatin1Char('*') + fromWCharArray(PersistenceExtentions[type]);
  long index = 0;
  for (const QFileInfo &entry : Entries(StoreFolder(subfolder), pattern, folders ? QDir::Dirs : QDir::Files)) {
    wchar_t baseName[kNameBuffer];
    if (!ToNameBuffer(entry.completeBaseName(), baseName)) continue;
    if (callback && callback(baseName, context, index)) break;
    ++index;
  }
  return index;
}

long GetObjectList(const wchar_t *subfolder, const wchar_t *pattern,
                   bool (*callback)(const wchar_t *subfolder, const wchar_t *fileName, void *context, long &count),
                   void *context, bool folders) {
  long count = 0;
  for (const QFileInfo &entry :
       Entries(StoreFolder(subfolder), PatternOf(pattern), folders ? QDir::Dirs : QDir::Files)) {
    wchar_t name[kNameBuffer];
    if (!ToNameBuffer(entry.fileName(), name)) continue;
    if (callback && callback(subfolder, name, context, count)) break;
    ++count;
  }
  return count;
}

long GetObjectDirList(const wchar_t *folder, const wchar_t *pattern,
                      bool (*callback)(const wchar_t *folderPath, const wchar_t *name, void *context, long &count,
                                       bool isFolder, long size),
                      void *context, bool absolute) {
  QString path = absolute ? fromWCharArray(folder) : StoreFolder(folder);
  wchar_t *widePath = toWCharArray(path);
  if (widePath == nullptr) return 0;
  long count = 0;
  for (const QFileInfo &entry : Entries(path, PatternOf(pattern), QDir::AllEntries)) {
    wchar_t name[kNameBuffer];
    if (!ToNameBuffer(entry.fileName(), name)) continue;
    if (callback && callback(widePath, name, context, count, entry.isDir(), long(entry.size()))) break;
    ++count;
  }
  free(widePath);
  return count;
}
