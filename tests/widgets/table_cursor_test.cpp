// The table editor's cursor: its rules, the arrow keys and their repeat, paging and deletion.
#include <climits>

#include "tests/widgets/table_test_util.h"

namespace {

using TableCursor = TableFixture;

// Open draws once, so the editor is already laid out here. Its deletion must hand the keys back to
// the sink that had them before.
TEST_F(TableCursor, ANewEditorStartsAtTheOriginWithoutSelection) {
  TGridTable* t = Open(5, 4);
  EXPECT_TRUE(t->IsLaidOut());
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(0, 0));
  EXPECT_FALSE(t->Selecting());
  EXPECT_EQ(Desktop->keyTarget, t);
  delete t;
  EXPECT_EQ(Desktop->keyTarget, sink) << "the keys go back";
}

TEST_F(TableCursor, TargetsAreClampedToTheTable) {
  TGridTable* t = Open(5, 4);
  // In a table of 5 by 4, row -5 becomes 0 and column LONG_MAX becomes 3. LONG_MAX leaves no room
  // for adding anything to the target before it is clamped.
  t->DoSetCursor(-5, LONG_MAX, 0);
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(0, 3));
  // An empty table has no last row to clamp to, and rows - 1 would be -1; the cursor row must
  // still be 0.
  t->rows = 0;
  t->DoSetCursor(3, 1, 0);
  EXPECT_EQ(t->cursorRow, 0);
  delete t;
}

TEST_F(TableCursor, MovesBeforeTheFirstLayoutAreReplayed) {
  // Built without Open, whose draw would do the first layout. The move to (30, 2) is therefore
  // kept and takes effect in Draw.
  auto* t = new TGridTable(50, 4);
  t->SetCursor(30, 2, CTableEdit::kCollapse);
  EXPECT_FALSE(t->IsLaidOut());
  Draw();
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(30, 2));
  EXPECT_LE(t->cursorRow, t->lastVisibleRow) << "the replayed move scrolls the cursor into view";
  delete t;
}

TEST_F(TableCursor, UpOnTheFirstRowWarnsAndStopsShiftUpIsSilent) {
  TGridTable* t = Open(5, 4);
  // Marks the key as held, one bit per key code. Without it the repeat would end for lack of a
  // held key, and a single warning would prove nothing about the refused move.
  CalcEvalState.keyDownMask = 1ull << K_Up;
  Key(K_Up);
  Advance(1000);
  EXPECT_EQ(warnings, 1) << "the repeat ends with the refused move";
  EXPECT_EQ(t->cursorRow, 0);
  Key(KS_Up);
  EXPECT_EQ(warnings, 1);
  CalcEvalState.keyDownMask = 1ull << K_Down;
  Key(K_Down);
  EXPECT_EQ(t->cursorRow, 1);
  Advance(600);
  EXPECT_GE(t->cursorRow, 2) << "a move that worked keeps repeating while the key is held";
  // The key mask is global state, so it is reset before the next test can see a held key.
  CalcEvalState.keyDownMask = 0;
  delete t;
}

TEST_F(TableCursor, DownScrollsTheCursorIntoView) {
  TGridTable* t = Open(100, 3);
  const long last = t->lastVisibleRow;
  // The loop presses Down last + 3 times from row 0, ending three rows below the first screenful.
  // Each press is followed by a draw, because the layout updates firstRow and lastVisibleRow.
  for (long i = 0; i <= last + 2; ++i) {
    Key(K_Down);
    Draw();
  }
  EXPECT_EQ(t->cursorRow, last + 3);
  EXPECT_GT(t->firstRow, 0);
  EXPECT_LE(t->cursorRow, t->lastVisibleRow);
  EXPECT_GE(t->hiddenHeightLast, -1) << "the cursor row is not cut off";
  delete t;
}

TEST_F(TableCursor, AlphaDownGoesToTheLastVisibleRowThenPages) {
  TGridTable* t = Open(100, 3);
  const long last = t->lastVisibleRow;
  Key(KA_Down);
  Draw();
  EXPECT_EQ(t->cursorRow, last);
  EXPECT_EQ(t->firstRow, 0) << "no scrolling yet";
  Key(KA_Down);
  Draw();
  EXPECT_GT(t->cursorRow, last);
  EXPECT_GT(t->firstRow, 0);
  Key(KA_Up);
  Draw();
  EXPECT_EQ(t->cursorRow, t->firstRow);
  Key(KS_Down);
  Draw();
  EXPECT_EQ(t->cursorRow, 99);
  delete t;
}

TEST_F(TableCursor, BackspaceClearsTheSelectionFromTheBottomRight) {
  TGridTable* t = Open(5, 4);
  // Function 30 starts a selection at the cursor, (0, 0), and the move with flags 0 extends it to
  // (1, 1). The four cells are then deleted in reverse order, last row and last column first.
  t->MoreClickFunc(30);
  t->SetCursor(1, 1, 0);
  Key(K_Bksp);
  EXPECT_EQ(t->deleted, (std::vector<TCell>{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_FALSE(t->Selecting());
  delete t;
}

TEST_F(TableCursor, ShiftBackspaceClearsOnlyWithItsFlag) {
  TGridTable* t = Open(5, 4);
  Key(KS_Bksp);
  EXPECT_TRUE(t->deleted.empty());
  EXPECT_NE(dynamic_cast<CChoose2*>(Desktop->keyTarget), nullptr) << "the Delete chooser opened";
  // The chooser is the key target at this point and goes before the editor that opened it.
  delete Desktop->keyTarget;
  delete t;
  TGridTable* clearing = Open(5, 4, CTableEdit::kShiftBkspClears);
  Key(KS_Bksp);
  EXPECT_EQ(clearing->deleted, (std::vector<TCell>{{0, 0}}));
  delete clearing;
}

TEST_F(TableCursor, ReadOnlyRefusesEntryKeysAndDeletion) {
  TGridTable* t = Open(5, 4, CTableEdit::kReadOnly);
  Key(K_Bksp);
  Key(KS_Esc);
  Key(K_5);
  // One warning for each refused key: the deletion, Shift-Esc and the digit. None of them may open
  // a command line, so the editor keeps the keys.
  EXPECT_EQ(warnings, 3);
  EXPECT_TRUE(t->deleted.empty());
  EXPECT_EQ(Desktop->keyTarget, t);
  Key(K_Down);
  EXPECT_EQ(t->cursorRow, 1) << "moves still work";
  delete t;
}

}  // namespace
