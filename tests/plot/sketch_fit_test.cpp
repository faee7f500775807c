// Sketch-to-fit in the Function app's Plot view, end to end: a stroke drawn with a finger becomes
// a line, conferred to the first empty function slot, checked and traced.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cwchar>
#include <string>

#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "kit/plot/plot_state.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

namespace {

using homeentry::Enter;
using homeentry::Eval;

double Number(const std::wstring &text) {
  std::wstring plain;
  for (wchar_t c : text) plain += (c == L'\u2212' || c == L'-') ? L'-' : c == L'\u1D07' ? L'E' : c;
  return std::wcstod(plain.c_str(), nullptr);
}

// Moves the fake clock on. The pause lets the main loop find the queue empty and go on to its
// timers, as it does between a user's presses.
void Tick(CCalcHarness &h, uint32_t ms) {
  h.Advance(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  for (int i = 0; i < 3; ++i) h.WaitIdle();
}

}  // namespace

TEST(SketchFit, AStrokeBecomesTheFirstEmptyFunctionCheckedAndTraced) {
  CCalcFolder folder;
  CCalcHarness h;
  for (const wchar_t *name : {L"F1", L"F2", L"F3", L"F4", L"F5", L"F6", L"F7", L"F8", L"F9", L"F0"})
    Enter(h, (std::wstring(name) + L":=\"\"").c_str());
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Enter);  // the note that nothing is plotted
  h.WaitIdle();
  softkeys::Tap(h, 6);  // the full menu
  softkeys::Tap(h, 4);  // Sketch
  EXPECT_NE(h.KeyTargetText().find(L"FIT:0"), std::wstring::npos) << h.KeyTargetText();

  h.Touch(40, 150, 0);
  for (long x = 44; x <= 280; x += 4) {
    h.Touch(x, 150 - (x - 40) * 90 / 240, 0);
    h.WaitIdle();
  }
  h.WaitIdle();
  h.Release(0);
  h.WaitIdle();
  const std::wstring shown = h.KeyTargetText();
  EXPECT_NE(shown.find(L"FIT:1 "), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"X"), std::wstring::npos) << shown;

  h.PostKey(K_Enter);
  h.WaitIdle();
  for (int i = 0; i < 20; ++i) Tick(h, 50);
  const double left = Number(Eval(h, L"F1(-12)"));
  const double right = Number(Eval(h, L"F1(12)"));
  // Two rounding tolerances of 7 pixels of 0.1.
  EXPECT_NEAR(left, -4.1, 1.5) << Eval(h, L"F1");
  EXPECT_NEAR(right, 4.9, 1.5) << Eval(h, L"F1");
  EXPECT_EQ(Eval(h, L"ISCHECK(1)"), L"1");
  // The tool waits for the next sketch.
  EXPECT_NE(h.KeyTargetText().find(L"FIT:"), std::wstring::npos) << h.KeyTargetText();

  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText().find(L"FIT:"), std::wstring::npos);
  TPlotState state;
  h.RunOnCalc([&](CCalc &calc) { state = calc.plotState; });
  EXPECT_TRUE(state.IsTracing());
  EXPECT_EQ(state.tracedFormula, 0u);
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Eval(h, L"ISCHECK(1)"), L"1");
}
