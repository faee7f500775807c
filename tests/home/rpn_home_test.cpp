// The RPN Home view through the calculator's own loop: reached by the entry mode of Home Settings,
// entries on the stack with the last arguments, the stack operations of the keys, the soft keys
// and the stack chooser, the message of too few items, a full stack, and the history picker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "home/history_picker.h"
#include "home/home_rpn.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace {

using Levels = std::vector<std::wstring>;

// The entry-mode field of the first Home Settings page and its RPN choice.
constexpr long EntryField = 6, EntryAlgebraic = 1, EntryRpn = 2;
constexpr long StackKey = -1, RollKey = -2, RolldKey = -3;

class RpnHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // Warnings wait for a key, which would take the harness's own messages.
    harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
    SetEntryMode(EntryRpn);
  }

  // Home Settings by its key, the entry mode chosen, and Home again.
  void SetEntryMode(long mode) {
    Keys({KS_Home});
    harness.RunOnCalc([&](CCalc &) {
      Cdialog *d = modes::HomeSettingsDialog();
      ASSERT_NE(d, nullptr);
      d->ChangeChooseFieldValue(EntryField, mode);
    });
    Keys({K_Home});
  }
  void Keys(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }
  void Enter(const wchar_t *text) {
    ASSERT_TRUE(harness.PostText(text));
    Keys({K_Enter});
  }
  // The stack in copy form, level 1 first.
  Levels Stack() {
    Levels levels;
    harness.RunOnCalc([&](CCalc &calc) {
      auto *view = dynamic_cast<HomeScreen::CHomeRPN *>(calc.homeList);
      if (view == nullptr) return;
      for (long i = 0; i < view->DoGetStackSize(); ++i) {
        wchar_t *text = view->DoGetItem(i, 1);
        levels.push_back(text != nullptr ? text : L"<null>");
        std::free(text);
      }
    });
    return levels;
  }
  std::wstring LastArgs() {
    std::wstring text;
    harness.RunOnCalc([&](CCalc &calc) {
      wchar_t *printed = calc.LastArgs != nullptr ? calc.LastArgs->print() : nullptr;
      text = printed != nullptr ? printed : L"<none>";
      std::free(printed);
    });
    return text;
  }
  long Selected() {
    long selected = -2;
    harness.RunOnCalc([&](CCalc &calc) {
      if (auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList)) selected = list->selected;
    });
    return selected;
  }
  // Selects level n (Up from the command line selects level 1, then the older ones).
  void SelectLevel(long n) {
    for (long i = 0; i < n; ++i) ASSERT_TRUE(harness.PostKey(K_Up));
    harness.WaitIdle();
    ASSERT_EQ(Selected(), n - 1);
  }
  std::wstring TooFewText() {
    std::wstring text;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *t = CResourceFile::StringFromID(ErrorMessageId(ERBadArguementCount), 0);
      text = t != nullptr ? t : L"";
    });
    return text;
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

TEST_F(RpnHome, HomeSettingsSwitchesTheViewAndTheAlgebraicHistoryStays) {
  bool rpn = false, levelInk = false;
  harness.RunOnCalc([&](CCalc &calc) { rpn = dynamic_cast<HomeScreen::CHomeRPN *>(calc.homeList) != nullptr; });
  ASSERT_TRUE(rpn);
  Enter(L"6 7");
  EXPECT_EQ(Stack(), (Levels{L"7", L"6"}));
  // The level numbers are drawn left of the items.
  harness.RunOnCalc([&](CCalc &calc) {
    auto *list = static_cast<HomeScreen::CHomeList *>(calc.homeList);
    ASSERT_TRUE(list->HasLevelNumbers());
    const unsigned background = harness.Pixel(1, HomeScreen::TitleHeight + 1);
    for (long y = HomeScreen::TitleHeight; y < list->height; ++y)
      for (long x = 0; x < HomeScreen::LevelNumberWidth; ++x) levelInk |= harness.Pixel(x, y) != background;
  });
  EXPECT_TRUE(levelInk);

  SetEntryMode(EntryAlgebraic);
  Enter(L"2+3");
  SetEntryMode(EntryRpn);
  EXPECT_EQ(Stack(), (Levels{L"7", L"6"})) << "the stack waits while algebraic entry is on";
  SetEntryMode(EntryAlgebraic);
  harness.RunOnCalc([](CCalc &calc) {
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dynamic_cast<HomeScreen::CHomeRPN *>(list), nullptr);
    EXPECT_FALSE(list->HasLevelNumbers());
    ASSERT_EQ(list->DoGetStackSize(), 2);
    wchar_t *result = list->DoGetItem(0, 1);
    EXPECT_STREQ(result, L"5");
    std::free(result);
  });
}

