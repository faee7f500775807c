// Template nodes: their calculator text, layout, placeholders, and backspace at their edges.
#include "decimal/realtext.h"
#include "eqw/build/parser.h"
#include "eqw/nodes/big_operators.h"
#include "eqw/nodes/cases.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "runtime/calc_services.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/windows/calc_state_words.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// Checks how nodes such as fractions, powers, roots and integrals turn into calculator text, take
// up room on screen and react to backspace. Trees are built by hand from lines that start and end
// with a text node, or parsed from a string when the starting point is ordinary input. The text
// tests compare written output, the layout tests compare sizes after a layout pass, and the
// editing tests put the cursor at the edge of a slot and compare the tree's text afterwards. Two
// tests change global calculator state and must put it back before they end.
CEqw5NodeLine* L(const wchar_t* s) { return Line(Text(s)); }

// Brackets and product signs come from a node's neighbours, not from the node alone. A fraction
// alone in its line gives 1/2, after the letter x it gives x*(1/2), and after the digit 2 it is
// bracketed without a sign. With a+b before a power and ! after it, only b is the base, so the
// factorial wraps b^2 and gives a+(b^2)!.
TEST(Eqw5TemplateText, PrecedenceDecidesBracketsAndProducts) {
  const std::pair<CEqw5Node*, const wchar_t*> cases[] = {
      {Line(Text(L"2"), new CEqw5NodeFraction(L(L"a+b"), L(L"c*d")), Text(L"")), L"2((a+b)/(c*d))"},
      {Line(Text(L"x"), new CEqw5NodeFraction(L(L"1"), L(L"2")), Text(L"")), L"x*(1/2)"},
      {Line(Text(L""), new CEqw5NodeFraction(L(L"1"), L(L"2")), Text(L"")), L"1/2"},
      {Line(Text(L""), new CEqw5NodeFraction, Text(L"")), L"()/()"},
      {Line(Text(L""), new CEqw5NodeBracket(CEqw5NodeBracket::OpenBrace), Text(L""),
            new CEqw5NodeFraction(L(L"a+b"), L(L"c*d")), Text(L""), new CEqw5NodeBracket(CEqw5NodeBracket::CloseBrace),
            Text(L"")),
       L"{(a+b)/(c*d)}"},
      {Line(Text(L"x"), new CEqw5NodePower(L(L"2")), Text(L"(x+1)")), L"x^2*(x+1)"},
      {Line(Text(L"x"), new CEqw5NodePower(L(L"2")), Text(L"+1")), L"x^2+1"},
      {Line(Text(L"x"), new CEqw5NodePower(L(L"a+b")), Text(L"")), L"x^(a+b)"},
      {Line(Text(L"x"), new CEqw5NodePower, Text(L"")), L"x^()"},
      {Line(Text(L"x"), new CEqw5NodePower(L(L"2")), Text(L"!")), L"(x^2)!"},
      {Line(Text(L"2"), new CEqw5NodePower(L(L"3")), Text(L"!")), L"(2^3)!"},
      {Line(Text(L"a+b"), new CEqw5NodePower(L(L"2")), Text(L"!")), L"a+(b^2)!"},
      {Line(Text(L""), new CEqw5NodeRoot(nullptr), Text(L"")), L"\u221A()"},
      {Line(Text(L""), new CEqw5NodeRoot(L(L"3"), L(L"8")), Text(L"")), L"(3) NTHROOT (8)"},
      {Line(Text(L"2+"), new CEqw5NodeRoot(L(L"3"), L(L"8")), Text(L"")), L"2+((3) NTHROOT (8))"},
      {Line(Text(L"a"), new CEqw5NodeRoot(L(L"3"), L(L"8")), Text(L"")), L"a*((3) NTHROOT (8))"},
      {Line(Text(L""), new CEqw5NodeRoot(L(L""), L(L"8")), Text(L"")), L"\u221A(8)"},
      {Line(Text(L""), new CEqw5NodeIntegral(L(L"f"), L(L""), L(L"0"), L(L"")), Text(L"")), L"\u222B(f,,0,)"},
      {Line(Text(L""), new CEqw5NodeIntegral(L(L"f")), Text(L"")), L"\u222B(f)"},
      {Line(Text(L""), new CEqw5NodeIntegral(L(L"f"), L(L"x")), Text(L"")), L"\u222B(f,x)"},
      {Line(Text(L""), new CEqw5NodeLimit(L(L"f"), L(L"x"), L(L"0"), L(L"+")), Text(L"")), L"limit(f,x,0,1)"},
      {Line(Text(L""), new CEqw5NodeLimit(L(L"f"), L(L"x"), L(L"0"), L(L"\u2212")), Text(L"")), L"limit(f,x,0,-1)"},
      {Line(Text(L""), new CEqw5NodeLimit(L(L"f"), L(L"x"), L(L"0")), Text(L"")), L"limit(f,x,0)"},
      {Line(Text(L""), new CEqw5NodeSigma(L(L"k"), L(L"k"), L(L"1"), L(L"n")), Text(L"")), L"\u03A3(k,k,1,n)"},
      {Line(Text(L""), new CEqw5NodeProduct(L(L"k"), L(L"k"), L(L"1"), L(L"n")), Text(L"")), L"product(k,k,1,n)"},
      {Line(Text(L""), new CEqw5NodeDerivative(L(L"f"), L(L"x")), Text(L"")), L"\u2202(f,x)"},
      {Line(Text(L""), new CEqw5NodeAbs(L(L"x")), Text(L"")), L"ABS(x)"},
      {Line(Text(L""), new CEqw5NodeLogb(L(L"8"), L(L"2")), Text(L"")), L"logb(8,2)"},
      {Line(Text(L"x"), new CEqw5NodeWhere(L(L"x=3")), Text(L"")), L"x|(x=3)"},
  };
  for (auto& [node, text] : cases) {
    EXPECT_EQ(Output(node), text);
    delete node;
  }
}

