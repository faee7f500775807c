// The drop-down under the title clock: time, date, battery, wireless state and angle buttons.
#include <climits>

#include "runtime/battery.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/limitedwsprintf.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/title_images.h"

namespace {

constexpr unsigned kLightGrey = 0xE1E1E1;
constexpr unsigned kHighlight = 0xADCCFF;
constexpr long kRefreshPeriod = 500;
constexpr long kHomeSettingsKey = 56;

void Centred(Cbitmap* b, const wchar_t* s, long x, long y, unsigned flags, unsigned colour, unsigned background) {
  CTextOutFlags look{LONG_MAX, LONG_MAX, flags, colour, background};
  b->TextOut(s, x, y, look, nullptr, nullptr);
}

const TBitmap* WirelessImage(long status) {
  if (status == 1) return &WirelessIdle;
  return status == 2 ? &WirelessActive : &WirelessNone;
}

}  // namespace

CTitleDetailArea::CTitleDetailArea(Cbitmap* p, long px, long py, long w, long h) : Cwindow(p, px, py, w, h) {
  if (MessageQueue) MessageQueue->PushCapture(this);
  // The key target must be read before SetTarget below replaces it, because the destructor hands
  // the keys back to it.
  Cwindow* from = Desktop ? Desktop->keyTarget : nullptr;
  returnFocus = from;
  if (Timerss) refreshTimer = Timerss->GetTimer(kRefreshPeriod, RefreshClock, this);
  bgColor = ThemeColour(kThemeMenuSelection);
  // When the window that had the keys already uses the selection colour, the general background
  // colour is taken instead so that the area stands out.
  if (from && from->bgColor == bgColor) bgColor = GetColorBG();
  if (Desktop) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  if (parent) parent->SetChildPos(this, 0);
  backingStore << *this;
}

