// Touch, the soft-key items and the history picker of the Home history, through the calculator's
// own loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "calc/core/last_commands.h"
#include "calc/core/views.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"
#include "home/history_picker.h"
#include "home/home_list.h"
#include "home/home_view.h"
#include "home/item_viewer.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace {

using HomeScreen::CHomeCAS;
using HomeScreen::CHomeList;

class HomeInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Warnings wait for a key, which would take the harness's own messages.
    harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
  }

  void Type(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }

  // Runs job with the Home history window.
  template <class F>
  void OnList(F job) {
    harness.RunOnCalc([&](CCalc &calc) {
      auto *list = dynamic_cast<CHomeList *>(calc.homeList);
      ASSERT_NE(list, nullptr);
      job(calc, *list);
    });
  }

  std::wstring Line() {
    std::wstring line;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *text = CalcElements.commandLine->GetText(false, false);
      line = text != nullptr ? text : L"";
    });
    return line;
  }

  // The screen point in the middle of item n as last drawn.
  void ItemCentre(long n, long &x, long &y) {
    OnList([&](CCalc &, CHomeList &list) {
      const HomeScreen::TItemLayout &item = list.items[n];
      x = list.x + item.x + item.width / 2;
      y = list.y + HomeScreen::TitleHeight + item.drawnTop + item.height / 2;
    });
  }

  void Tap(long x, long y) {
    harness.Touch(x, y, 0);
    harness.Release(0);
    harness.WaitIdle();
  }

  template <class T>
  bool KeyTargetIs() {
    bool is = false;
    harness.RunOnCalc([&](CCalc &) { is = dynamic_cast<T *>(Desktop->keyTarget) != nullptr; });
    return is;
  }

  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(HomeInput, TapSelectsAnItemAndASecondTapCopiesItToTheCommandLine) {
  Type({K_2, K_Plus, K_3, K_Enter});
  long x = 0, y = 0;
  ItemCentre(0, x, y);
  Tap(x, y);
  long selected = -2;
  OnList([&](CCalc &, CHomeList &list) { selected = list.selected; });
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(KeyTargetIs<CHomeList>());
  Tap(x, y);
  EXPECT_EQ(Line(), L"5");
  EXPECT_TRUE(KeyTargetIs<CCommandLine>());
  OnList([&](CCalc &, CHomeList &list) { selected = list.selected; });
  EXPECT_EQ(selected, -1);
}

TEST_F(HomeInput, SidewaysDragPansTheItemUnderTheFingerAndNeverScrolls) {
  // A wide entry: 2+2+...+2, thirty terms.
  for (int i = 0; i < 29; ++i) Type({K_2, K_Plus});
  Type({K_2, K_Enter});
  for (int i = 0; i < 6; ++i) Type({K_2, K_Plus, K_3, K_Enter});  // enough history to scroll
  OnList([&](CCalc &, CHomeList &list) {
    list.scroll = 0;
    list.flags |= Cwindow::kRepaint;
  });
  harness.WaitIdle();
  OnList([&](CCalc &, CHomeList &list) {
    // The wide entry is item 13 (with its result 12); make sure it is on screen.
    ASSERT_TRUE(list.SetCursor(13, 0));
  });
  harness.WaitIdle();
  OnList([&](CCalc &calc, CHomeList &list) {
    const HomeScreen::TItemLayout &wide = list.items[13];
    ASSERT_GT(wide.width, list.width);
    TFinger finger{};
    finger.downX = wide.x + 20;
    finger.downY = HomeScreen::TitleHeight + wide.drawnTop + wide.height / 2;
    TMouseEvent down{msgTouchDown, finger.downX, finger.downY, 0, 0, 0, &finger};
    list.MouseEvent(&down, false);
    const long scrollBefore = list.scroll;
    // More sideways than up: the gesture pans, also when later steps go up and down.
    for (long step : {-10L, -10L, -10L}) {
      TMouseEvent drag{msgDrag, step, 4, 0, 0, 0, &finger};
      drag.extraX = finger.curX += step;
      drag.extraY = 4;
      EXPECT_TRUE(list.MouseEvent(&drag, false));
    }
    EXPECT_EQ(calc.calcData.stackProperty[13].pan, 30u);
    EXPECT_EQ(list.scroll, scrollBefore);
    // Panned past its end it stops there.
    TMouseEvent far{msgDrag, -5000, 0, -5000, 0, 0, &finger};
    list.MouseEvent(&far, false);
    EXPECT_EQ(long(calc.calcData.stackProperty[13].pan), wide.width - list.width);
  });
}

