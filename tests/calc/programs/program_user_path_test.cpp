// The program catalog, editor and runs reached the way a user does, by keys only: Shift+1, New, a
// typed name, the editor, Esc, and Run with a typed parameter. Each step waits for the window the
// step before opens, as a user looks before pressing the next key.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/keys.h"
#include "calc/views/programs/program_catalog.h"
#include "tests/calc/programs/program_views_support.h"
#include "ui/events/key_codes.h"

namespace {

using progtest::MakeProgram;
using progtest::Settle;
using progtest::Source;

TEST(ProgramUserPath, NewProgramTypedAndRunFromTheCatalog) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(KS_1));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  ASSERT_TRUE(firmware.PostKey(KeySoftKey1 + 1));  // New
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostText(L"Five"));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // the name into its field
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // OK
  firmware.WaitIdle();
  ASSERT_TRUE(Settle(firmware, ViewProgramEditor));
  ASSERT_TRUE(firmware.PostKey(K_Down));  // two lines down: the empty line of the skeleton
  ASSERT_TRUE(firmware.PostKey(K_Down));
  ASSERT_TRUE(firmware.PostText(L"RETURN 5;"));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  ASSERT_TRUE(Settle(firmware, ViewProgramCatalog));
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.services.programCount, 1);
    EXPECT_EQ(Source(calc.services.programs[0]), L"EXPORT Five()\nBEGIN\nRETURN 5;\nEND;\n");
    EXPECT_EQ(programs::SelectedRow(), 1);
  });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey6));  // Run
  firmware.WaitIdle();
  EXPECT_NE(firmware.KeyTargetText().find(L"5"), std::wstring::npos) << firmware.KeyTargetText();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // closes the result box
  firmware.WaitIdle();

  firmware.RunOnCalc([](CCalc &) {
    MakeProgram(L"Twice", L"EXPORT Twice(x)\nBEGIN\n  RETURN 2 * x;\nEND;\n");
    programs::RefreshCatalog();
    programs::SelectRow(1);
  });
  ASSERT_TRUE(firmware.PostKey(KeySoftKey6));  // Run: the parameter dialog
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostText(L"21"));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // the value into its field
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Enter));  // OK
  firmware.WaitIdle();
  EXPECT_NE(firmware.KeyTargetText().find(L"42"), std::wstring::npos) << firmware.KeyTargetText();
}

}  // namespace
