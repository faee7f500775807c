// RPN entry beyond the stack, through the calculator's own loop: editor fields evaluated in RPN on
// a private stack, the integer base editor opened on a Home item and in the command line, and the
// title bar's angle and "ALG" marks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "home/home_rpn.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/base/base_editor.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

constexpr long EntryField = 6, EntryRpn = 2;
// The word-size field of the first Home Settings page.
constexpr long WordSizeField = 0;

class RpnFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Warnings wait for a key, which would take the harness's own messages.
    harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
  }
  void Keys(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }
  void Text(const wchar_t *text) {
    ASSERT_TRUE(harness.PostText(text));
    harness.WaitIdle();
  }
  void UseRpn() {
    Keys({KS_Home});
    harness.RunOnCalc([](CCalc &) { modes::HomeSettingsDialog()->ChangeChooseFieldValue(EntryField, EntryRpn); });
    Keys({K_Home});
  }
  std::wstring Printed(const TZQObj *o) {
    wchar_t *text = o != nullptr ? o->print() : nullptr;
    std::wstring s = text != nullptr ? text : L"<null>";
    std::free(text);
    return s;
  }
  // Pixels of exactly that colour in the title bar between x0 and x1.
  long TitleInk(long x0, long x1, unsigned colour) {
    long n = 0;
    for (long y = 0; y < 20; ++y)
      for (long x = x0; x < x1; ++x) n += (harness.Pixel(x, y) & 0xFFFFFF) == colour;
    return n;
  }

  // The text of the message box that has the keys; "<no box>" without one.
  std::wstring BoxText() {
    std::wstring text = L"<no box>";
    harness.RunOnCalc([&](CCalc &) {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) text = box->text;
    });
    return text;
  }

  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(RpnFields, TextsEvaluateOnAPrivateStack) {
  UseRpn();
  harness.RunOnCalc([&](CCalc &calc) {
    const zqObj five(VirtualRPN::virtualRpnEvalInner(L"2 3 +", nullptr, false));
    EXPECT_EQ(Printed(five.Get()), L"5");
    EXPECT_EQ(Printed(calc.LastArgs), L"{2,3}");
    EXPECT_EQ(calc.calcData.RPNstackSize, 0) << "the Home stack is not touched";

    // A long text of commands.
    const zqObj five2(VirtualRPN::virtualRpnEvalInner(L"1 2 + 3 * 4 -", nullptr, false));
    EXPECT_EQ(Printed(five2.Get()), L"5");
    EXPECT_EQ(Printed(calc.LastArgs), L"{9,4}");

    long at = -1;
    TZQObj *quiet = VirtualRPN::virtualRpnEvalInner(L"1 2 SIN(2)", &at, true);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(quiet->IsError());
    EXPECT_EQ(quiet->Error()->Code(), ERSyntax);
    EXPECT_EQ(at, 10);
    EXPECT_EQ(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr) << "quiet: no box";
  });
}

TEST_F(RpnFields, FailuresGiveNullWithOneMessage) {
  UseRpn();
  std::wstring tooFew;
  harness.RunOnCalc([&](CCalc &) {
    const wchar_t *t = CResourceFile::StringFromID(ErrorMessageId(ERBadArguementCount), 0);
    tooFew = t != nullptr ? t : L"";
    EXPECT_EQ(VirtualRPN::virtualRpnEvalInner(L"+", nullptr, false), nullptr);
  });
  EXPECT_EQ(BoxText(), tooFew);
  Keys({K_Enter});
  harness.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(VirtualRPN::virtualRpnEvalInner(L"\"a\" SIN", nullptr, false), nullptr) << "an evaluation error";
  });
  EXPECT_NE(BoxText(), L"<no box>") << "the error's own message";
}

TEST_F(RpnFields, OffItGivesTheSharedZeroWithoutReadingTheLine) {
  Text(L"+");
  harness.RunOnCalc([&](CCalc &) {
    Cwindow *target = Desktop->keyTarget;
    EXPECT_EQ(VirtualRPN::virtualRpnEval(CalcElements.commandLine), ZQObjZero());
    EXPECT_EQ(Desktop->keyTarget, target) << "no message for the line's text";
  });
  Keys({KS_Esc});
  UseRpn();
  Text(L"4 5 *");
  harness.RunOnCalc([&](CCalc &) {
    const zqObj twenty(VirtualRPN::virtualRpnEval(CalcElements.commandLine));
    EXPECT_EQ(Printed(twenty.Get()), L"20");
  });
}

TEST_F(RpnFields, ADialogRealFieldTakesAnRpnEntry) {
  UseRpn();
  Keys({KS_Home});
  harness.RunOnCalc([](CCalc &) {
    Cdialog *d = modes::HomeSettingsDialog();
    d->live->focusKind = kFieldEdit;
    d->live->focusIndex = WordSizeField;
  });
  Text(L"2 3 *");
  Keys({K_Enter});
  harness.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.calcData.integerBits, 6); });
}