// Cells are stored value first and condition second, while the text puts the condition first. The
// cells x, x<0, 0, x≥0 therefore come out as x<0,x,x≥0,0. When the last condition is empty, its
// row writes just the value, which leaves x<0,x,0.
TEST(Eqw5TemplateText, PiecewiseListsConditionsFirstAndDropsAnEmptyLastCondition) {
  CEqw5NodeCases* p = new CEqw5NodeCases(2);
  CEqw5Node* cells[] = {L(L"x"), L(L"x<0"), L(L"0"), L(L"x\u22650")};
  while (p->firstChild) delete p->firstChild;
  // Index -1 appends, so the array order becomes the cell order that the expected text depends on.
  for (CEqw5Node* c : cells) c->AttachToParent(p, -1);
  CEqw5NodeLine* line = Line(Text(L""), p, Text(L""));
  EXPECT_EQ(Output(line), L"PIECEWISE(x<0,x,x\u22650,0)");
  delete p->LastChild();
  L(L"")->AttachToParent(p, -1);
  EXPECT_EQ(Output(line), L"PIECEWISE(x<0,x,0)");
  delete line;
}

TEST(Eqw5TemplateText, CommaDecimalModeSeparatesWithSemicolons) {
  // Entry 4 of both tables is a mode with a comma as decimal mark, where arguments are separated
  // by semicolons.
  TNumberModes modes{modes::DecSeparators[4], modes::ArgSeparators[4], nullptr, 0, 11, 3};
  TCalcServices services{};
  services.numberModes = &modes;
  // This has to come before ParseToLine, since the matrix source is itself written with
  // semicolons.
  CalcServices = &services;
  CEqw5NodeLine* integral = Line(Text(L""), new CEqw5NodeIntegral(L(L"f"), L(L"x"), L(L"0"), L(L"1")), Text(L""));
  CEqw5NodeLine* matrix = ParseToLine(L"[[1;2];[3;4]]", false);
  EXPECT_EQ(Output(integral), L"\u222B(f;x;0;1)");
  EXPECT_EQ(Output(matrix), L"[[1;2];[3;4]]");
  // The global points at locals of this test, so it is cleared before they go out of scope and a
  // later test follows a dangling pointer.
  CalcServices = nullptr;
  delete integral;
  delete matrix;
}

