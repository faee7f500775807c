// A fresh calculator for each test of the setting and variable rows, and direct calls of their
// store handlers as the store operators make them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "builtins/vars.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace varstest {

// A fresh calculator state whose numbers print without digit groups (separator set 3); the tests
// of the wiring above the language make the calculator object itself the same way.
template <class TState = CTestCalcState>
std::unique_ptr<TState> PlainCalc() {
  auto calc = std::make_unique<TState>();
  calc->calcData.NumberSeparator = 3;
  calc->UpdateModes();
  return calc;
}

template <class TState>
class WithCalcOf : public ::testing::Test {
 protected:
  void SetUp() override { calc = PlainCalc<TState>(); }
  void TearDown() override { calc.reset(); }
  std::unique_ptr<TState> calc;
};
class WithCalc : public WithCalcOf<CTestCalcState> {};

// The row of a built-in name.
inline const TZQVarFuncDef *Row(const wchar_t *name) { return FindBuildInAll(name); }

// Stores value (owned by the caller's Obj) into the named row with the given indexes and returns
// the outcome as text: "error N", or the printed result.
inline std::wstring Store(const wchar_t *name, const TZQObj *value, const TZQObj **idx = nullptr, long n = 0) {
  const TZQVarFuncDef *row = Row(name);
  if (row == nullptr || row->store == nullptr) return L"(no store)";
  const TZQObj *none[1] = {nullptr};
  return langtest::Shown(row->store(row, const_cast<TZQObj *>(value), idx != nullptr ? idx : none, n));
}

}  // namespace varstest
