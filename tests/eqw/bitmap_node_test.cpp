// Picture and dynamic nodes: their boxes, drawing, cloning and the cursor passing over them.
#include "eqw/nodes/bitmap.h"
#include "eqw/nodes/metrics.h"
#include "eqw/serialize.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/theme.h"

using namespace eqwtest;

namespace {

// Builds picture, dynamic and text nodes by hand, joins them into a line and checks layout,
// pixels, bounding boxes and cursor moves directly on the nodes. A line takes over the nodes given
// to it, so deleting the line cleans up after a test, and a picture from the helper belongs to the
// node that receives it. Node positions are relative to their line.
Cbitmap* Picture(long w, long h, unsigned colour) {
  Cbitmap* b = new Cbitmap(nullptr, 0, 0, w, h);
  for (long i = 0; i < w * h; ++i) b->pixels[i] = colour;
  return b;
}

TEST(Eqw5BitmapNode, ADynamicNodeReadBackDrawsASolidBar) {
  const unsigned short record[] = {29};
  const unsigned short* p = record;
  // The record is a single word, and the second argument marks its end.
  CEqw5Node* node = EqwReadNodeRecord(p, record + 1);
  ASSERT_NE(node, nullptr);
  CEqw5NodeLine* line = Line(Text(L""), node, Text(L""));
  Cbitmap screen(nullptr, 0, 0, 60, 40);
  screen.SetPixels(0, 0, 60, 40, GetColorBG());
  CEqw5Tree::Attributes::Editor editor = Editor(3, false);
  line->Layout(&screen, editor);
  EXPECT_EQ(node->width, 3);
  EXPECT_EQ(node->height, EqwLineHeight(3));
  line->Draw(&screen, 0, 0, GetColorFG(), GetColorBG(), editor);
  // The bar is 3 wide, so x + 1 is inside it and x + 4 is already background.
  EXPECT_EQ(screen.GetPixel(node->x + 1, node->y + 1), GetColorFG());
  EXPECT_EQ(screen.GetPixel(node->x + 4, node->y + 1), GetColorBG());
  delete line;
}

TEST(Eqw5BitmapNode, BoundingBoxOfDynamicContent) {
  CEqw5NodeDynamic* node = new CEqw5NodeDynamic(nullptr);
  CEqw5NodeLine* line = Line(Text(L""), node, Text(L""));
  line->x = 2;
  line->y = 3;
  node->x = 3;
  node->y = 4;
  node->width = 20;
  node->height = 10;
  long l, t, r, b;
  // The line's position is added to the node's: 2 + 3 = 5 on the left, 5 + 20 = 25 on the right.
  node->content->GetBounding(l, t, r, b);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(t, 7);
  EXPECT_EQ(r, 25);
  EXPECT_EQ(b, 17);
  // No layout has run, so the flags are set by hand; the request from the content must climb to
  // the line.
  node->flags |= CEqw5Node::LayoutValid;
  line->flags |= CEqw5Node::LayoutValid;
  node->content->RequestLayout();
  EXPECT_FALSE(line->flags & CEqw5Node::LayoutValid);
  CEqw5NodeDynamic::CTrivialDynamic detached;
  detached.GetBounding(l, t, r, b);
  // Left beyond right marks an empty box.
  EXPECT_GT(l, r);
  delete line;
}

TEST(Eqw5BitmapNode, VerticalMovesPassToTheSideOfThePoint) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5NodeText* before = Text(L"a");
  CEqw5NodeText* after = Text(L"b");
  CEqw5NodeBitmap* picture = new CEqw5NodeBitmap(Picture(20, 20, 0), L"P");
  CEqw5NodeLine* line = Line(before, picture, after);
  line->Layout(&screen, Editor(3));
  CEqw5Tree::CCursor c;
  // In a picture 20 wide, column 0 leads to the text before it and column 19 to the text after it.
  EXPECT_TRUE(picture->MoveInDown(0, 0, c));
  EXPECT_EQ(c.node(), before);
  EXPECT_TRUE(picture->MoveInUp(19, 0, c));
  EXPECT_EQ(c.node(), after);
  EXPECT_EQ(Output(line), L"aPb");
  delete line;
}

TEST(Eqw5BitmapNode, AClonedPictureIsIndependent) {
  CEqw5NodeBitmap* original = new CEqw5NodeBitmap(Picture(4, 3, 0x00ABCDEFu), L"G1");
  CEqw5Node* copy = original->Clone();
  // The original goes first, so a copy that shared its pixels would read freed memory below.
  delete original;
  CEqw5NodeBitmap* picture = dynamic_cast<CEqw5NodeBitmap*>(copy);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->picture->width, 4);
  // Index 5 is row 1, column 1 of a picture 4 wide.
  EXPECT_EQ(picture->picture->pixels[5], 0x00ABCDEFu);
  EXPECT_EQ(Output(picture), L"G1");
  delete copy;
}

}  // namespace