CTitleDetailArea::~CTitleDetailArea() {
  // The timer goes first because it was registered with this window's pointer.
  if (refreshTimer && Timerss) Timerss->DeleteTimer(refreshTimer);
  backingStore >> *this;
  // The keys go back only if the area still has them; a window that took them in the meantime
  // keeps them.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

CTitleDetailArea* CTitleDetailArea::Start(Cbitmap* p, long right, long py) {
  return new CTitleDetailArea(p, right - kWidth, py, kWidth, kHeight);
}

unsigned CTitleDetailArea::RefreshClock(long, Cwindow*) {
  // Marks only the clock as due, so the following redraw can go through DrawIndicClockTitle and
  // repaint the clock part instead of the whole area.
  if (Desktop) Desktop->SetDeskFlags(kDeskNothingToRedraw | kDeskClockRedraw);
  return kRefreshPeriod;
}

bool CTitleDetailArea::KeyEvent(TKeyEvent*) { return EscCancel(this); }

bool CTitleDetailArea::EscCancel(Cwindow* w) {
  // Callers pass this, so after the call they must not touch a member; they use only locals and
  // return.
  delete w;
  return true;
}

bool CTitleDetailArea::CleanSlate() {
  delete this;
  return true;
}

void CTitleDetailArea::DrawIndicClockTitle() {
  if (Desktop && Desktop->DeskFlag(kDeskClockRedraw)) DrawClockArea();
}

long CTitleDetailArea::DrawClockArea() {
  long W = width;
  long t = (22 - FontGetHeight(2)) / 2 + 2;
  // Clears the old time, date and battery first, since a refresh comes here without the full Draw
  // and its background.
  SetPixels(2, 2, 86, 20, bgColor);
  SetPixels(89, 2, 32, 33, bgColor);
  long level = BatteryValue();
  // This call can also raise a battery notice, as in the title bar.
  CTitle::DrawBatteryLevel(this, W - 15, 2, level);
  if (!(CalcBattery() & kBatteryPercentOff)) {
    wchar_t percent[8];
    Limitedwsprintf(percent, 8, L"%d%%", int(level));
    Centred(this, percent, W - 20, 20, 0x5001, GetColorFG(), bgColor);
  }
  Centred(this, SystemTimeString(!(CalcTimeSettings() & kTime24Hour), true, true), 47, t, 0x5002, GetColorFG(),
          bgColor);
  long year = 0, month = 0, day = 0;
  KeldaGetDateTime(&year, &month, &day, nullptr, nullptr, nullptr, nullptr);
  wchar_t date[24];
  Centred(this, FormatClockDate(date, year, month, day, CalcTimeSettings()), 47, t + 22, 0x5202, GetColorFG(), bgColor);
  return t;
}

bool CTitleDetailArea::Draw() {
  return DrawWithHooks([&] {
    long W = width, H = height;
    unsigned disabled = ThemeColour(kThemeDisabledText);
    Rect(0, 0, W - 2, H - 2, GetColorFG(), bgColor);
    SetPixels(1, H - 2, W - 2, 1, disabled);
    SetPixels(W - 2, 1, 1, H - 2, disabled);
    SetPixels(2, H - 1, W - 2, 1, kLightGrey);
    SetPixels(W - 1, 2, 1, H - 2, kLightGrey);
    long t = DrawClockArea();
    const TBitmap* image = WirelessImage(WindowHooks.calc.wirelessStatus ? WindowHooks.calc.wirelessStatus() : 0);
    Blit(W - 16 - (image->width + 7) / 2, t + 44 - image->height / 2, image->width, image->height, image, 0, 0,
         image->width, image->height, 0x00FFFFFF, 1, 0);
    SetPixels(24, 23, 47, 1, disabled);
    SetPixels(24, 45, 47, 1, disabled);
    long mode = CalcServices ? CalcServices->angleMode : 0;
    // The current mode is marked by a filled text background; a mode other than 0 or 1 marks
    // neither button.
    unsigned radians = 0x5402 | (mode == 0 ? kTextBackground : 0);
    unsigned degrees = 0x5402 | (mode == 1 ? kTextBackground : 0);
    Centred(this, L"∡π", 32, t + 45, radians, GetColorFG(), kHighlight);
    Centred(this, L"∡°", 62, t + 45, degrees, GetColorFG(), kHighlight);
  });
}

bool CTitleDetailArea::MouseEvent(TMouseEvent* e, bool captured) {
  if (captured) {
    // A tap meant for another window closes the area and goes on to its target.
    if (e->type == msgTap) EscCancel(this);
    return false;
  }
  // Other events inside the area are consumed without closing it.
  if (e->type != msgTap) return true;
  long x = e->x, y = e->y, W = width;
  // Copied before EscCancel deletes the area, because the date picker is called afterwards with
  // its right edge and top.
  long areaX = this->x + kWidth, areaY = this->y;
  // Hit box of the first angle button, whose label is drawn at x 32; the second has the same size
  // 30 pixels further right.
  if (x >= 21 && x <= 44 && y >= 46 && y <= 68) {
    if (WindowHooks.calc.setAngleMode) WindowHooks.calc.setAngleMode(0);
    return EscCancel(this);
  }
  if (x >= 51 && x <= 74 && y >= 46 && y <= 68) {
    if (WindowHooks.calc.setAngleMode) WindowHooks.calc.setAngleMode(1);
    return EscCancel(this);
  }
  if (x >= 1 && x <= 91 && y >= 1 && y <= 44) {
    EscCancel(this);
    if (WindowHooks.calc.datePicker) WindowHooks.calc.datePicker(areaX, areaY);
    return true;
  }
  if (x > W - 32 && x <= W + 5 && y >= areaY + 33 && y <= areaY + 67) {
    EscCancel(this);
    // A missing hook and a refusal both end in the warning; the key is sent only after exitToHome
    // returns true.
    if (WindowHooks.calc.exitToHome && WindowHooks.calc.exitToHome(true)) {
      if (WindowHooks.calc.keyPressed) WindowHooks.calc.keyPressed(kHomeSettingsKey);
    } else {
      CalcWarning();
    }
    return true;
  }
  // A tap on none of the zones also closes the area.
  return EscCancel(this);
}