TEST_F(RpnHome, CommandsTakeTheirArgumentsAndKeepThemAsTheLastArguments) {
  Enter(L"3 4 +");
  EXPECT_EQ(Stack(), (Levels{L"7"}));
  EXPECT_EQ(LastArgs(), L"{3,4}");
  Keys({KS_Plus});
  EXPECT_EQ(Stack(), (Levels{L"4", L"3", L"7"})) << "the last arguments pushed in their order";
  Enter(L"10 *");
  EXPECT_EQ(Stack(), (Levels{L"40", L"3", L"7"}));
  EXPECT_EQ(LastArgs(), L"{4,10}");
  bool lineEmpty = false;
  harness.RunOnCalc([&](CCalc &) { lineEmpty = CalcElements.commandLine->IsEmpty(); });
  EXPECT_TRUE(lineEmpty) << "an RPN entry leaves the line empty";
}

// The operator keys act on the stack at once: their text asks the line to press Enter itself.
TEST_F(RpnHome, OperatorKeysActOnTheStackAtOnce) {
  Enter(L"7");
  Keys({K_5, K_Plus});
  EXPECT_EQ(Stack(), (Levels{L"12"}));
  Keys({K_3, K_Mul});
  EXPECT_EQ(Stack(), (Levels{L"36"}));
  bool lineEmpty = false;
  harness.RunOnCalc([&](CCalc &) { lineEmpty = CalcElements.commandLine->IsEmpty(); });
  EXPECT_TRUE(lineEmpty);
}

// With the stack focused (the line empty after Enter) the skin's operator keys act on the stack as
// the typed operators do.
TEST_F(RpnHome, OperatorKeysOnTheFocusedStackActAtOnce) {
  Enter(L"7");
  Enter(L"5");
  Keys({K_Plus});
  EXPECT_EQ(Stack(), (Levels{L"12"}));
  Enter(L"3");
  Keys({K_Mul});
  EXPECT_EQ(Stack(), (Levels{L"36"}));
  bool lineEmpty = false;
  harness.RunOnCalc([&](CCalc &) { lineEmpty = CalcElements.commandLine->IsEmpty(); });
  EXPECT_TRUE(lineEmpty) << "no operator is left on the line";
}

TEST_F(RpnHome, TooFewItemsShowTheMessageAndLeaveTheStack) {
  Enter(L"5");
  Enter(L"+");
  EXPECT_EQ(BoxText(), TooFewText());
  Keys({K_Enter});
  EXPECT_EQ(Stack(), (Levels{L"5"}));
  // The line keeps the refused entry: cleared, then level 1 selected and swapped with nothing.
  Keys({KS_Esc});
  SelectLevel(1);
  Keys({K_Comma});
  EXPECT_EQ(BoxText(), TooFewText());
  Keys({K_Enter, K_Bksp});
  EXPECT_EQ(Stack(), Levels{});
  Keys({K_Bksp});
  EXPECT_EQ(BoxText(), TooFewText());
}

TEST_F(RpnHome, KeysSwapDuplicateAndNegate) {
  Enter(L"1 2");
  Keys({K_Comma});
  EXPECT_EQ(Stack(), (Levels{L"1", L"2"}));
  Keys({K_Enter});
  EXPECT_EQ(Stack(), (Levels{L"1", L"1", L"2"})) << "Enter with nothing selected duplicates level 1";
  Keys({K_Neg});
  EXPECT_EQ(Stack(), (Levels{L"\u22121", L"1", L"2"}));
  Keys({KS_Esc});
  EXPECT_EQ(Stack(), Levels{});
}

TEST_F(RpnHome, EnterOnAnEmptyCommandLineDuplicatesLevelOne) {
  Enter(L"8");
  // The command line takes the keys after a typed character is erased.
  ASSERT_TRUE(harness.PostText(L"9"));
  Keys({K_Bksp, K_Enter});
  EXPECT_EQ(Stack(), (Levels{L"8", L"8"}));
}

