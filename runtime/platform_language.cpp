#include "runtime/platform_language.h"

#include <atomic>

namespace {

std::atomic<TLanguageId> currentLanguage{kFirstLanguage};

}  // namespace

TLanguageId GetCurrentLanguage() { return currentLanguage.load(); }

void SetCurrentLanguage(TLanguageId id) {
  if (id >= kFirstLanguage && id <= kLastLanguage) currentLanguage.store(id);
}
