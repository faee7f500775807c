// The program list's pure parts: renaming a name inside a program text, and the alphabetical
// ranks of the catalog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/views/programs/program_list.h"
#include "tests/support/harness_calc.h"

namespace {

std::wstring Renamed(const wchar_t *text, const wchar_t *from, const wchar_t *to) {
  wchar_t *out = programs::RenameInText(text, from, to);
  if (out == nullptr) return L"<null>";
  std::wstring result = out;
  free(out);
  return result;
}

TEST(ProgramRename, ReplacesWholeNamesOutsideStringsAndComments) {
  struct Case {
    const wchar_t *text, *from, *to, *expected;
  } cases[] = {
      // A digit or an underscore before the name is a boundary; a letter or digit after it, or a
      // letter before it, makes it part of a longer name.
      {L"P1 X_P1 2P1 P10 XP1 \"P1\" //P1", L"P1", L"Q1", L"Q1 X_Q1 2Q1 P10 XP1 \"P1\" //P1"},
      {L"P1_2 P1é éP1", L"P1", L"Q1", L"P1_2 P1é éP1"},
      {L"P1(\"a\"\"P1\") P1", L"P1", L"Q1", L"Q1(\"a\"\"P1\") Q1"},
      {L"//P1\nP1", L"P1", L"Q1", L"//P1\nQ1"},
      {L"\"open P1", L"P1", L"Q1", L"\"open P1"},
  };
  for (const Case &c : cases) EXPECT_EQ(Renamed(c.text, c.from, c.to), c.expected) << c.text;
  // The new text is sized from the text: a longer name many times over fits.
  std::wstring many, expected;
  for (int i = 0; i < 40; ++i) {
    many += L"A ";
    expected += L"LongerName ";
  }
  EXPECT_EQ(Renamed(many.c_str(), L"A", L"LongerName"), expected);
  EXPECT_EQ(Renamed(L"", L"P1", L"Q1"), L"<null>");
  EXPECT_EQ(Renamed(L"QQQQ P", L"P", L""), L"QQQQ ");
}

TEST(ProgramRename, ShrinkingANameKeepsTheRestOfTheText) {
  EXPECT_EQ(Renamed(L"EXPORT Longname()\nBEGIN Longname(); END;", L"Longname", L"L"), L"EXPORT L()\nBEGIN L(); END;");
}

TEST(ProgramList, RanksFollowTheNamesWithoutCaseAndTheListKeepsItsOrder) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    for (const wchar_t *name : {L"cherry", L"apple", L"Banana"}) calc.AddProgram(new CProgram(name, true));
    programs::ProgramsAlphaSort();
    ASSERT_EQ(calc.services.programCount, 3);
    EXPECT_STREQ(calc.services.programs[0]->GetDisplayName(), L"cherry") << "the list order stays";
    EXPECT_EQ(calc.services.programs[0]->record.id, 2);
    EXPECT_EQ(calc.services.programs[1]->record.id, 0);
    EXPECT_EQ(calc.services.programs[2]->record.id, 1);
    EXPECT_STREQ(programs::ProgramAtRow(1, true)->GetDisplayName(), L"apple");
    EXPECT_STREQ(programs::ProgramAtRow(2, true)->GetDisplayName(), L"Banana");
    EXPECT_STREQ(programs::ProgramAtRow(1, false)->GetDisplayName(), L"cherry");
    EXPECT_EQ(programs::ProgramAtRow(4, false), nullptr);
    wchar_t name[40];
    programs::FreeProgramName(L"apple", name, 40);
    EXPECT_STREQ(name, L"apple_1");
    programs::FreeProgramName(L"date", name, 40);
    EXPECT_STREQ(name, L"date");
  });
}

}  // namespace
