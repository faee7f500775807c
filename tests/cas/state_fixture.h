// A fresh calculator state for each test of the CAS bridge, with the bridge's own hook records
// (CAS commands and matrices, names, derivatives) and its mode host installed.
#pragma once

#include "tests/builtins/vars_test_util.h"
#include "tests/support/cas_state.h"

namespace castest {

class WithCalc : public varstest::WithCalcOf<CTestCasState> {};

}  // namespace castest
