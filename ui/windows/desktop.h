// The desktop: the root window, whose own pixel buffer is the framebuffer.
//
// Besides being the root of every window it keeps the interaction state of the firmware: the key
// target, the key auto-repeat, the blinking text cursor, the title clock timer, the title
// indicators and a frozen screen rectangle. There is one desktop, reached through Desktop; while
// it exists it publishes itself to the event code (EventHost) and withdraws when it goes.
//
// The desktop's own state bits (cursor shown, nothing to redraw, title redraws, repeat running)
// live in an atomic word apart from the bitmap's flags: the firmware thread changes them on every
// pass, while a host thread may read the flags of the tree's bitmaps to hit-test a touch.
#pragma once

#include <atomic>

#include "ui/windows/window.h"

class ABCPlotUI;
struct zqreal;

// The desktop's state bits.
inline constexpr unsigned kDeskCursorShown = 0x1000;
inline constexpr unsigned kDeskNothingToRedraw = 0x2000;
inline constexpr unsigned kDeskClockRedraw = 0x4000;
inline constexpr unsigned kDeskIndicatorsRedraw = 0x8000;
inline constexpr unsigned kDeskTitleRedraw = 0x10000;
inline constexpr unsigned kDeskTitleBits = kDeskClockRedraw | kDeskIndicatorsRedraw | kDeskTitleRedraw;
inline constexpr unsigned kDeskRepeatFirstCall = 0x40000;
// The screen keeps what a program drew (FREEZE): the draw passes leave it alone until Thaw.
inline constexpr unsigned kDeskFrozen = 0x80000;

// Title indicator bits (CDesktop::indicators).
inline constexpr unsigned kIndicatorShift = 0x1;
inline constexpr unsigned kIndicatorAlphaUpper = 0x4;
inline constexpr unsigned kIndicatorAlphaLower = 0x8;

class CDesktop : public Cwindow {
 public:
  // Auto-repeat callback: 0 stops, 1 the standard delays (500 ms first, then 200 ms), any other
  // value the next delay in milliseconds.
  using TRepeatCB = unsigned (*)(Cwindow* target, void* data, long key);

  static constexpr unsigned kFirstRepeatDelay = 500;
  static constexpr unsigned kRepeatPeriod = 200;
  static constexpr unsigned kBlinkPeriod = 500;
  // The strip at the top of the screen where a title shows.
  static constexpr long kTitleHeight = 20;

  CDesktop(long width, long height);
  ~CDesktop() override;

  // Touches that reach the desktop are consumed and cause no redraw.
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  // The draw pass of the main loop.
  void DoDraw() override;

  bool NothingToRedraw() const override { return DeskFlag(kDeskNothingToRedraw); }
  void SetNothingToRedraw(bool set) override;
  bool DeskFlag(unsigned bit) const { return (deskFlags.load(std::memory_order_relaxed) & bit) != 0; }
  void SetDeskFlags(unsigned bits) { deskFlags.fetch_or(bits, std::memory_order_relaxed); }
  void ClearDeskFlags(unsigned bits) { deskFlags.fetch_and(~bits, std::memory_order_relaxed); }
  // Ends a frozen screen: every window draws again at the next pass.
  void Thaw();

  // Key target and auto-repeat. False when a focus watcher refused the change.
  bool SetTarget(Cwindow* w, TRepeatCB repeat, void* data, long key, unsigned long long mask);
  // The repeat timer's callback.
  static unsigned DoKeyRepeat(long id, Cwindow* desktop);
  // A dying window that is the key target: the target is cleared even when a focus watcher would
  // refuse, since no pointer to the window may outlive it.
  void DropTarget(Cwindow* dying);

  // Text cursor, drawn straight into the key target's pixels outside the draw pass.
  void SetCursor(long x, long y, long height, bool keepShown);
  void SetCursor(long x, long y, const TBitmap* image, bool keepShown);
  void Cursor(bool show);
  static unsigned BlinkCursor(long id, Cwindow* desktop);
  void ClearCursor();
  void KillCursor();

  // Title clock.
  void SetClockTimer();
  static unsigned BlinkClock(long id, Cwindow* desktop);
  // Milliseconds from this second and millisecond of a minute to the next full minute.
  static unsigned MsToNextMinute(long second, long millisecond);
  void ClearClock();
  void KillClock() { ClearClock(); }

  // Whether a visible part of the screen's title strip belongs to a window that shows the title.
  bool ScreenTitleIsVisible();

  // Draws text at (x, y) of the screen on top of all windows (font size index 2, on the theme
  // background, at most 256 pixels wide).
  void DebugDisplay(const wchar_t* text, long x, long y);

  // (v - low) * n / (high - low) in decimal arithmetic, truncated to an integer; out-of-range
  // results saturate, and an empty range gives the largest int.
  static int CoorToPix(const zqreal* low, const zqreal* high, const zqreal* v, long n);

  // Snapshot: a frozen screen rectangle that the draw pass puts back after drawing the tree.
  bool TakeSnapshot(long x, long y, long width, long height, bool copyOnly);
  void RestoreSnapshot();

  Cwindow* keyTarget;
  TRepeatCB repeatCallback;
  void* repeatData;
  long repeatKey;
  unsigned long long repeatMask;
  long repeatTimer;
  bool backBufferInUse;
  unsigned* backBuffer;
  unsigned* savedFront;
  // What the host copies to the screen.
  unsigned* visibleBuffer;
  bool drawing;
  bool snapshotActive;
  long snapshotRect[4];
  unsigned* snapshotBuffer;
  bool lineCursor;
  long cursorTimer;
  long cursorX, cursorY;
  Cbitmap* cursorSave;
  const TBitmap* cursorImage;
  long clockTimer;
  unsigned indicators;
  // The current Plot view, which registers itself; endPlotUI, set by the Plot view's code, ends
  // one that is still open when the desktop goes, so that none is left holding freed windows.
  ABCPlotUI* plotUI;
  static void (*endPlotUI)(ABCPlotUI* view);

 private:
  void UpdateIndicators();
  // Sizes cursorSave, stores the position and starts the blink.
  void PlaceCursor(long x, long y, long width, long height, bool keepShown);
  // Cursor(false) with the nothing-to-redraw bit left as it was.
  void HideCursorQuietly();
  void StopTimer(long& id);
  void CopySnapshotRect(bool toScreen);

  std::atomic<unsigned> deskFlags;
  long snapshotCapacity;  // pixels the snapshot buffer holds
};

extern CDesktop* Desktop;
