// Drawing and taps of the title bar.
#include "ui/windows/title.h"

#include <climits>
#include <cstdlib>
#include <cwchar>

#include "runtime/battery.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/memstat.h"
#include "runtime/platform_busy.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/gfx/tile_blit.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/key_text_buffer.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/message_box.h"
#include "ui/windows/title_images.h"

namespace {

constexpr unsigned kTitleTextColour = 0xEBEBEB;
constexpr long kMaxScreenWidth = 320;
constexpr long kMaxScreenHeight = 240;
constexpr TStringID kLowBatteryText = 101;
constexpr TStringID kCriticalBatteryText = 102;

// The battery notices are shown once per low or critical episode, in a message box on the desktop.
bool lowNoticeShown = false;
bool criticalNoticeShown = false;

void BatteryNotice(TStringID text, const TBitmap* icon) {
  if (Desktop)
    new CMessageBox(Desktop, CResourceFile::StringFromID(text, 0), nullptr, icon, nullptr, false, true, 0, 0, nullptr);
}

// The theme hook comes first, but a null picture from it falls through to the built-in gradients,
// where exam mode outranks the dark theme.
const TBitmap* TitleBarImage(bool exam) {
  if (WindowHooks.menuTheme.titleImage != nullptr)
    if (const TBitmap* picture = WindowHooks.menuTheme.titleImage(exam)) return picture;
  if (exam) return &ExamTitleGradient;
  return ThemeIsDark() ? &DarkTitleGradient : &LightTitleGradient;
}

void Text(Cbitmap* b, const wchar_t* s, long x, long y, unsigned flags, long maxWidth, unsigned colour) {
  CTextOutFlags look{maxWidth, LONG_MAX, flags, colour, GetColorBG()};
  b->TextOut(s, x, y, look, nullptr, nullptr);
}

// The y of the bitmap's top on the screen.
long ScreenY(Cbitmap* b, long y) {
  for (TBitmap* t = b; t; t = t->parent) y += t->parent ? t->y : 0;
  return y;
}

}  // namespace

CTitle::~CTitle() { std::free(titleText); }

// Setting text clears titleID, since an id would take precedence when drawing. Null becomes an
// empty title, and a failed allocation leaves titleText null with length 0. The old text is freed
// before the copy, so s must not point into it.
bool CTitle::SetText(const wchar_t* s) {
  titleID = 0;
  std::free(titleText);
  titleText = nullptr;
  titleLength = 0;
  long length = s ? long(std::wcslen(s)) : 0;
  long kept = length > kMaxTitle ? kMaxTitle : length;
  titleText = static_cast<wchar_t*>(std::malloc((kept + 1) * sizeof(wchar_t)));
  if (titleText) {
    std::wmemcpy(titleText, s ? s : L"", kept);
    titleText[kept] = 0;
    titleLength = kept;
  }
  flags |= kRepaint;
  // Every cut is reported, a title of exactly 20 characters included.
  return length > kMaxTitle;
}

// The string is looked up at each draw, not here; titleText keeps its old content but is ignored
// while the id is nonzero.
void CTitle::SetText(TStringID id) {
  titleID = id;
  flags |= kRepaint;
}

bool CTitle::Draw() {
  return DrawWithHooks([&] {
    const wchar_t* title = titleID ? CResourceFile::StringFromID(titleID, 0) : titleText;
    Draw(this, 0, 0, width, title, true, false);
  });
}

bool CTitle::MouseEvent(TMouseEvent* e, bool captured) {
  // The event is in own coordinates, so the window's own position is the origin.
  return MouseHandling(e, 0, 0, 0, 0, width) || Cwindow::MouseEvent(e, captured);
}

void CTitle::DrawIndicClockTitle() {
  if (Desktop && Desktop->DeskFlag(kDeskIndicatorsRedraw)) DrawIndic(this, 0, 0, false);
}

// The two flags are independent, so a clock tick repaints the right block without touching the
// indicators or the title.
void Cwindow::StandardDrawIndicClock() {
  if (!Desktop) return;
  if (Desktop->DeskFlag(kDeskIndicatorsRedraw)) CTitle::DrawIndic(this, 0, 0, false);
  if (Desktop->DeskFlag(kDeskClockRedraw))
    CTitle::DrawClock(this, width - CTitle::kClockWidth, 0, CTitle::kClockWidth, false);
}

