#include "eqw/hooks.h"

#include <atomic>
#include <cstdlib>

TEqwCalcHooks EqwCalcHooks{};
TEqwObjectHooks EqwObjectHooks{};

long EqwEntryMode() { return EqwCalcHooks.entryMode ? EqwCalcHooks.entryMode() : 0; }

bool EqwTextbookDisplay() {
  return EqwCalcHooks.textbookDisplay ? EqwCalcHooks.textbookDisplay() : true;
}

void EqwCopyTextToClipboard(const wchar_t* text, bool take, bool quiet) {
  if (EqwCalcHooks.copyTextToClipboard) {
    EqwCalcHooks.copyTextToClipboard(text, take, quiet);
  } else if (take) {
    free(const_cast<wchar_t*>(text));
  }
}

namespace {
std::atomic<std::thread::id> firmwareThread{};
}

void EqwSetFirmwareThread(std::thread::id id) { firmwareThread.store(id); }

bool EqwOnFirmwareThread() {
  std::thread::id owner = firmwareThread.load();
  return owner == std::thread::id() || owner == std::this_thread::get_id();
}
