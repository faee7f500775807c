// The grid's two-finger stretching of rows and columns, the auto-scroll of a selection drag that
// rests near an edge, and the context menu of the Menu key on the grid and during an entry.
#include <gtest/gtest.h>

#include "apps/spreadsheet/sheet_funcs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Hands an event directly to the grid's handler, so x and y are relative to the grid window. For a
// pinch the spread travels in extraX and extraY while x and y stay 0. The result is the handler's
// own.
bool Touch(long type, long x, long y, long extraX = 0, long extraY = 0) {
  TMouseEvent e{TMessageType(type), x, y, extraX, extraY, 0, nullptr};
  return GridWindow()->MouseEvent(&e, false);
}

TEST(SheetGestures, AStretchSizesTheRowsOrColumnsAndTheDefaultSizeRemovesTheHeader) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    const long line = FontGetHeight(CalcFontSizeIndex());
    // Slots 2 and 3 of FirstRow are the cursor's row and column. With no selection the stretch
    // applies to the cursor's row or column, here B2's.
    s->FirstRow[2] = 2;
    s->FirstRow[3] = 2;
    // The first message fixes the axis: more vertical than horizontal spread stretches rows.
    Touch(msgTouchDown, 10, 10);
    EXPECT_TRUE(Touch(msgPinch, 0, 0, 3, 10));
    EXPECT_EQ(RowHeightAt(s, 2), line + 10);
    EXPECT_EQ(ColWidthAt(s, 2), 64) << "the axis stays rows for the whole stretch";
    // The spread is the total since the press, not a step to add up: 500 hits the height limit,
    // and the following 0 returns to the default height instead of leaving the row at the limit.
    EXPECT_TRUE(Touch(msgPinch, 0, 0, 50, 500));
    EXPECT_EQ(RowHeightAt(s, 2), MaxStretchedHeight);
    EXPECT_TRUE(Touch(msgPinch, 0, 0, 0, 0));
    EXPECT_EQ(s->find(2, 0), nullptr) << "back to the default height: no row header stays";
    // A new press, a wider spread: columns, over the selected columns.
    s->Begin(1, 2, 0);
    s->End(1, 4);
    // The new press releases the axis chosen before; without it the next pinch would still stretch
    // rows.
    Touch(msgTouchDown, 10, 10);
    EXPECT_TRUE(Touch(msgPinch, 0, 0, 20, 5));
    // The default width of 64 plus the spread of 20 gives 84 on the selected columns B to D, and
    // column 5 outside them keeps its 64.
    for (long c = 2; c <= 4; ++c) EXPECT_EQ(ColWidthAt(s, c), 84) << c;
    EXPECT_EQ(ColWidthAt(s, 5), 64);
    // 64-100 would be negative, so the width stops at 0. The next pinch still counts from the
    // width at the press, and 1000 reaches the upper limit.
    EXPECT_TRUE(Touch(msgPinch, 0, 0, -100, 0));
    EXPECT_EQ(ColWidthAt(s, 2), 0) << "never below 0";
    EXPECT_TRUE(Touch(msgPinch, 0, 0, 1000, 0));
    EXPECT_EQ(ColWidthAt(s, 3), MaxStretchedWidth);
  });
}

