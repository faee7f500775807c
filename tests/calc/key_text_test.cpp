// The generated key-to-text table against the keyboard's published table, and the texts keys type
// under RPN entry, in the CAS view and for the variable key.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "calc/core/calc.h"
#include "calc/core/key_text.h"
#include "objects/eval/calc_state.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/key_text_buffer.h"

namespace {

std::wstring Or(const wchar_t *text) { return text != nullptr ? text : L"<none>"; }

constexpr uint8_t A = KeyTrailingSpace, S = KeySpacing, P = KeyParentheses;

// An expected table row. A null name marks a code without a name. An empty rpn or cas means no
// text of its own: K_Sin has an empty rpn and still types SIN under RPN entry. A cursor of -1 puts
// the cursor one place back, as between the two quotes of KS_Paren.
struct TRow {
  long code;
  const wchar_t *name;
  THelpID help;
  uint8_t flags;
  const wchar_t *text, *rpn, *cas;
  int cursor;
};

TEST(KeyTable, RowsAsTheKeyboardDefinesThem) {
  const TRow rows[] = {
      {K_Apps, L"K_Apps", 0x571, 0, L"", L"", L"", 0},
      {KS_Apps, L"KS_Apps", 0x18, 0, L"", L"", L"", 0},
      {KS_Cas, L"KS_Cas", 0xd, 0, L"", L"", L"", 0},
      {K_Help, L"K_Help", 0x58f, 0, L"", L"", L"", 0},
      {K_Help + kKeysPerPlane, nullptr, 0x590, 0, L"", L"", L"", 0},  // shifted Help has no name
      {KS_On, nullptr, 0x5c4, 0, L"", L"", L"", 0},
      {kShiftKey, nullptr, 0x579, 0, L"", L"", L"", 0},  // the shift key
      {KA_Vars, L"KA_Vars", 0x5c4, 0, L"A", L"", L"a", 0},
      {KSA_Vars, L"KSA_Vars", 0x5c4, 0, L"a", L"", L"A", 0},
      {K_Power, L"K_Power", 0x559, A | S, L"^", L"", L"", 0},
      {KS_Power, L"KS_Power", 0x45e, A, L" NTHROOT ", L"", L"", 0},
      {K_Sin, L"K_Sin", 0x4c8, A | S | P, L"SIN", L"", L"sin", -1},
      {KS_Ln, L"KS_Ln", 0x567, A | S | P, L"e^", L"EXP", L"", -1},
      {K_Log, L"K_Log", 0x43d, A | S | P, L"LOG", L"", L"log10", -1},
      {K_Sq, L"K_Sq", 0x558, A | S, L"^2", L"\u00B2", L"", 0},
      {KS_Sq, L"KS_Sq", 0x568, A | S, L"\u221A", L"", L"", 0},
      {K_Neg, L"K_Neg", 0x45a, 0, L"\u2212", L"", L"", 0},
      {KS_Paren, L"KS_Paren", 0x580, 0, L"''", L"", L"", -1},
      {K_Comma, L"K_Comma", 0x55b, 0, L"", L"", L"", 0},
      {KS_Enter, L"KS_Enter", 0x591, A | S | P, L"approx", L"", L"", -1},
      {K_Eex, L"K_Eex", 0x565, 0, L"1\u1D07", L"", L"1e", 0},
      {KS_Eex, L"KS_Eex", 0x57c, A, L"\u25B6", L"", L"", 0},
      {KS_Div, L"KS_Div", 0x56b, A, L"\uE004", L"", L"", 0},
      {KS_Mul, L"KS_Mul", 0x56c, 0, L"\u2221", L"", L"", 0},
      {KS_2, L"KS_2", 0x50d, 0, L"\uE003", L"", L"", 0},
      {KA_2, L"KA_2", 0x5c4, 0, L"Z", L"", L"z", 0},
      {KS_3, L"KS_3", 0x508, S, L"\u03C0", L"", L"", 0},
      {KA_3, L"KA_3", 0x5c4, 0, L"#", L"", L"", 0},
      {KA_Minus, L"KA_Minus", 0x5c4, 0, L":", L"", L"", 0},
      {KA_0, L"KA_0", 0x5c4, 0, L"\"\"", L"", L"", -1},
      {KSA_Dot, L"KSA_Dot", 0x5c4, 0, L"=", L"", L"", 0},
      {KS_Space, L"KS_Space", 0x58c, 0, L"_", L"", L"", 0},
      {KS_Plus, L"KS_Plus", 0x361, 0, L"Ans", L"", L"", 0},
      {KA_Plus, L"KA_Plus", 0x5c4, 0, L";", L"", L"", 0},
  };
  for (const TRow &r : rows) {
    const TKeyInfo *info = GetKeyInfo(r.code);
    // An assertion rather than an expectation, because the lines below read through the pointer.
    ASSERT_NE(info, nullptr) << r.code;
    EXPECT_EQ(info->code, r.code);
    EXPECT_EQ(Or(info->name), Or(r.name)) << r.code;
    EXPECT_EQ(info->help, r.help) << r.code;
    EXPECT_EQ(info->flags, r.flags) << r.code;
    // EXPECT_STREQ tells null from "", so a key that types nothing must hold an empty string.
    EXPECT_STREQ(info->text, r.text) << r.code;
    EXPECT_STREQ(info->rpnText, r.rpn) << r.code;
    EXPECT_STREQ(info->casText, r.cas) << r.code;
    EXPECT_EQ(info->cursor, r.cursor) << r.code;
  }
}

TEST(KeyTable, StoredKeyByKeyWithTheStatesNamesAndHelp) {
  const wchar_t *prefixes[] = {L"K_", L"KS_", L"KA_", L"KSA_"};
  for (long code = 0; code < kKeyCodeCount; ++code) {
    // A code is key + state * kKeysPerPlane, but the table keeps the four states of one key side
    // by side. Shifted Help is K_Help + kKeysPerPlane, so its state is 1 and its row is K_Help * 4
    // + 1.
    const long key = code % kKeysPerPlane, state = code / kKeysPerPlane;
    const TKeyInfo *info = GetKeyInfo(code);
    ASSERT_EQ(info, &KeyToTextTable[key * 4 + state]);
    EXPECT_EQ(info->code, code);
    // States 2 and 3, the KA_ and KSA_ planes, share one help id. The reverse does not hold: KS_On
    // has the same id in state 1.
    if (state >= 2) {
      EXPECT_EQ(info->help, 0x5c4) << code;
    }
    if (info->name != nullptr) {
      EXPECT_EQ(wcsncmp(info->name, prefixes[state], wcslen(prefixes[state])), 0) << code;
    }
    if (key == kShiftKey) {
      EXPECT_EQ(info->name, nullptr);
    }
  }
  // Valid codes run from 0 to kKeyCodeCount - 1, and the first code on either side gives null.
  EXPECT_EQ(GetKeyInfo(-1), nullptr);
  EXPECT_EQ(GetKeyInfo(kKeyCodeCount), nullptr);
}

// Runs body with the cursor context of the command line's tree set to context, and no line.
template <typename Body>
void WithContext(long context, Body body) {
  // The hook lambda captures nothing, so the value it returns needs static storage.
  static long current;
  current = context;
  auto saved = WindowHooks.calc.entryCursorContext;
  CCommandLine *line = CalcElements.commandLine;
  WindowHooks.calc.entryCursorContext = [] { return current; };
  CalcElements.commandLine = nullptr;
  // A failed ASSERT in body returns from the lambda only, so the hook and the command line are
  // still put back.
  body();
  WindowHooks.calc.entryCursorContext = saved;
  CalcElements.commandLine = line;
}

TEST(KeyText, RpnTextsOnlyInATextContext) {
  TTextEvent e{};
  WithContext(4, [&] {
    ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sq, true, false));
    EXPECT_STREQ(e.text, L"\u00B2 ");
    ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sin, true, false));
    EXPECT_STREQ(e.text, L"SIN ");
    // The row's cursor of -1 is not used here: without brackets there is nothing to step back
    // into.
    EXPECT_EQ(e.cursorBack, 0u);
    EXPECT_EQ(e.flags, 0u) << "no brackets under the spacing rule";
  });
  // The RPN argument is true here too, but these contexts keep the plain text and add no trailing
  // blank.
  for (long context : {0L, 1L, 3L}) {
    WithContext(context, [&] {
      ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sq, true, false));
      EXPECT_STREQ(e.text, L"^2") << context;
    });
  }
  WithContext(2, [&] {
    ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sq, true, false));
    EXPECT_STREQ(e.text, L"\u00B2") << "an RPN text, outside the spacing rule";
    ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sin, true, false));
    EXPECT_STREQ(e.text, L"SIN()");
    // The cast reads the field as a signed number, so the step back between the brackets compares
    // as -1.
    EXPECT_EQ(int16_t(e.cursorBack), -1);
  });
}