void CTitle::Draw(Cbitmap* b, long x, long y, long w, const wchar_t* title, bool withIndic, bool fill) {
  PlatformBusy(false, nullptr, 0);
  if (x < 0 || x > kMaxScreenWidth) x = 0;
  if (w < 0 || w > kMaxScreenWidth) w = 0;
  if (y < 0 || y > kMaxScreenHeight) y = 0;
  // A full-width bar at the very top of the screen gets the side blocks even when withIndic is
  // false.
  bool blocks = withIndic || (w == kMaxScreenWidth && ScreenY(b, y) == 0);
  long k = blocks ? 1 : 0;
  long textWidth = 0, textHeight = 0;
  if (title) b->TextSize(title, &textWidth, &textHeight, 3, w - 4 + 7 * k, LONG_MAX, 0, 0, 0);
  if (blocks)
    DrawBackground(b, x + kIndicWidth, y, w > 70 ? w - 71 : 0, CalcExamActive(), fill);
  else
    DrawBackground(b, x, y, w, CalcExamActive(), fill);
  if (title) {
    // Centres the text between the blocks: 71 is the indicator width 32 plus the clock width 39.
    // For w 320 and a text 100 wide at x 0, (320 - 4 - 71 - 100) / 2 is 72, plus 32 and 2 gives
    // 106; without blocks it is 110.
    long tx = (w - 4 - 71 * k - textWidth) / 2 + x + 32 * k + 2;
    CTextOutFlags look{w * 110 / 128, LONG_MAX, 0x803, kTitleTextColour, GetColorBG()};
    b->TextOut(title, tx, y + 1, look, nullptr, nullptr);
  }
  if (blocks) {
    DrawIndic(b, x, y, fill);
    DrawClock(b, w - kClockWidth, y, kClockWidth, fill);
  }
  if (Desktop && w == Desktop->width && (CalcEvalState.stateWord & kCalcDebugDisplay)) {
    wchar_t memory[32];
    Limitedwsprintf(memory, 32, L"%u", static_cast<unsigned long>(GetFreeMemory()));
    Text(b, memory, x, 10, 0x800, 128, 0xFF0000);
    if (CalcServices && CalcServices->name[0])
      Text(b, CalcServices->name, x + 6 * long(std::wcslen(memory)) + 6, 10, 0x800, 128, 0xFF0000);
  }
}

// The unnamed last argument has no effect: this form and the two below pass fill as false.
void CTitle::Draw(Cbitmap* b, const wchar_t* title, bool withIndic, bool) {
  Draw(b, 0, 0, b->width, title, withIndic, false);
}

void CTitle::Draw(Cbitmap* b, TStringID id, bool withIndic, bool) {
  Draw(b, 0, 0, b->width, CResourceFile::StringFromID(id, 0), withIndic, false);
}

void CTitle::Draw(Cbitmap* b, long x, long y, long w, TStringID id, bool withIndic, bool) {
  Draw(b, x, y, w, CResourceFile::StringFromID(id, 0), withIndic, false);
}

void CTitle::DrawBackground(Cbitmap* b, long x, long y, long w, bool exam, bool fill) {
  // Paints in the strip's own coordinates, from 0, 0, because both branches below supply a bitmap
  // already placed at x, y.
  auto tiles = [&](Cbitmap* strip) {
    if (fill) strip->SetPixels(0, 0, w, 18, GetColorBG());
    const TBitmap* tile = TitleBarImage(exam);
    TileBlit(*strip, 0, 0, w, tile->height, tile, kTransparent, 1, fill ? 64 : 0);
  };
  if (!b->parent) {
    // Narrowing a root would resize its pixel buffer: the strip is drawn through a child instead.
    Cbitmap strip(b, x, y, w, 18);
    tiles(&strip);
  } else if (b->PushSize(w, 18, b->x + x, b->y + y)) {
    tiles(b);
    // Restores the size before the two lines are drawn: they use the full bitmap's coordinates and
    // complete the 20-pixel bar at rows 18 and 19.
    b->PopSize();
  }
  if (w < 1) return;
  b->SetPixels(x, y + 18, w, 1, GetColorFG());
  b->SetPixels(x, y + 19, w, 1, ThemeColour(kThemeDisabledText));
}

