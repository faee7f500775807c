// The graphic object viewer's window: keys, touches, drawing and the OK soft key.
#include "eqw/viewer/graphic_viewer.h"

#include <cmath>
#include <memory>

#include "eqw/edit/editor_window.h"
#include "eqw/hooks.h"
#include "eqw/viewer/graphic_gen.h"
#include "runtime/calc_services.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/backing_buffer.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr THelpID kViewerHelp = 4;
constexpr TStringID kOkTextId = 3;
// Axis positions are kept within this many pixels of the window.
constexpr double kAxisLimit = 10000;
// The axes' flags: clear, grid lines and points, axes, labels.
constexpr unsigned kAxesFlags = 62;

// Key codes repeat by planes, and the remainder gives the physical key: plain, shifted and alpha
// codes of one key share a bit.
bool KeyHeld(long key) { return (CalcEvalState.keyDownMask.load() >> (key % kKeysPerPlane)) & 1; }
unsigned long long KeyBit(long key) { return 1ull << (key % kKeysPerPlane); }

// The first test is negated so that a not-a-number value also returns there and never reaches the
// conversion to long. 12.7 gives 12, and -20000 gives -10000.
long ClampAxis(double v) {
  if (!(v > -kAxisLimit)) return -long(kAxisLimit);
  if (v > kAxisLimit) return long(kAxisLimit);
  return long(v);
}

const TMenuItem OkViewItem = {nullptr, kOkTextId, CloseFocusedView, nullptr};

// The windows the OK key closes: the full-screen views that are made with new and own themselves.
bool ClosesOnOk(const Cwindow* window) {
  return dynamic_cast<const CGraphicGenViewer*>(window) != nullptr || dynamic_cast<const CEqw5*>(window) != nullptr;
}

}  // namespace

const TMenuStructure ViewOkMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &OkViewItem}, 0, nullptr};

// When the key target is not a closable view, the window it would return the focus to is tried,
// one step only. That one is checked again before the delete, as it may be null or of another
// kind.
bool CloseFocusedView(const TMenuItem*, long) {
  if (Desktop == nullptr) return false;
  Cwindow* target = Desktop->keyTarget;
  if (target != nullptr && !ClosesOnOk(target)) target = target->returnFocus;
  if (target != nullptr && ClosesOnOk(target)) delete target;
  Cwindow::RepaintClanOf(Desktop);
  return true;
}

bool ViewGraphicGen(const TCasValue* value) {
  if (Desktop == nullptr || EqwHooks.objects.collectGraphic == nullptr) return false;
  auto graphic = std::make_unique<TIsAGraphicGen>();
  if (!EqwHooks.objects.collectGraphic(value, graphic->shapes)) return false;
  graphic->Measure();
  const long barHeight = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->height : Cmenu::kKeyHeight;
  // The pointer from new is not kept: the viewer deletes itself on Esc, On or CleanSlate, or is
  // deleted by CloseFocusedView. It also takes over the graphic and frees it in its destructor.
  new CGraphicGenViewer(Desktop, 0, 0, Desktop->width, Desktop->height - barHeight, graphic.release());
  return true;
}

CGraphicGenViewer::CGraphicGenViewer(Cbitmap* parent, long x, long y, long width, long height, TIsAGraphicGen* graphic)
    : Cwindow(parent, x, y, width, height), graphic(graphic) {
  graphic->margin = 0;
  SetHelpID(kViewerHelp);
  SetGraphicView(*graphic, int(width), int(height));
  // From here on the bounds are the initial window, no longer the extent of the shapes, so panning
  // and zooming out stop at the first view. This must follow SetGraphicView, which may read the
  // measured bounds. Without samples the default scales 1 and -1 give bounds of 0 to width and
  // -height to 0.
  graphic->boundsMinX = graphic->viewLeft;
  graphic->boundsMaxX = graphic->viewLeft + double(width) / graphic->scaleX;
  graphic->boundsMaxY = graphic->viewTop;
  graphic->boundsMinY = graphic->viewTop + double(height) / graphic->scaleY;
  FocusAndRaise();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(ViewOkMenu, true);
}