// Holding the key repeats the pan (the history's repeat tests drive that tick by tick); a key that
// is not held pans its one pixel and no more, whatever time passes.
TEST_F(HomeInput, AnArrowNotHeldPansOnePixelPerPress) {
  for (int i = 0; i < 29; ++i) Type({K_2, K_Plus});
  Type({K_2, K_Enter, K_Up, K_Up});  // the wide entry selected
  auto pan = [&] {
    long p = -1;
    harness.RunOnCalc([&](CCalc &calc) { p = long(calc.calcData.stackProperty[1].pan); });
    return p;
  };
  OnList([&](CCalc &, CHomeList &list) {
    ASSERT_EQ(list.drawnSelected, 1);
    ASSERT_GT(list.items[1].width - list.width, 3);
  });
  harness.SetKeysDown(0);
  Type({K_Right});
  for (int i = 0; i < 4; ++i) harness.Advance(15);
  EXPECT_EQ(pan(), 1);
  Type({K_Right, K_Right});
  for (int i = 0; i < 4; ++i) harness.Advance(15);
  EXPECT_EQ(pan(), 3);
  Type({K_Left});
  for (int i = 0; i < 4; ++i) harness.Advance(15);
  EXPECT_EQ(pan(), 2);
}

TEST_F(HomeInput, UpwardDragScrollsTheList) {
  for (int i = 0; i < 14; ++i) Type({K_2, K_Plus, K_3, K_Enter});
  OnList([&](CCalc &, CHomeList &list) {
    ASSERT_GT(list.scrollMax, 0);
    TFinger finger{};
    TMouseEvent down{msgTouchDown, 100, 100, 0, 0, 0, &finger};
    list.MouseEvent(&down, false);
    TMouseEvent drag{msgDrag, 0, 15, 0, 15, 0, &finger};
    EXPECT_TRUE(list.MouseEvent(&drag, false));
    EXPECT_EQ(list.scroll, 15);
    TMouseEvent back{msgDrag, 0, -50, 0, -35, 0, &finger};
    EXPECT_TRUE(list.MouseEvent(&back, false));
    EXPECT_EQ(list.scroll, 0);
    // At the limit the step is not taken.
    EXPECT_FALSE(list.MouseEvent(&back, false));
  });
}

TEST_F(HomeInput, SelectionMenuCopiesAndShowsTheItem) {
  Type({K_2, K_Plus, K_3, K_Enter, K_Up});
  // The store arrow, then Copy (0xE) and Show (0xF) on the last two keys.
  auto label = [&](long k) {
    uint32_t id = 0;
    harness.RunOnCalc([&](CCalc &) {
      id = WindowHooks.menuBar->current.items[k] != nullptr ? WindowHooks.menuBar->current.items[k]->stringID : 0;
    });
    return id;
  };
  bool store = false;
  harness.RunOnCalc([&](CCalc &) { store = WindowHooks.menuBar->current.items[0] == &StoMenuItem; });
  EXPECT_TRUE(store);
  EXPECT_EQ(label(4), 0xEu);
  EXPECT_EQ(label(5), 0xFu);
  // Show: a full-screen viewer that refuses view keys and closes with Esc.
  harness.RunOnCalc([](CCalc &) { WindowHooks.menuBar->Pressed(5); });
  harness.WaitIdle();
  EXPECT_TRUE(KeyTargetIs<HomeScreen::CItemViewer>());
  Type({K_Apps});
  EXPECT_TRUE(KeyTargetIs<HomeScreen::CItemViewer>());
  Type({K_Esc});
  EXPECT_TRUE(KeyTargetIs<CHomeList>());
  // Copy: the item into the command line, the selection cleared.
  harness.RunOnCalc([](CCalc &) { WindowHooks.menuBar->Pressed(4); });
  harness.WaitIdle();
  EXPECT_EQ(Line(), L"5");
  EXPECT_EQ(label(4), 0u);
}

TEST_F(HomeInput, ShowWithoutSelectionWarnsAndOpensNothing) {
  Type({K_2, K_Plus, K_3, K_Enter});
  harness.RunOnCalc([](CCalc &calc) {
    auto *list = static_cast<CHomeList *>(calc.homeList);
    list->SetCursor(1, 0);
    list->ClearSelection();
  });
  harness.RunOnCalc([](CCalc &) { WindowHooks.menuBar->Pressed(5); });
  harness.WaitIdle();
  EXPECT_FALSE(KeyTargetIs<HomeScreen::CItemViewer>());
}

