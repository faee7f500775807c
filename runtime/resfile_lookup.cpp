// String lookup by id along a file's language chain, and by textual name.
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/resfile_builtin.h"
#include "runtime/resfile_internal.h"
#include "runtime/stringnames.h"

namespace {

// The text at index when the block has a non-empty one.
const wchar_t *TextAt(const TDecodedBlock *block, long index) {
  if (!block || index >= block->count) return nullptr;
  const wchar_t *text = block->texts[index];
  return *text ? text : nullptr;
}

}  // namespace

const wchar_t *CResourceFile::StringFromID(TStringID id, long language) {
  if (id == 0) return L"";
  if (language == 0) language = GetCurrentLanguage();
  if (const wchar_t *builtin = BuiltinString(id, language)) return builtin;

  CResourceLockGuard guard;
  CResourceFile *base = BaseResourceFile(language);
  if (!base) return nullptr;
  uint32_t block = id >> 9;
  long index = long(id & 511);
  CSIDCache &cache = SIDCache();
  for (int k = 0; k < kLanguageChainLength; ++k) {
    long chained = long(HeaderWord(base->header, kHdrChain + 4 * k));
    if (chained == 0) continue;
    for (int source = 0; source < 2; ++source) {
      CResourceFile *file = GetResourceFile(chained, source == 0);
      if (!file) continue;
      uint32_t key = SIDCacheKey(source, chained, block);
      const TDecodedBlock *cached = cache.Find(key);
      if (!cached) {
        TDecodedBlock decoded;
        if (!file->LoadBlock(block, decoded)) continue;
        cached = cache.Add(key, decoded);
      }
      if (const wchar_t *text = TextAt(cached, index)) return text;
    }
  }
  return nullptr;
}

const wchar_t *StringFromID(const wchar_t *name) {
  TStringID id;
  if (!StringIdFromName(name, &id)) return L"";
  return CResourceFile::StringFromID(id, 0);
}
