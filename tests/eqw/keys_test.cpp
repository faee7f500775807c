// Keys and typed text in an equation-writer tree.
#include "eqw/build/parser.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_state_words.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// Feeds keys and typed text straight into a CEqw5Tree and checks its text, node structure and
// cursor. No window is involved: the events get a null window, and a false result means that the
// tree left the key or text to its owner. Layout runs on a plain bitmap after the text is set and
// again after accepted keys and typed text, so that later moves work on current geometry. Tests
// often place the cursor directly on a node and offset, which ties them to the tree's child order.
struct TEditor {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree tree{Editor(3)};
  explicit TEditor(const wchar_t* text = L"") {
    tree.Set(text);
    tree.GoToEnd();
    tree.Calcwh(&screen);
  }
  bool Key(long code) {
    TKeyEvent e{msgKey, code};
    // The comma expression lays the tree out again and yields true, but just for a key that was
    // taken; a refused key skips the layout.
    return tree.KeyEvent(&e, nullptr) && (tree.Calcwh(&screen), true);
  }
  bool Type(const wchar_t* text, uint32_t flags = 0, uint32_t cursorBack = 0, unsigned char replaceBack = 0) {
    // The event takes a pointer to writable characters, so the literal is copied into a string
    // that lives until TextEvent returns.
    std::wstring copy = text;
    TTextEvent e{};
    e.type = msgText;
    e.text = copy.data();
    e.flags = flags;
    e.cursorBack = cursorBack;
    e.replaceBack = replaceBack;
    bool taken = tree.TextEvent(&e, nullptr);
    tree.Calcwh(&screen);
    return taken;
  }
  std::wstring Text() { return TreeText(tree); }
  long Position() { return tree.GetCursorPosition(); }
};

TEST(Eqw5Keys, VerticalRunsKeepTheirColumnAndLeftReanchors) {
  TEditor e(L"12345/1+12345/1");
  // The cursor in the last numerator, at its end.
  CEqw5Node* f = e.tree.root->LastChild()->previous;
  ASSERT_EQ(f->GetType(), Eqw5Fraction);
  e.tree.cursor = CCursor(AsText(f->firstChild->firstChild), 5);
  EXPECT_TRUE(e.Key(K_Down));
  EXPECT_EQ(e.tree.stickyAxis, CEqw5Tree::StickyColumn);
  // The denominator is one digit long. Without the remembered column, coming back up could not
  // find offset 5 again.
  int column = e.tree.stickyCoordinate;
  EXPECT_EQ(e.tree.cursor.node(), AsText(f->LastChild()->firstChild));
  e.Key(K_Down);
  EXPECT_TRUE(e.Key(K_Up));
  e.Key(K_Up);
  EXPECT_EQ(e.tree.stickyCoordinate, column);
  EXPECT_EQ(e.tree.cursor.node(), AsText(f->firstChild->firstChild));
  EXPECT_EQ(e.tree.cursor.offset, 5);
  EXPECT_TRUE(e.Key(K_Left));
  EXPECT_EQ(e.tree.stickyAxis, CEqw5Tree::StickyRow);
}

TEST(Eqw5Keys, UpOnTheTopLineIsTakenOnlyAfterAFingerScroll) {
  TEditor e(L"x+1");
  EXPECT_FALSE(e.Key(K_Up));
  // Set by hand to imitate a finger scroll. The next Up is then taken even on the top line, and it
  // resets the state to idle.
  e.tree.touchState = CEqw5Tree::TouchScrolled;
  EXPECT_TRUE(e.Key(K_Up));
  EXPECT_EQ(e.tree.touchState, CEqw5Tree::TouchIdle);
}

TEST(Eqw5Keys, EscapeClearsOnceAndFirstDropsASelection) {
  TEditor e(L"abcde");
  // The selection runs from offset 1 to 4, which is "bcd". Three Esc presses follow: one drops it,
  // one clears the text, and one finds nothing to do and is refused.
  e.tree.cursor = CCursor(AsText(e.tree.root->firstChild), 1);
  e.tree.SetSelectionBegin();
  e.tree.cursor.offset = 4;
  e.tree.SetSelectionEnd();
  EXPECT_TRUE(e.Key(K_Esc));
  EXPECT_EQ(e.tree.selection, nullptr);
  EXPECT_EQ(e.Text(), L"abcde");
  EXPECT_TRUE(e.Key(K_Esc));
  EXPECT_EQ(e.Text(), L"");
  EXPECT_FALSE(e.Key(K_Esc));
}