// The shell's Copy reads the key target's text: with an item selected, that item in copy form.
TEST_F(HomeInput, CopyOfTheWindowGivesTheSelectedItem) {
  Type({K_2, K_Plus, K_3, K_Enter, K_Up});
  wchar_t *text = nullptr;
  harness.RunOnCalc([&](CCalc &calc) { text = calc.GetCurrentText(3); });
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, L"5");
  std::free(text);
  Type({K_Up});
  harness.RunOnCalc([&](CCalc &calc) { text = calc.GetCurrentText(3); });
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, L"2+3");
  std::free(text);
}

// Without a selection the shell's Copy takes the entry being typed, else the newest result.
TEST_F(HomeInput, CopyWithoutSelectionGivesTheEntryOrTheNewestResult) {
  const auto current = [&] {
    wchar_t *text = nullptr;
    harness.RunOnCalc([&](CCalc &calc) { text = calc.GetCurrentText(3); });
    std::wstring copied = text != nullptr ? text : L"<none>";
    std::free(text);
    return copied;
  };
  EXPECT_EQ(current(), L"<none>");  // empty history and line
  Type({K_2, K_Plus, K_3, K_Enter});
  EXPECT_EQ(current(), L"5");
  Type({K_7, K_Mul, K_6});
  EXPECT_EQ(current(), L"7*6");
  Type({K_Esc});  // the entry cleared: the newest result again
  EXPECT_EQ(current(), L"5");
}

// Shift, then View, as the keyboard sends them: the selected item lands on the calculator's
// clipboard, and the paste list (Shift, Menu) offers it as its first entry, below the list's title:
// a tap there types it.
TEST_F(HomeInput, ShiftViewCopiesTheSelectedItemAndThePasteListOffersItFirst) {
  constexpr long Shift = 41;
  Type({K_2, K_Plus, K_3, K_Enter, K_Up, Shift, K_View});
  std::wstring clip;
  harness.RunOnCalc([&](CCalc &calc) {
    wchar_t *text = nullptr;
    bool owned = false;
    if (calc.ClipboardHasText(&text, &owned)) clip = text;
    if (owned) std::free(text);
  });
  EXPECT_EQ(clip, L"5");
  Type({K_Esc, Shift, K_Menu});
  long x = 0, y = 0;
  harness.RunOnCalc([&](CCalc &) {
    auto *list = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(PasteListSource(0), PasteFromClipboard);
    x = list->x + list->width / 2;
    y = list->y + list->marginTop + kChooseTitleHeight + kChooseEntryHeight / 2;
  });
  Tap(x, y);
  EXPECT_EQ(Line(), L"5");
}

// ---- The history picker -------------------------------------------------------------------

TEST_F(HomeInput, PickerTypesTheChosenItemIntoTheWindowThatHadTheKeys) {
  Type({K_2, K_Plus, K_3, K_Enter, K_0});  // 2+3 evaluated, then 0 typed on the command line
  ASSERT_TRUE(KeyTargetIs<CCommandLine>());
  long selected = -2;
  harness.RunOnCalc([&](CCalc &) {
    CHomeList *picker = HomeScreen::GetFromHome(false);
    ASSERT_NE(picker, nullptr);
    selected = picker->selected;
  });
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(KeyTargetIs<CHomeList>());
  Type({K_Down});  // the newest stays selected: the picker never clears its selection
  Type({K_Up, K_Enter});
  EXPECT_TRUE(KeyTargetIs<CCommandLine>());
  EXPECT_EQ(Line(), L"02+3");
}

// The picker is drawn over Home: its frame shows down its left edge.
TEST_F(HomeInput, PickerIsDrawnOverTheView) {
  Type({K_2, K_Plus, K_3, K_Enter});
  harness.RunOnCalc([](CCalc &) { ASSERT_NE(HomeScreen::GetFromHome(false), nullptr); });
  harness.WaitIdle();
  unsigned frame = 0;
  harness.RunOnCalc([&](CCalc &) { frame = ThemeColour(0) & 0xFFFFFF; });
  for (long y : {60L, 120L, 180L}) EXPECT_EQ(harness.Pixel(10, y) & 0xFFFFFF, frame) << y;
  Type({K_Esc});
}