TEST(Eqw5TemplateText, CasModeWritesSqrtAndCountsItsPrefix) {
  // The flag lives in a global state word, so it stays set for later tests unless it is cleared
  // below.
  CalcEvalState.stateWord |= kCalcCasMode;
  CEqw5Tree tree(Editor());
  CEqw5NodeText* x = Text(L"x");
  Adopt(tree, Line(Text(L""), new CEqw5NodeRoot(Line(x)), Text(L"")));
  tree.cursor = CCursor(x, 1);
  EXPECT_EQ(TreeText(tree), L"sqrt(x)");
  // The prefix sqrt( takes five characters and x one more, so the cursor after x is at 6. With the
  // root sign the same place would be 3.
  EXPECT_EQ(tree.GetCursorPosition(), 6);
  // Moving the cursor to the start of the root line first means the next call has to find x by
  // itself.
  tree.cursor = CCursor(AsText(tree.root->firstChild), 0);
  EXPECT_TRUE(tree.SetCursorPosition(6));
  EXPECT_EQ(tree.cursor.node(), x);
  EXPECT_EQ(tree.cursor.offset, 1);
  CalcEvalState.stateWord &= ~kCalcCasMode;
  // The same tree now writes the root sign, so the spelling is chosen when text is requested and
  // is not stored in the node.
  EXPECT_EQ(TreeText(tree), L"\u221A(x)");
}

// The text in front of the last slot differs in length from node to node, and the cursor mapping
// has to count it in both directions. For Σ(k,k,1,ab) the closing bracket is at index 10, so the
// place between a and b is 9.
TEST(Eqw5TemplateText, CallShapedNodesCountTheirPrefixesAndSeparators) {
  // These pointers stay usable after the texts are handed to their nodes, and they tell the test
  // which slot the cursor must land in.
  CEqw5NodeText* last[6];
  for (CEqw5NodeText*& t : last) t = Text(L"ab");
  CEqw5Node* nodes[] = {
      new CEqw5NodeSigma(L(L"k"), L(L"k"), L(L"1"), Line(last[0])),
      new CEqw5NodeProduct(L(L"k"), L(L"k"), L(L"1"), Line(last[1])),
      new CEqw5NodeDerivative(L(L"f"), Line(last[2])),
      new CEqw5NodeLogb(L(L"8"), Line(last[3])),
      new CEqw5NodeWhere(Line(last[4])),
      new CEqw5NodeAbs(Line(last[5])),
  };
  for (int i = 0; i < 6; ++i) {
    CEqw5Tree tree(Editor());
    Adopt(tree, Line(Text(L""), nodes[i], Text(L"")));
    const std::wstring text = TreeText(tree);
    // Between the a and the b of the last slot, just before its closing bracket.
    const long between = long(text.rfind(L')')) - 1;
    tree.cursor = CCursor(last[i], 1);
    EXPECT_EQ(tree.GetCursorPosition(), between) << text;
    tree.cursor = CCursor(AsText(tree.root->firstChild), 0);
    EXPECT_TRUE(tree.SetCursorPosition(between)) << text;
    EXPECT_EQ(tree.cursor.node(), last[i]) << text;
    EXPECT_EQ(tree.cursor.offset, 1) << text;
  }
}

struct TLayout {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree::Attributes::Editor editor = Editor(3);
};

// The fraction is as wide as its wider slot plus 3, and its baseline lies 2 below the numerator's
// height. The empty slots count with the width of their boxes.
TEST(Eqw5TemplateLayout, EmptyFractionShowsTwoFilledBoxes) {
  TLayout t;
  CEqw5NodeFraction* f = new CEqw5NodeFraction;
  CEqw5NodeLine* line = Line(Text(L""), f, Text(L""));
  line->Layout(&t.screen, t.editor);
  CEqw5NodeText* top = AsText(f->firstChild->firstChild);
  CEqw5NodeText* bottom = AsText(f->LastChild()->firstChild);
  EXPECT_EQ(top->placeholder, 1);
  EXPECT_EQ(bottom->placeholder, 1);
  EXPECT_EQ(f->width, std::max(top->width, bottom->width) + 3);
  EXPECT_EQ(f->baseHeight, f->firstChild->height + 2);
  delete line;
}