// Under shift, only the lock and lower-case bits together reverse the mark: without CAS, plain
// alpha gives a…z, and alpha with both bits gives A…Z. Without shift, the lower-case bit is tested
// before the lock, so it decides when both are set.
const wchar_t* CTitle::AlphaMark(unsigned long state, bool shift) {
  if (!(state & kCalcAlpha)) return nullptr;
  bool p = (state & kCalcAlphaLock) != 0, q = (state & kCalcLowerAlpha) != 0;
  bool c = (state & kCalcCasMode) != 0;
  // Upper-case marks without CAS; CAS mode makes lower case the default and swaps each pair.
  const wchar_t* upper = L"A…Z";
  const wchar_t* lower = L"a…z";
  const wchar_t* upperLock = L"⬆AZ";
  const wchar_t* lowerLock = L"⬆az";
  if (shift) {
    bool both = p && q;
    return (both != c) ? upper : lower;
  }
  if (q) return c ? upperLock : lowerLock;
  if (p) return c ? lowerLock : upperLock;
  return c ? lower : upper;
}

void CTitle::DrawIndic(Cbitmap* b, long x, long y, bool fill) {
  // Passing false for exam keeps the ordinary picture behind the indicators in exam mode too.
  DrawBackground(b, x, y, kIndicWidth, false, fill);
  unsigned long state = CalcEvalState.stateWord;
  bool shift = Desktop && (Desktop->indicators & kIndicatorShift);
  if (state & kCalcCasMode) Text(b, L"CAS", x + 15, y + 10, 0x800, 127, 0xFFFFFF);
  const unsigned char userKeys = CalcUserKeys();
  if (userKeys) Text(b, userKeys == 1 ? L"1U" : L"⬆U", x + 1, y + 10, 0x800, 127, 0xFFD700);
  if (shift) Text(b, L"⬆S", x + 1, y + 1, 0x800, 127, 0x00FFFF);
  if (const wchar_t* mark = AlphaMark(state, shift)) Text(b, mark, x + 15, y + 1, 0x800, 127, 0xFFA500);
  // BETA shares the top row with the shift and alpha marks, so it appears only when both are
  // absent.
  if (!(CalcSettingsWord() & kSettingsStillTitle) && !shift && !(state & kCalcAlpha))
    Text(b, L"BETA", x + 1, y + 1, 0x800, 127, 0xC2C2C2);
}

// w only places the battery, whose right edge is x + w; the background keeps the fixed
// kClockWidth.
void CTitle::DrawClock(Cbitmap* b, long x, long y, long w, bool fill) {
  DrawBackground(b, x, y, kClockWidth, false, fill);
  if (!(CalcSettingsWord() & kSettingsStillTitle)) {
    DrawBattery(b, x + w, 0, false);
    if (CalcSettingsWord() & kSettingsClock) {
      const wchar_t* time = SystemTimeString(!(CalcTimeSettings() & kTime24Hour), false, false);
      CTextOutFlags look{127, 127, 0x6000, kTitleTextColour, GetColorBG()};
      b->TextOut(time, 311, 1, look, nullptr, nullptr);
      if (Desktop) Desktop->SetClockTimer();
    }
  }
  long mode = CalcServices ? CalcServices->angleMode : 0;
  const wchar_t* angle = mode == 0 ? L"∡π" : mode == 1 ? L"∡°" : L"∡g";
  long row = y + FontGetHeight(0) + 2;
  Text(b, angle, x + 19, row, 0x800, 127, 0x00FF00);
  if (CalcIsRPN() && WindowHooks.calc.entryCursorContext) {
    long context = WindowHooks.calc.entryCursorContext();
    if (context >= 0 && context <= 3) Text(b, L"ALG", x, row, 0x800, 127, 0xBBFFBB);
  }
}

long CTitle::BatteryBars(long level) {
  // Adding 55 before the division rounds to about the nearest bar: 4 percent gives 99 / 100, so no
  // bar, 5 gives 1, 50 gives 6 and 100 gives 11. The clamp covers levels outside 0 to 100.
  long bars = (11 * level + 55) / 100;
  return bars > 11 ? 11 : bars < 0 ? 0 : bars;
}

unsigned CTitle::BatteryColour(long bars) {
  // With the rounding above, red covers levels up to 22 percent, yellow 23 to 49 and green 50
  // upward.
  if (bars < 3) return 0xFF0000;
  return bars <= 5 ? 0xEACE2C : 0x008000;
}

void CTitle::DrawBattery(Cbitmap* b, long right, long y, bool) { DrawBatteryLevel(b, right, y, BatteryValue()); }

