// A fresh calculator object for each test of the CAS bridge: its creation installs the bridge's
// hook records (CAS commands and matrices, modes, names, the terminal) that these tests go through.
#pragma once

#include "calc/calc.h"
#include "tests/builtins/vars_test_util.h"

namespace castest {

class WithCalc : public varstest::WithCalcOf<CCalc> {};

}  // namespace castest