// Once the text between fraction and power is empty, the fraction becomes the base and needs
// parentheses. They add 10 to the width, 2 to the height and 1 to the baseline. The test reaches
// that state by changing an existing layout and again from nothing, and both must give the same
// numbers.
TEST(Eqw5TemplateLayout, FractionBeforeAPowerIsParenthesisedTheSameWayAfterAFreshLayout) {
  TLayout t;
  CEqw5NodeFraction* f = new CEqw5NodeFraction(L(L"1"), L(L"2"));
  CEqw5NodeText* between = Text(L"x");
  CEqw5NodeLine* line = Line(Text(L""), f, between, new CEqw5NodePower(L(L"2")), Text(L""));
  line->Layout(&t.screen, t.editor);
  int w = f->width, h = f->height, a = f->baseHeight;
  EXPECT_FALSE(f->flags & CEqw5Node::LayoutMark);
  between->text.Clear();
  // The text buffer was changed directly, without an edit handler, so the node has to be told that
  // its measurements are stale.
  between->Invalidate();
  line->Layout(&t.screen, t.editor);
  EXPECT_TRUE(f->flags & CEqw5Node::LayoutMark);
  EXPECT_EQ(f->width, w + 10);
  EXPECT_EQ(f->height, h + 2);
  EXPECT_EQ(f->baseHeight, a + 1);
  // The numerator's position is recorded too, because the parentheses have to shift the contents
  // and not just enlarge the frame.
  int converted[] = {f->width, f->height, f->baseHeight, f->firstChild->x, f->firstChild->y};
  line->InvalidateAll();
  line->Layout(&t.screen, t.editor);
  int fresh[] = {f->width, f->height, f->baseHeight, f->firstChild->x, f->firstChild->y};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(converted[i], fresh[i]) << i;
  EXPECT_EQ(Output(line), L"(1/2)^2");
  delete line;
}

// Placeholder 1 marks a slot that must be filled and 2 an optional one. Both limits start as
// optional, but filling the lower one makes the upper one required.
TEST(Eqw5TemplateLayout, EmptyIntegralShowsRequiredAndOptionalBoxes) {
  TLayout t;
  CEqw5NodeIntegral* integral = new CEqw5NodeIntegral;
  CEqw5NodeLine* line = Line(Text(L""), integral, Text(L""));
  line->Layout(&t.screen, t.editor);
  auto box = [&](int i) { return AsText(integral->GetChild(i)->firstChild)->placeholder; };
  EXPECT_EQ(box(0), 1);
  EXPECT_EQ(box(1), 1);
  EXPECT_EQ(box(2), 2);
  EXPECT_EQ(box(3), 2);
  AsText(integral->GetChild(2)->firstChild)->text.Append(L'0');
  integral->GetChild(2)->firstChild->Invalidate();
  // The upper limit's own text has not changed, but its kind of box depends on the lower limit, so
  // it has to be measured again.
  integral->GetChild(3)->firstChild->Invalidate();
  line->Layout(&t.screen, t.editor);
  EXPECT_EQ(box(3), 1);
  // The "d" before the variable takes room in an editor.
  CEqw5Node* in = integral->GetChild(0);
  EXPECT_EQ(integral->GetChild(1)->x, in->x + in->width + EqwAdvance(3, L'd'));
  delete line;
}

// Backspace with the cursor at offset 0 of a text node, as a key press would run it.
bool Backspace(CEqw5Tree& tree) {
  // The collection refers to the tree's own cursor, so what the handler does to it shows in
  // tree.cursor afterwards.
  CCursorCollection cursors(tree.cursor);
  return tree.cursor.node()->HandleBackspace(nullptr, cursors);
}

// Numerator and denominator are joined in place and nothing else is lost. For x+1/2 the result is
// x+12 with the cursor at 3, between the 1 and the 2.
TEST(Eqw5TemplateEditing, BackspaceAtTheDenominatorDissolvesTheFraction) {
  struct TCase {
    const wchar_t* text;
    const wchar_t* result;
    long cursor;  // between the former numerator and denominator
  };
  const TCase cases[] = {{L"1/2", L"12", 1}, {L"(a+b)/c", L"(a+b)c", 5}, {L"x+1/2", L"x+12", 3}};
  for (auto& [text, result, position] : cases) {
    CEqw5Tree tree(Editor());
    tree.Set(text);
    CEqw5Node* f = tree.root->firstChild->next;
    // The lines below take the node's children as numerator and denominator, so the test stops if
    // the parser built something else.
    ASSERT_EQ(f->GetType(), Eqw5Fraction) << text;
    CEqw5NodeText* denominator = AsText(f->LastChild()->firstChild);
    tree.cursor = CCursor(denominator, 0);
    EXPECT_TRUE(Backspace(tree));
    EXPECT_EQ(TreeText(tree), result) << text;
    EXPECT_EQ(tree.GetCursorPosition(), position) << text;
  }
}

