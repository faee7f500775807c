// The zoom box over a sketch: drawn by exclusive or straight on the screen, so that drawing it
// again erases it and the picture under it never changes; and the sketch mode of box zoom.
#include <algorithm>

#include "kit/plot/sketch/sketch.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/menu.h"

namespace {

constexpr unsigned kBoxXor = 0x1F1F40;
// The keys of the common handler while boxing: free cursor, zoom keys, keypad pan and Views.
constexpr unsigned kBoxingKeys = 0x5D;

}  // namespace

const CPlotSketch::TOverlayMode CPlotSketch::om_Boxing{&CPlotSketch::CursorMoved_Boxing, &CPlotSketch::DrawOver_Boxing,
                                                       &CPlotSketch::Postscroll_Boxing, &CPlotSketch::Postzoom_Boxing};
const CPlotSketch::TSketchMode CPlotSketch::sm_Boxing{&CPlotSketch::KeyEvent_Boxing, nullptr,
                                                      &CPlotSketch::NotTracing_Gotoxy, &om_Boxing};

void CPlotSketch::XorBox(TPixL a, TPixL b, long clipX, long clipY, long clipW, long clipH) {
  const long clipRight = clipW == LONG_MAX ? LONG_MAX : clipX + clipW - 1;
  const long clipBottom = clipH == LONG_MAX ? LONG_MAX : clipY + clipH - 1;
  const long left = std::max({0L, std::min(a.x, b.x), clipX});
  const long right = std::min({width - 1, std::max(a.x, b.x), clipRight});
  const long top = std::max({0L, std::min(a.y, b.y), clipY});
  const long bottom = std::min({height - 1, std::max(a.y, b.y), clipBottom});
  for (long y = top; y <= bottom; ++y)
    for (long x = left; x <= right; ++x) SetPixel(x, y, (GetPixel(x, y) ^ kBoxXor) & 0xFFFFFF);
}

void CPlotSketch::ZoomBox_Refresh(TPixL first, TPixL moving) {
  const bool shown = cursorShown;
  HideCursor();
  XorBox(first, moving, 0, 0, LONG_MAX, LONG_MAX);
  if (shown) ShowCursor();
}

void CPlotSketch::ZoomBox_MoveTo(TPixL first, TPixL from, TPixL to) {
  // Nothing is on the screen to move while a pinch previews or a redraw is due.
  if (stretch || (flags & kRepaint)) return;
  if (from.x == to.x && from.y == to.y) return;
  ZoomBox_Refresh(first, from);
  ZoomBox_Refresh(first, to);
}

void CPlotSketch::ZoomBox_Show(bool show) {
  if (!show) {
    if (!boxShown) return;
    ZoomBox_Refresh(boxFirst, boxMoving);
    boxShown = false;
    return;
  }
  const CPlotUI::TZoomBox &box = view.Box();
  if (boxShown || !box.active || stretch || (flags & kRepaint)) return;
  boxFirst = box.first;
  boxMoving = box.moving;
  ZoomBox_Refresh(boxFirst, boxMoving);
  boxShown = true;
}

bool CPlotSketch::KeyEvent_Boxing(const TKeyDocket &docket) {
  switch (docket.key) {
    case K_Esc:
    case K_On:
      view.ZoomBox_Cancel();
      return true;
    case K_Enter:
      // The key of OK, which is empty while the box cannot be taken.
      if (!WindowHooks.menuBar || !WindowHooks.menuBar->Pressed(5)) CalcWarning();
      return true;
    default:
      return KeyEvent_Common(docket, kBoxingKeys);
  }
}

void CPlotSketch::CursorMoved_Boxing(TPixL at) {
  if (!IsMainSketch()) return;
  view.SetBoxingCorner(at);
  // The cursor is off the screen here: the box moves by itself.
  if (!boxShown) return;
  XorBox(boxFirst, boxMoving, 0, 0, LONG_MAX, LONG_MAX);
  boxFirst = view.Box().first;
  boxMoving = view.Box().moving;
  XorBox(boxFirst, boxMoving, 0, 0, LONG_MAX, LONG_MAX);
}

void CPlotSketch::DrawOver_Boxing() { ZoomBox_Show(true); }

void CPlotSketch::Postscroll_Boxing(TPixL delta) {
  view.ZoomBox_Postscroll(delta);
  ZoomBox_Show(true);
}

void CPlotSketch::Postzoom_Boxing() { view.ZoomBox_Postzoom(); }

void CPlotSketch::Postzoom() {
  const TSketchMode &mode = Mode();
  if (mode.overlay && mode.overlay->postzoom) (this->*mode.overlay->postzoom)();
}
