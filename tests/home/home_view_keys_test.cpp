// The algebraic Home view's keys through the calculator's own loop: angle marks typed by the
// shifted Abc key, the fraction, degrees-minutes-seconds and polar forms of a result, and the
// command line's entry kept while another view is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "home/home_list.h"
#include "objects/core/object.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Tests post text and keys, wait for the harness to be idle, and only then read the outcome inside
// RunOnCalc. Line reads the command line and Newest the state of history item 0, while other tests
// look directly at the stack objects, the saved entry or the pixels of the title bar. A batch
// given to Keys is handled in order and seen only after its last key, so a test that needs the
// steps between posts its keys one at a time. The restart test does without the fixture because it
// needs two harnesses, one after the other, over one folder.
class HomeView : public ::testing::Test {
 protected:
  void Text(const wchar_t *text) {
    ASSERT_TRUE(harness.PostText(text));
    harness.WaitIdle();
  }
  void Keys(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }
  std::wstring Line() {
    std::wstring line;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *text =
          CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetText(false, false) : nullptr;
      line = text != nullptr ? text : L"";
    });
    return line;
  }
  // The fraction state of the newest item and its display text.
  std::pair<uint32_t, std::wstring> Newest() {
    std::pair<uint32_t, std::wstring> r;
    harness.RunOnCalc([&](CCalc &calc) {
      auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
      // Bits 1 and 2 of the tag hold the fraction state, so it reads as 0, 2, 4 or 6.
      r.first = calc.calcData.stackProperty[0].tag & 6;
      wchar_t *text = list != nullptr ? list->DoGetItem(0, 0) : nullptr;
      r.second = text != nullptr ? text : L"<null>";
      // The text belongs to this caller and is freed once copied; freeing null does nothing.
      std::free(text);
    });
    return r;
  }

  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(HomeView, ShiftedAbcTypesTheNextAngleMark) {
  Text(L"12.5");
  Keys({KS_Abc});
  EXPECT_EQ(Line(), L"12.5\u00B0");
  // Five presses for the five characters of 12.5 and its degree mark, leaving an empty line.
  Keys({K_Bksp, K_Bksp, K_Bksp, K_Bksp, K_Bksp});
  Text(L"12\u00B030");
  // The mark depends on those already typed: after a degree mark the number gets the minute mark,
  // and after that the second mark.
  Keys({KS_Abc});
  EXPECT_EQ(Line(), L"12\u00B030\u2032");
  Text(L"15");
  Keys({KS_Abc});
  EXPECT_EQ(Line(), L"12\u00B030\u203215\u2033");
}

TEST_F(HomeView, AbcCyclesTheFractionFormsOfTheNewestResult) {
  Text(L"0.5");
  Keys({K_Enter});
  // The list starts with the state before any Abc, so three presses give four states.
  std::vector<uint32_t> states{Newest().first};
  for (int i = 0; i < 3; ++i) {
    Keys({K_Abc});
    states.push_back(Newest().first);
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{0, 6, 4, 0})) << "a real of magnitude at most 1 has no mixed form";

  Text(L"2.5");
  Keys({K_Enter});
  states = {Newest().first};
  std::vector<std::wstring> shown{Newest().second};
  for (int i = 0; i < 4; ++i) {
    Keys({K_Abc});
    states.push_back(Newest().first);
    shown.push_back(Newest().second);
  }
  // State 4 is the plain fraction 5/2 and state 2 the mixed form, the one that 0.5 skips above.
  EXPECT_EQ(states, (std::vector<uint32_t>{0, 6, 4, 2, 0}));
  EXPECT_EQ(shown[0], L"2.5");
  EXPECT_EQ(shown[2], L"5/2");
  EXPECT_NE(shown[3], shown[2]) << "the mixed form differs from the plain fraction";
  EXPECT_EQ(shown[4], L"2.5");
}

TEST_F(HomeView, ShiftedAbcAndMulToggleTheMarksOfASelectedResultOnACopy) {
  Text(L"1.5");
  Keys({K_Enter, K_Up, KS_Abc});
  bool dms = false, ansKept = false;
  harness.RunOnCalc([&](CCalc &calc) {
    dms = (calc.stacko[0]->type & ZQObjDMS) != 0;
    // Ans must be a different object from the stack item and lack the mark, which shows that the
    // toggle replaced the item instead of changing an object shared with Ans.
    ansKept = calc.Ans != calc.stacko[0] && (calc.Ans->type & ZQObjDMS) == 0;
  });
  EXPECT_TRUE(dms);
  EXPECT_TRUE(ansKept) << "Ans stays as it was evaluated";
  Keys({KS_Abc});
  harness.RunOnCalc([&](CCalc &calc) { dms = (calc.stacko[0]->type & ZQObjDMS) != 0; });
  EXPECT_FALSE(dms);

  // Down from item 0 drops the selection and gives the keys back to the command line for the next
  // entry.
  Keys({K_Down});
  Text(L"(1,2)");
  Keys({K_Enter, K_Up, KS_Mul});
  bool polar = false;
  harness.RunOnCalc([&](CCalc &calc) { polar = (calc.stacko[0]->type & ZQObjPolar) != 0; });
  EXPECT_TRUE(polar);
}

