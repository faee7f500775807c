// Home entries for the calculator tests: an entry typed and waited for, and Ans read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/printed.h"
#include "ui/events/key_codes.h"

namespace homeentry {

// Types the entry, presses Enter and waits until the calculator is idle again.
inline void EnterAndWait(CCalcHarness &h, const wchar_t *entry) {
  ASSERT_TRUE(h.PostText(entry));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
}

// The printed value of Ans.
inline std::wstring Ans(CCalcHarness &h) {
  std::wstring ans;
  h.RunOnCalc([&](CCalc &calc) { ans = PrintedText(calc.Ans); });
  return ans;
}

}  // namespace homeentry