TEST_F(RpnFields, ShiftedMinusEditsAnIntegerOfTheHistoryInPlace) {
  Text(L"#FFh");
  Keys({K_Enter, K_Up, KS_Minus});
  bool open = false;
  harness.RunOnCalc([&](CCalc &) { open = BaseMenu::CurrentBase() != nullptr; });
  ASSERT_TRUE(open);
  Keys({K_Left, K_Enter});
  std::wstring entry, result;
  harness.RunOnCalc([&](CCalc &calc) {
    EXPECT_EQ(BaseMenu::CurrentBase(), nullptr);
    auto *list = static_cast<HomeScreen::CHomeList *>(calc.homeList);
    EXPECT_EQ(Desktop->keyTarget, list);
    result = Printed(calc.stacko[0]);
    entry = Printed(calc.stacko[1]);
  });
  EXPECT_EQ(result, L"#1FEh");
  EXPECT_EQ(entry, L"#FFh") << "only the selected item changes";

  // A real is no integer: nothing opens.
  Text(L"1.5");
  Keys({K_Enter, K_Up, KS_Minus});
  harness.RunOnCalc([&](CCalc &) { EXPECT_EQ(BaseMenu::CurrentBase(), nullptr); });
}

// The editor's window stands inside the screen with its frame, its title bar and the labels of
// its lines in view.
TEST_F(RpnFields, TheIntegerEditorsFramedWindowFitsTheScreen) {
  Text(L"#FFh");
  Keys({K_Enter, K_Up, KS_Minus});
  long x = 0, y = 0, w = 0, h = 0;
  unsigned back = 0;
  harness.RunOnCalc([&](CCalc &) {
    BaseMenu::CBase *b = BaseMenu::CurrentBase();
    ASSERT_NE(b, nullptr);
    x = b->x, y = b->y, w = b->width, h = b->height;
    back = b->bgColor & 0xFFFFFF;
  });
  ASSERT_GT(w, 0);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + w, 320);
  EXPECT_LE(y + h, 240);
  // Centred.
  EXPECT_LE(std::abs(x - (320 - x - w)), 1);
  // The frame's left and top edges, and the title bar's strip with its text.
  const unsigned frame = harness.Pixel(x, y + h / 2) & 0xFFFFFF;
  EXPECT_NE(frame, back);
  EXPECT_EQ(harness.Pixel(x + w / 2, y) & 0xFFFFFF, frame);
  long title = 0;
  for (long ty = y + 1; ty < y + 19; ++ty)
    for (long tx = x + 1; tx < x + w - 4; ++tx) title += (harness.Pixel(tx, ty) & 0xFFFFFF) != back;
  EXPECT_GT(title, (w - 5) * 18 / 2) << "the title bar";
  // The hexadecimal line's label "16" at the left, left of the digits.
  long label = 0;
  for (long ty = y + 22; ty < y + 22 + 3 * 16; ++ty)
    for (long tx = x + 2; tx < x + 14; ++tx) label += (harness.Pixel(tx, ty) & 0xFFFFFF) != back;
  EXPECT_GT(label, 5) << "the line labels";
  Keys({K_Esc});
}

TEST_F(RpnFields, ShiftedMinusInTheRpnStackAndInTheCommandLine) {
  UseRpn();
  Text(L"#3h");
  Keys({K_Enter, K_Up, KS_Minus, K_Neg, K_Enter});
  harness.RunOnCalc([&](CCalc &calc) {
    ASSERT_EQ(calc.calcData.RPNstackSize, 1);
    EXPECT_NE(Printed(calc.RPNstacko[0]), L"#3h");
  });
  // In the command line's tree the editor starts from zero and types its result.
  Text(L"1 ");
  Keys({KS_Minus});
  harness.RunOnCalc([&](CCalc &) { ASSERT_NE(BaseMenu::CurrentBase(), nullptr); });
  Text(L"c");
  Keys({K_Enter});
  std::wstring line;
  harness.RunOnCalc([&](CCalc &) { line = CalcElements.commandLine->GetText(false, false); });
  EXPECT_EQ(line.substr(0, 2), L"1 ");
  EXPECT_NE(line.find(L"#C"), std::wstring::npos) << "typed into the line: " << std::string(line.begin(), line.end());
}

// The full-screen catalogs of lists, matrices, programs and notes show the title bar's clock block
// (its angle mark) as soon as they open, as the other screens do.
TEST_F(RpnFields, TheCatalogsTitleBarsShowTheClock) {
  harness.RunOnCalc([](CCalc &calc) {
    calc.SetAngleMode(1);
    Desktop->flags |= Cwindow::kRepaint;
  });
  for (long key : {long(KS_7), long(KS_4), long(KS_1), long(KS_0)}) {
    Keys({key});
    bool catalog = false;
    harness.RunOnCalc([&](CCalc &) {
      auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
      catalog = chooser != nullptr && (chooser->options & kChooseFullScreen) != 0;
    });
    ASSERT_TRUE(catalog) << key;
    EXPECT_GT(TitleInk(300, 320, 0x00FF00), 0) << "the degree mark of catalog key " << key;
    Keys({K_Home});
  }
}

TEST_F(RpnFields, TitleShowsTheAngleModeAndAlgWhileAnExpressionIsTyped) {
  harness.RunOnCalc([](CCalc &calc) {
    calc.SetAngleMode(1);
    Desktop->flags |= Cwindow::kRepaint;
  });
  Text(L"1");
  EXPECT_GT(TitleInk(300, 320, 0x00FF00), 0) << "the degree mark";
  EXPECT_EQ(TitleInk(281, 300, 0xBBFFBB), 0) << "no ALG outside RPN entry";
  Keys({K_Bksp});
  UseRpn();
  // RPN items are typed on a one-line entry; the parenthesis key opens an algebraic expression.
  Keys({K_Paren, K_2, K_Plus});
  EXPECT_GT(TitleInk(281, 300, 0xBBFFBB), 0) << "an algebraic entry in RPN";
  Keys({KS_Esc});
  Text(L"2 3");
  EXPECT_EQ(TitleInk(281, 300, 0xBBFFBB), 0) << "RPN items";
}

}  // namespace
