// Home end to end through the calculator's own loop: keys type their texts into the command line,
// Enter evaluates the entry, and the entry and its result join the history and are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <variant>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/key_text.h"
#include "eqw/edit/editor_window.h"
#include "home/home_list.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"
#include "tests/support/nested_loops.h"
#include "ui/windows/clipboard.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

std::wstring Printed(const TZQObj *obj) {
  wchar_t *text = obj != nullptr ? obj->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"<null>";
  std::free(text);
  return s;
}

struct THistory {
  long size = 0;
  std::wstring entry, result, ans, ucmd1, lastAlg;
  uint32_t entryTag = 0, resultTag = 0;
  bool lineEmpty = false;
  long resultX = 0, resultWidth = 0, resultTop = 0, resultHeight = 0, listTop = 0;
};

THistory ReadHistory(CCalcHarness &harness) {
  THistory h;
  harness.RunOnCalc([&](CCalc &calc) {
    h.size = calc.calcData.stackSize;
    if (h.size >= 2) {
      h.result = Printed(calc.stacko[0]);
      h.entry = Printed(calc.stacko[1]);
      h.resultTag = calc.calcData.stackProperty[0].tag;
      h.entryTag = calc.calcData.stackProperty[1].tag;
    }
    h.ans = Printed(calc.Ans);
    h.ucmd1 = calc.RecentCommand(0) != nullptr ? calc.RecentCommand(0) : L"";
    h.lastAlg = calc.LastCmd(CCalc::LastAlgCmd) != nullptr ? calc.LastCmd(CCalc::LastAlgCmd) : L"";
    h.lineEmpty = CalcElements.commandLine != nullptr && CalcElements.commandLine->IsEmpty();
    if (auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList)) {
      const HomeScreen::TItemLayout &r = list->items[0];
      h.resultX = r.x;
      h.resultWidth = r.width;
      h.resultHeight = r.height;
      h.resultTop = list->y + HomeScreen::TitleHeight + (list->height - HomeScreen::TitleHeight) -
                    HomeScreen::BottomGap - r.groupHeight + r.y;
      h.listTop = list->y;
    }
  });
  return h;
}

void Type(CCalcHarness &harness, std::initializer_list<long> keys) {
  for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
}

TEST(KeyText, DigitKeysTypeTheirDigits) {
  const struct {
    long code;
    const wchar_t *text;
  } cases[] = {{43, L"2"}, {44, L"3"}, {50, L"+"}, {47, L"0"}, {KS_Plus, L"Ans"}, {KA_2, L"Z"}, {KSA_2, L"z"}};
  for (const auto &c : cases) {
    const wchar_t *text = FindInKeyToText(c.code);
    ASSERT_NE(text, nullptr) << c.code;
    EXPECT_STREQ(text, c.text) << c.code;
  }
  EXPECT_EQ(FindInKeyToText(K_Enter), nullptr);
  EXPECT_EQ(GetKeyInfo(kKeyCodeCount), nullptr);
}

TEST(KeyText, FunctionKeysTakeTheirParenthesesAndCasForms) {
  TTextEvent e{};
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sin, false, false));
  EXPECT_STREQ(e.text, L"SIN()");
  EXPECT_EQ(int16_t(e.cursorBack), -1);
  EXPECT_EQ(e.flags, KeyTextParentheses);
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sin, false, true));
  EXPECT_STREQ(e.text, L"sin()");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Sq, false, false));
  EXPECT_STREQ(e.text, L"^2");
  // Shift-alpha letters are lower case, upper case in the CAS.
  ASSERT_TRUE(BuildKeyText(&e, nullptr, KSA_Sin, false, true));
  EXPECT_STREQ(e.text, L"G");
  EXPECT_FALSE(BuildKeyText(&e, nullptr, K_Enter, false, false));
}

TEST(KeyText, CommaAndDotFollowTheSeparatorSetOutsideTheCas) {
  CCalc calc;
  calc.calcData.NumberSeparator = 4;
  calc.UpdateModes();
  TTextEvent e{};
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Comma, false, false));
  EXPECT_STREQ(e.text, L";");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Dot, false, false));
  EXPECT_STREQ(e.text, L",");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Comma, false, true));
  EXPECT_STREQ(e.text, L",");
  ASSERT_TRUE(BuildKeyText(&e, nullptr, K_Dot, false, true));
  EXPECT_STREQ(e.text, L".");
}

TEST(KeyText, ExponentKeyStartsANumberOnlyWhereNoneStands) {
  TKeyEvent key{msgKey, K_Eex};
  TTextEvent e{};
  ASSERT_TRUE(ConvertKeyToText(
      &key, &e, [] { return L'5'; }, false, false));
  EXPECT_STREQ(e.text, L"\u1D07");
  ASSERT_TRUE(ConvertKeyToText(
      &key, &e, [] { return wchar_t(0); }, false, false));
  EXPECT_STREQ(e.text, L"1\u1D07");
  ASSERT_TRUE(ConvertKeyToText(
      &key, &e, [] { return L'+'; }, false, true));
  EXPECT_STREQ(e.text, L"1e");
}

