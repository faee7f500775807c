// The entry's name key, and a pick in a cell's CHOOSE list running the app program's function of
// the list's title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "apps/spreadsheet/sheet_view.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/message_queue.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Waiting for idle after the key means that a check made next sees the key's effect.
void Key(CCalcHarness &h, long key) {
  ASSERT_TRUE(h.PostKey(key));
  h.WaitIdle();
}

bool EntryOpen(CCalcHarness &h) {
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = Desktop->keyTarget == TheCommandLine(); });
  return open;
}

TEST(SheetEntryKeys, TheNameKeyNamesTheCursorCell) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // A refused name keeps the entry open, its message closed first.
  ASSERT_TRUE(h.PostText(L"9x"));
  h.WaitIdle();
  softkeys::Tap(h, 1);
  Key(h, K_Enter);
  EXPECT_TRUE(EntryOpen(h));
  // The entry still holds the refused text. This key comes before the new name is typed, and the
  // cell must end up named exactly "rate", with nothing left of "9x".
  Key(h, K_On);
  ASSERT_TRUE(h.PostText(L"rate"));
  h.WaitIdle();
  softkeys::Tap(h, 1);
  EXPECT_FALSE(EntryOpen(h));
  h.RunOnCalc([](CCalc &) {
    const TSpreadsheet::TCell *a1 = CurrentSheet()->find(1, 1);
    ASSERT_NE(a1, nullptr);
    EXPECT_STREQ(a1->Name, L"rate");
    EXPECT_FALSE(a1->HasContent()) << "the text is the name, not a content";
  });
}

TEST(SheetEntryKeys, APickRunsTheTitlesChangedFunction) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    CApp *app = CurrentApp();
    ASSERT_NE(app, nullptr);
    auto *program = new CProgram(L"SheetPicks", true);
    const wchar_t source[] = L"EXPORT Pick_Changed()\nBEGIN\n {9}\u25B6L1;\nEND;";
    // Both sizes count the terminating zero, so the copy is a complete string.
    auto *text = static_cast<wchar_t *>(malloc(sizeof source));
    wmemcpy(text, source, sizeof source / sizeof source[0]);
    ASSERT_TRUE(program->SetSource(text, true, false));
    // The app's former program is deleted before the pointer is replaced, as nothing else here
    // would free it.
    delete app->program;
    app->program = program;
    // L1 starts as {1}, so finding {9} at the end shows that the function ran.
    EvalOn(L"L1:={1}");
  });
  ASSERT_TRUE(h.PostText(L"=CHOOSE(1,\"Pick\",\"a\",\"b\")"));
  Key(h, K_Enter);
  h.RunOnCalc([](CCalc &) {
    // Enter has moved the cursor on, so its row is set back to 1, the row of the CHOOSE cell.
    CurrentSheet()->FirstRow[2] = 1;
    ScrollToCursor();
  });
  long x = 0, y = 0;
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    // The point is 10 pixels right of the row headers and 3 below the column headers, which puts
    // it inside A1.
    x = g->CalcFirstColumnWidth(0) + 10;
    y = g->y + g->CalcFirstRowHeight() + 3;
  });
  h.Touch(x, y, 0);
  h.Release(0);
  h.WaitIdle();
  h.Advance(1200);
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) != nullptr; });
  ASSERT_TRUE(open) << "the cell's list";
  Key(h, K_Down);
  Key(h, K_Enter);
  h.RunOnCalc([](CCalc &) {
    // One step down moves the pick from item 1 to item 2, and the cell's formula is rewritten with
    // the new number. The function's name is the title "Pick" followed by "_Changed".
    EXPECT_EQ(ContentOf(CurrentSheet(), 1, 1), L"CHOOSE(2,\"Pick\",\"a\",\"b\")");
    EXPECT_EQ(EvalOn(L"L1"), L"{9}") << "Pick_Changed ran";
  });
}

}  // namespace
