// User keys through the calculator's own loop: a program's key definitions replace, swallow or
// type for a key while user keys are on, and only for the next key in one-shot mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/key_text_buffer.h"

namespace {

// Keys redefined: Sin acts as Enter, Cos is disabled, Tan types a text, Log returns a value that is
// no key; Ln is a function without the key mark.
constexpr wchar_t Source[] =
    L"KEY K_Sin() BEGIN RETURN 30; END;\n"
    L"KEY K_Cos() BEGIN RETURN -1; END;\n"
    L"KEY K_Tan() BEGIN RETURN \"ABC\"; END;\n"
    L"KEY K_Log() BEGIN RETURN 999; END;\n"
    L"KEY KS_Plus() BEGIN RETURN 44; END;\n"
    L"KEY KS_Tan() BEGIN RETURN \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\"; END;\n"
    L"EXPORT K_Ln() BEGIN RETURN 30; END;\n";

void AddKeyProgram(CCalc &calc, uint8_t mode) {
  CProgram *program = new CProgram(L"UserKeys", true);
  wchar_t *text = static_cast<wchar_t *>(malloc(sizeof Source));
  wmemcpy(text, Source, sizeof Source / sizeof Source[0]);
  ASSERT_TRUE(program->SetSource(text, true, false));
  ASSERT_GE(calc.AddProgram(program), 0);
  calc.more.UserKeys = mode;
}

struct TAfter {
  std::wstring line;
  long history = 0;
  uint8_t mode = 0;
};

TAfter Press(CCalcHarness &harness, std::initializer_list<long> keys) {
  for (long key : keys) EXPECT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
  TAfter after;
  harness.RunOnCalc([&](CCalc &calc) {
    // The entry itself: Home's text report gives the newest result once the line is empty.
    const wchar_t *line = CalcElements.commandLine->GetText(false, false);
    after.line = line != nullptr ? line : L"";
    after.history = calc.calcData.stackSize;
    after.mode = calc.more.UserKeys;
  });
  return after;
}

TEST(UserKeys, ReplaceSwallowOrTypeForTheKey) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddKeyProgram(calc, 2); });
  const TAfter entered = Press(harness, {K_2, K_Sin});
  EXPECT_EQ(entered.history, 2) << "30 acts as Enter";
  EXPECT_EQ(entered.line, L"");
  EXPECT_EQ(entered.mode, 2) << "user keys stay on";
  EXPECT_EQ(Press(harness, {K_2, K_Cos}).line, L"2") << "-1 disables the key";
  EXPECT_EQ(Press(harness, {K_Tan}).line, L"2ABC") << "a string is typed";
  EXPECT_EQ(Press(harness, {KS_Plus}).line, L"2ABC3") << "a key code is pressed instead";
  EXPECT_EQ(Press(harness, {K_Log}).line, L"2ABC3LOG()") << "a result that is no key leaves the key";
  EXPECT_EQ(Press(harness, {K_Ln}).line, L"2ABC3LOG(LN())") << "only functions marked as keys count";
}

TEST(UserKeys, ALongTextIsCutToTheKeyTextBuffer) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddKeyProgram(calc, 2); });
  EXPECT_EQ(Press(harness, {KS_Tan}).line, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
}

TEST(UserKeys, OneShotModeLooksUpOnlyTheNextKey) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddKeyProgram(calc, 1); });
  const TAfter first = Press(harness, {K_Tan});
  EXPECT_EQ(first.line, L"ABC");
  EXPECT_EQ(first.mode, 0);
  EXPECT_EQ(Press(harness, {K_Tan}).line, L"ABCTAN()");
}

TEST(UserKeys, OffLeavesEveryKeyAlone) {
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { AddKeyProgram(calc, 0); });
  EXPECT_EQ(Press(harness, {K_Tan, K_Cos}).line, L"TAN(COS())");
}

// The shift key, and Help in the shifted plane.
constexpr long ShiftKey = 41;
constexpr long ShiftedHelp = K_Help + kKeysPerPlane;

// The user-key mark of the title bar's indicators: gold pixels in its top-left corner.
long MarkPixels(CCalcHarness &harness) {
  long n = 0;
  for (long y = 0; y < 18; ++y)
    for (long x = 0; x < 32; ++x) n += harness.Pixel(x, y) == 0xFFD700u;
  return n;
}

TEST(UserKeys, ShiftHelpCyclesTheModeAndTheTitleBarShowsIt) {
  CCalcFolder folder;
  CCalcHarness harness;
  EXPECT_EQ(MarkPixels(harness), 0);
  const TAfter once = Press(harness, {ShiftKey, K_Help});
  EXPECT_EQ(once.mode, 1);
  EXPECT_GT(MarkPixels(harness), 0) << "the next key is a user key";
  const TAfter locked = Press(harness, {ShiftedHelp});
  EXPECT_EQ(locked.mode, 2);
  EXPECT_GT(MarkPixels(harness), 0) << "user keys locked";
  EXPECT_EQ(Press(harness, {ShiftedHelp}).mode, 0);
  EXPECT_EQ(MarkPixels(harness), 0);
}

}  // namespace
