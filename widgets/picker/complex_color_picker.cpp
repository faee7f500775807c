// The complex colour picker's life, keys, touches and drawing.
#include "widgets/picker/complex_color_picker.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/calc_services.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"
#include "widgets/widget_images.h"

namespace {

// Runs a palette window from opening to its single closing report. The constructor places the
// cross-hair, saves the pixels beneath, takes the capture and sets the soft keys; the destructor
// clears the menu, hands back the focus and restores the pixels. Arrow keys and touches both end
// in MoveTo, which clamps the position and previews the colour through onChange. OK and cancel
// copy what they need, delete the window and only then call back, so nothing may use the picker
// after ok or EscCancel.
constexpr TStringID kTitle = 81;
constexpr TStringID kCancelLabel = 2;
constexpr TStringID kOkLabel = 3;
// The largest value that is a colour; above it the top byte marks no colour.
constexpr unsigned kLastColour = 0xFEFFFFFF;
// The physical arrow keys, whose holding keeps the cross-hair moving.
constexpr unsigned long long kArrowKeys = (1ull << K_Up) | (1ull << K_Left) | (1ull << K_Right) | (1ull << K_Down);
static_assert(kArrowKeys == 0x1184, "the arrow keys are the physical keys 2, 7, 8 and 12");

const TMenuItem kCancelItem = {nullptr, kCancelLabel, CComplexColorPicker::CancelClick, nullptr};
const TMenuItem kOkItem = {nullptr, kOkLabel, CComplexColorPicker::OKClick, nullptr};
const TMenuStructure kPickerMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &kCancelItem, &kOkItem}, 0, nullptr};

// The picker that has the keys, or null.
CComplexColorPicker* FocusedPicker() {
  // Soft-key callbacks receive no window, so the picker is found through the key target; the cast
  // gives null when another kind of window has the keys.
  return Desktop ? dynamic_cast<CComplexColorPicker*>(Desktop->keyTarget) : nullptr;
}

// The delay after a repeat step (1 the first): the usual first delay, then faster and faster.
unsigned RepeatDelay(long step) {
  // MovePointer increments the count before asking, so the first move passes 1. Steps 2 to 14 give
  // 20, 15 to 24 give 10, and from 25 on 5.
  if (step <= 1) return 1;
  if (step <= 14) return 20;
  if (step <= 24) return 10;
  return 5;
}

bool Held(unsigned long long mask, long physical) { return (mask >> physical) & 1; }

// The last valid coordinate is 127: -3 becomes 0 and 130 becomes 127.
long ClampToPalette(long v) { return std::clamp(v, 0L, CComplexColorPicker::kPaletteSize - 1); }

}  // namespace

CComplexColorPicker::CComplexColorPicker(Cbitmap* parent, TColourCB choose, void* data, unsigned initial,
                                         TColourCB change)
    : Cwindow(parent, parent ? (parent->width - kWidth) / 2 : 0,
              parent ? (parent->height - Cmenu::kKeyHeight - kHeight) / 2 : 0, kWidth, kHeight),
      pickData(data),
      onChoose(choose),
      onChange(change) {
  if (initial <= kLastColour) {
    // Starting at -1 lets a search that sets nothing leave the cross-hair in the middle.
    long fx = -1, fy = -1;
    ComplexColorPalette.FindPixel(initial, fx, fy);
    // FindPixel answers the nearest colour; only the colour itself moves the cross-hair.
    if (fx >= 0 && (ComplexColorPalette.LowLevelGetPixel(fx, fy) & 0xFFFFFF) == (initial & 0xFFFFFF)) {
      pickX = fx;
      pickY = fy;
    }
  }
  FocusAndRaise();
  // The saved pixels include the shadow's column and row outside the window.
  PushSize(width + 1, height + 1, x, y);
  backingStore << *this;
  PopSize();
  if (MessageQueue) MessageQueue->PushCapture(this);
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(kPickerMenu, true);
}

CComplexColorPicker::~CComplexColorPicker() {
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
  // Focus goes back only if the picker still has it; otherwise another window would lose the keys.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  // After ok or EscCancel pickData is already null, so this frees it only when the window is
  // destroyed some other way. Owned data must come from malloc.
  if ((flags & kOwnsData) && pickData) std::free(pickData);
  // The same enlarged rectangle as was saved, so the shadow's pixels are restored too.
  PushSize(width + 1, height + 1, x, y);
  backingStore >> *this;
  PopSize();
}

unsigned CComplexColorPicker::Colour() const { return ComplexColorPalette.LowLevelGetPixel(pickX, pickY); }

void* CComplexColorPicker::GiveUpData() {
  void* data = pickData;
  pickData = nullptr;
  return data;
}

