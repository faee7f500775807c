// The complex colour picker: where the cross-hair starts, how held arrow keys and a finger move it,
// how it reports, and that its soft keys close only the picker itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/harness.h"
#include "tests/ui/windows_test_util.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/gfx/theme.h"
#include "widgets/chooser/choose2.h"
#include "widgets/picker/complex_color_picker.h"
#include "widgets/widget_images.h"
#include "ui/windows/window_hooks.h"

namespace {

// What the picker reported to its caller.
struct TReports {
  // Holds a colour for each call of the choose function. It stays empty when the picker closes
  // without a choice.
  std::vector<unsigned> chosen;
  // Holds the colours of moves and also kNoColour, which the picker sends on a cancel, so tests
  // look at the last entry to tell how it ended.
  std::vector<unsigned> changed;
  // The data pointer given to the picker comes back as the second argument, so the report lands in
  // the record of the test that opened the picker, without a global.
  static void Choose(unsigned colour, void* data) { static_cast<TReports*>(data)->chosen.push_back(colour); }
  static void Change(unsigned colour, void* data) { static_cast<TReports*>(data)->changed.push_back(colour); }
};

// Puts a plain text window under the picker and gives it the keys first, so that a test can see
// the focus return there when the picker closes.
class ColourPicker : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    WindowHooks.calc.warning = [] {};
    bar = new Cmenu();
    // The bar must be in place before a picker opens, since the tests read the picker's soft keys
    // from it and press them there.
    WindowHooks.menuBar = bar;
    under = new TTextSink(desktop, 0, 0, 320, 219);
    desktop->SetTarget(under, nullptr, nullptr, 0, 0);
  }
  void TearDown() override {
    // A test may end with its picker still open, as the drawing test does. It is deleted first,
    // while the window beneath it and the bar still exist.
    if (auto* open = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget)) delete open;
    delete under;
    // The hook is cleared before the bar is deleted, so that it does not keep a pointer to a dead
    // menu.
    WindowHooks.menuBar = nullptr;
    delete bar;
    WindowsFixture::TearDown();
  }
  // The caller gets a plain pointer, but Enter, Esc, the soft keys or a touch outside can destroy
  // the picker. After such a close the pointer must not be used; ask Picker() instead.
  CComplexColorPicker* Open(unsigned initial = CComplexColorPicker::kNoColour) {
    return new CComplexColorPicker(desktop, TReports::Choose, &reports, initial, TReports::Change);
  }
  // Hands the key straight to the given window without going through the desktop. It does not mark
  // the key as held: tests of the repeat set keyDownMask themselves.
  bool Key(Cwindow* w, long code) {
    TKeyEvent e{msgKey, code};
    return w->KeyEvent(&e);
  }
  // Gives null as soon as a window of another type has the keys, which is how the tests recognise
  // a closed picker without touching its memory.
  CComplexColorPicker* Picker() const { return dynamic_cast<CComplexColorPicker*>(desktop->keyTarget); }

  Cmenu* bar = nullptr;
  TTextSink* under = nullptr;
  TReports reports;
};

TEST_F(ColourPicker, OpensCentredAboveTheMenuBarWithItsOwnSoftKeys) {
  CComplexColorPicker* p = Open();
  // The picker is 148 wide and 178 high, and the bar takes 21 rows: x is 172 / 2 = 86, and y is 41
  // / 2 = 20, rounded down.
  EXPECT_EQ(p->x, (320 - 148) / 2);
  EXPECT_EQ(p->y, (240 - 21 - 178) / 2);
  EXPECT_EQ(desktop->keyTarget, p);
  EXPECT_EQ(queue.ActiveCapture(), p);
  // Slot 4 is cancel and slot 5 is OK, as the tests that press them show.
  EXPECT_EQ(bar->current.items[4]->stringID, 2u);
  EXPECT_EQ(bar->current.items[5]->stringID, 3u);
  delete p;
  EXPECT_EQ(desktop->keyTarget, under);
  EXPECT_EQ(queue.ActiveCapture(), nullptr);
  // Deleting the picker also takes its menu off the bar, so slot 5 is empty again.
  EXPECT_EQ(bar->current.items[5], nullptr);
}