TEST(SheetGestures, ASelectionDragNearTheBottomScrollsUntilTheFingerLifts) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // The coordinates outlive the first call because the clock has to be advanced between calls on
  // the calculator, and the final touch needs the same point.
  long bottom = 0, x = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    const long W0 = g->CalcFirstColumnWidth(0), H = g->CalcFirstRowHeight();
    x = W0 + 10;
    bottom = g->CalcBottomY();
    Touch(msgTouchDown, x, H + 3);
    EXPECT_TRUE(Touch(msgLongPress, x, H + 3));
    // The drag point is the finger's: without a tracking record, the message's own point.
    g->selecting = true;
    // The point lies 2 pixels past the bottom of the grid. A scrollTimer of -1 means no timer is
    // running, so any other value shows that the scrolling was started.
    EXPECT_TRUE(g->HandleSelectionDrag(x, bottom + 2));
    EXPECT_NE(g->scrollTimer, -1) << "near the bottom the auto-scroll starts";
  });
  // Read after the drag, since the drag may already have moved the cursor; the timer steps are
  // counted from here.
  long before = 0;
  h.RunOnCalc([&](CCalc &) { before = CurrentSheet()->CursorRow(); });
  // Advancing the clock does not itself stand for a timer run here: each wait is followed by an
  // explicit ExecuteAllTimers, so the first delay and the repeat delay each account for one row.
  h.Advance(ScrollFirst);
  h.RunOnCalc([](CCalc &) { Timerss->ExecuteAllTimers(); });
  h.Advance(ScrollRepeat);
  h.RunOnCalc([](CCalc &) { Timerss->ExecuteAllTimers(); });
  h.RunOnCalc([&](CCalc &) {
    const TSpreadsheet *s = CurrentSheet();
    EXPECT_EQ(s->CursorRow(), before + 2) << "one row after 200 ms, one more after 100 ms";
    long r1, c1, r2, c2;
    // GetSelection returns false when there is a selection and fills in its corners; the assertion
    // keeps the checks below from reading unset values.
    ASSERT_FALSE(s->GetSelection(r1, c1, r2, c2));
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, before + 2) << "the selection follows the cursor";
    // The release is reported as not handled, yet it must still stop the timer.
    EXPECT_FALSE(Touch(msgTouchUp, x, bottom + 2));
    EXPECT_EQ(GridWindow()->scrollTimer, -1) << "lifting the finger stops it";
  });
}

TEST(SheetGestures, TheMenuKeyOffersTheContextMenuOnTheGridAndDuringAnEntry) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // Yields the entry count of the open chooser, or -1 when nothing has the capture or it is held
  // by another kind of window. The -1 makes the later comparison with the fixed size fail if no
  // menu opened.
  auto menuEntries = [&] {
    long n = -1;
    h.RunOnCalc([&](CCalc &) {
      auto *menu = MessageQueue != nullptr ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr;
      if (menu != nullptr) n = menu->GetNbObjs();
    });
    return n;
  };
  long fixed = 0;
  h.RunOnCalc([&](CCalc &) {
    fixed = WindowHooks.calc.contextMenuFixedSize();
    EXPECT_NE(GridWindow()->contextChooser, nullptr);
  });
  ASSERT_TRUE(h.PostKey(K_Menu));
  h.WaitIdle();
  EXPECT_GE(menuEntries(), fixed) << "the context menu opens over the grid";
  // The menu has to be closed first, or it would still hold the capture when the "=" is posted.
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
  ASSERT_TRUE(h.PostText(L"="));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Desktop->keyTarget, TheCommandLine());
    EXPECT_EQ(TheCommandLine()->contextChooser, GridWindow()->contextChooser) << "the entry offers it too";
  });
  // On abandons the entry. Key input returns to the grid, and the chooser that the command line
  // shared with it during the entry is reset to null.
  ASSERT_TRUE(h.PostKey(K_On));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Desktop->keyTarget, GridWindow());
    EXPECT_EQ(TheCommandLine()->contextChooser, nullptr) << "the command line drops it with the entry";
  });
}

// The context menu lists, after the fixed entries, the app's 22 functions in their table's order,
// each with its function's help.
TEST(SheetGestures, TheContextMenuListsTheFunctionRows) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  ASSERT_TRUE(h.PostKey(K_Menu));
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *menu = MessageQueue != nullptr ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr;
    // A failed assertion leaves only the lambda, so the Esc after it still closes the menu.
    ASSERT_NE(menu, nullptr);
    const long fixed = WindowHooks.calc.contextMenuFixedSize();
    const TAppRowGroup &rows = FunctionGroup.rows;
    ASSERT_EQ(rows.count, 22);
    EXPECT_EQ(GetFunctionMenuCount(menu, nullptr), rows.count);
    EXPECT_EQ(menu->GetNbObjs(), fixed + rows.count);
    for (long k = 0; k < rows.count; ++k) {
      SCOPED_TRACE(k);
      // Menu positions are the table index shifted by the fixed entries: function 0 stands at
      // position fixed, the last one at fixed+21.
      EXPECT_STREQ(menu->GetNthItemText(fixed + k), rows.rows[k].name);
      const TChoose2Obj *item = GetFunctionMenuItem(menu, fixed + k);
      ASSERT_NE(item, nullptr);
      // Only the low 16 bits of the table's helpId are compared with the item's help number.
      EXPECT_EQ(item->HelpId(), THelpID(rows.rows[k].helpId & 0xFFFF));
    }
  });
  ASSERT_TRUE(h.PostKey(K_Esc));
  h.WaitIdle();
}

}  // namespace