TEST(Eqw5Keys, BackspaceRemovesAWholeSelection) {
  TEditor e(L"abcde");
  e.tree.cursor = CCursor(AsText(e.tree.root->firstChild), 1);
  e.tree.SetSelectionBegin();
  e.tree.cursor.offset = 4;
  e.tree.SetSelectionEnd();
  EXPECT_TRUE(e.Key(K_Bksp));
  EXPECT_EQ(e.Text(), L"ae");
  EXPECT_EQ(e.tree.selection, nullptr);
  // After the removal the cursor stands behind "a", so this deletes the "a" and the next press, at
  // the start, is refused.
  EXPECT_TRUE(e.Key(K_Bksp));
  EXPECT_EQ(e.Text(), L"e");
  EXPECT_FALSE(e.Key(K_Bksp));
}

TEST(Eqw5Keys, SignKeyTogglesTheNegationBeforeTheNumber) {
  TEditor e(L"2+3.5");
  EXPECT_TRUE(e.Key(K_Neg));
  // The negation is U+2212, not the ASCII hyphen, and goes before the whole number 3.5. The cursor
  // moves from 5 to 6 with it.
  EXPECT_EQ(e.Text(), L"2+\u22123.5");
  EXPECT_EQ(e.Position(), 6);
  EXPECT_TRUE(e.Key(K_Neg));
  EXPECT_EQ(e.Text(), L"2+3.5");
  // The hyphen here is a subtraction, so the key adds a negation after it and does not remove it.
  TEditor minus(L"2-3");
  EXPECT_TRUE(minus.Key(K_Neg));
  EXPECT_EQ(minus.Text(), L"2-\u22123");
  TEditor m(L"[[1]]");
  m.tree.cursor = CCursor(AsText(m.tree.root->firstChild->next->GetChild(1)), 0);
  EXPECT_FALSE(m.Key(K_Neg));
}

TEST(Eqw5Keys, EnterBelongsToTheWindowInAnExpression) {
  TEditor e(L"1+2");
  EXPECT_FALSE(e.Key(K_Enter));
  EXPECT_FALSE(e.Key(K_Sin));
}

TEST(Eqw5Keys, ViewersScrollAndStopAtTheirEdges) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree viewer(Editor(3, false));
  viewer.editor.showCursor = false;
  viewer.Set(L"1+2");
  // The size must be set before the layout, as scrolling depends on both. The shifted keys find
  // the view already at its edge and are refused, while plain Up moves the content by 8 pixels.
  viewer.SetContainerSize(320, 40);
  viewer.Calcwh(&screen);
  TKeyEvent top{msgKey, KS_Up};
  EXPECT_FALSE(viewer.KeyEvent(&top, nullptr));
  TKeyEvent right{msgKey, KS_Right};
  EXPECT_FALSE(viewer.KeyEvent(&right, nullptr));
  TKeyEvent up{msgKey, K_Up};
  int y = viewer.root->y;
  EXPECT_TRUE(viewer.KeyEvent(&up, nullptr));
  EXPECT_EQ(viewer.root->y, y + 8);
}

TEST(Eqw5TypedText, ReplaceBackAndEmptyText) {
  TEditor e(L"xabc");
  EXPECT_TRUE(e.Type(L""));
  EXPECT_EQ(e.Text(), L"xabc");
  // The last argument removes the three characters before the cursor, "abc", before "5" goes in.
  EXPECT_TRUE(e.Type(L"5", 0, 0, 3));
  EXPECT_EQ(e.Text(), L"x5");
}

TEST(Eqw5TypedText, QuotesWithAndWithoutCursorBack) {
  TEditor e;
  EXPECT_TRUE(e.Type(L"''", 0, 0xFFFF));
  EXPECT_EQ(e.Text(), L"''");
  EXPECT_EQ(e.Position(), 1);
  TEditor plain;
  EXPECT_TRUE(plain.Type(L"''"));
  EXPECT_EQ(plain.Text(), L"''");
  EXPECT_EQ(plain.Position(), 2);
}

TEST(Eqw5TypedText, FractionsTakeTheOperandBeforeTheCursor) {
  TEditor e(L"3.");
  EXPECT_TRUE(e.Type(L"/"));
  // The whole operand "3." moves into the numerator, and the empty texts on both sides give the
  // cursor a place. A lone "." is no operand, so the slash below stays plain text.
  EXPECT_EQ(Shape(e.tree.root), L"[\"\" frac([\"3.\"] [\"\"]) \"\"]");
  TEditor dot(L".");
  EXPECT_TRUE(dot.Type(L"/"));
  EXPECT_EQ(dot.Text(), L"./");
  TEditor menu(L"2+3");
  menu.tree.cursor = CCursor(AsText(menu.tree.root->firstChild), 1);
  // With this flag the "2" before the cursor is not taken as operand: an empty fraction goes in
  // and the cursor waits in its numerator.
  EXPECT_TRUE(menu.Type(L"/", 0x4));
  EXPECT_EQ(Shape(menu.tree.root), L"[\"2\" frac([\"\"] [\"\"]) \"+3\"]");
  EXPECT_EQ(menu.tree.cursor.node(), AsText(menu.tree.root->firstChild->next->firstChild->firstChild));
}

