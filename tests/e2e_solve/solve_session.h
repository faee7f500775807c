// The Solve app on a running calculator: made the current app from Home, its data block and its
// Symbolic view's callbacks reached on the calculator's thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/curve/graphing_symb.h"
#include "apps/solve/solve_app.h"
#include "objects/eval/zqobj.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"

namespace solvesession {

using Symb = TGraphingSymb<TSolveData>;

// STARTAPP("Solve") at Home, then back to Home with Solve the current app.
inline void StartSolve(CCalcHarness &h) {
  homeentry::EnterAndWait(h, L"STARTAPP(\"Solve\")");
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(TSolveData::Current(), nullptr) << "Solve is the current app"; });
}

// Equation n (1 to 9, 0 for E0) entered as the Symbolic view enters it: the text parsed and set.
// A null text clears it.
inline bool SetEquation(long n, const wchar_t *text) {
  const long g = n == 0 ? 9 : n - 1;
  if (text == nullptr) return Symb::SetFormulaCB(g, 2, nullptr);
  zqObj object;
  return object.Parse(text) && Symb::SetFormulaCB(g, 2, object.Get());
}

inline std::wstring CurrentVariable(CCalcHarness &h) {
  std::wstring name;
  h.RunOnCalc([&](CCalc &) { name = TSolveData::Current()->plot.cCurrVar; });
  return name;
}

}  // namespace solvesession