TEST_F(HomeInput, PickerOnAnEmptyHistoryInsertsNothing) {
  Type({K_0});
  harness.RunOnCalc([](CCalc &) {
    CHomeList *picker = HomeScreen::GetFromHome(false);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selected, -1);
  });
  Type({K_Enter});
  EXPECT_TRUE(KeyTargetIs<CCommandLine>());
  EXPECT_EQ(Line(), L"0");
}

// A view with nothing on screen of its own, standing in for Home Settings.
void NoWindows(const TView *) {}

TEST_F(HomeInput, ViewKeyClosesThePickerAndActs) {
  Type({K_2, K_Plus, K_3, K_Enter, K_0});
  // The settings view's own start is put back afterwards: later tests open it.
  const auto settingsStart = SystemViews.rows[ViewHomeSettings].Start;
  harness.RunOnCalc([](CCalc &) {
    SystemViews.rows[ViewHomeSettings].Start = NoWindows;
    HomeScreen::GetFromHome(false);
  });
  Type({KS_Home});
  bool home = true, pickerOpen = true;
  harness.RunOnCalc([&](CCalc &calc) {
    home = calc.currentView == &SystemViews.rows[ViewHome];
    auto *list = dynamic_cast<CHomeList *>(Desktop->keyTarget);
    pickerOpen = list != nullptr && list->picker;
  });
  EXPECT_FALSE(pickerOpen);
  EXPECT_FALSE(home);
  harness.RunOnCalc([&](CCalc &calc) {
    calc.SetHome();
    SystemViews.rows[ViewHomeSettings].Start = settingsStart;
  });
}

TEST_F(HomeInput, EscClosesThePickerAndGivesTheKeysBack) {
  Type({K_2, K_Plus, K_3, K_Enter, K_0});
  harness.RunOnCalc([](CCalc &) { HomeScreen::GetFromHome(false); });
  Type({K_Esc});
  EXPECT_TRUE(KeyTargetIs<CCommandLine>());
  EXPECT_EQ(Line(), L"0");
}

TEST_F(HomeInput, PickerSwitchesToTheCasHistoryAndATouchOutsideClosesIt) {
  Type({K_2, K_Plus, K_3, K_Enter, K_0});
  harness.RunOnCalc([](CCalc &) { HomeScreen::GetFromHome(false); });
  // The switch key: the picker shows the CAS history.
  harness.RunOnCalc([](CCalc &) { WindowHooks.menuBar->Pressed(0); });
  harness.WaitIdle();
  bool pickerOpen = false;
  harness.RunOnCalc([&](CCalc &) {
    auto *list = dynamic_cast<CHomeList *>(Desktop->keyTarget);
    pickerOpen = list != nullptr && list->picker && list->pickerCAS && dynamic_cast<CHomeCAS *>(list) != nullptr;
  });
  EXPECT_TRUE(pickerOpen);
  Tap(315, 100);  // right of the picker
  harness.RunOnCalc([&](CCalc &) {
    auto *list = dynamic_cast<CHomeList *>(Desktop->keyTarget);
    pickerOpen = list != nullptr && list->picker;
  });
  EXPECT_FALSE(pickerOpen);
  EXPECT_EQ(Line(), L"0");
}

TEST_F(HomeInput, TapInTheEntryBetweenTwoAndPlusPutsTheCursorThere) {
  Type({K_2, K_Plus, K_3});
  ASSERT_EQ(Line(), L"2+3");
  // The screen point of offset 1 in the entry's text, as last laid out.
  long x = 0, y = 0, offset = -1;
  harness.RunOnCalc([&](CCalc &) {
    CCommandLine *line = CalcElements.commandLine;
    CEqw5NodeText *text = CEqw5NodeText::FindFirstTextNode(line->eq->root);
    int ax = 0, ay = 0;
    text->CalculateAbsolutePositionInTop(ax, ay);
    x = line->x + line->eq->GetX() + ax + text->CalculateOffsetToPosition(1);
    y = line->y + line->eq->GetY() + ay + text->height / 2;
  });
  Tap(x, y);
  harness.RunOnCalc([&](CCalc &) { offset = CalcElements.commandLine->eq->cursor.offset; });
  EXPECT_EQ(offset, 1);
  Type({K_5});
  EXPECT_EQ(Line(), L"25+3");
}

}  // namespace