TEST_F(ColourPicker, DrawsThePaletteTheCrossHairTheSwatchAndAShadow) {
  CComplexColorPicker* p = Open();
  p->SetOkPos(50, 90);
  desktop->DoDraw();
  // The palette begins 10 columns and 24 rows inside the window. Adding this corner turns palette
  // coordinates into screen coordinates.
  const long left = p->x + 10, top = p->y + 24;
  EXPECT_EQ(Pixel(left + 20, top + 30), ComplexColorPalette.LowLevelGetPixel(20, 30));
  // The arms of the cross-hair reach two pixels from its centre. The third pixel, column 53 for a
  // centre at 50, must show the palette again.
  EXPECT_EQ(Pixel(left + 50 + 2, top + 90), GetColorFG());
  EXPECT_EQ(Pixel(left + 50, top + 90 - 2), GetColorFG());
  EXPECT_EQ(Pixel(left + 50 + 3, top + 90), ComplexColorPalette.LowLevelGetPixel(53, 90));
  EXPECT_EQ(Pixel(p->x + 20, p->y + 178 - 10), p->Colour());
  // Column x + 148 and row y + 178 are the first ones past the window, so these two pixels belong
  // to the shadow and not to the picker's frame.
  EXPECT_EQ(Pixel(p->x + 148, p->y + 50), ChooseDisabledColour());
  EXPECT_EQ(Pixel(p->x + 50, p->y + 178), ChooseDisabledColour());
}

TEST_F(ColourPicker, CrossHairStartsOnTheInitialColourOnlyWhenThePaletteHoldsIt) {
  // The colour at (10, 20) may also occur earlier in the palette, so the expected place is
  // searched for and not assumed to be (10, 20).
  const unsigned inPalette = ComplexColorPalette.LowLevelGetPixel(10, 20);
  long firstX = -1, firstY = -1;
  // The first pixel of that colour, row by row.
  for (long row = 0; row < 128 && firstX < 0; ++row)
    for (long col = 0; col < 128; ++col)
      if (ComplexColorPalette.LowLevelGetPixel(col, row) == inPalette) {
        // The break leaves just the column loop. Setting firstX ends the row loop too, through its
        // condition, so a later match cannot overwrite the first.
        firstX = col;
        firstY = row;
        break;
      }
  struct {
    unsigned initial;
    long x, y;
  } cases[] = {
      {inPalette & 0xFFFFFF, firstX, firstY},
      {0x123457, 64, 64},  // not in the palette: the middle
      {CComplexColorPicker::kNoColour, 64, 64},
  };
  for (const auto& c : cases) {
    CComplexColorPicker* p = Open(c.initial);
    EXPECT_EQ(p->pickX, c.x) << std::hex << c.initial;
    EXPECT_EQ(p->pickY, c.y) << std::hex << c.initial;
    delete p;
  }
  // Placing the cross-hair at the start is no change by the user, and deleting the picker directly
  // is no cancel: neither calls the change function.
  EXPECT_TRUE(reports.changed.empty());
}

TEST_F(ColourPicker, HeldRightMovesAtOnceThenSpeedsUpAndStopsAtTheEdge) {
  CComplexColorPicker* p = Open();
  // The repeat looks at the held keys, not at the key event alone. Without this bit it would stop
  // after the first step.
  CalcEvalState.keyDownMask = 1ull << K_Right;
  EXPECT_TRUE(Key(p, K_Right));
  EXPECT_EQ(p->pickX, 65);
  EXPECT_EQ(p->pickY, 64);
  // Each move asks for the delay to the next: the usual first delay, 13 steps of 20 ms, 10 of
  // 10 ms, then 5 ms up to the edge (63 moves from the middle).
  std::vector<uint32_t> delays;
  // Timer ids start at 1, so id n is slot n - 1, and 0 means no timer. The limit of 100 ends the
  // loop if the cross-hair stops moving.
  while (desktop->repeatTimer != 0 && p->pickX < 127 && delays.size() < 100) {
    const uint32_t delay = timers.slots[desktop->repeatTimer - 1].period;
    delays.push_back(delay);
    const long x = p->pickX;
    Advance(delay);
    EXPECT_EQ(p->pickX, x + 1);
  }
  // The key itself moved from 64 to 65, which leaves 62 moves to column 127: one after 500 ms, 13
  // after 20 ms, 10 after 10 ms and 62 - 24 = 38 after 5 ms.
  std::vector<uint32_t> expected = {500};
  expected.insert(expected.end(), 13, 20);
  expected.insert(expected.end(), 10, 10);
  expected.insert(expected.end(), 62 - expected.size(), 5);
  EXPECT_EQ(delays, expected);
  EXPECT_EQ(p->pickX, 127);
  // One more period at the edge must neither move the cross-hair past 127 nor leave a timer
  // running.
  Advance(5);
  EXPECT_EQ(p->pickX, 127);
  EXPECT_EQ(desktop->repeatTimer, 0);
  EXPECT_EQ(reports.changed.back(), ComplexColorPalette.LowLevelGetPixel(127, 64));
}

