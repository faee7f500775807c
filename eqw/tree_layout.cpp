// Layout of a tree for its bitmap, placement of the content in its area, drawing, and the
// mapping between the cursor and offsets in the tree's text.
#include <algorithm>
#include <climits>

#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

// The root is laid out two pixels narrower than its stored width, and the two are added back
// afterwards; Draw shifts the nodes right by one pixel to match. The cursor and selection boxes
// are measured only after Layout, in the root's own coordinates, and AdjustPosition comes last
// because it reads both boxes and the root's size.
void CEqw5Tree::Calcwh(const Cbitmap* bitmap) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!bitmap || !root) return;
  root->width -= 2;
  root->Layout(bitmap, editor);
  root->width += 2;
  EnsureCursorExists();
  CEqw5NodeText* t = cursor.node();
  if (editor.showCursor && t) {
    t->CalculateAbsolutePositionInTop(cursorBox[0], cursorBox[1]);
    cursorBox[0] += t->CalculateOffsetToPosition(cursor.offset);
    cursorBox[2] = 1;
    cursorBox[3] = t->height;
  } else {
    // A hidden cursor gets a box without width or height, which Place skips when it scrolls.
    cursorBox[0] = cursorBox[2] = cursorBox[3] = 0;
    cursorBox[1] = t ? t->baseHeight : 0;
  }
  if (selection && !selection->IsEmpty()) {
    selection->GetBox(selectionBox[0], selectionBox[1], selectionBox[2], selectionBox[3]);
  } else {
    for (int& v : selectionBox) v = 0;
  }
  AdjustPosition();
}

void CEqw5Tree::SetContainerSize(long width, long height) {
  if (width == containerWidth && height == containerHeight) return;
  containerWidth = static_cast<int>(width);
  containerHeight = static_cast<int>(height);
  AdjustPosition();
}

namespace {
// One axis of the placement: alignment 0 start, 1 centre, 2 end.
struct TAxis {
  int area, content, margin, alignment;
  int selectionPosition, selectionSize;
  int cursorPosition, cursorSize;
};

// Returns the content's offset on one axis. Content too long for the area is held between area -
// content - margin and margin, then shifted to show the selection and the cursor. With area 100,
// content 300, margin 5, no selection and a cursor at 150 of size 2, a current offset of 20
// becomes 5, then 100 - 150 - 2 = -52, which puts the cursor's end on the area's edge.
int Place(const TAxis& a, int current, bool keepInView) {
  if (a.area <= 0) return 0;
  // Content that fits ignores the current offset. With area 100, content 40, margin 5 and cursor
  // size 1, start gives 5, centre 30 and end 54.
  if (a.content + 2 * a.margin <= a.area) {
    if (a.alignment == 1) return (a.area - a.content) / 2;
    if (a.alignment == 2) return a.area - a.content - a.margin - a.cursorSize;
    return a.margin;
  }
  int p = current;
  if (p > a.margin) p = a.margin;
  if (p < a.area - a.content - a.margin) p = a.area - a.content - a.margin;
  if (!keepInView) return p;
  if (a.selectionSize != 0) {
    // The max comes second so that the start of a selection longer than the area wins over its
    // end. The cursor is handled after the selection and so wins over it.
    p = std::min(p, a.area - a.selectionPosition - a.selectionSize);
    p = std::max(p, -a.selectionPosition);
  }
  if (a.cursorSize != 0) {
    p = std::min(p, a.area - a.cursorPosition - a.cursorSize);
    p = std::max(p, -a.cursorPosition);
  }
  return p;
}
}  // namespace

void CEqw5Tree::AdjustPosition() {
  if (!root) return;
  int mx, my, cmx, cmy;
  GetMargins(mx, my);
  GetCursorMargins(cmx, cmy);
  int cx = cursorBox[0], cy = cursorBox[1], cw = cursorBox[2], ch = cursorBox[3];
  // Only the local copies are padded, so repeated calls don't enlarge cursorBox. A box without
  // size stays unpadded, or a hidden cursor would start to steer the scrolling.
  if (cw != 0 && ch != 0) {
    cx -= cmx;
    cw += 2 * cmx;
    cy -= cmy;
    ch += 2 * cmy;
  }
  // Bits 0-1 hold the horizontal alignment and bits 2-3 the vertical one. A value of 14 gives 2
  // and 12: end horizontally, centre vertically.
  int horizontal = editor.alignment & 3, vertical = editor.alignment & 12;
  TAxis ax{containerWidth,  root->width,     mx, horizontal == 3 ? 1 : (horizontal == 2 ? 2 : 0),
           selectionBox[0], selectionBox[2], cx, cw};
  TAxis ay{containerHeight, root->height,    my, vertical == 12 ? 1 : (vertical == 8 ? 2 : 0),
           selectionBox[1], selectionBox[3], cy, ch};
  // Outside TouchIdle the offset is still held to the content's limits but no longer pulled back
  // to the cursor, which would undo a scroll by touch.
  bool keepInView = touchState == TouchIdle;
  root->x = Place(ax, root->x, keepInView);
  root->y = Place(ay, root->y, keepInView);
}

