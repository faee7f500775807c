// Entry into the table editor: the command line into one cell or a selection, errors, the move
// after entry, tab-separated text, and the modal run.
#include "tests/widgets/table_test_util.h"

namespace {

using TableEntry = TableFixture;

TEST_F(TableEntry, ASelectionIsEnteredRowByRowThenTheCursorMovesOnce) {
  TGridTable* t = Open(6, 4);
  t->MoreClickFunc(30);
  // Flags 0 keep the anchor at (0, 0), so the selection covers rows 0 to 2 and columns 0 to 1. One
  // entered text is verified for each of these six cells, and the cursor then steps once from (2,
  // 1), not once per cell.
  t->SetCursor(2, 1, 0);
  ASSERT_TRUE(Type(L"7"));
  ASSERT_EQ(Desktop->keyTarget, line);
  Key(K_Enter);
  EXPECT_EQ(t->verified, (std::vector<TCell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
  EXPECT_EQ(t->At(2, 1), L"7");
  EXPECT_EQ(Desktop->keyTarget, t);
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(2, 2)) << "one step right, the selection ended";
  EXPECT_FALSE(t->Selecting());
  EXPECT_EQ(remembered, std::vector<std::wstring>{L"7"});
  delete t;
}

TEST_F(TableEntry, AnErrorKeepsEarlierCellsAndTheCommandLine) {
  TGridTable* t = Open(6, 4);
  // The selection is one column of three cells. Cell (0, 0) is the first call and passes, (1, 0)
  // is the second and fails, and (2, 0) is not stored. What was stored before the error is not
  // undone.
  t->failAt = 2;
  t->MoreClickFunc(30);
  t->SetCursor(2, 0, 0);
  Enter(L"9");
  EXPECT_EQ(t->stored, (std::vector<TCell>{{0, 0}}));
  EXPECT_EQ(t->At(0, 0), L"9");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(Desktop->keyTarget, line) << "the entry stays open for a correction";
  // The 1 is the error position that VerifyTextInput reported.
  EXPECT_EQ(line->GetCursor(), 1) << "at the error";
  EXPECT_TRUE(remembered.empty());
  // The refused entry left the command line open, so it is closed before its editor is deleted.
  BringDownCommandLine(t);
  delete t;
}

TEST_F(TableEntry, TheMoveAfterEntryFollowsTheOptions) {
  TGridTable* t = Open(3, 2);
  Enter(L"5");
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(0, 1)) << "default options 13 move right";
  Enter(L"6");
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(0, 1)) << "the last column stays";
  // Only the bits under kOptMoveMask change and the other options stay. A 2 moves down, here from
  // (0, 1) to (1, 1); the 0 set further on leaves the cursor where it is.
  t->options = (t->options & ~CTableEdit::kOptMoveMask) | 2;
  Enter(L"8");
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(1, 1));
  t->options &= ~CTableEdit::kOptMoveMask;
  Enter(L"4");
  EXPECT_EQ(TCell(t->cursorRow, t->cursorCol), TCell(1, 1));
  EXPECT_EQ(t->At(1, 1), L"4");
  delete t;
}

TEST_F(TableEntry, EscOnAnEmptyLineClosesIt) {
  TGridTable* t = Open(3, 2);
  Type(L"1");
  // Removes the only character, so that Esc meets an empty line.
  Key(K_Bksp);
  Key(K_Esc);
  EXPECT_EQ(Desktop->keyTarget, t);
  EXPECT_TRUE(t->stored.empty());
  delete t;
}

// Tab-separated text fills cells from the cursor; values outside the table are never asked for.
TEST_F(TableEntry, TabSeparatedTextLargerThanTheTableStopsAtItsEdges) {
  TGridTable* t = Open(2, 2);
  t->SetCursor(1, 0, CTableEdit::kCollapse);
  // The text has three rows of three values, but from (1, 0) the table has only one row and two
  // columns left. So a and b are stored, and c and both later rows are dropped.
  Type(L"a\tb\tc\r\nd\te\tf\r\ng\th\ti");
  EXPECT_EQ(t->stored, (std::vector<TCell>{{1, 0}, {1, 1}}));
  for (const TCell& c : t->verified) {
    EXPECT_LT(c.first, 2);
    EXPECT_LT(c.second, 2);
  }
  EXPECT_EQ(t->At(1, 1), L"b");
  EXPECT_EQ(Desktop->keyTarget, t) << "no command line for a table of values";
  delete t;
}

TEST_F(TableEntry, PastedTextStaysInsideAnActiveSelection) {
  TGridTable* t = Open(4, 4);
  t->SetCursor(1, 1, CTableEdit::kCollapse);
  t->MoreClickFunc(30);
  // The selection is row 1, columns 1 to 2. The table has room for z and the second row of text,
  // yet only x and y may land, because the selection is the limit.
  t->SetCursor(1, 2, 0);
  std::wstring text = L"x\ty\tz\r\nu\tv\tw";
  TTextEvent e{msgText, text.data(), 0x200, 0, 0, 0, 0};
  t->TextEvent(&e);
  EXPECT_EQ(t->stored, (std::vector<TCell>{{1, 1}, {1, 2}}));
  EXPECT_EQ(t->At(1, 2), L"y");
  delete t;
}

TEST_F(TableEntry, ReadOnlyRefusesText) {
  TGridTable* t = Open(2, 2, CTableEdit::kReadOnly);
  Type(L"1\t2\t3");
  Type(L"5");
  // One warning per text, not per value: the tab-separated text is refused as a whole before any
  // cell is verified.
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(t->verified.empty());
  delete t;
}

TEST_F(TableEntry, OKInsideModalReturnsItsResult) {
  // Static, so that the lambdas below can use it without a capture.
  static TGridTable* running;
  running = Open(2, 2, CTableEdit::kOkCancel);
  // Runs in place of the nested event loop, so Enter arrives while modal() is still on the stack.
  // OK must only set the stop flag then; deleting the editor at this point would leave modal()
  // running in a dead object.
  WindowHooks.calc.nestedRun = [](std::atomic<bool>* stop) {
    TKeyEvent enter{msgKey, K_Enter};
    running->KeyEvent(&enter);
    EXPECT_TRUE(stop->load()) << "OK only stops the loop";
    EXPECT_EQ(Desktop->keyTarget, running) << "the editor lives until the loop ends";
  };
  EXPECT_TRUE(running->modal());
  EXPECT_EQ(Desktop->keyTarget, sink);
  running = Open(2, 2, CTableEdit::kOkCancel);
  // OKClick(false) is the cancelling end, and modal() returns false for it. As after the first
  // run, the editor is not deleted by the test, since modal() has already ended it.
  WindowHooks.calc.nestedRun = [](std::atomic<bool>*) { running->OKClick(false); };
  EXPECT_FALSE(running->modal());
}

TEST_F(TableEntry, OKOutsideModalDeletesTheEditor) {
  // The returned pointer is not kept, because pressing OK on key 5 deletes the editor when no
  // modal loop is running.
  Open(2, 2, CTableEdit::kOkCancel);
  EXPECT_EQ(KeyLabel(5), String(3));
  bar->Pressed(5);
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_EQ(KeyLabel(5), L"") << "the menu before the editor is back";
  EXPECT_EQ(bar->savedCount, 0);
}

}  // namespace