TEST(KeyText, ExponentKeyInAnEditorWindowTypesTheMarkAlone) {
  CFirmwareHarness harness;
  harness.RunOnFirmware([] {
    CEqw5 *editor = new CEqw5(Desktop, 0, 0, 320, 219, CEqw5Tree::ProgramDefaultAttributes, L"", L"", 0);
    TKeyEvent key{msgKey, K_Eex};
    TTextEvent e{};
    ASSERT_TRUE(ConvertKeyToText(
        &key, &e, [] { return wchar_t(0); }, false, false));
    EXPECT_STREQ(e.text, L"\u1D07");
    delete editor;
  });
}

TEST(HomeEntry, KeysTypeAndEnterEvaluatesIntoTheHistory) {
  CCalcFolder folder;
  CCalcHarness harness;
  Type(harness, {K_2, K_Plus, K_3});
  EXPECT_EQ(harness.KeyTargetText(), L"2+3");
  Type(harness, {K_Enter});
  const THistory h = ReadHistory(harness);
  ASSERT_EQ(h.size, 2);
  EXPECT_EQ(h.entry, L"2+3");
  EXPECT_EQ(h.result, L"5");
  EXPECT_EQ(h.resultTag, h.entryTag + CalcEntryIsResult);
  EXPECT_EQ(h.entryTag % 8, 0u);
  EXPECT_EQ(h.ans, L"5");
  EXPECT_EQ(h.ucmd1, L"2+3");
  EXPECT_EQ(h.lastAlg, L"2+3");
  EXPECT_TRUE(h.lineEmpty);
  // The result sits beside its entry at the right edge of the list, its margin aside, and is drawn
  // there.
  ASSERT_GT(h.resultWidth, 0);
  EXPECT_EQ(h.resultX + h.resultWidth, 320 - HomeScreen::RightMargin);
  long ink = 0;
  for (long y = h.resultTop; y < h.resultTop + h.resultHeight; ++y)
    for (long x = h.resultX; x < 320; ++x) ink += harness.Pixel(x, y) != harness.Pixel(0, h.resultTop);
  EXPECT_GT(ink, 0);
}

TEST(HomeEntry, KeysTypeTheDecimalMarkTheSeparatorSettingChose) {
  CCalcFolder folder;
  CCalcHarness harness;
  ASSERT_TRUE(harness.PostText(L"HSeparator:=5"));
  Type(harness, {K_Enter});
  ASSERT_EQ(ReadHistory(harness).size, 2);
  Type(harness, {K_1, K_Dot, K_5});
  EXPECT_EQ(harness.KeyTargetText(), L"1,5");
  Type(harness, {K_Enter});
  const THistory h = ReadHistory(harness);
  ASSERT_EQ(h.size, 4);
  EXPECT_EQ(h.entry, L"1,5");
  EXPECT_EQ(h.result, L"1,5");
}

TEST(HomeEntry, SelectedResultIsCopiedToTheCalculatorClipboard) {
  CCalcFolder folder;
  CCalcHarness harness;
  // The copied icon's wait would take the harness's own messages: the no-delay state skips it.
  harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
  Type(harness, {K_2, K_Plus, K_3, K_Enter});
  // Up from the empty command line selects the newest item, the result.
  Type(harness, {K_Up});
  long selected = -2;
  harness.RunOnCalc([&](CCalc &calc) { selected = static_cast<HomeScreen::CHomeList *>(calc.homeList)->selected; });
  ASSERT_EQ(selected, 0);
  Type(harness, {KS_View});
  std::wstring clip = L"<empty>";
  harness.RunOnCalc([&](CCalc &calc) {
    if (calc.Clipboard() != nullptr && calc.Clipboard()->kind == kClipboardText) clip = calc.Clipboard()->DataText();
  });
  EXPECT_EQ(clip, L"5");
}

TEST(HomeEntry, EnterOnAnEmptyLineRepeatsAndAddsOnlyAResult) {
  CCalcFolder folder;
  CCalcHarness harness;
  Type(harness, {K_2, K_Plus, K_3, K_Enter});
  Type(harness, {K_Enter});
  const THistory h = ReadHistory(harness);
  ASSERT_EQ(h.size, 3);
  EXPECT_EQ(h.result, L"5");
  EXPECT_EQ(h.resultTag, h.entryTag);  // the two results of the same entry
  EXPECT_EQ(h.entry, L"5");
}

