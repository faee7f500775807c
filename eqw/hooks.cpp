/*
 * Answers the equation writer's questions about settings, clipboard and thread from the window
 * system's records, with a fallback where a record is empty.
 */
#include "eqw/hooks.h"

#include <atomic>
#include <cstdlib>

#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"

TEqwHooks EqwHooks{};

long EqwEntryMode() { return CalcEntryMode(); }

bool EqwTextbookDisplay() {
  return WindowHooks.settings.word == nullptr || (CalcSettingsWord() & kSettingsTextbookResults) != 0;
}

void EqwCopyTextToClipboard(const wchar_t* text, bool take, bool quiet) {
  if (WindowHooks.calc.copyToClipboard) {
    WindowHooks.calc.copyToClipboard(text, take, quiet);
  } else if (take) {
    // With take the text belongs to this call, so it is freed even when no clipboard receives it.
    free(const_cast<wchar_t*>(text));
  }
}

namespace {
std::atomic<std::thread::id> firmwareThread{};
}

void EqwSetFirmwareThread(std::thread::id id) { firmwareThread.store(id); }

bool EqwOnFirmwareThread() {
  // A default id means no thread has been named.
  std::thread::id owner = firmwareThread.load();
  return owner == std::thread::id() || owner == std::this_thread::get_id();
}