int CEqw5Tree::GetWidth() const { return root ? root->width : 0; }
int CEqw5Tree::GetHeight() const { return root ? root->height : 0; }
int CEqw5Tree::GetBaseHeight() const { return root ? root->baseHeight : 0; }
int CEqw5Tree::GetX() const { return root ? root->x : 0; }
int CEqw5Tree::GetY() const { return root ? root->y : 0; }

void CEqw5Tree::SetX(long value) {
  if (root) root->x = static_cast<int>(value);
}

void CEqw5Tree::SetY(long value) {
  if (root) root->y = static_cast<int>(value);
}

void CEqw5Tree::SetY(int value, bool byTouch) {
  SetY(static_cast<long>(value));
  if (byTouch && touchState == TouchIdle) touchState = TouchScrolled;
}

void CEqw5Tree::GetSelectionBox(int& bx, int& by, int& bw, int& bh) const {
  bx = selectionBox[0] + GetX();
  by = selectionBox[1] + GetY();
  bw = selectionBox[2];
  bh = selectionBox[3];
}

void CEqw5Tree::Draw(Cbitmap* bitmap) { Draw(bitmap, 0, 0, GetColorFG(), GetColorBG()); }

void CEqw5Tree::Draw(Cbitmap* bitmap, long dx, long dy, unsigned colour) { Draw(bitmap, dx, dy, colour, GetColorBG()); }

void CEqw5Tree::Draw(Cbitmap* bitmap, long dx, long dy, unsigned colour, unsigned background) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!bitmap || !root) return;
  root->Draw(bitmap, static_cast<int>(dx + 1), static_cast<int>(dy), colour, background, editor);
  if (selection) selection->Invert(bitmap, static_cast<int>(dx), static_cast<int>(dy));
}

void CEqw5Tree::DrawWithin(Cbitmap* bitmap, long dx, long dy, long left, long top, long right, long bottom,
                           unsigned colour) {
  DrawWithin(bitmap, dx, dy, left, top, right, bottom, colour, GetColorBG());
}

void CEqw5Tree::DrawWithin(Cbitmap* bitmap, long dx, long dy, long left, long top, long right, long bottom,
                           unsigned colour, unsigned background) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!bitmap || !root) return;
  long w = bitmap->width, h = bitmap->height;
  // The inner max keeps the upper bound from falling below 0 on a bitmap without width, since
  // std::clamp requires ordered bounds. A span wholly beyond one side collapses to equal edges and
  // nothing is drawn.
  left = std::clamp(left, 0L, std::max(0L, w - 1));
  right = std::clamp(right, 0L, std::max(0L, w - 1));
  top = std::clamp(top, 0L, h);
  bottom = std::clamp(bottom, 0L, h);
  if (right <= left || bottom <= top) return;
  if (!bitmap->parent) {
    // Narrowing a root bitmap would resize its pixel buffer: draw through a child instead.
    Cbitmap clip(bitmap, left, top, right - left, bottom - top);
    // The clip's origin lies at (left, top), so the offsets shrink by as much: dx 10 with left 4
    // becomes 6 inside the clip, still column 10 of the bitmap.
    Draw(&clip, dx - left, dy - top, colour, background);
    return;
  }
  bitmap->PushSize(right - left, bottom - top, bitmap->x + left, bitmap->y + top);
  Draw(bitmap, dx - left, dy - top, colour, background);
  bitmap->PopSize();
}

// Writes out the whole text just to let OutputText fill in the request's position, so the cost
// grows with the tree. The text itself is dropped.
long CEqw5Tree::GetCursorPosition() const {
  if (!root) return -1;
  CCursorToPosition request;
  request.cursor = cursor;
  CEditableWString text;
  root->OutputText(text, &request, false);
  return static_cast<long>(request.position);
}

bool CEqw5Tree::SetCursorPosition(unsigned long position) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!root) return false;
  unsigned long counter = 0;
  CCursor found;
  // The cursor is touched only once a text node has been found; on failure it stays where it was.
  if (!root->CursorInOutputText(position, counter, found) || !found.node()) return false;
  cursor.textNode = found.textNode;
  cursor.offset = found.offset;
  cursor.Normalize();
  return true;
}

long CEqw5Tree::GetTextLength() const {
  if (!root) return 0;
  CEqw5NodeText* last = CEqw5NodeText::FindLastTextNode(root);
  if (!last) return 0;
  CCursorToPosition request;
  // Offset -1 stands for the end of the node, as in SelectAll, so the position found is the length
  // of the text.
  request.cursor = CCursor(last, -1);
  CEditableWString text;
  root->OutputText(text, &request, false);
  return static_cast<long>(request.position);
}

void CEqw5Tree::DeleteNode(CEqw5Node* node, const CCursor& to) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!node) return;
  CCursorCollection cursors(cursor, selection);
  cursors.Lock();
  // The cursor and the selection's ends must leave the subtree before it is deleted, or they would
  // refer to freed nodes. The target must therefore lie outside node.
  cursors.MoveIfUnder(node, to);
  delete node;
  cursors.Unlock();
}
