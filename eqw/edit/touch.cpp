// Touches in an equation-writer tree. A small state machine (touchState) tells the three gestures
// apart: a touch places the cursor at once, and when the finger then drags, the cursor goes back
// to where it was and the content follows the finger; a long press arms selection, and the drag
// after it selects from the pressed place to the finger. A view-only tree only scrolls.
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "ui/events/event_records.h"
#include "ui/windows/window.h"

namespace {

// Lays the tree out for the window that shows it; true, as every handled step answers.
bool LaidOut(CEqw5Tree& tree, Cwindow* window) {
  if (window) tree.Calcwh(window);
  return true;
}

}  // namespace

CEqw5Tree::CCursor CEqw5Tree::CursorUnder(long x, long y) const {
  if (!root) return CCursor();
  return root->FindClosestCursor(static_cast<int>(x - root->x), static_cast<int>(y - root->y));
}

void CEqw5Tree::SelectFromAnchor() {
  if (selection) selection->Set(touchAnchor, cursor);
}

bool CEqw5Tree::ScrollBy(long dx, long dy) {
  if (!root) return false;
  const int oldX = root->x, oldY = root->y;
  root->x += static_cast<int>(dx);
  root->y += static_cast<int>(dy);
  AdjustPosition();
  return root->x != oldX || root->y != oldY;
}

bool CEqw5Tree::ViewerTouch(const TMouseEvent& e) {
  switch (e.type) {
    case msgTouchDown:
      touchState = TouchPressed;
      return false;
    case msgDrag:
      if (touchState != TouchPressed && touchState != TouchScrolling) return false;
      touchState = TouchScrolling;
      return ScrollBy(e.x, e.y);
    case msgTouchUp:
      touchState = TouchIdle;
      return false;
    default:
      return false;
  }
}

bool CEqw5Tree::TouchDown(const TMouseEvent& e, Cwindow* window) {
  if (touchState != TouchIdle && touchState != TouchScrolled) return false;
  EnsureCursorExists();
  cursorAtTouchDown = cursor;
  touchDown[0] = static_cast<int>(e.x);
  touchDown[1] = static_cast<int>(e.y);
  touchAnchor = CursorUnder(e.x, e.y);
  touchState = TouchPressed;
  if (touchAnchor.IsEmpty() || touchAnchor == cursor) return false;
  cursor = touchAnchor;
  return LaidOut(*this, window);
}

bool CEqw5Tree::TouchDrag(const TMouseEvent& e, Cwindow* window) {
  if (touchState == TouchSelectArmed && !editor.allowSelection) touchState = TouchScrolling;
  switch (touchState) {
    case TouchPressed:
      cursor = cursorAtTouchDown;
      touchState = TouchScrolling;
      if (root) {
        root->x += static_cast<int>(e.x);
        root->y += static_cast<int>(e.y);
      }
      return LaidOut(*this, window);
    case TouchScrolling:
      return ScrollBy(e.x, e.y) && LaidOut(*this, window);
    case TouchSelectArmed:
    case TouchSelecting: {
      CCursor under = CursorUnder(touchDown[0] + e.extraX, touchDown[1] + e.extraY);
      if (under.IsEmpty()) return false;
      if (touchState == TouchSelecting && under == cursor) return false;
      if (touchState == TouchSelectArmed) {
        ResetSelection();
        touchState = TouchSelecting;
        stickyAxis = StickyNone;
      }
      cursor = under;
      SelectFromAnchor();
      return LaidOut(*this, window);
    }
    default:
      return false;
  }
}

bool CEqw5Tree::TouchUp(Cwindow* window) {
  switch (touchState) {
    case TouchPressed:
    case TouchSelectArmed:
    case TouchSelecting:
      stickyAxis = StickyNone;
      touchState = TouchIdle;
      return LaidOut(*this, window);
    case TouchScrolling:
      touchState = TouchScrolled;
      return LaidOut(*this, window);
    default:
      return false;
  }
}

bool CEqw5Tree::MouseEvent(TMouseEvent* event, Cwindow* window) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!event || !root) return false;
  if (!editor.showCursor) return ViewerTouch(*event);
  switch (event->type) {
    case msgTouchDown:
      return TouchDown(*event, window);
    case msgTap: {
      if (touchState != TouchIdle) return false;
      CCursor under = CursorUnder(event->x, event->y);
      if (under.IsEmpty()) return false;
      cursor = under;
      return LaidOut(*this, window);
    }
    case msgDrag:
      return TouchDrag(*event, window);
    case msgLongPress: {
      if (touchState != TouchPressed) return false;
      const bool hadSelection = selection != nullptr;
      CancelSelection();
      stickyAxis = StickyNone;
      touchState = TouchSelectArmed;
      return hadSelection && LaidOut(*this, window);
    }
    case msgTouchUp:
      return TouchUp(window);
    default:
      return false;
  }
}