TEST(KeyText, ShiftAlphaLettersAreLowerCaseUpperInTheCas) {
  TTextEvent e{};
  ASSERT_TRUE(BuildKeyText(&e, nullptr, KSA_Sin, false, false));
  EXPECT_STREQ(e.text, L"g");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, KA_Sin, false, false));
  EXPECT_STREQ(e.text, L"G");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, KA_Sin, false, true));
  EXPECT_STREQ(e.text, L"g");
}

TEST(KeyText, TheKeyTextBufferIsNeverWrittenPast) {
  // A changed copy of the row goes in as the second argument, where the other tests pass null.
  TKeyInfo longText = *GetKeyInfo(K_Sin);
  const std::wstring name(60, L'Q');
  longText.text = name.c_str();
  TTextEvent e{};
  WithContext(0, [&] { ASSERT_TRUE(BuildKeyText(&e, &longText, K_Sin, false, false)); });
  // The 60 letters are cut to leave room for the terminating zero.
  EXPECT_EQ(wcslen(e.text), size_t(kKeyTextBufferSize - 1));
  // This compares pointers: the event refers to the shared buffer, so a text must be read before
  // the next one is built.
  EXPECT_EQ(e.text, KeyTextBuffer());
}

std::wstring TypedAtHome(CCalcHarness &harness, std::initializer_list<long> keys) {
  for (long key : keys) EXPECT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
  return harness.KeyTargetText();
}

// The function's text leaves its trailing blank to the command line, which then presses Enter
// itself: the function acts on the number typed before it.
TEST(KeyTextAtHome, RpnEntryAfterADigitAppliesTheFunctionAtOnce) {
  // Declared before the harness, so the folder is destroyed after it.
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) { calc.SetEntryMode(CalcEntryRPN); });
  // The sine of 5 radians, with the same minus character that K_Neg types.
  EXPECT_EQ(TypedAtHome(harness, {K_5, K_Sin}), L"\u22120.958924274663");
}

TEST(KeyTextAtHome, TheVariableKeyTypesTheAppsVariable) {
  CCalcFolder folder;
  CCalcHarness harness;
  EXPECT_EQ(TypedAtHome(harness, {K_Xttn}), L"X");
}

}  // namespace