TEST(Eqw5TypedText, DegreeMarksFollowEachOther) {
  TEditor e(L"12");
  e.Type(L"\u00B0");
  e.Type(L"30");
  e.Type(L"\u00B0");
  e.Type(L"5");
  e.Type(L"\u00B0");
  // The same typed character becomes a degree, a minute (U+2032) or a second (U+2033) mark,
  // depending on the mark before it.
  EXPECT_EQ(e.Text(), L"12\u00B030\u20325\u2033");
}

TEST(Eqw5TypedText, ClosingBracketLeavesAMatrix) {
  TEditor e(L"[[1,2]]+x");
  CEqw5NodeMatrix* m = AsMatrix(e.tree.root->firstChild->next);
  e.tree.cursor = CCursor(AsText(m->CellNode(0, 0)->firstChild), 1);
  EXPECT_TRUE(e.Type(L"]"));
  // The bracket inserts nothing; it moves the cursor out, to the start of the text after the
  // matrix. Outside a matrix it is refused.
  EXPECT_EQ(e.tree.cursor.node(), AsText(m->next));
  EXPECT_EQ(e.tree.cursor.offset, 0);
  EXPECT_FALSE(e.Type(L"]"));
}

TEST(Eqw5TypedText, SeparatorMovesAddsAndSplitsCells) {
  TEditor e(L"[[1,2]]");
  CEqw5NodeMatrix* m = AsMatrix(e.tree.root->firstChild->next);
  e.tree.cursor = CCursor(AsText(m->CellNode(0, 0)->firstChild), 1);
  EXPECT_TRUE(e.Type(L","));
  EXPECT_EQ(e.tree.cursor.node(), AsText(m->CellNode(0, 1)->firstChild));
  e.tree.cursor.offset = 1;
  EXPECT_TRUE(e.Type(L","));
  // At the end of the last column the comma adds a column; in the first cell above it merely moved
  // on to the next one.
  EXPECT_EQ(m->columns, 3u);
  EXPECT_EQ(e.Text(), L"[[1,2,]]");
  e.tree.cursor = CCursor(AsText(m->CellNode(0, 0)->firstChild), 0);
  EXPECT_TRUE(e.Type(L"ab"));
  e.tree.cursor.offset = 1;
  EXPECT_TRUE(e.Type(L","));
  // Inside "ab1" at offset 1 the comma splits the cell into "a" and "b1" and pushes "2" one column
  // to the right.
  EXPECT_EQ(e.Text(), L"[[a,b1,2,]]");
  EXPECT_TRUE(m->HasValidShape());
  TEditor paren(L"[[1]]");
  CEqw5NodeMatrix* p = AsMatrix(paren.tree.root->firstChild->next);
  paren.tree.cursor = CCursor(AsText(p->CellNode(0, 0)->firstChild), 1);
  paren.Type(L"(");
  paren.Type(L"a");
  // Within a parenthesis the comma separates arguments, so it stays text and the matrix keeps its
  // single column.
  EXPECT_TRUE(paren.Type(L","));
  EXPECT_EQ(p->columns, 1u);
  EXPECT_EQ(paren.Text(), L"[[1(a,)]]");
}

TEST(Eqw5TypedText, SeparatorAtAConditionEndAddsAPiecewiseRow) {
  TEditor e(L"PIECEWISE(x<0,1,2)");
  CEqw5Node* p = e.tree.root->firstChild->next;
  e.tree.cursor = CCursor(AsText(p->GetChild(1)->firstChild), 3);
  EXPECT_TRUE(e.Type(L","));
  // Slots come in pairs of value and condition, so 6 children are three rows, and child 2 is the
  // value of the new second row.
  EXPECT_EQ(p->GetChildrenCount(), 6);
  EXPECT_EQ(e.tree.cursor.node(), AsText(p->GetChild(2)->firstChild));
}

TEST(Eqw5TypedText, AMatrixLiteralGrowsTheMatrixItIsTypedInto) {
  TEditor e(L"[[1]]");
  CEqw5NodeMatrix* m = AsMatrix(e.tree.root->firstChild->next);
  CEqw5NodeText* cell = AsText(m->CellNode(0, 0)->firstChild);
  cell->text.Clear();
  e.tree.cursor = CCursor(cell, 0);
  // Typed directly into an empty cell, the literal spreads over the existing matrix and does not
  // nest, so m remains the same node and grows from 1x1 to 2x2.
  EXPECT_TRUE(e.Type(L"[[5,6],[7,8]]"));
  EXPECT_EQ(e.Text(), L"[[5,6],[7,8]]");
  EXPECT_EQ(m->rows, 2u);
  EXPECT_EQ(m->columns, 2u);
  EXPECT_TRUE(m->HasValidShape());
  EXPECT_EQ(e.tree.cursor.node(), AsText(m->CellNode(1, 1)->firstChild));
}

