// Fault-safe whole-file writes of stored files: the calculator's state files, apps and programs.
//
// The platform's rename refuses an existing target, so the old file steps aside under a hidden
// name first and is deleted only once the new file stands in its place; if the last move fails
// the old file moves back. A start after a crash between the two moves finds the hidden copy and
// restores it (RecoverSafeWrite).
#include "runtime/filestore_safe.h"

#include <cstdlib>
#include <cwchar>

#include "runtime/filestore.h"

namespace {

struct TPath {
  CZQListString text;
  ~TPath() { free(text.buffer); }
  const wchar_t *c_str() const { return text.buffer; }
};

bool Exists(const wchar_t *path) {
  FILE *file = nullptr;
  if (!OpenFile(path, &file, false, false)) return false;
  Fclose(file);
  return true;
}

// The path of a stored file and of a hidden sibling: "." + its file name + suffix.
bool Paths(TOType type, const wchar_t *name, TPath &target, TPath &sibling, const wchar_t *suffix) {
  if (name == nullptr || !GetThePath(target.text, type, nullptr, name)) return false;
  const wchar_t *slash = wcsrchr(target.c_str(), L'/');
  if (slash == nullptr) return false;
  return sibling.text.Append(target.c_str(), long(slash - target.c_str()) + 1) && sibling.text.Append(L".") &&
         sibling.text.Append(slash + 1) && sibling.text.Append(suffix);
}

}  // namespace

bool WriteFileSafely(TOType type, const wchar_t *name, const void *bytes, long size) {
  TPath target, temporary, same, old;
  if (!Paths(type, name, target, temporary, L".part") || !Paths(type, name, same, old, L".old")) return false;
  FILE *file = nullptr;
  if (!OpenFile(temporary.c_str(), &file, true, true)) return false;
  const bool written = size <= 0 || Fwrite(file, static_cast<const unsigned char *>(bytes), size) == size;
  Fclose(file);
  if (!written) {
    DeleteStruct(OT_FullPath, temporary.c_str());
    return false;
  }
  const bool hadOld = Exists(target.c_str());
  if (hadOld) {
    DeleteStruct(OT_FullPath, old.c_str());
    if (!FileRename(target.c_str(), old.c_str())) {
      DeleteStruct(OT_FullPath, temporary.c_str());
      return false;
    }
  }
  if (!FileRename(temporary.c_str(), target.c_str())) {
    if (hadOld) FileRename(old.c_str(), target.c_str());
    DeleteStruct(OT_FullPath, temporary.c_str());
    return false;
  }
  if (hadOld) DeleteStruct(OT_FullPath, old.c_str());
  return true;
}

bool RecoverSafeWrite(TOType type, const wchar_t *name) {
  TPath target, old;
  if (!Paths(type, name, target, old, L".old")) return false;
  if (Exists(target.c_str()) || !Exists(old.c_str())) return false;
  return FileRename(old.c_str(), target.c_str());
}
