// The reader of resource files kept in the calculator store.
#include <cstdlib>

#include "runtime/filestore_file.h"
#include "runtime/resfile.h"

long GetStruct(const wchar_t *name, unsigned char *&buffer, long from, long to) {
  buffer = nullptr;
  FILE *file = nullptr;
  if (!name || !*name || !OpenFile(OT_CalcFile, name, &file, false, false)) return -1;
  long end = GetFileSize(file);
  if (to < end) end = to;
  long count = 0;
  if (from >= 0 && from < end && !Fseek(file, from, 0)) {
    auto *bytes = static_cast<unsigned char *>(malloc(size_t(end - from)));
    if (bytes) {
      count = Fread(file, bytes, end - from);
      if (count > 0)
        buffer = bytes;
      else
        free(bytes);
    }
  }
  Fclose(file);
  return count;
}
