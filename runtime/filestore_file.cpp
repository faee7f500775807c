#include "runtime/filestore_file.h"

#include <QFile>
#include <cstdlib>

#include "runtime/filestore_path.h"
#include "runtime/filestore_qstring.h"

namespace {

QFile *FileOf(FILE *handle) { return reinterpret_cast<QFile *>(handle); }

}  // namespace

bool OpenFile(const wchar_t *path, FILE **handle, bool write, bool replace) {
  if (handle == nullptr) return false;
  *handle = nullptr;
  if (path == nullptr || *path == 0) return false;
  auto *file = new QFile(fromWCharArray(path));
  QIODevice::OpenMode mode = !write    ? QIODevice::ReadOnly
                             : replace ? QIODevice::WriteOnly | QIODevice::Truncate
                                       : QIODevice::ReadWrite;
  if (!file->open(mode)) {
    delete file;
    return false;
  }
  *handle = reinterpret_cast<FILE *>(file);
  return true;
}

bool OpenFile(TOType type, const wchar_t *name, FILE **handle, bool write, bool replace) {
  if (handle == nullptr) return false;
  *handle = nullptr;
  CZQListString path;
  bool opened = GetThePath(path, type, nullptr, name) && OpenFile(path.buffer, handle, write, replace);
  free(path.buffer);
  return opened;
}

bool Fseek(FILE *handle, long offset, unsigned long whence) {
  QFile *file = FileOf(handle);
  if (file == nullptr) return true;
  qint64 base = 0;
  if (whence == 1)
    base = file->pos();
  else if (whence == 2)
    base = file->size();
  else if (whence != 0)
    return true;
  qint64 target = base + offset;
  if (target < 0) return true;
  return !file->seek(target);
}

long Ftell(FILE *handle) {
  QFile *file = FileOf(handle);
  return file ? long(file->pos()) : -1;
}

long Fread(FILE *handle, unsigned char *buffer, long count) {
  QFile *file = FileOf(handle);
  if (file == nullptr || buffer == nullptr || count <= 0) return 0;
  qint64 n = file->read(reinterpret_cast<char *>(buffer), count);
  return n > 0 ? long(n) : 0;
}

long Fwrite(FILE *handle, const unsigned char *buffer, long count) {
  QFile *file = FileOf(handle);
  if (file == nullptr || buffer == nullptr || count <= 0) return 0;
  qint64 n = file->write(reinterpret_cast<const char *>(buffer), count);
  return n > 0 ? long(n) : 0;
}

void Fclose(FILE *handle) { delete FileOf(handle); }

long GetFileSize(FILE *handle) {
  QFile *file = FileOf(handle);
  return file ? long(file->size()) : 0;
}