TEST_F(ColourPicker, RightAndDownTogetherMoveDiagonallyAndASecondArrowKeepsTheSpeed) {
  CComplexColorPicker* p = Open();
  CalcEvalState.keyDownMask = 1ull << K_Right;
  Key(p, K_Right);
  // The key press is step 1 at column 65, the first delay gives step 2 at 66, and the 20 ms delay
  // step 3 at 67.
  Advance(500);
  Advance(20);
  EXPECT_EQ(p->repeatSteps, 3);
  CalcEvalState.keyDownMask = (1ull << K_Right) | (1ull << K_Down);
  Key(p, K_Down);
  // The second arrow counts on from 3 to 4 instead of starting again at 1. As both keys are held,
  // this one step moves right to 68 and down to 65.
  EXPECT_EQ(p->repeatSteps, 4);
  EXPECT_EQ(p->pickX, 68);
  EXPECT_EQ(p->pickY, 65);
  // Released: the repeat stops without a move.
  CalcEvalState.keyDownMask = 0;
  // 600 ms is longer than the longest delay of the repeat, 500 ms, so a pending timer must have
  // run out by now.
  Advance(600);
  EXPECT_EQ(p->pickX, 68);
  EXPECT_EQ(desktop->repeatTimer, 0);
}

TEST_F(ColourPicker, FingerMovesTheCrossHairClampedIntoThePalette) {
  CComplexColorPicker* p = Open();
  TFinger finger;
  finger.target = p;
  struct {
    long x, y, column, row;
  } cases[] = {{40, 10, 30, 0}, {10, 100, 0, 76}, {147, 177, 127, 127}, {100, 24, 90, 0}};
  // Window coordinates lose the palette's corner (10, 24) and are then limited to 0..127. For
  // example (147, 177) gives (137, 153), which becomes (127, 127), and (40, 10) gives row -14,
  // which becomes 0.
  for (const auto& c : cases) {
    TMouseEvent e{msgTouchDown, c.x, c.y, 0, 0, 0, &finger};
    EXPECT_TRUE(p->MouseEvent(&e, false));
    EXPECT_EQ(p->pickX, c.column);
    EXPECT_EQ(p->pickY, c.row);
    EXPECT_EQ(reports.changed.back(), ComplexColorPalette.LowLevelGetPixel(c.column, c.row));
  }
  // A touch on the soft-key bar is left to the bar; anywhere else it cancels.
  finger.target = bar;
  TMouseEvent onBar{msgTouchDown, 300, 5, 0, 0, 0, &finger};
  EXPECT_FALSE(p->MouseEvent(&onBar, true));
  EXPECT_EQ(Picker(), p);
  finger.target = under;
  TMouseEvent outside{msgTouchDown, 5, 5, 0, 0, 0, &finger};
  // The picker deletes itself inside this call, so p is dead afterwards and the next check goes
  // through Picker().
  EXPECT_TRUE(p->MouseEvent(&outside, true));
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_EQ(reports.changed.back(), CComplexColorPicker::kNoColour);
  EXPECT_TRUE(reports.chosen.empty());
}

TEST_F(ColourPicker, OkReportsTheColourOnceAndOnlyAfterAMoveWhenAsked) {
  CComplexColorPicker* p = Open();
  p->flags |= CComplexColorPicker::kOkNeedsMove;
  // Enter closes the picker even though the cross-hair has not moved. With the flag set, it just
  // leaves out the report of a colour.
  EXPECT_TRUE(Key(p, K_Enter));
  EXPECT_EQ(Picker(), nullptr);
  EXPECT_TRUE(reports.chosen.empty());
  p = Open();
  p->flags |= CComplexColorPicker::kOkNeedsMove;
  EXPECT_TRUE(p->SetOkPos(3, 70));
  // Column 200 is out of range: the answer is false, yet the cross-hair still goes to the nearest
  // column, 127. SetOkPos also counts as the move that the flag asks for.
  EXPECT_FALSE(p->SetOkPos(200, 70));
  EXPECT_EQ(p->pickX, 127);
  EXPECT_TRUE(bar->Pressed(5));
  EXPECT_EQ(reports.chosen, std::vector<unsigned>{ComplexColorPalette.LowLevelGetPixel(127, 70)});
  EXPECT_EQ(desktop->keyTarget, under);
  // Cancel reports no colour through the change function.
  Open();
  EXPECT_TRUE(bar->Pressed(4));
  EXPECT_EQ(reports.changed.back(), CComplexColorPicker::kNoColour);
  EXPECT_EQ(reports.chosen.size(), 1u);
}

