// A program's exported variables seen from Home: read, read through the program's name, indexed
// and stored, the store reaching the program's own functions and marking the program for saving.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "apps/framework/program.h"
#include "calc/calc.h"
#include "tests/support/calc_programs.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_session.h"

namespace {

std::pair<std::wstring, std::wstring> LastEntry(CCalcHarness &h) {
  std::pair<std::wstring, std::wstring> last;
  h.RunOnCalc([&](CCalc &calc) {
    if (calc.calcData.stackSize >= 2) last = {PrintedText(calc.stacko[1]), PrintedText(calc.stacko[0])};
  });
  return last;
}

std::wstring ResultOf(CCalcHarness &h, const wchar_t *entry) {
  homeentry::EnterAndWait(h, entry);
  return LastEntry(h).second;
}

TEST(ProgramVariables, ExportedVariablesAreReadAndStoredFromHome) {
  CCalcFolder folder;
  CCalcHarness h([](CCalc &calc) {
    AddProgram(calc, L"PW", L"EXPORT vg:=7;\nEXPORT lv:={4,5,6};\nEXPORT Go()\nBEGIN\nRETURN vg*10;\nEND;");
  });
  EXPECT_EQ(ResultOf(h, L"vg"), L"7");
  EXPECT_EQ(ResultOf(h, L"PW.vg"), L"7") << "qualified by the program's name";
  EXPECT_EQ(ResultOf(h, L"lv(2)"), L"5") << "an index into the value";
  EXPECT_EQ(ResultOf(h, L"Go()"), L"70") << "the program's own function reads it";
  h.RunOnCalc([](CCalc &calc) {
    for (long i = 0; i < calc.services.programCount; ++i) calc.services.programs[i]->state &= ~ProgramChanged;
  });
  EXPECT_EQ(ResultOf(h, L"vg:=9"), L"9");
  EXPECT_EQ(ResultOf(h, L"Go()"), L"90");
  EXPECT_EQ(ResultOf(h, L"lv(1):=8"), L"{8,5,6}") << "the store gives the variable's new value";
  EXPECT_EQ(ResultOf(h, L"lv"), L"{8,5,6}");
  bool changed = false;
  h.RunOnCalc([&](CCalc &calc) {
    for (long i = 0; i < calc.services.programCount; ++i)
      changed |= (calc.services.programs[i]->state & ProgramChanged) != 0;
  });
  EXPECT_TRUE(changed) << "the program's file is written again with its new values";
}

}  // namespace