void CTitle::DrawBatteryLevel(Cbitmap* b, long right, long y, long level) {
  const TBitmap& outline = BatteryOutline;
  b->Blit(right - 8, y + 1, outline.width, outline.height, &outline, 0, 0, outline.width, outline.height, kTransparent,
          1, 0);
  long bars = BatteryBars(level);
  // The bars grow upward from a fixed bottom row, y + 14: 6 bars fill rows y + 9 to y + 14.
  if (bars > 0) b->SetPixels(right - 6, y + 15 - bars, 3, bars, BatteryColour(bars));
  const unsigned char battery = CalcBattery();
  if (battery & kBatteryCharging)
    b->Blit(right - 7, y + 5, ChargingMark.width, ChargingMark.height, &ChargingMark, 0, 0, ChargingMark.width,
            ChargingMark.height, kTransparent, 1, 0);
  // Drawing the gauge is also what raises the notices. The flag is set before the box is created,
  // so a redraw during its creation cannot open a second one. If both bits are set, the low notice
  // comes first and the critical one waits for the next draw.
  if ((battery & kBatteryLow) && !lowNoticeShown) {
    lowNoticeShown = true;
    BatteryNotice(kLowBatteryText, &InformationBitmap);
  } else if ((battery & kBatteryCritical) && !criticalNoticeShown) {
    criticalNoticeShown = true;
    BatteryNotice(kCriticalBatteryText, &WarningBitmap);
  } else if (!(battery & (kBatteryLow | kBatteryCritical))) {
    // Both bits must be clear before a notice can appear again; going from critical back to low
    // repeats nothing already shown.
    lowNoticeShown = criticalNoticeShown = false;
  }
}

bool CTitle::MouseHandling(TMouseEvent* e, long ox, long oy, long tx, long ty, long w) {
  if (e->type != msgTap) return false;
  long dx = e->x - ox, dy = e->y - oy;
  long left = tx - ox, top = ty - oy;
  if (dx < left || dx > left + w || dy < top || dy > top + kHeight) return false;
  // On a 320-pixel bar at 0 the clock zone starts at 281 and the area opens at 197. No pointer is
  // kept, because the area deletes itself when it closes.
  if (dx >= left + w - kClockWidth && Desktop)
    new CTitleDetailArea(Desktop, left + w - 123, top, CTitleDetailArea::kWidth, CTitleDetailArea::kHeight);
  return true;
}

namespace {

// Appends n in decimal, with a leading zero below 10 when asked.
void AppendNumber(wchar_t*& p, long n, bool twoDigits) {
  if (n < 0) n = 0;
  if (twoDigits && n < 10) *p++ = L'0';
  wchar_t digits[20];
  long count = 0;
  do {
    digits[count++] = wchar_t(L'0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *p++ = digits[--count];
}

}  // namespace

const wchar_t* FormatClockTime(wchar_t* buf, long hour, long minute, long second, bool twelveHour, bool seconds,
                               bool ampm) {
  wchar_t* p = buf;
  long shown = hour;
  // Hour 0 becomes 12 and 13 becomes 1; noon stays 12.
  if (twelveHour) shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
  AppendNumber(p, shown, !twelveHour);
  *p++ = L':';
  AppendNumber(p, minute, true);
  if (seconds) {
    *p++ = L':';
    AppendNumber(p, second, true);
  }
  *p = 0;
  if (twelveHour && ampm) {
    const wchar_t* mark = CResourceFile::StringFromID(hour > 11 ? 3195 : 3194, 0);
    long room = kKeyTextBufferSize - 1 - (p - buf);
    if (mark && room > 1) {
      *p++ = L' ';
      for (--room; room > 0 && *mark; --room) *p++ = *mark++;
      *p = 0;
    }
  }
  return buf;
}

const wchar_t* FormatClockDate(wchar_t* buf, long year, long month, long day, unsigned char timeSettings) {
  // Order 0 puts the year first, 1 the day and 2 or more the month: year 7, month 3, day 5 becomes
  // 7/3/5, 5/3/7 or 3/5/7.
  long order = (timeSettings & kTimeDateOrderMask) >> 1;
  long a = year, b = month, c = day;
  if (order == 1) {
    a = day;
    c = year;
  } else if (order >= 2) {
    a = month;
    b = day;
    c = year;
  }
  Limitedwsprintf(buf, 21, L"%d/%d/%d", int(a), int(b), int(c));
  return buf;
}

const wchar_t* SystemTimeString(bool twelveHour, bool seconds, bool ampm) {
  long hour = 0, minute = 0, second = 0;
  KeldaGetDateTime(nullptr, nullptr, nullptr, &hour, &minute, &second, nullptr);
  // The result points into the key-text buffer, so draw or copy it before anything else writes
  // there.
  return FormatClockTime(KeyTextBuffer(), hour, minute, second, twelveHour, seconds, ampm);
}