TEST_F(RpnHome, RollAndRolldMoveTheSelectedLevel) {
  Enter(L"10 20 30");  // (level 1, 2, 3) = (a, b, c) = (30, 20, 10)
  SelectLevel(3);
  Keys({RollKey});
  EXPECT_EQ(Stack(), (Levels{L"10", L"30", L"20"})) << "(c, a, b)";
  Keys({RolldKey});
  EXPECT_EQ(Stack(), (Levels{L"30", L"20", L"10"}));
  Keys({RolldKey});
  EXPECT_EQ(Stack(), (Levels{L"20", L"10", L"30"})) << "(b, c, a)";
}

TEST_F(RpnHome, StackChooserDuplicatesDropsAndListsLevels) {
  Enter(L"1 2 3 4");
  SelectLevel(3);
  Keys({StackKey});
  bool chooser = false;
  harness.RunOnCalc([&](CCalc &) { chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr; });
  ASSERT_TRUE(chooser);
  Keys({K_Up, K_Up, K_Enter});  // from "make a list" up to "duplicate"
  const Levels dup = Stack();
  ASSERT_EQ(dup, (Levels{L"4", L"3", L"2", L"4", L"3", L"2", L"1"})) << "levels 1-3 equal levels 4-6";
  EXPECT_EQ(Selected(), 2);

  Keys({StackKey, K_Enter});  // make a list of levels 3 to 1
  EXPECT_EQ(Stack(), (Levels{L"{2,3,4}", L"4", L"3", L"2", L"1"}));
  EXPECT_EQ(Selected(), 2);

  Keys({StackKey, K_Up, K_Up, K_Up, K_Enter});  // drop levels 3 to 1
  EXPECT_EQ(Stack(), (Levels{L"2", L"1"}));
  EXPECT_EQ(Selected(), 1) << "the selection stays within the stack";
}

TEST_F(RpnHome, AFullStackDropsTheOldestAndTheSelectionStaysInRange) {
  std::wstring text;
  for (long i = 0; i < 128; ++i) text += std::to_wstring(i) + L" ";
  Enter((text + L"+").c_str());
  ASSERT_EQ(Stack().size(), 127u);
  Keys({K_Up, KS_Up});
  ASSERT_EQ(Selected(), 126);
  Keys({KS_Plus});
  const Levels full = Stack();
  ASSERT_EQ(full.size(), 128u);
  EXPECT_EQ(full[0], L"127");
  EXPECT_EQ(full[1], L"126");
  EXPECT_EQ(full[2], L"253");
  EXPECT_EQ(full[127], L"1") << "0 was dropped";
  const long selected = Selected();
  EXPECT_GE(selected, 0);
  EXPECT_LT(selected, 128);
  Keys({K_Down, K_Down});  // the layout of the moved items is drawn without fault
}

TEST_F(RpnHome, AWideLevelIsSeenWholeFromItsStartToItsEnd) {
  std::wstring list = L"{";
  for (long i = 1; i <= 60; ++i) list += std::to_wstring(i) + (i < 60 ? L"," : L"}");
  Enter(list.c_str());
  // Where the item's first and last pixel columns are drawn, at its present pan.
  struct TSpan {
    long first = 0, end = 0, screen = 0;
  };
  const auto span = [&] {
    TSpan s;
    harness.RunOnCalc([&](CCalc &calc) {
      auto *view = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
      ASSERT_NE(view, nullptr);
      s.first = view->items[0].x - view->PanOf(0);
      s.end = s.first + view->items[0].width;
      s.screen = view->width;
    });
    return s;
  };
  SelectLevel(1);
  TSpan start = span();
  ASSERT_GT(start.end - start.first, start.screen) << "the level is wider than the screen";
  EXPECT_GE(start.first, HomeScreen::LevelNumberWidth) << "its start is not under the level numbers";
  Keys({KS_Right});
  EXPECT_EQ(span().end, start.screen) << "shifted Right brings its end to the right edge";
  Keys({K_Right});
  EXPECT_EQ(span().end, start.screen) << "and no further";
  Keys({KS_Left});
  EXPECT_EQ(span().first, start.first);
}

TEST_F(RpnHome, ThePickerListsTheStack) {
  Enter(L"11 12");
  harness.RunOnCalc([](CCalc &) {
    HomeScreen::CHomeList *picker = HomeScreen::GetFromHome(false);
    ASSERT_NE(dynamic_cast<HomeScreen::CHomeRPN *>(picker), nullptr);
    EXPECT_EQ(picker->DoGetStackSize(), 2);
    wchar_t *text = picker->DoGetItem(0, 1);
    EXPECT_STREQ(text, L"12");
    std::free(text);
  });
  Keys({K_Esc});
}

}  // namespace
