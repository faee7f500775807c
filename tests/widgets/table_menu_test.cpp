// The table editor's soft keys, More and Delete choosers, small dialogs and clipboard.
#include "decimal/convert.h"
#include "tests/widgets/table_test_util.h"
#include "ui/windows/window_hooks.h"

namespace {

using TableMenu = TableFixture;

// A null chooser gives an empty list, so a chooser that did not open shows up as a mismatch
// instead of a crash.
std::vector<std::wstring> Entries(CChoose2* c) {
  std::vector<std::wstring> texts;
  for (long i = 0; c && i < c->GetNbObjs(); ++i) texts.push_back(c->GetNthItemText(i));
  return texts;
}

TEST_F(TableMenu, ReadOnlyMoreShowsOnlySelection) {
  TGridTable* t = Open(5, 4, CTableEdit::kReadOnly);
  bar->Pressed(1);
  auto* more = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(Entries(more), (std::vector<std::wstring>{String(1630), String(1631)}));
  delete more;
  TGridTable* editable = Open(5, 4);
  bar->Pressed(1);
  more = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  // The editable table has the two selection entries of the read-only one at positions 2 and 3,
  // with the editing entries around them. Positions therefore depend on the mode.
  EXPECT_EQ(Entries(more),
            (std::vector<std::wstring>{String(1564), String(1565), String(1630), String(1631), String(112)}));
  delete more;
  delete editable;
  delete t;
}

TEST_F(TableMenu, ChoosingAnEntryClosesTheChooserThenActs) {
  TGridTable* t = Open(5, 4);
  bar->Pressed(1);
  auto* more = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  ASSERT_NE(more, nullptr);
  // The event carries the entry's index itself, cast to a pointer, and not the address of
  // anything. The chooser is gone once the keys are back at the editor, so the pointer is fetched
  // anew before it is used again.
  more->DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(3));  // the select toggle
  EXPECT_EQ(Desktop->keyTarget, t);
  EXPECT_TRUE(t->Selecting());
  bar->Pressed(1);
  more = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  EXPECT_EQ(more->GetNthItemText(3), String(1632)) << "the toggle shows its off text";
  delete more;
  delete t;
}

TEST_F(TableMenu, TheSelectToggleTwiceLeavesNoSelection) {
  TGridTable* t = Open(5, 4);
  t->MoreClickFunc(30);
  EXPECT_TRUE(t->Selecting());
  t->MoreClickFunc(30);
  EXPECT_FALSE(t->Selecting());
  // Ending the selection must clear the tap state as well as the selection itself.
  EXPECT_FALSE(t->state & CTableEdit::kStateTapExtends);
  delete t;
}

TEST_F(TableMenu, SelectRowAndColumnSpanTheTable) {
  TGridTable* t = Open(5, 4);
  t->SetCursor(2, 1, CTableEdit::kCollapse);
  t->MoreClickFunc(21);
  // TCell serves here as a plain pair of bounds, top with bottom and then left with right, not as
  // a cell. From (2, 1), function 21 takes row 2 across columns 0 to 3, and function 22 takes rows
  // 0 to 4.
  EXPECT_EQ(TCell(t->SelTop(), t->SelBottom()), TCell(2, 2));
  EXPECT_EQ(TCell(t->SelLeft(), t->SelRight()), TCell(0, 3));
  t->MoreClickFunc(22);
  EXPECT_EQ(TCell(t->SelTop(), t->SelBottom()), TCell(0, 4));
  delete t;
}