TEST(HomeEntry, SyntaxErrorLeavesTheHistoryAndTheLine) {
  CCalcFolder folder;
  CCalcHarness harness;
  Type(harness, {K_2, K_Plus, K_Enter});
  const THistory h = ReadHistory(harness);
  EXPECT_EQ(h.size, 0);
  EXPECT_FALSE(h.lineEmpty);
  EXPECT_EQ(h.ucmd1, L"");
  // Home's own message box tells the error and has the keys.
  bool boxShown = false;
  harness.RunOnCalc([&](CCalc &) { boxShown = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
  EXPECT_TRUE(boxShown);
}

// A store into a name that nothing defines asks whether to create it as a home variable: OK
// creates it and the store goes on; Cancel leaves the name unknown and the entry a syntax error.
TEST(HomeEntry, StoringIntoAnUnknownNameAsksToCreateIt) {
  struct TCase {
    long answer;
    long historySize;     // after the entry
    const wchar_t *then;  // the text of the box that has the keys afterwards, or empty
  };
  const TCase cases[] = {
      {K_Enter, 2, L""},
      {K_Esc, 0, L"Syntax Error"},
  };
  for (const TCase &c : cases) {
    CCalcFolder folder;
    CCalcHarness harness;
    ASSERT_TRUE(harness.PostText(L"abc:=5"));
    Type(harness, {K_Enter});
    EXPECT_EQ(harness.KeyTargetText(), L"abc does not exist. Create it?") << c.answer;
    Type(harness, {c.answer});
    nestedloops::Settle(harness);
    const THistory h = ReadHistory(harness);
    EXPECT_EQ(h.size, c.historySize) << c.answer;
    std::wstring boxText;
    harness.RunOnCalc([&](CCalc &) {
      if (dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr) boxText = L"box";
    });
    if (c.then[0] != 0) {
      EXPECT_EQ(boxText, L"box") << c.answer;
      EXPECT_EQ(harness.KeyTargetText(), c.then) << c.answer;
      continue;
    }
    EXPECT_EQ(boxText, L"") << c.answer;
    EXPECT_EQ(h.result, L"5");
    ASSERT_TRUE(harness.PostText(L"abc*2"));
    Type(harness, {K_Enter});
    EXPECT_EQ(ReadHistory(harness).result, L"10") << "the new variable holds the stored value";
  }
}

TEST(HomeEntry, CommandLineNeverTakesMoreThanTwoThirdsOfTheSharedHeight) {
  CCalcFolder folder;
  CCalcHarness harness;
  long shared = 0;
  harness.RunOnCalc(
      [&](CCalc &calc) { shared = CalcElements.commandLine->y + CalcElements.commandLine->height - calc.homeList->y; });
  // Nested fractions make the entry taller than the screen.
  for (int i = 0; i < 12; ++i) Type(harness, {K_1, K_Div});
  long lineHeight = 0, listHeight = 0, lineTop = 0;
  harness.RunOnCalc([&](CCalc &calc) {
    lineHeight = CalcElements.commandLine->height;
    lineTop = CalcElements.commandLine->y;
    listHeight = calc.homeList->height;
  });
  EXPECT_EQ(lineHeight, shared * 2 / 3);
  EXPECT_EQ(listHeight + lineHeight, shared);
  EXPECT_EQ(lineTop, listHeight);
}

// The bracket keys type their pair at once; a closing bracket then typed on the PC keyboard ends
// the pair in every entry mode instead of adding a bracket of its own. A closing quotation mark
// ends its string alike.
TEST(HomeEntry, ATypedClosingBracketEndsTheBracketKeysPair) {
  struct TCase {
    const wchar_t *entryMode;  // the Entry setting typed at Home
    std::vector<std::variant<long, const wchar_t *>> typed;
    const wchar_t *result;
  };
  const TCase cases[] = {
      {L"Entry:=0", {K_Paren, L"1+2", L")", L"*3"}, L"9"},
      {L"Entry:=0", {K_Paren, L"2*", K_Paren, L"3+4", L")", L")", L"^2"}, L"196"},
      {L"Entry:=1", {K_Paren, L"1+2", L")", L"*3"}, L"9"},
      {L"Entry:=1", {KS_8, L"1,2", L"}", L"*2"}, L"{2,4}"},
      {L"Entry:=2", {KS_8, L"1,2", L"}"}, L"{1,2}"},
      // A string typed on the PC keyboard: the first quotation mark opens the string, the second
      // one closes it.
      {L"Entry:=0", {L"\"", L"hello", L"\"", L"+1"}, L"\"hello1\""},
      {L"Entry:=2", {L"\"", L"hi", L"\""}, L"\"hi\""},
  };
  for (const TCase &c : cases) {
    CCalcFolder folder;
    CCalcHarness harness;
    ASSERT_TRUE(harness.PostText(c.entryMode));
    // A new Home view takes the entry mode.
    Type(harness, {K_Enter, K_Cas, K_Home, KS_Esc});
    std::wstring line;
    for (const auto &step : c.typed) {
      if (const long *key = std::get_if<long>(&step))
        ASSERT_TRUE(harness.PostKey(*key));
      else
        ASSERT_TRUE(harness.PostText(std::get<const wchar_t *>(step)));
    }
    harness.WaitIdle();
    line = harness.KeyTargetText();
    Type(harness, {K_Enter});
    std::wstring result = L"<none>";
    harness.RunOnCalc([&](CCalc &calc) {
      auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
      wchar_t *text = list != nullptr && Desktop->keyTarget == list ? list->DoGetItem(0, 1) : nullptr;
      if (text != nullptr) result = text;
      std::free(text);
    });
    EXPECT_EQ(result, c.result) << c.entryMode << ", typed as " << std::string(line.begin(), line.end());
  }
}

}  // namespace