// Unlike at the denominator, the whole fraction goes together with its contents, so x+1/2 leaves
// x+.
TEST(Eqw5TemplateEditing, BackspaceAtTheNumeratorRemovesTheFraction) {
  CEqw5Tree tree(Editor());
  tree.Set(L"x+1/2");
  CEqw5Node* f = tree.root->firstChild->next;
  tree.cursor = CCursor(AsText(f->firstChild->firstChild), 0);
  EXPECT_TRUE(Backspace(tree));
  EXPECT_EQ(TreeText(tree), L"x+");
}

// The selection runs back from the cursor over one operand. It stops at the plus in 2+3x and at
// the equals sign in y=(a+b), but the minus in 1.5E-3 belongs to the number and does not end it.
TEST(Eqw5TemplateEditing, SelectForFractionTakesTheOperandBeforeTheCursor) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"2+3x", L"3x"},
      {L"1.5E-3", L"1.5E-3"},
      {L"y=(a+b)", L"(a+b)"},
      {L"a)", L"(a)"},  // from the start of the line; the copy balances the bracket
  };
  for (auto& [text, selected] : cases) {
    CEqw5Tree tree(Editor());
    tree.Set(text);
    tree.GoToEnd();
    CEqw5Tree::CSelection s = CEqw5NodeFraction::SelectForFraction(tree.cursor);
    // The copy is a separate tree that the caller has to delete.
    CEqw5Node* copy = s.CopySelection();
    ASSERT_NE(copy, nullptr) << text;
    EXPECT_EQ(Output(copy), selected);
    delete copy;
  }
}

TEST(Eqw5TemplateEditing, BackspaceAtALaterRowValueRemovesTheRow) {
  CEqw5Tree tree(Editor());
  tree.Set(L"PIECEWISE(x<0,-x,x>5,x,0)");
  CEqw5Node* p = tree.root->firstChild->next;
  ASSERT_EQ(p->GetType(), Eqw5Piecewise);
  // The five arguments make three rows of two cells, because the final value 0 gets a row with an
  // empty condition.
  ASSERT_EQ(p->GetChildrenCount(), 6);
  CEqw5NodeText* row0Condition = AsText(p->GetChild(1)->LastChild());
  // Cell 2 is the value of the second row. Backspace there drops cells 2 and 3 and puts the cursor
  // at the end of cell 1, the condition of the row before.
  tree.cursor = CCursor(AsText(p->GetChild(2)->firstChild), 0);
  EXPECT_TRUE(Backspace(tree));
  EXPECT_EQ(p->GetChildrenCount(), 4);
  EXPECT_EQ(tree.cursor.node(), row0Condition);
  EXPECT_EQ(tree.cursor.offset, row0Condition->Length());
  EXPECT_EQ(TreeText(tree), L"PIECEWISE(x<0,-x,0)");
  // Delete at the end of row 0's condition removes row 0.
  CCursorCollection cursors(tree.cursor);
  EXPECT_TRUE(row0Condition->HandleDelete(nullptr, cursors));
  EXPECT_EQ(TreeText(tree), L"PIECEWISE(0)");
}

// The slots are stored as f, x, a, b, but backspace visits them from the right as x, f, b, a. Only
// the fifth backspace, from the start of a, removes the integral.
TEST(Eqw5TemplateEditing, IntegralBackspaceWalksTheSlotsBeforeRemovingIt) {
  CEqw5Tree tree(Editor());
  tree.Set(L"int(f,x,a,b)");
  CEqw5Node* integral = tree.root->firstChild->next;
  tree.cursor = CCursor(AsText(integral->next), 0);
  const wchar_t* visits[] = {L"x", L"f", L"b", L"a"};
  for (const wchar_t* slot : visits) {
    ASSERT_TRUE(Backspace(tree));
    EXPECT_EQ(std::wstring(tree.cursor.node()->text.c_str()), slot);
    // With the cursor in front of the slot's letter, the next backspace leaves the slot instead of
    // erasing the letter.
    tree.cursor.offset = 0;
  }
  EXPECT_TRUE(Backspace(tree));
  EXPECT_EQ(TreeText(tree), L"");
}

}  // namespace