TEST(Eqw5TypedText, FunctionsLeaveTheCursorBetweenTheirParentheses) {
  TEditor e(L"2*");
  EXPECT_TRUE(e.Type(L"SIN()"));
  EXPECT_EQ(e.Text(), L"2*SIN()");
  // Position 6 lies just behind "2*SIN(", although no cursorBack was given.
  EXPECT_EQ(e.Position(), 6);
  EXPECT_TRUE(e.Type(L"x"));
  EXPECT_EQ(e.Text(), L"2*SIN(x)");
}

TEST(Eqw5TypedText, TemplatesPutTheCursorInTheirSlot) {
  TEditor e(L"5");
  // After a number the underscore opens a unit slot that takes the "m"; after a letter, as below,
  // it is an ordinary character.
  EXPECT_TRUE(e.Type(L"_"));
  EXPECT_TRUE(e.Type(L"m"));
  EXPECT_EQ(e.Text(), L"5_(m)");
  TEditor letter(L"x");
  EXPECT_TRUE(letter.Type(L"_"));
  EXPECT_EQ(letter.Text(), L"x_");
  TEditor power(L"x");
  power.Type(L"^");
  power.Type(L"2");
  EXPECT_EQ(power.Text(), L"x^2");
  TEditor integral;
  integral.Type(L"\u222B()");
  integral.Type(L"0");
  // The cursor starts in the integral's third slot, hence the two commas before the 0.
  EXPECT_EQ(integral.Text(), L"\u222B(,,0,)");
  TEditor readOnly;
  readOnly.tree.editor.writable = false;
  EXPECT_FALSE(readOnly.Type(L"1"));
}

}  // namespace

namespace {

TEST(Eqw5Keys, PageMovesWithNowhereToGoAreNotTaken) {
  TEditor e(L"1+2");
  int y = e.tree.root->y;
  EXPECT_FALSE(e.Key(KA_Down));
  EXPECT_EQ(e.tree.root->y, y);
  EXPECT_EQ(e.Position(), 3);
}

TEST(Eqw5Keys, OnClearsAnEntryAndOnAnEmptyOneDropsAlphaLock) {
  TEditor e(L"1+2");
  EXPECT_TRUE(e.Key(K_On));
  EXPECT_EQ(e.Text(), L"");
  CalcEvalState.stateWord |= kCalcAlphaLock | kCalcAlpha;
  // Without a desktop no key target accepts the cancel.
  EXPECT_FALSE(e.Key(K_On));
  EXPECT_EQ(CalcEvalState.stateWord & (kCalcAlphaLock | kCalcAlpha), 0u);
  TEditor c(L"x");
  // With no window passed in, the text is cleared at once, without the question that the editor
  // window test meets.
  EXPECT_TRUE(c.Key(KS_Esc));
  EXPECT_EQ(c.Text(), L"");
}

TEST(Eqw5Keys, LineEndsAndDeleteForward) {
  TEditor e(L"ab+cd");
  EXPECT_TRUE(e.Key(KS_Left));
  EXPECT_EQ(e.Position(), 0);
  EXPECT_FALSE(e.Key(KS_Left));
  // Deletes the character after the cursor, so it works at position 0, where plain backspace is
  // refused.
  EXPECT_TRUE(e.Key(KS_Bksp));
  EXPECT_EQ(e.Text(), L"b+cd");
  EXPECT_TRUE(e.Key(KS_Right));
  EXPECT_EQ(e.Position(), 4);
  EXPECT_FALSE(e.Key(KS_Up));
}

}  // namespace

namespace {

TEST(Eqw5TypedText, AMatrixLiteralInsideATemplateOfACellStaysItsOwnMatrix) {
  TEditor e(L"[[1/2]]");
  CEqw5NodeMatrix* m = AsMatrix(e.tree.root->firstChild->next);
  CEqw5Node* fraction = m->CellNode(0, 0)->firstChild->next;
  ASSERT_EQ(fraction->GetType(), Eqw5Fraction);
  CEqw5NodeText* numerator = AsText(fraction->firstChild->firstChild);
  e.tree.cursor = CCursor(numerator, numerator->Length());
  EXPECT_TRUE(e.Type(L"[[5,6]]"));
  // The cursor is in the numerator and not directly in the cell, so the literal becomes a nested
  // matrix there and the outer one keeps its size.
  EXPECT_EQ(m->columns, 1u);
  EXPECT_EQ(e.Text(), L"[[(1[[5,6]])/2]]");
}

}  // namespace
