// The line node: row layout, loose brackets, and removal of whole nodes by backspace and delete.
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/font.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

struct TLaidOut {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree::Attributes::Editor editor = Editor(3);
  void Layout(CEqw5Node* root) { root->Layout(&screen, editor); }
};

TEST(Eqw5Line, EmptyLinesTakeNoRoom) {
  TLaidOut t;
  // An empty text still gives its line one font height, while a line without children measures
  // zero throughout.
  CEqw5NodeLine* withText = Line(Text(L""));
  t.Layout(withText);
  EXPECT_EQ(withText->width, 0);
  EXPECT_EQ(withText->height, FontGetHeight(3));
  CEqw5NodeLine bare;
  t.Layout(&bare);
  EXPECT_EQ(bare.width, 0);
  EXPECT_EQ(bare.height, 0);
  EXPECT_EQ(bare.baseHeight, 0);
  delete withText;
}

TEST(Eqw5Line, ChildrenSitSideBySideOnOneBaseline) {
  TLaidOut t;
  CEqw5NodeText* a = Text(L"ab");
  CEqw5NodeContainer* c = new CEqw5NodeContainer(L'(', L')', Line(Text(L"x")));
  CEqw5NodeText* b = Text(L"c");
  CEqw5NodeLine* line = Line(a, c, b);
  t.Layout(line);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(c->x, a->width);
  EXPECT_EQ(b->x, a->width + c->width);
  EXPECT_EQ(line->width, a->width + c->width + b->width);
  // The child that rises highest sets the line's base line and sits at y 0; the others drop by the
  // difference, here 1 pixel for a.
  EXPECT_EQ(line->baseHeight, c->baseHeight);  // the container is one pixel taller above
  EXPECT_EQ(a->y, line->baseHeight - a->baseHeight);
  EXPECT_EQ(c->y, 0);
  EXPECT_EQ(line->height, c->height);
  delete line;
}

TEST(Eqw5Line, NestedBracketsGrowTwoPixelsPerLevel) {
  TLaidOut t;
  CEqw5NodeBracket* outerOpen = Open();
  CEqw5NodeBracket* innerOpen = Open();
  CEqw5NodeBracket* innerClose = Close();
  CEqw5NodeBracket* outerClose = Close();
  CEqw5NodeText* x = Text(L"x");
  // Texts separate the brackets, empty ones where nothing stands between them. If x were 10 high,
  // the inner pair would be 12 and the outer pair 14, one pixel more above and below per level.
  CEqw5NodeLine* line =
      Line(Text(L""), outerOpen, Text(L""), innerOpen, x, innerClose, Text(L""), outerClose, Text(L""));
  t.Layout(line);
  EXPECT_EQ(innerClose->height, x->height + 2);
  EXPECT_EQ(innerOpen->height, x->height + 2);
  EXPECT_EQ(outerClose->height, x->height + 4);
  EXPECT_EQ(outerOpen->height, x->height + 4);
  EXPECT_EQ(outerOpen->baseHeight, x->baseHeight + 2);
  EXPECT_EQ(innerOpen->width, 5);
  // The pairing respects nesting: going back from the outer close, the inner pair is skipped.
  EXPECT_EQ(innerOpen->FindMatching(), innerClose);
  EXPECT_EQ(outerClose->FindMatching(), outerOpen);
  delete line;
}

TEST(Eqw5Line, UnmatchedBracketsSpanTheirSiblings) {
  TLaidOut t;
  // "(" ... a tall container ... : the open bracket spans everything after it.
  CEqw5NodeBracket* open = Open();
  // The container is the tallest node after the bracket, so it sets the height, not the text b.
  CEqw5NodeContainer* tall = new CEqw5NodeContainer(L'(', L')', Line(Text(L"y")));
  CEqw5NodeLine* line = Line(Text(L"a"), open, Text(L"b"), tall, Text(L""));
  t.Layout(line);
  EXPECT_EQ(open->FindMatching(), nullptr);
  EXPECT_EQ(open->height, tall->height + 2);
  delete line;

  // ... ")" : the close bracket spans everything before it.
  CEqw5NodeBracket* close = Close();
  tall = new CEqw5NodeContainer(L'(', L')', Line(Text(L"y")));
  line = Line(Text(L""), tall, Text(L"b"), close, Text(L""));
  t.Layout(line);
  EXPECT_EQ(close->height, tall->height + 2);
  delete line;

  // A brace does not close a parenthesis.
  open = Open();
  CEqw5NodeBracket* brace = new CEqw5NodeBracket(CEqw5NodeBracket::CloseBrace);
  line = Line(Text(L""), open, Text(L"x"), brace, Text(L""));
  // No layout has run on this line: matching works from the links between siblings alone.
  EXPECT_EQ(open->FindMatching(), nullptr);
  EXPECT_EQ(brace->FindMatching(), nullptr);
  delete line;
}

TEST(Eqw5Line, BackspaceOnANodeRemovesItAndJoinsTheTexts) {
  CEqw5Tree tree(Editor());
  CEqw5NodeText* left = Text(L"ab");
  CEqw5NodeText* inside = Text(L"xy");
  CEqw5NodeContainer* node = new CEqw5NodeContainer(L'(', L')', Line(inside));
  CEqw5NodeText* right = Text(L"cd");
  Adopt(tree, Line(left, node, right));
  CCursor other(right, 1);
  CCursor main(inside, 0);
  CCursorCollection cursors(main);
  // Registering other lets the removal move it as well. Its offset 1 in cd becomes 2 + 1 = 3, as
  // ab comes in front, and main lands on the join at 2.
  cursors.AddCursor(&other);
  // Backspace at the start of the node's only slot reaches the line with the node as child.
  EXPECT_TRUE(inside->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(TreeText(tree), L"abcd");
  EXPECT_EQ(tree.root->GetChildrenCount(), 1);
  // Fetched after the call, so the test does not depend on which of the two texts survives the
  // join.
  CEqw5NodeText* joined = AsText(tree.root->firstChild);
  EXPECT_EQ(main, CCursor(joined, 2));
  EXPECT_EQ(other, CCursor(joined, 3));
}

TEST(Eqw5Line, DeleteBeforeABracketRemovesIt) {
  CEqw5NodeText* left = Text(L"a");
  CEqw5NodeText* right = Text(L"b");
  CEqw5NodeLine* line = Line(left, Open(), right);
  // Offset 1 is the end of a, so the delete has to reach into the next sibling. This works on a
  // line that was not adopted by a tree.
  CCursor main(left, 1);
  CCursorCollection cursors(main);
  EXPECT_TRUE(left->HandleDelete(nullptr, cursors));
  EXPECT_EQ(Output(line), L"ab");
  EXPECT_EQ(line->GetChildrenCount(), 1);
  EXPECT_EQ(main.offset, 1);
  EXPECT_EQ(main.node(), line->firstChild);
  delete line;
}

TEST(Eqw5Line, CopyOfASelectionInOneText) {
  CEqw5Tree tree(Editor(), L"abcdef");
  CEqw5NodeText* t = AsText(tree.root->firstChild);
  // The ends are given backwards; the copy still runs from offset 1 to 4, which is bcd.
  tree.selection = new CEqw5Tree::CSelection(CCursor(t, 4), CCursor(t, 1));
  CEqw5Node* copy = tree.CopySelection(nullptr);
  // The copy is a separate node that the caller has to delete.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Output(copy), L"bcd");
  delete copy;
}

}  // namespace
