// Tree layout, placement in the area, drawing and deleting nodes.
#include <climits>

#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/theme.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

constexpr unsigned kWhite = 0x00FFFFFF;

// A tree whose root box and cursor box are set by hand, to check the placement alone.
struct TPlacement {
  CEqw5Tree tree{Editor()};
  // Sizes and boxes are written straight into the tree and no Calcwh follows, so AdjustPosition
  // works on exactly these numbers. The boxes hold x, y, width and height in that order. Clear
  // comes first because the lines after it write through tree.root.
  TPlacement(int content, int area, int cursorX) {
    tree.Clear();
    tree.root->width = content;
    tree.root->height = 10;
    tree.containerWidth = area;
    tree.containerHeight = 10;
    tree.cursorBox[0] = cursorX;
    tree.cursorBox[2] = 1;
    tree.cursorBox[3] = 10;
  }
};

// Content of 100 in an area of 200 leaves 100 free: centring takes half of it, and right alignment
// stops one pixel short, at 99. The cursor at 20 is in view in the three cases, so it does not
// affect the result.
TEST(Eqw5Placement, ContentThatFitsIsAligned) {
  struct TCase {
    CEqw5Tree::Alignment alignment;
    int x;
  } cases[] = {{CEqw5Tree::AlignLeft, 0}, {CEqw5Tree::AlignCentre, 50}, {CEqw5Tree::AlignRight, 99}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.alignment);
    TPlacement p(100, 200, 20);
    p.tree.editor.alignment = c.alignment;
    p.tree.AdjustPosition();
    EXPECT_EQ(p.tree.GetX(), c.x);
  }
  // An area of width zero resets the position: the 7 set beforehand must not survive.
  TPlacement none(100, 0, 20);
  none.tree.root->x = 7;
  none.tree.AdjustPosition();
  EXPECT_EQ(none.tree.GetX(), 0);
}

TEST(Eqw5Placement, WideContentScrollsTheCursorIntoViewOnlyWhenIdle) {
  // The cursor at 250 is beyond the 200 wide area. At x = -51 it stands at 250 - 51 = 199, the
  // last column, which is the smallest shift that shows it.
  TPlacement p(300, 200, 250);
  p.tree.AdjustPosition();
  EXPECT_EQ(p.tree.GetX(), -51);
  EXPECT_EQ(p.tree.GetCursorX(), 199);

  // After a touch scroll the position is just clamped between 200 - 300 = -100 and 0. The last
  // case stays at -40 although the cursor then lies at 210, outside the area.
  TPlacement touched(300, 200, 250);
  touched.tree.touchState = CEqw5Tree::TouchScrolled;
  touched.tree.root->x = 20;
  touched.tree.AdjustPosition();
  EXPECT_EQ(touched.tree.GetX(), 0);
  touched.tree.root->x = -180;
  touched.tree.AdjustPosition();
  EXPECT_EQ(touched.tree.GetX(), -100);
  touched.tree.root->x = -40;
  touched.tree.AdjustPosition();
  EXPECT_EQ(touched.tree.GetX(), -40);
}

TEST(Eqw5Placement, TheCursorWinsOverTheSelection) {
  // The selection spans 10 to 290 and cannot fit in 200. At x = -91 the cursor is at 290 - 91 =
  // 199, while the selection starts at -81.
  TPlacement p(300, 200, 290);
  p.tree.selectionBox[0] = 10;
  p.tree.selectionBox[2] = 280;
  p.tree.selectionBox[3] = 10;
  p.tree.AdjustPosition();
  EXPECT_EQ(p.tree.GetX(), -91);  // the cursor's column is visible, the selection's start is not
}

TEST(Eqw5Placement, ScrollingByTouchSurvivesTheNextLayout) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree tree(Editor(0));
  CEqw5NodeLine* column = Line(Text(L"top"));
  // A tall content: nested containers, each two pixels taller than the one inside.
  for (int i = 0; i < 60; ++i) column = Line(Text(L""), new CEqw5NodeContainer(L'(', L')', column), Text(L"x"));
  Adopt(tree, column);
  tree.SetContainerSize(100, 50);
  tree.Calcwh(&screen);
  // With more than 100 of height in an area of 50, the scroll limit lies below -50, so the -40 set
  // next is a position that no clamp alters.
  ASSERT_GT(tree.GetHeight(), 100);
  tree.SetY(-40, true);
  EXPECT_EQ(tree.touchState, CEqw5Tree::TouchScrolled);
  tree.Calcwh(&screen);
  EXPECT_EQ(tree.GetY(), -40);
  tree.SetY(-1000, false);
  tree.Calcwh(&screen);
  EXPECT_EQ(tree.GetY(), 50 - tree.GetHeight());  // clamped to the scroll limit
  tree.touchState = CEqw5Tree::TouchIdle;
  tree.Calcwh(&screen);
  EXPECT_GE(tree.GetCursorY(), 0);  // idle again: the cursor is brought into view
  EXPECT_LE(tree.GetCursorY() + tree.GetCursorH(), 50);
}

