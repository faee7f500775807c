// A store the CAS makes while a calculator program runs goes where the name leads: a local of the
// program hides a CAS variable of the same name, also when the value stored is a quotient that
// outgrew the decimals of the entry and is kept bounded.
#include <gtest/gtest.h>

#include <string>

#include "cas/variables.h"
#include "tests/support/calc_programs.h"
#include "tests/support/home_entries.h"

namespace {

TEST(CasProgramStore, AProgramsLocalHidesACasVariableOfItsName) {
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    PurgeAllCasVar();
    AddProgram(calc, L"ZQSTORE",
               L"EXPORT ZQLOCAL(k)\nBEGIN\n  LOCAL zqg;\n"
               L"  IF k THEN CAS(\"zqg:=(3/2)^4000*1.5\"); ELSE CAS(\"zqg:=2.5\"); END;\n"
               L"  RETURN zqg;\nEND;");
  });
  EXPECT_EQ(homeentry::Eval(harness, L"CAS(\"zqg:=5\")"), L"5");
  EXPECT_EQ(homeentry::Eval(harness, L"ZQLOCAL(0)"), L"2.5");
  // (3/2)^4000*1.5 is about 1E704: the calculator's largest number in the program's local.
  EXPECT_EQ(homeentry::Eval(harness, L"ZQLOCAL(1)"), L"9.99999999999\u1D07499");
  EXPECT_EQ(homeentry::Eval(harness, L"CAS(\"zqg\")"), L"5") << "the CAS variable is not the program's local";
  harness.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
}

}  // namespace