TEST_F(HomeView, TheMarksOfAnErrorResultStayAndLoseNoMemory) {
  Text(L"ASIN(2)");
  Keys({K_Enter});
  const std::wstring before = Newest().second;
  // Kept only to compare addresses: an unchanged pointer shows that no copy took the item's place.
  const TZQObj *item = nullptr;
  harness.RunOnCalc([&](CCalc &calc) { item = calc.stacko[0]; });
  ASSERT_NE(item, nullptr);
  Keys({KS_Mul, KS_Abc, KS_Mul});
  const TZQObj *after = nullptr;
  harness.RunOnCalc([&](CCalc &calc) { after = calc.stacko[0]; });
  EXPECT_EQ(after, item) << "an error has no polar or degrees form";
  EXPECT_EQ(Newest().second, before);
#if defined(__SANITIZE_ADDRESS__)
  // This check reports leaks found so far and lets the process go on, so a leak fails this test
  // alone instead of ending the run.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the refused copies are freed";
#endif
}

// A view other than Home, with nothing on screen of its own.
void NoWindows(const TView *) {}
// SetView is given this object's address, so it has static lifetime and not that of the test.
const TView OtherView = {NoWindows, nullptr, SystemViewApp, 99, 0, 0, 0, 0, 0};

TEST_F(HomeView, TheEntryWaitsInTheCalculatorWhileAnotherViewIsShown) {
  Text(L"12+3");
  harness.RunOnCalc([](CCalc &calc) { calc.SetView(&OtherView, false); });
  bool lineEmpty = false, saved = false;
  harness.RunOnCalc([&](CCalc &calc) {
    // The command line still exists under the other view; its text has moved to the calculator's
    // saved copy.
    lineEmpty = CalcElements.commandLine->IsEmpty();
    saved = calc.CommandLineSavedText() != nullptr;
  });
  EXPECT_TRUE(lineEmpty);
  EXPECT_TRUE(saved);
  Keys({K_Home});
  EXPECT_EQ(harness.KeyTargetText(), L"12+3") << "the command line has the entry back, and the keys";
  harness.RunOnCalc([&](CCalc &calc) { saved = calc.CommandLineSavedText() != nullptr; });
  EXPECT_FALSE(saved) << "the kept copy is handed back, not kept twice";
}

TEST_F(HomeView, TheTitleBarNamesTheCurrentApp) {
  // The middle of the title bar as the title of the current app's name draws it, and without it.
  std::vector<unsigned> named, bare;
  harness.RunOnCalc([&](CCalc &calc) {
    // A failure here leaves only the lambda. Both pixel lists then stay empty, and the check that
    // they differ stops the test.
    ASSERT_NE(calc.services.currentApp, nullptr);
    // The cast gives both elements one type, which the braced list needs; a bare nullptr would not
    // compile.
    for (const wchar_t *title : {calc.services.currentApp->GetDisplayName(0), static_cast<const wchar_t *>(nullptr)}) {
      Cbitmap bar(nullptr, 0, 0, 320, 20);
      CTitle::Draw(&bar, 0, 0, 320, title, true, true);
      std::vector<unsigned> &pixels = title != nullptr ? named : bare;
      // Rows first, then columns 100 to 219, 2400 pixels in all; the screen is read in the same
      // order below, since the lists are compared element by element.
      for (long y = 0; y < 20; ++y)
        for (long x = 100; x < 220; ++x) pixels.push_back(bar.GetPixel(x, y));
    }
  });
  // Read between two passes of the loop, never while the screen is being drawn.
  std::vector<unsigned> shown;
  harness.RunOnCalc([&](CCalc &) {
    for (long y = 0; y < 20; ++y)
      for (long x = 100; x < 220; ++x) shown.push_back(harness.Pixel(x, y));
  });
  // If the title left no trace in this area, matching it would prove nothing.
  ASSERT_NE(named, bare);
  EXPECT_EQ(shown, named);
}

TEST(HomeViewRestart, TheEntryTypedAtHomeIsSavedWithTheCalculator) {
  // The folder outlives both harnesses and carries the saved state between them; the inner block
  // destroys the first before the second starts.
  CCalcFolder folder;
  {
    CCalcHarness harness;
    ASSERT_TRUE(harness.PostText(L"12+3"));
    harness.WaitIdle();
    // As the quit path does, with the Home window still open.
    harness.RunOnCalc([](CCalc &calc) { SaveAllCalcData(calc); });
  }
  CCalcHarness harness;
  EXPECT_EQ(harness.KeyTargetText(), L"12+3");
  // The line keeps the keys under the view's soft keys: the store arrow is on the first.
  bool store = false;
  // Without a menu bar store stays false, so the test fails instead of reading through null.
  harness.RunOnCalc([&](CCalc &) {
    store = WindowHooks.menuBar != nullptr && WindowHooks.menuBar->current.items[0] == &StoMenuItem;
  });
  EXPECT_TRUE(store);
}

}  // namespace