TEST(Eqw5Layout, RootIsTwoPixelsWiderThanItsContent) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree tree(Editor(0), L"AB");
  tree.Calcwh(&screen);
  // Characters are 6 wide here: 2 * 6 + 2 = 14, and the cursor after B stands at 12. With C added
  // the width is 3 * 6 + 2 = 20.
  EXPECT_EQ(tree.GetWidth(), 14);
  tree.Calcwh(&screen);  // a valid root keeps its width
  EXPECT_EQ(tree.GetWidth(), 14);
  EXPECT_EQ(tree.GetCursorW(), 1);
  EXPECT_EQ(tree.cursorBox[0], 12);
  tree.PasteText(L"C", 1, 0);
  tree.Calcwh(&screen);
  EXPECT_EQ(tree.GetWidth(), 20);
  tree.Calcwh(nullptr);  // nothing for a null bitmap
  EXPECT_EQ(tree.GetWidth(), 20);

  tree.editor.showCursor = false;
  tree.Calcwh(&screen);
  EXPECT_EQ(tree.GetCursorW(), 0);
  EXPECT_EQ(tree.cursorBox[1], tree.cursor.node()->baseHeight);
}

TEST(Eqw5Layout, SelectionBoxCoversTheSelectedCharacters) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree tree(Editor(0), L"ABCD");
  CEqw5NodeText* t = tree.cursor.node();
  // Offsets 1 to 3 enclose B and C: the box starts at 1 * 6 = 6 and is 2 * 6 + 1 = 13 wide.
  tree.selection = new CEqw5Tree::CSelection(CCursor(t, 1), CCursor(t, 3));
  tree.Calcwh(&screen);
  int x, y, w, h;
  tree.GetSelectionBox(x, y, w, h);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(w, 13);
  EXPECT_EQ(h, tree.root->height);  // the height of the line that holds the selection
}

TEST(Eqw5Draw, DrawWithinStaysInsideTheClampedRectangle) {
  const long W = 40, H = 12;
  Cbitmap root(nullptr, 0, 0, 60, 30);
  // The window lies at 5, 5 inside root and draws into root's pixels, so scanning the root also
  // reveals ink that strays outside the window.
  Cbitmap window(&root, 5, 5, W, H);
  root.SetPixels(0, 0, 60, 30, kWhite);
  CEqw5Tree tree(Editor(0), L"WWWWWWWWWW");
  tree.Calcwh(&window);
  // The text has to be wider than the window for its ink to reach the last column that may be
  // drawn.
  ASSERT_GT(tree.GetWidth(), W);
  tree.DrawWithin(&window, 0, 0, -10, -10, W + 10, H + 10, 0, kWhite);
  long minX = LONG_MAX, maxX = -1, maxY = -1;
  for (long y = 0; y < 30; ++y) {
    for (long x = 0; x < 60; ++x) {
      if (root.pixels[y * 60 + x] == kWhite) continue;
      minX = std::min(minX, x - 5);
      maxX = std::max(maxX, x - 5);
      maxY = std::max(maxY, y - 5);
      EXPECT_GE(y - 5, 0);
    }
  }
  // Without ink minX would still be LONG_MAX and maxX -1; the test stops here before those values
  // are compared with the bounds.
  ASSERT_LE(minX, maxX);
  EXPECT_GE(minX, 0);
  EXPECT_EQ(maxX, W - 2);  // the last column is excluded
  EXPECT_LE(maxY, H - 1);
  EXPECT_EQ(window.width, W);  // size restored
  EXPECT_EQ(window.x, 5);

  // On a root bitmap the buffer keeps its size.
  tree.DrawWithin(&root, 0, 0, 0, 0, 10, 10, 0, kWhite);
  EXPECT_EQ(root.width, 60);
  EXPECT_EQ(root.height, 30);
}

