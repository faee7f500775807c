// What the three classroom explorers (quadratic, linear, trigonometric) share: the explorer window
// the open Plot view owns, the record of the current app, the texts of numbers in tenths
// and of reals, the pieces of an equation line drawn one after the other (the selected one on the
// selection colour), the test-system text that joins them, and the keys every explorer treats alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "decimal/zqreal.h"
#include "ui/windows/window.h"

struct TBitmap;

namespace classroom {

// The base of the explorers' windows: a window with its help page.
class CExplorerWindow : public Cwindow {
 public:
  CExplorerWindow(long x, long y, long width, long height, THelpID helpId);
};

// The open Plot view of an explorer owns its window, so that the view's exit, the next start and
// an app that goes end it; a desktop that goes takes the window with it.
// The window of the explorer whose Plot view is open; null while none is.
CExplorerWindow *ExplorerWindow();
// Ends the open Plot view with its window (when there is one).
void DeleteExplorerWindow();
// Makes a new explorer window the open view's (the one before deleted), on top of the desktop and
// as its key target; the soft-key bar stays in front. The command line is hidden first. Without a
// desktop or a current app to keep it the window is deleted.
void PlaceExplorerWindow(CExplorerWindow *window);

// The data block of the current app when it is of the type (loaded first); null otherwise.
void *CurrentRecord(long type, const TBaseApp *base);
// Marks the current app changed, so that it is saved.
void MarkChanged();

// A value kept within low..high.
inline int32_t Clamp(int64_t v, int64_t low, int64_t high) { return int32_t(v < low ? low : (v > high ? high : v)); }
// A flag byte as 0 or 1.
inline uint8_t Flag(uint8_t v) { return v != 0 ? 1 : 0; }

// The text of t tenths: "-" for a negative value (a signed term writes "+" or "-"), the hundreds
// digit from 10 up, the units digit, and the decimal separator of the current mode with the tenths
// digit when it is not 0. 10 gives "1", 5 "0.5", -25 "-2.5".
std::wstring TenthsText(int64_t t, bool signedTerm = false);
// A real in the explorers' print form: the current separators, the exponent mark and minus sign of
// the display, significant digits (format word 0x20B0 with the current font).
std::wstring RealText(const zqreal &value);
// A real rounded to 12 digits, then to `places` decimal places (halves away from zero).
zqreal RoundedTo(const zqreal &value, long places);

// One piece of an equation line and whether it is the selected parameter's.
struct TPiece {
  std::wstring text;
  bool selected;
};
using TPieces = std::vector<TPiece>;
// The pieces joined.
std::wstring Joined(const TPieces &pieces);

// The current font size index and its line height.
long FontIndex();
long LineHeight();
// The selection colour: the first colour of the theme's selection set.
unsigned SelectionColour();
// Draws text at (x, y) in the foreground colour, within maxWidth (LONG_MAX: to the right edge);
// selected: on the selection colour. Returns the x after it.
long DrawText(Cbitmap *b, const std::wstring &text, long x, long y, bool selected = false, long maxWidth = LONG_MAX,
              unsigned extraFlags = 0);
// Draws the pieces one after the other from x; returns the x after the last.
long DrawPieces(Cbitmap *b, const TPieces &pieces, long x, long y);
// A line segment in the foreground colour.
void Segment(Cbitmap *b, long x1, long y1, long x2, long y2);

// A message box on the desktop with an OK key only: the resource string (and a second text after
// a blank when given), the icon and the callback (may be null).
void ShowMessage(uint32_t stringId, const std::wstring &second, const TBitmap *icon,
                 void (*callback)(Cwindow *previous, bool ok, void *userData));
// The question with OK and Cancel; the callback gets ok.
void AskQuestion(uint32_t stringId, void (*callback)(Cwindow *previous, bool ok, void *userData));
// The resource string of an id in the current language ("" when missing).
const wchar_t *Text(uint32_t id);

// The current soft-key menu with its fourth and fifth keys (and the second when asked) emptied.
void EmptyCheckKeys(bool alsoSecond);

// The copy key: the window's test-system text goes to the calculator's clipboard.
void CopyTestText(Cwindow *window);
// The end of every explorer's key handling: Esc leaves the view; another key the window does not
// take is not used when it changes the view, else (beep) refused and used.
bool FinishKey(Cwindow *window, TKeyEvent *event, bool beep);

// Waits up to ms milliseconds or until a key (taken); the draw in between shows at once.
void ShowAndWait(unsigned ms);

// The calculator's next random real in [0, 1).
zqreal NextRandom();
// trunc(r * k) of the next random real.
long RandomBelow(long k);

}  // namespace classroom
