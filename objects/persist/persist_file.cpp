// Whole stored files and byte ranges of files.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "objects/persist/persist.h"
#include "runtime/filestore_file.h"
#include "runtime/filestore_path.h"

namespace {

bool NameGiven(const wchar_t *name) { return name != nullptr && name[0] != 0; }

// The rest of the file as chunks handed to the callback (see GetStruct).
void ReadChunks(FILE *file, void *user, TStructChunkCB chunk) {
  const long size = GetFileSize(file);
  for (long index = 0;; ++index) {
    const long left = size - Ftell(file);
    if (left <= 3) return;
    unsigned char word[4];
    if (Fread(file, word, 4) != 4) return;
    const long n = long(uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 | uint32_t(word[3]) << 24);
    if (n > left - 4) return;
    unsigned char *bytes = n == 0 ? nullptr : static_cast<unsigned char *>(malloc(size_t(n)));
    if (n > 0 && (bytes == nullptr || Fread(file, bytes, n) != n)) {
      free(bytes);
      return;
    }
    if (!chunk(n, bytes, index, user)) return;
  }
}

}  // namespace

long SaveStruct(TOType type, const wchar_t *name, const void *data, long size) {
  if (!NameGiven(name)) return -1;
  if (size <= 0) {
    DeleteStruct(type, name);
    return 0;
  }
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, true, true)) return -1;
  const bool written = Fwrite(file, static_cast<const unsigned char *>(data), size) == size;
  Fclose(file);
  return written ? 0 : -1;
}

long GetStruct(TOType type, const wchar_t *name, void **buffer, long size, void *user, TStructChunkCB chunk) {
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return -1;
  long read = 0;
  if (buffer != nullptr && *buffer == nullptr) {
    const long length = GetFileSize(file);
    unsigned char *whole = static_cast<unsigned char *>(malloc(size_t(length > 0 ? length : 1)));
    if (whole != nullptr && length > 0) read = Fread(file, whole, length);
    *buffer = whole;
  } else {
    if (buffer != nullptr && size > 0) read = Fread(file, static_cast<unsigned char *>(*buffer), size);
    if (chunk != nullptr) ReadChunks(file, user, chunk);
  }
  Fclose(file);
  return read;
}

long GetStruct(TOType type, const wchar_t *name, unsigned char *&data, long from, long to) {
  data = nullptr;
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return -1;
  const long size = GetFileSize(file);
  const long end = to < size ? to : size;
  long read = 0;
  if (from >= 0 && from < end && !Fseek(file, from, 0)) {
    data = static_cast<unsigned char *>(malloc(size_t(end - from)));
    if (data != nullptr) read = Fread(file, data, end - from);
    if (read == 0) {
      free(data);
      data = nullptr;
    }
  }
  Fclose(file);
  return read;
}

long GetStruct(const wchar_t *path, unsigned char *data, long n) {
  FILE *file = nullptr;
  if (!OpenFile(path, &file, false, false)) return -1;
  const long size = GetFileSize(file);
  const long read = Fread(file, data, n < size ? n : size);
  Fclose(file);
  return read;
}

unsigned long FreadCallback(void *data, unsigned long size, unsigned long count, FILE *file) {
  unsigned long bytes = 0;
  if (size == 0 || __builtin_mul_overflow(size, count, &bytes) || bytes > static_cast<unsigned long>(LONG_MAX))
    return 0;
  return static_cast<unsigned long>(Fread(file, static_cast<unsigned char *>(data), long(bytes))) / size;
}

long GetStruct(TOType type, const wchar_t *name, void *head, long size, TStructReader reader, void *user) {
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return -1;
  long read = size > 0 ? Fread(file, static_cast<unsigned char *>(head), size) : 0;
  if (read == (size > 0 ? size : 0) && reader != nullptr) {
    reader(FreadCallback, file, user);
    read = 0;
  }
  Fclose(file);
  return read;
}

bool SetStruct(const wchar_t *path, const unsigned char *data, long offset, long size) {
  if (offset < 0 || size < 0) return false;
  FILE *file = nullptr;
  if (!OpenFile(path, &file, true, false)) return false;
  const long end = GetFileSize(file);
  long at = offset < end ? offset : end;
  bool ok = !Fseek(file, at, 0);
  static const unsigned char zeros[1024] = {};
  while (ok && at < offset) {
    const long n = offset - at < 1024 ? offset - at : 1024;
    ok = Fwrite(file, zeros, n) == n;
    at += n;
  }
  if (ok && size > 0) ok = Fwrite(file, data, size) == size;
  Fclose(file);
  return ok;
}

long GetObjectSize(TOType type, const wchar_t *name) {
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return 0;
  const long size = GetFileSize(file);
  Fclose(file);
  return size;
}

long GetFileSize(const wchar_t *path) {
  FILE *file = nullptr;
  if (!OpenFile(path, &file, false, false)) return 0;
  const long size = GetFileSize(file);
  Fclose(file);
  return size;
}

bool GetAppFileName(CZQListString &out, const wchar_t *name) {
  return out.Append(name) && out.Append(PersistenceExtentions[OT_AppDir]) && out.Append(L"/");
}