void CComplexColorPicker::ok() {
  TColourCB report = (flags & kOkNeedsMove) && !(flags & kMoved) ? nullptr : onChoose;
  // Colour, ownership and data are read before the delete, since the members are gone afterwards.
  const unsigned colour = Colour();
  const bool owns = (flags & kOwnsData) != 0;
  void* data = GiveUpData();
  delete this;
  if (report) report(colour, data);
  // Owned data lives only until the callback returns, so the callback must not keep the pointer.
  if (owns) std::free(data);
}

bool CComplexColorPicker::EscCancel(Cwindow*) {
  TColourCB report = onChange;
  const bool owns = (flags & kOwnsData) != 0;
  void* data = GiveUpData();
  delete this;
  if (report) report(kNoColour, data);
  if (owns) std::free(data);
  return true;
}

bool CComplexColorPicker::MoveTo(long px, long py) {
  pickX = ClampToPalette(px);
  pickY = ClampToPalette(py);
  flags |= kMoved | kRepaint;
  // The members are read again after this call, so onChange must not delete the picker.
  if (onChange) onChange(Colour(), pickData);
  // MoveTo(128, 40) stores (127, 40) and returns false.
  return pickX == px && pickY == py;
}

bool CComplexColorPicker::SetOkPos(long px, long py) { return MoveTo(px, py); }

unsigned CComplexColorPicker::MovePointer(Cwindow* window, void*, long) {
  auto* picker = dynamic_cast<CComplexColorPicker*>(window);
  if (!picker) return 0;
  const unsigned long long down = CalcEvalState.keyDownMask.load();
  // Opposite keys held together cancel out, and two neighbouring ones move diagonally.
  const long dx = long(Held(down, K_Right)) - long(Held(down, K_Left));
  const long dy = long(Held(down, K_Down)) - long(Held(down, K_Up));
  if (dx == 0 && dy == 0) return 0;
  // Hitting an edge on either axis returns 0 instead of a next delay.
  if (!picker->MoveTo(picker->pickX + dx, picker->pickY + dy)) return 0;
  return RepeatDelay(++picker->repeatSteps);
}

bool CComplexColorPicker::CancelClick(const TMenuItem*, long) {
  CComplexColorPicker* picker = FocusedPicker();
  return picker && picker->EscCancel(picker);
}

bool CComplexColorPicker::OKClick(const TMenuItem*, long) {
  CComplexColorPicker* picker = FocusedPicker();
  if (!picker) return false;
  picker->ok();
  return true;
}

bool CComplexColorPicker::KeyEvent(TKeyEvent* e) {
  // A fresh press restarts the slow steps; only events of the running repeat keep the count.
  if (!e->IsSiblingOfRepeating()) repeatSteps = 0;
  if (e->IsCursorKey()) {
    // The key itself moves nothing here; the desktop is given MovePointer, which does the
    // stepping.
    if (Desktop) Desktop->SetTarget(this, MovePointer, nullptr, e->key, kArrowKeys);
    return true;
  }
  switch (e->key) {
    case K_Esc:
      return EscCancel(this);
    case K_Enter:
      ok();
      return true;
    default:
      if (!Cwindow::KeyEvent(e)) CalcWarning();
      return true;
  }
}

bool CComplexColorPicker::MouseEvent(TMouseEvent* e, bool) {
  const Cwindow* hit = e->touch ? e->touch->target : this;
  if (hit != this) {
    // Left unhandled so that a touch on the soft keys is not taken for a cancel.
    if (hit == WindowHooks.menuBar) return false;
    return EscCancel(this);
  }
  // The palette starts at (10, 24), so a touch at (74, 88) picks (64, 64). Touches on the title or
  // swatch clamp to the nearest edge.
  MoveTo(e->x - PaletteLeft(), e->y - kPaletteTop);
  return true;
}

bool CComplexColorPicker::Draw() {
  return DrawWithHooks([&] {
    const long W = width, H = height;
    const unsigned fg = GetColorFG();
    Rect(0, 0, W, H, fg, GetColorBG());
    const long left = PaletteLeft();
    Blit(left, kPaletteTop, kPaletteSize, kPaletteSize, &ComplexColorPalette, 0, 0, kPaletteSize, kPaletteSize,
         kNoColour, 1, 0);
    const long px = left + pickX, py = kPaletteTop + pickY;
    WHLine(this, px - 2, px + 2, py, fg);
    WVLine(this, px, py - 2, py + 2, fg);
    WFill(this, 10, H - 20, W - 20, 15, Colour());
    // Column W and row H lie outside the window, so the size is widened while the shadow is drawn.
    PushSize(W + 1, H + 1, x, y);
    WHLine(this, 1, W, H, ChooseDisabledColour());
    WVLine(this, W, 1, H - 1, ChooseDisabledColour());
    PopSize();
    CTitle::Draw(this, 1, 1, W - 2, kTitle, false, false);
    flags &= ~kRepaint;
  });
}