TEST_F(TableMenu, SwapRowsWithEqualRowsChangesNothing) {
  TGridTable* t = Open(5, 4);
  t->SetCursor(2, 3, CTableEdit::kCollapse);
  t->MoreClickFunc(41);
  Cdialog* d = Focused();
  ASSERT_NE(d, nullptr);
  // Accepted unchanged, the dialog names the cursor's row in both fields. No swap is requested
  // then, and the cursor keeps its column.
  d->OkCancel(true);
  EXPECT_TRUE(t->swaps.empty());
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(2, 3));
  EXPECT_EQ(Desktop->keyTarget, t);
  t->MoreClickFunc(41);
  d = Focused();
  zqreal four;
  fi32ToZQ(4, &four);
  d->SetCurrentField(kFieldEdit, 1);
  // Field 0 still holds row 2, so changing field 1 alone asks for the swap of rows 2 and 4. After
  // a real swap the cursor goes to column 0 of row 2.
  d->ChangeEditFieldValue(1, &four);
  d->OkCancel(true);
  EXPECT_EQ(t->swaps, (std::vector<TCell>{{2, 4}}));
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(2, 0));
  delete t;
}

TEST_F(TableMenu, GoToRefusesNumbersBeyondTheTable) {
  TGridTable* t = Open(5, 4);
  bar->Pressed(2);
  Cdialog* d = Focused();
  ASSERT_NE(d, nullptr);
  zqreal big, three;
  fi32ToZQ(9, &big);
  fi32ToZQ(3, &three);
  // Row 9 does not exist in a table of 5 rows. The error is set as soon as the field changes, and
  // the OK that follows closes the dialog without moving the cursor, so the dialog has to be
  // opened again for the valid number.
  d->ChangeEditFieldValue(0, &big);
  EXPECT_EQ(d->error, ErrorMessageId(ERInvalidInput));
  d->OkCancel(true);
  EXPECT_EQ(t->cursorRow, 0) << "a refused number moves nothing";
  bar->Pressed(2);
  d = Focused();
  d->ChangeEditFieldValue(0, &three);
  d->OkCancel(true);
  EXPECT_EQ(t->cursorRow, 3);
  delete t;
}

TEST_F(TableMenu, TheMoveKeyCyclesItsLabel) {
  TGridTable* t = Open(5, 4);
  EXPECT_EQ(KeyLabel(3), String(1560));
  // The move option cycles from 1 to 2 to 0 and back to 1, with the labels 1560, 1561, 1559 and
  // 1560 again.
  bar->Pressed(3);
  EXPECT_EQ(KeyLabel(3), String(1561));
  EXPECT_EQ(t->options & CTableEdit::kOptMoveMask, 2);
  bar->Pressed(3);
  EXPECT_EQ(KeyLabel(3), String(1559));
  EXPECT_EQ(t->options & CTableEdit::kOptMoveMask, 0);
  // Pressed as a key code, as the calculator's menu hook passes it on.
  WindowHooks.calc.menuPressed = [](long code) { return WindowHooks.menuBar->Pressed(-code - 1); };
  // Soft keys arrive as negative codes: -4 becomes -(-4) - 1 = 3, the same key as Pressed(3).
  Key(-4);
  EXPECT_EQ(t->options & CTableEdit::kOptMoveMask, 1);
  EXPECT_EQ(KeyLabel(3), String(1560));
  delete t;
}

TEST_F(TableMenu, EditBringsUpTheCellValue) {
  TGridTable* t = Open(5, 4);
  t->SetCursor(1, 2, CTableEdit::kCollapse);
  bar->Pressed(0);
  ASSERT_EQ(Desktop->keyTarget, line);
  // Cells are numbered row by row from 1, so (1, 2) in four columns holds 1 * 4 + 2 + 1 = 7.
  EXPECT_EQ(LineText(), L"7");
  BringDownCommandLine(t);
  delete t;
  TGridTable* readOnly = Open(5, 4, CTableEdit::kReadOnly);
  EXPECT_EQ(bar->GetMenuItemText(0), nullptr);
  bar->Pressed(0);
  EXPECT_EQ(warnings, 1);
  delete readOnly;
}

