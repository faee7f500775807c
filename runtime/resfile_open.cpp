// Opening resource files and the process-wide lists of opened and missing files.
#include <cstdlib>
#include <mutex>
#include <new>

#include "runtime/calc_services.h"
#include "runtime/filestore_search.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/resfile_internal.h"
#include "runtime/wstring2.h"

namespace {

std::recursive_mutex &Lock() {
  static std::recursive_mutex lock;
  return lock;
}

// The files opened so far under their keys (language, plus 128 for the store), and the keys of
// files known to be missing. Files stay open until the program ends.
class CResourceLists {
 public:
  ~CResourceLists() {
    for (long k = 0; k < fileCount; ++k) delete files[k].file;
    free(files);
    free(missing);
  }
  CResourceFile *Opened(long key) const {
    for (long k = fileCount - 1; k >= 0; --k)
      if (files[k].key == key) return files[k].file;
    return nullptr;
  }
  bool Missing(long key) const {
    for (long k = 0; k < missingCount; ++k)
      if (missing[k] == key) return true;
    return false;
  }
  bool AddOpened(long key, CResourceFile *file) {
    if (!Grow(files, fileCount)) return false;
    files[fileCount++] = {key, file};
    return true;
  }
  void AddMissing(long key) {
    if (Grow(missing, missingCount)) missing[missingCount++] = key;
  }

 private:
  struct TOpened {
    long key;
    CResourceFile *file;
  };
  // Makes room for one more element, growing by 8.
  template <class T>
  static bool Grow(T *&array, long count) {
    if (count % 8 != 0) return true;
    auto *bigger = static_cast<T *>(realloc(array, size_t(count + 8) * sizeof(T)));
    if (!bigger) return false;
    array = bigger;
    return true;
  }

  TOpened *files = nullptr;
  long fileCount = 0;
  long *missing = nullptr;
  long missingCount = 0;
};

CResourceLists &Lists() {
  static CResourceLists lists;
  return lists;
}

// Every help-file name is "Help" + code + ".zqresource".
void BuildFileName(const wchar_t *code, wchar_t *out, long size) {
  wcscpy2(out, L"Help", size);
  wcscat2(out, code, size);
  wcscat2(out, L".zqresource", size);
}

// Puts English into the language chain: the first entry that is English leaves the chain as it
// is, the first empty entry before any becomes English.
void EnsureEnglish(THeader &header) {
  for (int k = 0; k < kLanguageChainLength; ++k) {
    long offset = kHdrChain + 4 * k;
    uint32_t language = HeaderWord(header, offset);
    if (language == 1) return;
    if (language == 0) {
      SetHeaderWord(header, offset, 1);
      return;
    }
  }
}

}  // namespace

CResourceLockGuard::CResourceLockGuard() { Lock().lock(); }
CResourceLockGuard::~CResourceLockGuard() { Lock().unlock(); }

CSIDCache &SIDCache() {
  static CSIDCache cache;
  return cache;
}

const wchar_t *LanguageCode(long language) {
  static const wchar_t *const kCodes[] = {L"En", L"Zh", L"Fr", L"De", L"Es", L"Nl", L"Pt", L"Ja", L"Ru"};
  return language >= 1 && language <= 9 ? kCodes[language - 1] : nullptr;
}

CResourceFile::CResourceFile(const THeader &header, const wchar_t *name, TResourceReader reader)
    : header(header), reader(reader) {
  wcscpy2(this->name, name, kResourceNameSize);
}

CResourceFile::~CResourceFile() {
  free(blockIndex);
  free(treeBytes);
  free(records);
  FreeModel();
}

CResourceFile *CResourceFile::GetResourceFile(const wchar_t *name, TResourceReader reader) {
  if (!name || !reader) return nullptr;
  unsigned char *bytes = nullptr;
  long got = reader(name, bytes, 0, 12);
  bool valid = got >= 12 && ReadLE32(bytes + kHdrMagic) == kResourceMagic &&
               (ReadLE32(bytes + kHdrVersion) == kResourceVersionRuntime ||
                ReadLE32(bytes + kHdrVersion) == kResourceVersionAuthoring);
  uint32_t size = valid ? ReadLE32(bytes + kHdrSize) : 0;
  free(bytes);
  if (!valid || size < 12 || size > uint32_t(kResourceHeaderSize)) return nullptr;
  bytes = nullptr;
  got = reader(name, bytes, 0, long(size));
  if (got != long(size)) {
    free(bytes);
    return nullptr;
  }
  THeader header = {};
  for (long k = 0; k < got; ++k) header.bytes[k] = bytes[k];
  free(bytes);
  SetHeaderWord(header, kHdrSize, kResourceHeaderSize);
  EnsureEnglish(header);
  return new (std::nothrow) CResourceFile(header, name, reader);
}

CResourceFile *CResourceFile::GetResourceFile(long language, bool fromStore) {
  if (language == 0) language = GetCurrentLanguage();
  long key = language + (fromStore ? 128 : 0);
  CResourceLockGuard guard;
  CResourceLists &lists = Lists();
  if (CResourceFile *file = lists.Opened(key)) return file;
  if (lists.Missing(key)) return nullptr;
  // Without a calculator there is no store: nothing is opened or remembered under a store key,
  // so the store is searched once the calculator exists.
  bool calculator = CalcServices != nullptr;
  if (fromStore && !calculator) return nullptr;
  CResourceFile *file = nullptr;
  if (const wchar_t *code = LanguageCode(language)) {
    wchar_t fileName[32];
    BuildFileName(code, fileName, 32);
    file = GetResourceFile(fileName, fromStore ? GetStruct : GetResourceData);
  }
  if (file && !lists.AddOpened(key, file)) {
    delete file;
    return nullptr;
  }
  if (!file && calculator) lists.AddMissing(key);
  return file;
}

CResourceFile *BaseResourceFile(long language) {
  if (language == 0) language = GetCurrentLanguage();
  CResourceFile *file = CResourceFile::GetResourceFile(language, true);
  if (!file) file = CResourceFile::GetResourceFile(language, false);
  if (!file) file = CResourceFile::GetResourceFile(1, true);
  if (!file) file = CResourceFile::GetResourceFile(1, false);
  return file;
}
