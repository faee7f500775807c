// The keys of the Home history window through the calculator's own loop: selecting, copying,
// deleting and clearing items, and handing keys and text back to the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/core/calc.h"
#include "home/home_list.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// Each test starts with 2+3 already evaluated by SetUp, so the history holds two items: index 0 is
// the result 5 and index 1 the entry 2+3. Type posts keys and waits until the harness is idle;
// State then copies the selection, the stack size, the key target and the line's text into plain
// values that can be compared outside RunOnCalc. The copy test puts RecordCopy in the clipboard
// hook and reads the text back from Copied, which SetUp clears because all tests share it.
std::wstring Copied;

// With take set the text is handed over and has to be freed here, after it is copied. A null text
// is recorded as "<null>", so it differs from the empty string that means no call.
void RecordCopy(const wchar_t *text, bool take, bool) {
  Copied = text != nullptr ? text : L"<null>";
  if (take) std::free(const_cast<wchar_t *>(text));
}

struct TState {
  // -2 means no history list was found, apart from the list's own -1 for nothing selected.
  long size = 0, selected = -2;
  bool listHasKeys = false, lineHasKeys = false;
  std::wstring line;
};

class HomeKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    Copied.clear();
    // 2+3 evaluated: the history holds the entry and its result, the history window the keys.
    Type({K_2, K_Plus, K_3, K_Enter});
  }

  void Type(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }

  TState State() {
    TState s;
    harness.RunOnCalc([&](CCalc &calc) {
      auto *list = dynamic_cast<HomeScreen::CHomeList *>(calc.homeList);
      s.size = calc.calcData.stackSize;
      s.selected = list != nullptr ? list->selected : -2;
      s.listHasKeys = list != nullptr && Desktop->keyTarget == list;
      s.lineHasKeys = CalcElements.commandLine != nullptr && Desktop->keyTarget == CalcElements.commandLine;
      const wchar_t *text =
          CalcElements.commandLine != nullptr ? CalcElements.commandLine->GetText(false, false) : nullptr;
      s.line = text != nullptr ? text : L"";
    });
    return s;
  }

  // Declared before the harness, so the folder is built first and destroyed last.
  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(HomeKeys, UpSelectsTheNewestItemAndDownHandsTheKeysBack) {
  TState s = State();
  ASSERT_EQ(s.size, 2);
  EXPECT_TRUE(s.listHasKeys);
  EXPECT_EQ(s.selected, -1);
  Type({K_Up});
  EXPECT_EQ(State().selected, 0);
  // The first Up goes from 0 to 1, the second finds no older item.
  Type({K_Up, K_Up});
  EXPECT_EQ(State().selected, 1) << "never beyond the oldest item";
  // From 1 to 0, then from 0 to -1, where the command line takes the keys.
  Type({K_Down, K_Down});
  s = State();
  EXPECT_EQ(s.selected, -1);
  EXPECT_TRUE(s.lineHasKeys);
}

TEST_F(HomeKeys, UpFromTheCommandLineSelectsTheNewestItem) {
  Type({K_0});  // a key typed at the list goes to the command line
  TState s = State();
  EXPECT_TRUE(s.lineHasKeys);
  EXPECT_EQ(s.line, L"0");
  Type({K_Up});
  s = State();
  EXPECT_TRUE(s.listHasKeys);
  EXPECT_EQ(s.selected, 0);
}

TEST_F(HomeKeys, CopyPutsTheSelectedItemOnTheClipboard) {
  harness.RunOnCalc([](CCalc &) { WindowHooks.calc.copyToClipboard = RecordCopy; });
  Type({KS_View});
  EXPECT_EQ(Copied, L"") << "nothing selected: the key goes on";
  Type({K_Up, KS_View});
  EXPECT_EQ(Copied, L"5");
  Type({K_Up, KS_View});
  EXPECT_EQ(Copied, L"2+3");
  harness.RunOnCalc([](CCalc &) { WindowHooks.calc.copyToClipboard = nullptr; });
}

TEST_F(HomeKeys, EnterOnASelectedItemCopiesItIntoTheCommandLine) {
  Type({K_Up, K_Up, K_Enter});
  const TState s = State();
  EXPECT_EQ(s.line, L"2+3");
  EXPECT_EQ(s.selected, -1);
  EXPECT_EQ(s.size, 2) << "nothing evaluated";
}

TEST_F(HomeKeys, BackspaceDeletesAndClearEmptiesTheHistory) {
  Type({K_Up, K_Bksp});
  TState s = State();
  EXPECT_EQ(s.size, 1);
  EXPECT_EQ(s.selected, 0) << "the selection moves to the item that is left";
  // The one item left plus the new entry 2 and its result make three.
  Type({K_2, K_Enter});
  EXPECT_EQ(State().size, 3);
  Type({KS_Esc});
  s = State();
  EXPECT_EQ(s.size, 0);
  EXPECT_EQ(s.selected, -1);
}

}  // namespace
