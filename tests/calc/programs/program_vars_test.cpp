// A program's exported variables seen from Home: read, read through the program's name, indexed
// and stored, the store reaching the program's own functions and kept in the program's file.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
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
  {
    CCalcHarness h([](CCalc &calc) {
      AddProgram(calc, L"PW", L"EXPORT vg:=7;\nEXPORT lv:={4,5,6};\nEXPORT Go()\nBEGIN\nRETURN vg*10;\nEND;");
    });
    EXPECT_EQ(ResultOf(h, L"vg"), L"7");
    EXPECT_EQ(ResultOf(h, L"PW.vg"), L"7") << "qualified by the program's name";
    EXPECT_EQ(ResultOf(h, L"lv(2)"), L"5") << "an index into the value";
    EXPECT_EQ(ResultOf(h, L"Go()"), L"70") << "the program's own function reads it";
    EXPECT_EQ(ResultOf(h, L"vg:=9"), L"9");
    EXPECT_EQ(ResultOf(h, L"Go()"), L"90");
    EXPECT_EQ(ResultOf(h, L"lv(1):=8"), L"{8,5,6}") << "the store gives the variable's new value";
    EXPECT_EQ(ResultOf(h, L"lv"), L"{8,5,6}");
    // The save of a quit (an idle save may have come first): it writes the programs marked changed.
    h.RunOnCalc([](CCalc &calc) { SaveAllCalcData(calc); });
  }
  // The stores marked the program for saving: a restarted calculator reads the new values from the
  // program's file.
  CCalcHarness restarted;
  EXPECT_EQ(ResultOf(restarted, L"vg"), L"9");
  EXPECT_EQ(ResultOf(restarted, L"lv"), L"{8,5,6}");
}

TEST(ProgramVariables, TopLevelVariablesThatAreNotExportedServeTheProgramsFunctions) {
  CCalcFolder folder;
  // A list declared LOCAL and one declared without a flag word: both are the program's own.
  struct Case {
    const wchar_t *name;
    const wchar_t *source;
  };
  const Case cases[] = {
      {L"PL", L"EXPORT pg:=5;\nLOCAL ph:=2;\nEXPORT Bump()\nBEGIN\nph:=ph+1;\nRETURN pg*100+ph;\nEND;"},
      {L"PN", L"pg2:=5;\nEXPORT Bump2()\nBEGIN\npg2:=pg2+1;\nRETURN pg2;\nEND;"},
  };
  CCalcHarness h([&](CCalc &calc) {
    for (const Case &c : cases) AddProgram(calc, c.name, c.source);
  });
  EXPECT_EQ(ResultOf(h, L"Bump()"), L"503") << "the initial value, then the function's store";
  EXPECT_EQ(ResultOf(h, L"Bump()"), L"504");
  EXPECT_EQ(ResultOf(h, L"pg"), L"5");
  EXPECT_EQ(ResultOf(h, L"Bump2()"), L"6");
  EXPECT_EQ(ResultOf(h, L"Bump2()"), L"7");
}

}  // namespace