// Counts the calls of its own drawing.
class CCountingDraw : public CEqw5NodeText {
 public:
  explicit CCountingDraw(const wchar_t* s) : CEqw5NodeText(s) {}
  void DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned fg, unsigned bg,
                const CEqw5Tree::Attributes::Editor& editor) const override {
    ++draws;
    CEqw5NodeText::DrawNode(bitmap, ax, ay, fg, bg, editor);
  }
  // Mutable because DrawNode is const and still has to count.
  mutable int draws = 0;
};

TEST(Eqw5Draw, DrawingSkipsNodesWhollyOutsideTheBitmap) {
  Cbitmap root(nullptr, 0, 0, 30, 10);
  root.SetPixels(0, 0, 30, 10, kWhite);
  CCountingDraw* text = new CCountingDraw(L"AAAA");
  CEqw5NodeLine* line = Line(text);
  auto editor = Editor(0);
  line->Layout(&root, editor);
  ASSERT_EQ(text->width, 24);
  // The table reads text->height, so it must come after the layout. The limits are inclusive: at
  // -24 the right edge of the 24 wide text just touches column 0 and the node is still drawn, at
  // -25 it is skipped.
  struct TCase {
    int x, y;
    bool drawn;
  } cases[] = {{-24, 0, true},
               {-25, 0, false},
               {30, 0, true},
               {31, 0, false},
               {0, -text->height, true},
               {0, -text->height - 1, false},
               {0, 10, true},
               {0, 11, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.y);
    text->draws = 0;
    line->Draw(&root, c.x, c.y, 0, kWhite, editor);
    EXPECT_EQ(text->draws, c.drawn ? 1 : 0);
  }
  for (long i = 0; i < 300; ++i) ASSERT_EQ(root.pixels[i], kWhite);  // all of it clipped away
  // At the origin the text does leave ink, which shows that the blank bitmap above came from the
  // positions and not from a drawing that writes nothing.
  line->Draw(&root, 0, 0, 0, kWhite, editor);
  long inked = 0;
  for (long i = 0; i < 300; ++i) inked += root.pixels[i] != kWhite;
  EXPECT_GT(inked, 0);
  delete line;
}

TEST(Eqw5Layout, DeleteNodeMovesTheCursorsOutFirst) {
  CEqw5Tree tree(Editor());
  CEqw5NodeText* inside = Text(L"xy");
  CEqw5NodeText* left = Text(L"ab");
  CEqw5NodeContainer* node = new CEqw5NodeContainer(L'(', L')', Line(inside));
  Adopt(tree, Line(left, node, Text(L"cd")));
  tree.cursor = CCursor(inside, 1);
  tree.selection = new CEqw5Tree::CSelection(CCursor(inside, 0), CCursor(inside, 2));
  // The target offset 7 exceeds the two characters of left and is cut to 2. The cursor and both
  // selection ends pointed into the node and go to that same place, so the selection becomes
  // empty.
  tree.DeleteNode(node, CCursor(left, 7));
  EXPECT_EQ(tree.cursor, CCursor(left, 2));  // normalised
  EXPECT_EQ(tree.selection->begin.node(), left);
  EXPECT_TRUE(tree.IsSelectionEmpty());
  EXPECT_EQ(TreeText(tree), L"abcd");
}

}  // namespace

namespace {

TEST(Eqw5Layout, ATreeWithoutContentAnswersEmpty) {
  Cbitmap screen(nullptr, 0, 0, 40, 20);
  // No Clear, Set or Adopt follows, so the tree has nothing to work on, and the pastes below must
  // leave it that way.
  CEqw5Tree tree(Editor());
  tree.Calcwh(&screen);
  tree.Draw(&screen);
  tree.DrawWithin(&screen, 0, 0, 0, 0, 40, 20, 0);
  tree.PasteText(L"abc", 3, 0);
  tree.PasteNode(Text(L"x"));
  EXPECT_EQ(TreeText(tree), L"");
  EXPECT_EQ(tree.GetCursorPosition(), -1);
  EXPECT_FALSE(tree.SetCursorPosition(0));
  EXPECT_EQ(tree.GetTextLength(), 0);
  EXPECT_TRUE(tree.IsEmpty());
  tree.SelectAll();
  EXPECT_EQ(tree.selection, nullptr);
  EXPECT_EQ(tree.GetSelectedText(), nullptr);
}

}  // namespace
