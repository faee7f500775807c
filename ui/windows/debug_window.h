// The debug window: a developer's log on the calculator's own screen. Four short status fields
// across its top and a scrolling log of 200 rows below, in the 6 by 8 debug font, black on white.
// Code anywhere logs through the static members, which create the one window on first use; a tap
// clears the log, a drag scrolls it, a long press closes the window. addfnb and TextOut write
// straight into the screen's pixels instead, for moments when the window system cannot run.
//
// Every member runs on the firmware thread only.
#pragma once

#include <cstdint>

#include "runtime/limitedwsprintf.h"
#include "ui/windows/window.h"

class CDebugWindow : public Cwindow {
 public:
  static constexpr long kRows = 200;
  static constexpr long kRowChars = 60;
  static constexpr long kFields = 8;  // the first four are shown
  static constexpr long kFieldChars = 20;
  static constexpr long kShownRows = 23;
  static constexpr long kNewestScroll = kRows - kShownRows;  // 177: the newest rows in view
  static constexpr long kRowHeight = 8;
  static constexpr long kScrollStep = 10;  // pixels of drag per row scrolled
  static constexpr uint32_t kDrawInterval = 250;
  static constexpr long kFormattedSize = 200;
  static constexpr long kScreenRows = 30;
  static constexpr long kTraceBufferSize = 20000;

  // The single window, or null.
  static CDebugWindow* w;
  // The rows that addfnb writes to the screen.
  static wchar_t nbtext[kScreenRows][kRowChars];
  // addfnb does not pause.
  static bool NoWait;
  // The millisecond clock that paces the redraws (the platform clock; tests put theirs).
  static uint32_t (*clock)();

  // Appends a row (at most 59 characters) while the user interface runs (the desktop has a key
  // target). Unless quiet the window comes to the top and is drawn at once, at most every 250 ms.
  static void add(const wchar_t* text, bool quiet);
  template <typename... A>
  static void addf(const wchar_t* format, A... args) {
    wchar_t text[kFormattedSize];
    Limitedwsprintf(text, kFormattedSize, format, args...);
    add(text, false);
  }
  // Formats into top field i (0 to 7; the first four are shown).
  template <typename... A>
  static void Top(long i, const wchar_t* format, A... args) {
    wchar_t text[kFieldChars];
    Limitedwsprintf(text, kFieldChars, format, args...);
    SetTop(i, text);
  }
  // The colour of the frame and the dividers; nothing when the window does not exist.
  static void color(unsigned colour);
  static void clear();
  static void drawNow();
  // From now on add and Top change nothing.
  static void stopall();
  // Appends a row to nbtext and writes all 30 rows over the screen's pixels; then, unless
  // NoWait, pauses ms milliseconds and, for a non-zero pause, waits until no key is held.
  template <typename... A>
  static void addfnb(long ms, const wchar_t* format, A... args) {
    wchar_t text[kRowChars];
    Limitedwsprintf(text, kRowChars, format, args...);
    AddScreenRow(ms, text);
  }
  // Writes one formatted text (at most 59 characters) over the screen's pixels at (x, y).
  template <typename... A>
  static void TextOut(long x, long y, const wchar_t* format, A... args) {
    wchar_t text[kRowChars];
    Limitedwsprintf(text, kRowChars, format, args...);
    ScreenText(x, y, text);
  }
  // Formats into a buffer of 20000 characters, made on first use and kept, and writes the text as
  // one line to the host's debug log.
  template <typename... A>
  static void debug2(const wchar_t* format, A... args) {
    wchar_t* buffer = TraceBuffer();
    if (buffer == nullptr) return;
    Limitedwsprintf(buffer, kTraceBufferSize, format, args...);
    WriteTrace(buffer);
  }

  ~CDebugWindow() override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;

  wchar_t logRows[kRows][kRowChars] = {};
  wchar_t topFields[kFields][kFieldChars] = {};
  unsigned frameColour = 0;
  long logScroll = kNewestScroll;
  bool stopped = false;
  uint32_t nextDraw = 0;

 private:
  CDebugWindow();
  // The window, made when it does not exist and the user interface runs; null otherwise.
  static CDebugWindow* Get();
  // Draws the window at once when the pace allows.
  void DrawPaced();
  static void SetTop(long i, const wchar_t* text);
  static void AddScreenRow(long ms, const wchar_t* text);
  static void ScreenText(long x, long y, const wchar_t* text);
  static wchar_t* TraceBuffer();
  static void WriteTrace(const wchar_t* text);
};
