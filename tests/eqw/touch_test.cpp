// Touches in an equation-writer tree: taps place the cursor, drags scroll, a long press then a
// drag selects, and a view-only tree only scrolls.
#include <cstdlib>

#include "tests/eqw/eqw_test_util.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

struct TTouched {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree tree;

  TTouched(const wchar_t* text, const CEqw5Tree::Attributes::Editor& editor, long areaWidth = 300) : tree(editor) {
    tree.Set(text);
    tree.GoToEnd();
    tree.SetContainerSize(areaWidth, 40);
    tree.Calcwh(&screen);
  }

  bool Send(TMessageType type, long x, long y, long extraX = 0, long extraY = 0) {
    TMouseEvent e{type, x, y, extraX, extraY, 0, nullptr};
    bool changed = tree.MouseEvent(&e, nullptr);
    tree.Calcwh(&screen);
    return changed;
  }
  bool Down(long x, long y) { return Send(msgTouchDown, x, y); }
  bool Up() { return Send(msgTouchUp, 0, 0); }
  bool Drag(long stepX, long fromDownX) { return Send(msgDrag, stepX, 0, fromDownX, 0); }
  bool Key(long code) {
    TKeyEvent e{msgKey, code};
    return tree.KeyEvent(&e, nullptr);
  }

  // The window point of offset in the text node, at mid-height of the node.
  void PointAt(CEqw5NodeText* node, long offset, long& x, long& y) const {
    int ax = 0, ay = 0;
    node->CalculateAbsolutePositionInTop(ax, ay);
    x = tree.GetX() + ax + node->CalculateOffsetToPosition(offset);
    y = tree.GetY() + ay + node->height / 2;
  }
  CEqw5NodeText* FirstText() const { return CEqw5NodeText::FindFirstTextNode(tree.root); }

  std::wstring Selected() const {
    wchar_t* text = tree.GetSelectedText();
    std::wstring result = text ? text : L"";
    std::free(text);
    return result;
  }
};

CEqw5Tree::Attributes::Editor NoSelection() {
  CEqw5Tree::Attributes::Editor e = Editor(3);
  e.allowSelection = false;
  return e;
}

CEqw5Tree::Attributes::Editor Viewer() {
  CEqw5Tree::Attributes::Editor e = Editor(3);
  e.showCursor = e.allowSelection = e.writable = false;
  return e;
}

constexpr const wchar_t* kWide = L"1234567890+1234567890+1234567890+1234567890";

TEST(Eqw5Touch, TouchPlacesTheCursorAndTheTapAfterTheReleasePlacesItAgain) {
  TTouched t(L"2+3", Editor(3));
  CEqw5NodeText* text = t.FirstText();
  long x = 0, y = 0;
  t.PointAt(text, 1, x, y);
  EXPECT_TRUE(t.Down(x, y));
  EXPECT_EQ(t.tree.cursor.node(), text);
  EXPECT_EQ(t.tree.cursor.offset, 1);
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchPressed);
  // A second finger's touch-down while one is pressed is ignored.
  EXPECT_FALSE(t.Down(0, y));
  EXPECT_EQ(t.tree.cursor.offset, 1);
  EXPECT_TRUE(t.Up());
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchIdle);
  t.tree.cursor = CCursor(text, 3);
  EXPECT_TRUE(t.Send(msgTap, x, y));
  EXPECT_EQ(t.tree.cursor.offset, 1);
  // A touch on the cursor's own place changes nothing that shows.
  EXPECT_FALSE(t.Down(x, y));
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchPressed);
  // A tap while a finger is down, and the gestures that never reach a tree, are ignored.
  EXPECT_FALSE(t.Send(msgTap, 0, y));
  EXPECT_FALSE(t.Send(msgTouchMove, 0, y));
  EXPECT_FALSE(t.Send(msgPinch, 0, y));
  EXPECT_FALSE(t.Send(msgRotate, 0, y));
  EXPECT_EQ(t.tree.cursor.offset, 1);
}

