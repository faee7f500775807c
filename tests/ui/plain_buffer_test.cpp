// The command line's plain buffer and its selection menu, and the menu keys of the window base.
#include "tests/ui/cmdline_test_util.h"
#include "ui/windows/calc_state_words.h"

#include <cwchar>

namespace {

using namespace cmdlinetest;

class PlainBuffer : public CmdLineFixture {
 protected:
  void SetUp() override {
    CmdLineFixture::SetUp();
    // With ansFor set, an operator typed into the empty line gets "Ans" in front of it, as the
    // first test checks.
    line->ansFor = owner;
    BringUp(true);
    // The line without a tree, as while its status is parked.
    line->SaveStatus();
    desktop->SetTarget(line, nullptr, nullptr, 0, 0);
  }
  void TearDown() override {
    // The parked tree comes back first, so the base fixture takes down the line in the state it
    // had set up.
    line->RestoreStatus();
    CmdLineFixture::TearDown();
  }
  // The cache can be null while nothing has been typed, which counts as empty text.
  std::wstring Text() const { return line->textCache ? line->textCache : L""; }
};

TEST_F(PlainBuffer, TypedTextAndAns) {
  EXPECT_TRUE(Type(L"+"));
  EXPECT_EQ(Text(), L"Ans+");
  EXPECT_EQ(line->cursor, 4);
  EXPECT_TRUE(Type(L"2"));
  EXPECT_EQ(Text(), L"Ans+2");
}

TEST_F(PlainBuffer, ControlCharactersShowAsSpaces) {
  Type(L"1\r2\n3");
  EXPECT_EQ(Text(), L"1 2 3");
}

TEST_F(PlainBuffer, BufferGrowsAndCursorStaysInRange) {
  std::wstring longText(100, L'x');
  EXPECT_TRUE(line->AddText(false, longText.c_str(), 0));
  EXPECT_EQ(line->cursor, 100);
  EXPECT_GT(line->capacity, 100);
  // The last argument moves the cursor after the text is inserted: 100 + 2 - 500 is limited to 0.
  // The next call inserts at 0, and 1 + 500 is limited to the text's length.
  EXPECT_TRUE(line->AddText(false, L"ab", -500));
  EXPECT_EQ(line->cursor, 0);
  EXPECT_TRUE(line->AddText(false, L"c", 500));
  EXPECT_EQ(line->cursor, long(Text().size()));
  EXPECT_FALSE(line->AddText(false, L"", 0));
}

TEST_F(PlainBuffer, SkipAndReplaceOfATextEvent) {
  Type(L"abcd");
  line->cursor = 1;
  std::wstring x = L"X";
  TTextEvent e{msgText, x.data(), 0, 0, 2, 2, 0};  // move to 3, replace "bc"
  line->TextEvent(&e);
  EXPECT_EQ(Text(), L"aXd");
  // 0x80 is a signed byte, and the 0xFFFF is -1 in sixteen bits, a move made after the insertion.
  // The cursor goes from 2 to 0, to 1 behind the new X, and back to 0.
  TTextEvent back{msgText, x.data(), 0, uint32_t(-1) & 0xFFFF, 0x80, 0, 0};  // skip -128: clamped
  line->TextEvent(&back);
  EXPECT_EQ(line->cursor, 0);
  EXPECT_EQ(Text(), L"XaXd");
}

TEST_F(PlainBuffer, DeletingBeforeTheCursor) {
  Type(L"12345");
  EXPECT_TRUE(line->DelAtCursor(2));
  EXPECT_EQ(Text(), L"123");
  // The result tells whether text remains, so false does not mean that nothing was deleted. With
  // the cursor at 3, the 10 becomes 3.
  EXPECT_FALSE(line->DelAtCursor(10));  // limited to the cursor; the text is gone
  EXPECT_EQ(Text(), L"");
  EXPECT_FALSE(line->DelAtCursor(1));
}

TEST_F(PlainBuffer, EscClearsAndLeftRightMove) {
  Type(L"ab");
  EXPECT_TRUE(Key(K_Left));
  EXPECT_EQ(line->cursor, 1);
  EXPECT_TRUE(Key(K_Right));
  // At the end of the text the key is still taken, but the cursor stays at 2.
  EXPECT_TRUE(Key(K_Right));
  EXPECT_EQ(line->cursor, 2);
  EXPECT_TRUE(Key(K_Esc));
  EXPECT_TRUE(line->IsEmpty());
  EXPECT_FALSE(line->flags & CCommandLine::kCursorShown);
}

TEST_F(PlainBuffer, AllTwiceLeavesNoSelection) {
  Type(L"abc");
  CmdLineOnClickALL(nullptr, 3);
  EXPECT_TRUE(line->selAll);
  EXPECT_EQ(line->selEnd, 3);
  CmdLineOnClickALL(nullptr, 3);
  EXPECT_FALSE(line->selAll || line->selActive || line->selMarking);
  // -1 at both ends stands for no selection, since 0 is a valid position.
  EXPECT_EQ(line->selStart, -1);
  EXPECT_EQ(line->selEnd, -1);
}

TEST_F(PlainBuffer, CuttingEverythingLeavesAnEmptyOneLineTree) {
  Type(L"abc");
  CmdLineOnClickALL(nullptr, 3);
  CmdLineOnClickCUT(nullptr, 4);
  EXPECT_EQ(clipboard, L"abc");
  // Cutting everything gives the line a new tree although it had none. The fixture knows only the
  // parked one, so this test has to free the new one.
  ASSERT_NE(line->eq, nullptr);
  EXPECT_TRUE(line->IsEmpty());
  EXPECT_TRUE(line->eq->Is1D());
  EXPECT_EQ(line->selStart, -1);
  delete line->eq;  // the parked entry comes back in TearDown
  line->eq = nullptr;
}

TEST_F(PlainBuffer, MarkedCopyKeepsTheSelection) {
  Type(L"hello");
  line->cursor = 1;
  CmdLineOnClickBEGIN(nullptr, 0);
  EXPECT_EQ(line->selStart, 1);
  // No end is marked, so the copy uses the cursor as the end: positions 1 to 4 of "hello" give
  // "ell".
  line->cursor = 4;
  CmdLineOnClickCOPY(nullptr, 5);
  EXPECT_EQ(clipboard, L"ell");
  EXPECT_TRUE(line->selActive);
  EXPECT_EQ(Text(), L"hello");
}

TEST_F(PlainBuffer, ActionsOnAnEmptyEntryWarn) {
  const TMenuItem::TClickCB clicks[] = {CmdLineOnClickBEGIN, CmdLineOnClickEND, CmdLineOnClickALL, CmdLineOnClickCUT,
                                        CmdLineOnClickCOPY};
  for (auto click : clicks) click(nullptr, 0);
  EXPECT_EQ(warnings, 5);
  Type(L"x");
  // Text alone is not enough: copying without a selection warns too and leaves the clipboard
  // alone.
  CmdLineOnClickCOPY(nullptr, 5);  // no selection
  EXPECT_EQ(warnings, 6);
  EXPECT_TRUE(clipboard.empty());
}

TEST_F(PlainBuffer, CopyKeyPutsUpTheSelectionMenuAndEscEndsIt) {
  Type(L"abc");
  EXPECT_TRUE(Key(KS_View));
  EXPECT_TRUE(CmdLineSelectionMenuShown());
  EXPECT_TRUE(line->selMarking);
  // Esc on the plain buffer is left to the base handling while the selection menu shows.
  TKeyEvent esc{msgKey, K_Esc};
  // The editor must decline the key here, because DoFKey is what ends the selection and brings the
  // owner's menu back.
  EXPECT_FALSE(line->EditorKeyEvent(&esc));
  EXPECT_TRUE(esc.DoFKey());
  EXPECT_FALSE(CmdLineSelectionMenuShown());
  EXPECT_FALSE(line->selMarking);
  EXPECT_EQ(bar->current.items[0], &kOwnerItem);
}

TEST_F(PlainBuffer, PeepholeOnlyMovesRight) {
  std::wstring longText(200, L'm');
  line->AddText(false, longText.c_str(), 0);
  line->AdjustPeephole(100, 3);
  long peephole = line->peephole;
  EXPECT_GT(peephole, 0);
  line->cursor = 5;  // before the peephole: no scrolling back
  line->AdjustPeephole(100, 3);
  EXPECT_EQ(line->peephole, peephole);
  // Draws with the cursor left of the visible part, a state that the call above leaves in place.
  line->Draw();
}

TEST_F(PlainBuffer, CopyFunctionMovesAndTerminates) {
  wchar_t text[] = L"abcdef";
  // The arguments are target, source and count: three characters move from index 3 to index 1, and
  // the string is ended behind them. A count of 0, as below, just cuts the string at the target.
  copyFunction(text, 1, 3, 3);
  EXPECT_EQ(std::wstring(text), L"adef");
  copyFunction(text, 2, 4, 0);
  EXPECT_EQ(std::wstring(text), L"ad");
}

using MenuKeys = CmdLineFixture;

TEST_F(MenuKeys, SoftKeysPressTheBarUnlessBlocked) {
  static long pressed = 0;
  WindowHooks.calc.menuPressed = [](long code) {
    pressed = code;
    return code == -1;
  };
  TKeyEvent soft{msgKey, -1}, refused{msgKey, -2}, plain{msgKey, K_5}, esc{msgKey, K_Esc};
  EXPECT_TRUE(soft.DoFKey());
  EXPECT_EQ(pressed, -1);
  // A soft key that the hook refuses is still used up: DoFKey warns and returns true, so it is not
  // passed on as an ordinary key.
  EXPECT_TRUE(refused.DoFKey());
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(plain.DoFKey());
  EXPECT_FALSE(esc.DoFKey());  // no selection menu: nothing changes
  CalcEvalState.stateWord = kCalcSoftKeysBlocked;
  // While soft keys are blocked, even the code that the hook accepts is declined.
  EXPECT_FALSE(soft.DoFKey());
}

TEST_F(MenuKeys, ResetCursorPositionStartsOrConvertsASelection) {
  BringUp(true);
  Type(L"abc");
  resetCursorPosition();
  // With nothing selected, marking starts with both ends at the cursor, here behind the third
  // character.
  EXPECT_EQ(line->selStart, 3);
  EXPECT_EQ(line->selEnd, 3);
  EXPECT_TRUE(line->selMarking);
  line->selAll = line->selActive = true;
  line->selMarking = false;
  // A finished selection turns back into one that is being marked, so the cursor can change it
  // again.
  resetCursorPosition();
  EXPECT_FALSE(line->selAll || line->selActive);
  EXPECT_TRUE(line->selMarking);
}

TEST_F(MenuKeys, TreeSelectionCopyRestoresTheMenu) {
  BringUp(true);
  Type(L"12");
  EXPECT_TRUE(Key(KS_View));
  ASSERT_TRUE(CmdLineSelectionMenuShown());
  CmdLineOnClickALL(nullptr, 3);
  CmdLineOnClickCOPY(nullptr, 5);
  EXPECT_EQ(clipboard, L"12");
  // With a tree, copying ends the selection and its menu, whereas the plain buffer keeps its
  // selection active after a copy.
  EXPECT_FALSE(CmdLineSelectionMenuShown());
  EXPECT_EQ(bar->current.items[0], &kOwnerItem);
  EXPECT_TRUE(line->eq->IsSelectionEmpty());
}

}  // namespace
