/*
 * Reads byte ranges of files that Qt resolves through search-path prefixes, and lists the files
 * behind one of them. Both public readers pass their prefix to ReadRange, while the listing walks
 * the prefix's folders itself.
 */
#include "runtime/filestore_search.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "runtime/filestore_path.h"
#include "runtime/filestore_qstring.h"

namespace {

long ReadRange(const char *prefix, const wchar_t *name, unsigned char *&buffer, long from, long to) {
  buffer = nullptr;
  if (name == nullptr || *name == 0 || !IsValidSubfolder(name) || from < 0) return 0;
  QFile file(QLatin1String(prefix) + QLatin1Char(':') + fromWCharArray(name));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return 0;
  // With from 10, to 100 and a 40-byte file, end is 40 and 30 bytes are requested; from 40 gives
  // nothing.
  qint64 end = qMin<qint64>(to, file.size());
  if (from >= end || !file.seek(from)) return 0;
  auto *bytes = static_cast<unsigned char *>(malloc(size_t(end - from)));
  if (bytes == nullptr) return 0;
  qint64 n = file.read(reinterpret_cast<char *>(bytes), end - from);
  if (n <= 0) {
    free(bytes);
    return 0;
  }
  buffer = bytes;
  // A short read still succeeds, so callers must go by this count, not by the range they asked
  // for.
  return long(n);
}

}  // namespace

long GetResourceData(const wchar_t *name, unsigned char *&buffer, long from, long to) {
  return ReadRange("resource", name, buffer, from, to);
}

long GetDatafileData(const wchar_t *name, unsigned char *&buffer, long from, long to) {
  return ReadRange("data", name, buffer, from, to);
}

bool ListDatafiles(const wchar_t *pattern, CZQPointerList<wchar_t> &list) {
  QString filter = fromWCharArray(pattern);
  if (filter.isEmpty()) filter = QStringLiteral("*");
  // A name present in two folders is listed twice, although a read by that name opens the first
  // folder's file.
  for (const QString &folder : QDir::searchPaths(QStringLiteral("data"))) {
    const QStringList names = QDir(folder).entryList(QStringList{filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
      wchar_t *wide = toWCharArray(name);
      if (wide == nullptr) return false;
      if (!list.Add(wide)) {
        free(wide);
        return false;
      }
    }
  }
  return true;
}
