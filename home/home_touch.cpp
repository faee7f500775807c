// Touch on the Home history window: taps select and copy items, a drag scrolls the list or pans
// the item under the finger (whichever way it started), and a stretch shows the selected item.
#include <algorithm>
#include <cstdlib>

#include "home/history_picker.h"
#include "home/home_list.h"
#include "home/home_menu.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/gestures.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace HomeScreen {

namespace {

enum : long { GestureUndecided = 0, GestureVertical = 1, GestureHorizontal = 2, GestureHandled = 3 };

// Whether a touch sent to the picker in the first pass is aimed at it or at the soft-key bar.
bool AimedAtPicker(const CHomeList *picker, const TMouseEvent *event) {
  const Cwindow *hit = event->touch != nullptr ? event->touch->target : nullptr;
  return hit == nullptr || hit == picker || hit == WindowHooks.menuBar;
}

}  // namespace

long CHomeList::GetItemAt(long x, long y) {
  const long size = ShownCount();
  const long listY = y - TitleHeight;
  for (long n = bottomItem; n <= topItem && n < size; ++n) {
    const TItemLayout &item = items[n];
    const long left = item.x - PanOf(n);
    if (listY >= item.drawnTop && listY < item.drawnTop + item.height && x >= left && x < left + item.width) return n;
  }
  return -1;
}

bool CHomeList::MouseEvent(TMouseEvent *event, bool captured) {
  CCommandLine *line = TheCommandLine();
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target != this && (target == nullptr || target != line)) return false;
  if (mouseHook != nullptr && mouseHook(this, event, true)) return true;
  if (captured) {
    if (picker && !AimedAtPicker(this, event)) delete this;
    return false;
  }
  const long size = ShownCount();
  const long levels = LevelsWidth();
  switch (event->type) {
    case msgTouchDown:
      gesture = GestureUndecided;
      return false;
    case msgTap: {
      if (event->y < TitleHeight) return CTitle::MouseHandling(event, 0, 0, 0, 0, width);
      const long n = GetItemAt(event->x, event->y);
      if (n < 0) return true;
      if (n == selected) {
        if (picker) {
          PickerPick(this);
          return true;
        }
        CopyToCommandLine(n);
        SetFocusCommandLine();
        return true;
      }
      SetCursor(n, 0);
      if (Desktop != nullptr) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
      SetMenu(false);
      return true;
    }
    case msgDrag: {
      // The step is (x, y), the displacement since the touch began (extraX, extraY).
      if (gesture == GestureUndecided)
        gesture = std::labs(event->extraX) >= std::labs(event->extraY) ? GestureHorizontal : GestureVertical;
      if (gesture == GestureVertical) {
        const long step = event->y;
        if (step == 0 || (step < 0 && scroll == 0) || (step > 0 && scroll >= scrollMax)) return false;
        scroll = std::clamp(scroll + step, 0L, scrollMax);
        flags |= kRepaint;
        return true;
      }
      if (gesture != GestureHorizontal) return false;
      // The finger record keeps the touch-down point in this window's coordinates.
      long n = event->touch != nullptr ? GetItemAt(event->touch->downX, event->touch->downY) : -1;
      if (n < 0) n = drawnSelected;
      if (n < 0 || n >= size) return false;
      if (items[n].width > width - levels) Pan(n, PanOf(n) - event->x);
      return true;
    }
    case msgPinch:
      gesture = GestureHandled;
      ShowItem(this);
      return true;
    default:
      return false;
  }
}

}  // namespace HomeScreen
