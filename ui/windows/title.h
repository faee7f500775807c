// The title bar: a 20-pixel strip with the screen's title between a block of mode indicators on
// the left and a clock block (battery, time, angle mode, the ALG mark of RPN entry) on the right.
//
// The bar is drawn by static functions into whatever window shows it; CTitle is a window of its
// own for screens that want one. A tap on the clock opens CTitleDetailArea, a drop-down with the
// time, the date, the battery, the wireless state and two angle-mode buttons.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/window.h"

class CTitle : public Cwindow {
 public:
  static constexpr long kHeight = 20;
  static constexpr long kIndicWidth = 32;
  static constexpr long kClockWidth = 39;
  static constexpr long kMaxTitle = 19;

  using Cwindow::Cwindow;
  ~CTitle() override;

  static void Draw(Cbitmap* b, long x, long y, long width, const wchar_t* title, bool withIndic, bool fill);
  static void Draw(Cbitmap* b, const wchar_t* title, bool withIndic, bool);
  static void Draw(Cbitmap* b, TStringID id, bool withIndic, bool);
  static void Draw(Cbitmap* b, long x, long y, long width, TStringID id, bool withIndic, bool);
  static void DrawBackground(Cbitmap* b, long x, long y, long width, bool exam, bool fill);
  static void DrawIndic(Cbitmap* b, long x, long y, bool fill);
  static void DrawClock(Cbitmap* b, long x, long y, long width, bool fill);
  static void DrawBattery(Cbitmap* b, long right, long y, bool);
  // The gauge and charging mark for a level in percent, and the battery notices.
  static void DrawBatteryLevel(Cbitmap* b, long right, long y, long level);
  // Taps on a title bar of the given width at (tx, ty) in a window at (ox, oy): true on the bar.
  static bool MouseHandling(TMouseEvent* e, long ox, long oy, long tx, long ty, long width);

  // The gauge for a level in percent: bars (0 to 11) and their colour.
  static long BatteryBars(long level);
  static unsigned BatteryColour(long bars);
  // The alpha mark for the calculator's state word and the shift indicator; null without alpha.
  static const wchar_t* AlphaMark(unsigned long state, bool shift);

  const wchar_t* GetText() const { return titleID ? nullptr : titleText; }
  // Keeps the first 19 characters; true when the text was cut.
  bool SetText(const wchar_t* text);
  void SetText(TStringID id);

  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  void DrawIndicClockTitle() override;

  wchar_t* titleText = nullptr;
  long titleLength = 0;
  TStringID titleID = 0;
};

// The time as the title clock shows it, written into buf (at least 32 characters) and returned.
const wchar_t* FormatClockTime(wchar_t* buf, long hour, long minute, long second, bool twelveHour, bool seconds,
                               bool ampm);
// The date as the detail area shows it in the order of the time settings' date bits.
const wchar_t* FormatClockDate(wchar_t* buf, long year, long month, long day, unsigned char timeSettings);
// The current time written into the calculator's key-text buffer.
const wchar_t* SystemTimeString(bool twelveHour, bool seconds, bool ampm);

class CTitleDetailArea : public Cwindow {
 public:
  static constexpr long kWidth = 125;
  static constexpr long kHeight = 72;

  CTitleDetailArea(Cbitmap* parent, long x, long y, long width, long height);
  ~CTitleDetailArea() override;
  // Opens one on the desktop with its right edge at `right`.
  static CTitleDetailArea* Start(Cbitmap* parent, long right, long y);
  static unsigned RefreshClock(long id, Cwindow* window);

  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  bool CleanSlate() override;
  void DrawIndicClockTitle() override;
  // The clock, date and battery part; returns the text row.
  long DrawClockArea();

  long refreshTimer = 0;
};
