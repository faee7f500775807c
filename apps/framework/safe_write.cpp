#include "apps/framework/safe_write.h"

#include <cstdlib>
#include <cwchar>

#include "runtime/filestore.h"

namespace {

// A path that frees its buffer.
struct TPath {
  CZQListString text;
  ~TPath() { free(text.buffer); }
  const wchar_t *c_str() const { return text.buffer; }
  bool Append(const wchar_t *more) { return text.Append(more); }
};

}  // namespace

bool WriteFileSafely(TOType type, const wchar_t *name, const void *bytes, long size) {
  TPath target;
  if (name == nullptr || !GetThePath(target.text, type, nullptr, name)) return false;
  // The temporary file sits beside the target under a name that no listing offers the user (a
  // leading dot), so that one left behind by a crash never shows up as a file of an app.
  const wchar_t *slash = wcsrchr(target.c_str(), L'/');
  if (slash == nullptr) return false;
  TPath temporary;
  if (!temporary.text.Append(target.c_str(), long(slash - target.c_str()) + 1) || !temporary.Append(L".") ||
      !temporary.Append(slash + 1) || !temporary.Append(L".part"))
    return false;
  FILE *file = nullptr;
  if (!OpenFile(temporary.c_str(), &file, true, true)) return false;
  const bool written =
      size <= 0 || Fwrite(file, static_cast<const unsigned char *>(bytes), size) == size;
  Fclose(file);
  if (!written) {
    DeleteStruct(OT_FullPath, temporary.c_str());
    return false;
  }
  DeleteStruct(OT_FullPath, target.c_str());
  if (FileRename(temporary.c_str(), target.c_str())) return true;
  DeleteStruct(OT_FullPath, temporary.c_str());
  return false;
}

bool SaveStructSafely(TOType type, const wchar_t *name, const TPersistedTypeBase *desc,
                      void *object) {
  CPersistenceMemoryStream stream;
  const uint32_t header[3] = {PersistMagic, desc->typeId, desc->version};
  if (!stream.write(header, sizeof header)) return false;
  if (SaveMembers(stream, desc, object, nullptr) != 0) return false;
  return WriteFileSafely(type, name, stream.Bytes(), stream.Length());
}
