// Shared pieces of the resource-file implementation.
#pragma once

#include "runtime/resfile_cache.h"

// Holds the lock of the resource files for its scope. The lock is recursive, so an operation may
// call another that takes it too.
class CResourceLockGuard {
 public:
  CResourceLockGuard();
  ~CResourceLockGuard();
  CResourceLockGuard(const CResourceLockGuard &) = delete;
  CResourceLockGuard &operator=(const CResourceLockGuard &) = delete;
};

// The cache of decoded blocks; use it only under the lock.
CSIDCache &SIDCache();

// The two-letter code of a language 1 to 9 ("En", "Zh", "Fr", "De", "Es", "Nl", "Pt", "Ja", "Ru");
// null for any other value.
const wchar_t *LanguageCode(long language);

// The file that a lookup in a language starts from: the language's file from the store, else
// from the resources, else the English file from the store, else from the resources; null when
// none exists. Language 0 is the current language.
class CResourceFile;
CResourceFile *BaseResourceFile(long language);