TEST_F(ColourPicker, OwnedDataIsFreedWhicheverWayThePickerCloses) {
  // The leak check of the sanitizer build sees a block that a close path forgets.
  for (long how = 0; how < 3; ++how) {
    // The block comes from malloc, so whoever owns it has to release it with free, not with
    // delete.
    void* data = std::malloc(16);
    // Both report functions are null here, so Enter and Esc must also close a picker that has
    // nobody to tell.
    auto* p = new CComplexColorPicker(desktop, nullptr, data, 0, nullptr);
    p->flags |= CComplexColorPicker::kOwnsData;
    if (how == 0) Key(p, K_Enter);
    if (how == 1) Key(p, K_Esc);
    if (how == 2) delete p;
    EXPECT_EQ(Picker(), nullptr);
  }
}

TEST_F(ColourPicker, SoftKeysCloseOnlyThePickerNeverAnotherKeyTarget) {
  // The command line and the terminal are members of the calculator, not heap windows: a soft key
  // of the picker's menu pressed while such a window has the keys must leave it alone.
  struct TMember {
    TTextSink window{nullptr, 0, 0, 10, 10};
  } member;
  CComplexColorPicker* p = Open();
  // The picker stays open and its soft keys stay on the bar, but another window now has the keys.
  // That is the state in which a press could hit the wrong window.
  desktop->SetTarget(&member.window, nullptr, nullptr, 0, 0);
  bar->Pressed(5);
  bar->Pressed(4);
  EXPECT_EQ(desktop->keyTarget, &member.window);
  EXPECT_TRUE(reports.chosen.empty());
  EXPECT_TRUE(reports.changed.empty());
  // With the keys back at the picker the same soft key works, which shows that the earlier presses
  // were refused because of the key target.
  desktop->SetTarget(p, nullptr, nullptr, 0, 0);
  EXPECT_TRUE(bar->Pressed(4));
  EXPECT_EQ(Picker(), nullptr);
}

TEST(ColourPickerLoop, KeyPostedDuringTheFastRepeatIsDispatched) {
  ResetCalcHooks();
  CFirmwareHarness harness;
  TReports reports;
  CComplexColorPicker* picker = nullptr;
  // The picker is created, read and looked up inside RunOnFirmware, and the test body itself never
  // dereferences the pointer.
  harness.RunOnFirmware(
      [&] { picker = new CComplexColorPicker(Desktop, TReports::Choose, &reports, 0, TReports::Change); });
  harness.SetKeysDown(1ull << K_Right);
  ASSERT_TRUE(harness.PostKey(K_Right));
  harness.WaitIdle();
  long steps = 0;
  // By the delays of the held-key test, 30 steps take 500 + 13 * 20 + 10 * 10 + 5 * 5 = 885 ms, or
  // 177 rounds of 5 ms. The limit of 200 leaves some room and still ends a stuck repeat.
  for (long i = 0; i < 200 && steps < 30; ++i) {
    harness.Advance(5);
    harness.RunOnFirmware([&] { steps = picker->repeatSteps; });
  }
  ASSERT_GE(steps, 30);
  // Right is still held and the repeat is in its 5 ms phase. Esc must get its turn between the
  // timer events, so the keys are released only after the result has been read.
  ASSERT_TRUE(harness.PostKey(K_Esc));
  harness.WaitIdle();
  bool open = true;
  harness.RunOnFirmware([&] { open = dynamic_cast<CComplexColorPicker*>(Desktop->keyTarget) != nullptr; });
  harness.SetKeysDown(0);
  EXPECT_FALSE(open);
  ASSERT_FALSE(reports.changed.empty());
  EXPECT_EQ(reports.changed.back(), CComplexColorPicker::kNoColour);
}

}  // namespace
