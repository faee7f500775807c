// Helpers of the memory screens' tests: waiting for a queued view, the message box on screen and
// the soft keys pressed by touch.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace memtest {

// Waits until view is current (a queued view runs at the top of a later pass of the loop).
inline bool Settle(CCalcHarness &firmware, const TView *view) {
  for (long tries = 0; tries < 400; ++tries) {
    bool shown = false;
    firmware.RunOnCalc([&](CCalc &calc) { shown = calc.currentView == view; });
    if (shown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The text of the message box that has the keys; empty when none has them.
inline std::wstring BoxText(CCalcHarness &firmware) {
  std::wstring text;
  firmware.RunOnCalc([&](CCalc &) {
    if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) text = box->text;
  });
  return text;
}

}  // namespace memtest
