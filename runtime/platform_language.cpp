/*
 * Keeps the language id in one atomic and signals the shell on a change.
 */
#include "runtime/platform_language.h"

#include <atomic>

#include "runtime/platform_signals.h"

namespace {

std::atomic<TLanguageId> currentLanguage{kFirstLanguage};

}  // namespace

TLanguageId GetCurrentLanguage() { return currentLanguage.load(); }

void SetCurrentLanguage(TLanguageId id) {
  if (id < kFirstLanguage || id > kLastLanguage) return;
  // The exchange lets only one of two threads setting the same new id announce it.
  if (currentLanguage.exchange(id) != id) emit PlatformSignals().languageChanged();
}
