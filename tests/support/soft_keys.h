// The soft keys as a user meets them: a finger on key n of the bar under the screen, and the label
// the bar shows on a key.
#pragma once

#include <string>

#include "tests/support/harness.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace softkeys {

// The bar's top row on the desktop and the row a finger taps, halfway down its keys.
inline constexpr long kBarTop = 219;
inline constexpr long kTapRow = kBarTop + Cmenu::kKeyHeight / 2;

// Taps soft key n (1 to 6) in its middle and waits until the firmware has handled the tap.
inline void Tap(CFirmwareHarness &h, long n) {
  h.Touch(Cmenu::kKeyStride * (n - 1) + Cmenu::kKeyStride / 2, kTapRow, 0);
  h.Release(0);
  h.WaitIdle();
}

// The label of soft key n (1 to 6) on the bar now; empty for a blank key or without a bar. On the
// firmware's thread.
inline std::wstring Label(long n) {
  const wchar_t *text = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->GetMenuItemText(n - 1) : nullptr;
  return text != nullptr ? text : L"";
}

// The same, read from the test's thread.
inline std::wstring Label(CFirmwareHarness &h, long n) {
  std::wstring out;
  h.RunOnFirmware([&] { out = Label(n); });
  return out;
}

}  // namespace softkeys