TEST_F(TableMenu, TheTextFormListsColumnsOrRows) {
  TGridTable* t = Open(2, 2);
  t->MoreClickFunc(30);
  t->SetCursor(1, 1, 0);
  // The rows are 1, 2 and 3, 4. By default each inner list is a column; with the row-major option
  // each is a row.
  EXPECT_EQ(TestText(t), L"{{1, 3}, {2, 4}}");
  t->options |= CTableEdit::kOptRowMajorClipboard;
  EXPECT_EQ(TestText(t), L"{{1, 2}, {3, 4}}");
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  // The buffer starts null with no capacity and is allocated by the call. It belongs to the caller
  // afterwards, hence the free.
  t->GetTestSystemText(buffer, length, capacity, 2);
  EXPECT_EQ(std::wstring(buffer), L"1\t2\r\n3\t4\r\n");
  std::free(buffer);
  delete t;
}

TEST_F(TableMenu, CopyingARowMakesOneListPerColumn) {
  // Static, so that the hook and the callback inside it need no capture. It keeps its contents
  // between runs and is cleared for that reason.
  static std::vector<long> cellsPerRow;
  cellsPerRow.clear();
  // Replaces the fixture's hook, which records the block's text. It takes over the same duty: when
  // take is set, the block belongs to the hook and must be freed here.
  WindowHooks.calc.copyRecordToClipboard = [](TClipboard* block, bool take, bool) {
    TClipboard2DItems::ForAll(
        block,
        [](wchar_t*, unsigned event, TClipboard*, void*, long, long) {
          // A row start opens a new counter and each cell raises the newest one. The last cell of
          // a row comes as its own event and has to be counted too. Three rows of one cell each
          // give {1, 1, 1}.
          if (event == TClipboard2DItems::kRowStart) cellsPerRow.push_back(0);
          if (event == TClipboard2DItems::kCell || event == TClipboard2DItems::kLastCell) ++cellsPerRow.back();
          return true;
        },
        nullptr);
    if (take) std::free(block);
  };
  TGridTable* t = Open(3, 3);
  t->MoreClickFunc(21);
  Key(KS_View);
  EXPECT_EQ(cellsPerRow, (std::vector<long>{1, 1, 1}));
  t->At(2, 2).clear();
  t->SetCursor(2, 2, CTableEdit::kCollapse);
  Key(KS_View);
  EXPECT_EQ(warnings, 1) << "an empty cell copies nothing";
  t->SetCursor(0, 1, CTableEdit::kCollapse);
  Key(KS_View);
  // A single cell is copied as plain text and is checked in clipboard, not in the counters of the
  // hook.
  EXPECT_EQ(clipboard, L"2");
  delete t;
}

TEST_F(TableMenu, PasteFillsCellsInsideTheTable) {
  static const wchar_t* kCells[3][3] = {{L"a", L"b", L"c"}, {L"d", L"e", L"f"}, {L"g", L"h", L"i"}};
  // The callback is asked by column and row, and its null at column 3 ends the row. It clears
  // owned because the strings are static and must not be freed.
  TClipboard* block = TClipboard2DItems::New(
      3, L'{', L'}',
      [](long c, long r, void*, bool& owned) -> const wchar_t* {
        owned = false;
        return c < 3 ? kCells[r][c] : nullptr;
      },
      nullptr, false);
  ASSERT_NE(block, nullptr);
  TGridTable* t = Open(2, 2);
  EXPECT_TRUE(t->PasteEvent(block));
  // The block of 3 by 3 is cut to the table of 2 by 2: c, f and the whole third row are dropped.
  EXPECT_EQ(t->data, (std::vector<std::wstring>{L"a", L"b", L"d", L"e"}));
  EXPECT_EQ(t->stored.size(), 4u);
  // A block that claims more rows than its bytes hold is refused before any cell is read.
  static_cast<TClipboard2DItems*>(block)->rows = 40;
  t->stored.clear();
  // True means that the event was handled, not that something was stored: the refused block still
  // returns true, with one warning.
  EXPECT_TRUE(t->PasteEvent(block));
  EXPECT_TRUE(t->stored.empty());
  EXPECT_EQ(warnings, 1);
  block->pasteType = 1;
  EXPECT_FALSE(t->PasteEvent(block)) << "a block pasted as text goes to the default handling";
  // PasteEvent leaves the block to its caller, which is why one block can be pasted three times
  // and is freed once here.
  std::free(block);
  delete t;
}

}  // namespace