CGraphicGenViewer::~CGraphicGenViewer() {
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  delete graphic;
  // The focus is handed back only if this window still holds it, so a window focused since then
  // keeps it.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

bool CGraphicGenViewer::CleanSlate() {
  delete this;
  return true;
}

bool CGraphicGenViewer::Draw() {
  const TIsAGraphicGen& g = *graphic;
  const bool buffered = Desktop != nullptr && CreateBackBuffer(*Desktop);
  const long column = ClampAxis((0 - g.viewLeft) * g.scaleX + 0.2);
  const long row = ClampAxis((0 - g.viewTop) * g.scaleY - 0.2);
  // An axis clamped to the limit no longer marks a true position, so the grid is anchored to the
  // whole unit at or below the window's edge instead. With viewLeft 500.25 and scaleX 40 the axis
  // would fall at -20010 and is clamped, while the grid starts from unit 500 at -0.25 * 40 + 0.2,
  // column -9.
  const long gridColumn = std::labs(column) == long(kAxisLimit)
                              ? ClampAxis((std::floor(g.viewLeft) - g.viewLeft) * g.scaleX + 0.2)
                              : column;
  const long gridRow =
      std::labs(row) == long(kAxisLimit) ? ClampAxis((std::floor(g.viewTop) - g.viewTop) * g.scaleY - 0.2) : row;
  // scaleY is negative, so viewTop + height / scaleY is the window's lower edge, and the scale is
  // passed with its sign turned.
  drax(g.viewLeft, g.scaleX, g.viewTop + double(height) / g.scaleY, -g.scaleY, 1, 1, kAxesFlags, column, row,
       gridColumn, gridRow, long(kAxisLimit));
  g.draw(this);
  if (buffered) KillBackBuffer(*Desktop, this, true);
  return true;
}

// Reads the held keys rather than just the event's key, so two arrows pan diagonally and opposite
// ones cancel out. On the first step the event's own key counts even if already released, unless
// its code is in plane 1. Up passes a positive dy, which raises viewTop because Pan divides by the
// negative scaleY.
void CGraphicGenViewer::PanByArrows(long key, bool firstStep, double stepX, double stepY) {
  auto pressed = [&](long plain) {
    return KeyHeld(plain) || (firstStep && (key % kKeysPerPlane) == plain && key / kKeysPerPlane != 1);
  };
  double dx = 0, dy = 0;
  if (pressed(K_Up)) dy += stepY;
  if (pressed(K_Down)) dy -= stepY;
  if (pressed(K_Right)) dx -= stepX;
  if (pressed(K_Left)) dx += stepX;
  graphic->Pan(dx, dy, width, height);
}

unsigned CGraphicGenViewer::MoveWindow(Cwindow* window, void* counter, long key) {
  auto* viewer = dynamic_cast<CGraphicGenViewer*>(window);
  if (viewer == nullptr) return 0;
  const bool first = Desktop != nullptr && Desktop->DeskFlag(kDeskRepeatFirstCall);
  // A plain arrow moves by one pixel; a code above K_Plus or a held alpha key moves by a sixteenth
  // of the desktop's width, 20 pixels on a width of 320.
  const double step = key > K_Plus || KeyHeld(K_Alpha) ? double(Desktop != nullptr ? Desktop->width / 16 : 20) : 1;
  viewer->PanByArrows(key, first, step, step);
  // The counter is the viewer's repeatCounter, zeroed by KeyEvent at each key. The result is 1 for
  // the first call, 20 for calls 2 to 14, 10 for 15 to 24 and 5 from then on.
  const long long calls = ++*static_cast<long long*>(counter);
  if (calls == 1) return 1;
  if (calls <= 14) return 20;
  if (calls <= 24) return 10;
  return 5;
}

unsigned CGraphicGenViewer::MoveWindowShift(Cwindow* window, void*, long key) {
  auto* viewer = dynamic_cast<CGraphicGenViewer*>(window);
  if (viewer == nullptr) return 0;
  // The key is reduced to its plain code because PanByArrows ignores codes of plane 1. Each step
  // is a whole window, cut short by the limits.
  viewer->PanByArrows(key % kKeysPerPlane, true, double(viewer->width), double(viewer->height));
  return 1;
}

bool CGraphicGenViewer::KeyEvent(TKeyEvent* event) {
  repeatCounter = 0;
  switch (event->key) {
    case K_Up:
    case K_Left:
    case K_Right:
    case K_Down:
    case KA_Up:
    case KA_Left:
    case KA_Right:
    case KA_Down:
      event->AutoRepeat(this, MoveWindow, &repeatCounter, KeyBit(event->key));
      return true;
    case KS_Up:
    case KS_Left:
    case KS_Right:
    case KS_Down:
      event->AutoRepeat(this, MoveWindowShift, &repeatCounter, KeyBit(event->key));
      return true;
    case K_Esc:
    case K_On:
      // The object is gone after this, so the method must return without touching a member.
      delete this;
      return true;
    case K_Minus:
      // From the initial window this changes nothing: a view of 0 to 10 over 320 pixels would
      // become 20 units wide, and Clamp brings it back to 0 to 10.
      graphic->Zoom(0.5, width, height);
      return true;
    case K_Plus:
      graphic->Zoom(2, width, height);
      return true;
    default:
      Cwindow::KeyEvent(event);
      return true;
  }
}

// Each step is computed from the view saved when the pinch began, so rounding does not add up and
// the world point first under finger 0 stays there. With scaleX 10, viewLeft 0 and fingers going
// from 100 and 200 to 100 and 300, the scale becomes 20 and viewLeft 10 - 5 = 5; world 10 is still
// at pixel 100.
void CGraphicGenViewer::Pinch() {
  const TFinger& f0 = GestureRecognizer().Finger(0);
  const TFinger& f1 = GestureRecognizer().Finger(1);
  if (!pinching) {
    pinchStart = {graphic->viewTop, graphic->viewLeft, graphic->scaleX, graphic->scaleY};
    pinching = true;
  }
  // Fingers that went down at the same x (or y) give no scale on that axis.
  const long downX = f1.downX - f0.downX, downY = f1.downY - f0.downY;
  if (downX != 0) {
    const double scale = double(f1.curX - f0.curX) * pinchStart.scaleX / double(downX);
    // Fingers that meet or cross give a zero or wrongly signed scale, and the axis keeps its last
    // view. The vertical test is reversed because scaleY is negative.
    if (scale > 0 && std::isfinite(scale)) {
      graphic->scaleX = scale;
      graphic->viewLeft = double(f0.downX) / pinchStart.scaleX + pinchStart.viewLeft - double(f0.curX) / scale;
    }
  }
  if (downY != 0) {
    const double scale = double(f1.curY - f0.curY) * pinchStart.scaleY / double(downY);
    if (scale < 0 && std::isfinite(scale)) {
      graphic->scaleY = scale;
      graphic->viewTop = double(f0.downY) / pinchStart.scaleY + pinchStart.viewTop - double(f0.curY) / scale;
    }
  }
}

bool CGraphicGenViewer::MouseEvent(TMouseEvent* event, bool) {
  if (!HasFocus()) return false;
  switch (event->type) {
    case msgDrag:
      graphic->Pan(double(event->x), double(event->y), width, height);
      return true;
    case msgPinch:
      Pinch();
      return true;
    case msgTouchUp:
      pinching = false;
      // Pinch sets the view without applying the limits, so they are restored when the touch ends.
      // Clearing pinching makes the next pinch save a new starting view.
      graphic->Clamp(width, height);
      return true;
    default:
      return false;
  }
}
