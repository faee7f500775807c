// What the host asks of the calculator besides keys: its periodic upkeep and the text for Copy.
#include <cstdlib>

#include "calc/core/calc.h"
#include "ui/windows/desktop.h"

void CCalc::RunUpkeep() { set_LEDs(); }

wchar_t *CCalc::GetCurrentText(long mode) {
  CDesktop *desktop = Desktop;
  if (desktop == nullptr || desktop->keyTarget == nullptr) return nullptr;
  wchar_t *buffer = nullptr;
  long length = 0, capacity = 0;
  desktop->keyTarget->DoGetTestSystemText(buffer, length, capacity, mode);
  if (buffer != nullptr && length == 0) {
    std::free(buffer);
    return nullptr;
  }
  return buffer;
}