TEST(Eqw5Touch, DragRestoresTheCursorScrollsAndTheNextLeftIsTaken) {
  TTouched t(kWide, Editor(3), 100);
  CEqw5NodeText* text = t.FirstText();
  t.tree.cursor = CCursor(text, 0);
  t.tree.Calcwh(&t.screen);
  ASSERT_EQ(t.tree.GetX(), 0);
  long x = 0, y = 0;
  t.PointAt(text, 5, x, y);
  EXPECT_TRUE(t.Down(x, y));
  EXPECT_EQ(t.tree.cursor.offset, 5);
  EXPECT_TRUE(t.Drag(-30, -30));
  EXPECT_EQ(t.tree.cursor.node(), text);
  EXPECT_EQ(t.tree.cursor.offset, 0);
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchScrolling);
  EXPECT_EQ(t.tree.GetX(), -30);
  EXPECT_TRUE(t.Drag(-20, -50));
  EXPECT_EQ(t.tree.GetX(), -50);
  // At the left edge a drag to the right cannot move the content any further.
  EXPECT_TRUE(t.Drag(80, 30));
  EXPECT_EQ(t.tree.GetX(), 0);
  EXPECT_FALSE(t.Drag(10, 40));
  EXPECT_TRUE(t.Up());
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchScrolled);
  // The cursor stands at the start; K_Left cannot move it but is taken after a finger scroll.
  EXPECT_TRUE(t.Key(K_Left));
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchIdle);
  EXPECT_FALSE(t.Key(K_Left));
}

TEST(Eqw5Touch, LongPressThenDragSelectsFromThePressedPlaceToTheFinger) {
  TTouched t(L"abcdef", Editor(3));
  CEqw5NodeText* text = t.FirstText();
  long x1 = 0, x4 = 0, y = 0;
  t.PointAt(text, 1, x1, y);
  t.PointAt(text, 4, x4, y);
  EXPECT_TRUE(t.Down(x1, y));
  // Without a selection the long press changes nothing that shows, but arms selection.
  EXPECT_FALSE(t.Send(msgLongPress, x1, y));
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchSelectArmed);
  EXPECT_TRUE(t.Drag(x4 - x1, x4 - x1));
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchSelecting);
  EXPECT_EQ(t.Selected(), L"bcd");
  EXPECT_EQ(t.tree.cursor.offset, 4);
  // A step that stays on the same place answers false.
  EXPECT_FALSE(t.Drag(0, x4 - x1));
  // Dragging back past the anchor selects the other way.
  long x0 = 0;
  t.PointAt(text, 0, x0, y);
  EXPECT_TRUE(t.Drag(x0 - x4, x0 - x1));
  EXPECT_EQ(t.Selected(), L"a");
  EXPECT_TRUE(t.Up());
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchIdle);
  // A new long press drops the old selection and answers true.
  EXPECT_TRUE(t.Down(x4, y));
  EXPECT_TRUE(t.Send(msgLongPress, x4, y));
  EXPECT_EQ(t.tree.selection, nullptr);
  EXPECT_TRUE(t.Up());
}

TEST(Eqw5Touch, WithoutSelectionALongPressThenDragScrolls) {
  TTouched t(kWide, NoSelection(), 100);
  t.tree.cursor = CCursor(t.FirstText(), 0);
  t.tree.Calcwh(&t.screen);
  long x = 0, y = 0;
  t.PointAt(t.FirstText(), 3, x, y);
  t.Down(x, y);
  t.Send(msgLongPress, x, y);
  EXPECT_TRUE(t.Drag(-25, -25));
  EXPECT_EQ(t.tree.selection, nullptr);
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchScrolling);
  EXPECT_EQ(t.tree.GetX(), -25);
}

TEST(Eqw5Touch, ViewOnlyTreeAnswersOnlyToDragsThatMoveTheContent) {
  TTouched t(kWide, Viewer(), 100);
  int start = t.tree.GetX();
  EXPECT_FALSE(t.Send(msgTap, 10, 10));
  EXPECT_FALSE(t.Down(10, 10));
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchPressed);
  EXPECT_FALSE(t.Send(msgLongPress, 10, 10));
  EXPECT_TRUE(t.Drag(-15, -15));
  EXPECT_EQ(t.tree.GetX(), start - 15);
  EXPECT_TRUE(t.Drag(1000, 985));
  EXPECT_FALSE(t.Drag(10, 995));
  EXPECT_FALSE(t.Up());
  EXPECT_EQ(t.tree.touchState, CEqw5Tree::TouchIdle);
  // A drag without a finger down does nothing.
  EXPECT_FALSE(t.Drag(-15, -15));
}

}  // namespace
