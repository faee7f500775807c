// The date picker window: its month grid, its limits, keys, taps, swipes and drawing.
#include "widgets/date/date_picker.h"

#include <algorithm>
#include <cwchar>

#include "numlib/calendar.h"
#include "runtime/clock.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "ui/events/gestures.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"
#include "ui/windows/window_hooks.h"

long DatePickerFirstWeekday() {
  const long day = (CalcTimeSettings() & kTimeFirstDayMask) >> kTimeFirstDayShift;
  return day <= 6 ? day : 0;
}

namespace {

constexpr TStringID kMonthNameBefore = 0x51;  // + month (1 to 12)
constexpr TStringID kDayNameSunday = 0x5E;
constexpr TStringID kOkLabel = 0x3;
constexpr long kChineseLanguage = 2;
constexpr long kRowHeight = 18, kColumnWidth = 26, kGridLeft = 4;

long FontHeight(long font) {
  long w = 0, h = 0;
  if (Desktop) Desktop->TextSize(L"A", &w, &h, font, 100, 1, 0, 0, 0);
  return h;
}

bool ConfirmClick(const TMenuItem*, long) {
  if (CDatePicker* p = Desktop ? dynamic_cast<CDatePicker*>(Desktop->keyTarget) : nullptr) {
    TKeyEvent enter{msgKey, K_Enter};
    p->KeyEvent(&enter);
  }
  return true;
}
const TMenuItem kConfirmItem = {nullptr, kOkLabel, ConfirmClick, nullptr};
const TMenuStructure kPickerMenu = {{nullptr, nullptr, nullptr, nullptr, nullptr, &kConfirmItem}, 0, nullptr};

// Split of an MM.DDYYYY date in the chosen calendar.
bool Split(const zqreal& date, bool is360, long& y, long& m, long& d, bool* leap) {
  unsigned dd, mm, yy;
  bool lp = false;
  bool ok =
      is360 ? DateValidExtract360(&date, &dd, &mm, &yy, false) : DateValidExtract(&date, &dd, &mm, &yy, &lp, false);
  if (!ok) return false;
  y = yy;
  m = mm;
  d = dd;
  if (leap) *leap = is360 ? DateLeap(yy) : lp;
  return true;
}

bool Earlier(long y1, long m1, long d1, long y2, long m2, long d2) {
  return y1 != y2 ? y1 < y2 : m1 != m2 ? m1 < m2 : d1 < d2;
}

}  // namespace

const wchar_t* DatePickerDayHeading(const wchar_t* name, bool chinese, long* length) {
  if (!name) name = L"";
  long size = long(std::wcslen(name));
  // Chinese day names end in the day's own character, the third one of the name.
  if (chinese) {
    *length = 1;
    return size >= 3 ? name + 2 : name;
  }
  *length = 2;
  return name;
}

long CDatePicker::IndexOf(long y, long m, long d) const {
  return is360 ? DateDayIndexFromDateinternal360(d, m, y) : DateDayIndexFromDateinternal(d, m, y, DateLeap(y));
}

CDatePicker::CDatePicker(Cbitmap* parent, long x0, long y0, long w, long h, const wchar_t* titleText,
                         TCallback callback, zqreal initial, zqreal earliest, zqreal latest, bool is360)
    : Cwindow(parent, x0, y0, w, h + (titleText ? kTitleHeight : 0)), callback(callback), is360(is360) {
  if (titleText) {
    title = titleText;
    titleHeight = kTitleHeight;
  }
  if (!callback) RegisterPopup();
  Cwindow* previous = Desktop ? Desktop->keyTarget : nullptr;
  bgColor = previous && previous->bgColor == ChooseListColour() ? GetColorBG() : ChooseListColour();
  if (!Split(initial, is360, initialYear, initialMonth, initialDay, nullptr)) {
    KeldaGetDateTime(&initialYear, &initialMonth, &initialDay, nullptr, nullptr, nullptr, nullptr);
    if (is360 && initialDay > 30) initialDay = 30;
  }
  year = initialYear;
  month = initialMonth;
  day = initialDay;
  hasEarliest = Split(earliest, is360, earliestYear, earliestMonth, earliestDay, nullptr);
  hasLatest = Split(latest, is360, latestYear, latestMonth, latestDay, nullptr);
  initialIndex = selectedIndex = IndexOf(year, month, day);
  if (is360)
    DateFromDayIndex360(int(initialIndex), &initialDate, false);
  else
    DateFromDayIndex(int(initialIndex), &initialDate, false);
  selectedDate = initialDate;
  initialWeekday = is360 ? 1 : DateDayOfWeek(&initialDate, false);
  updateCurrentDisplayInfoDates();
  FocusAndRaise();
}

void CDatePicker::RegisterPopup() {
  if (MessageQueue) MessageQueue->PushCapture(this);
}

CDatePicker::~CDatePicker() {
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  if (callback) {
    if (ownMenu && WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
    callback(this, userData);
  }
}

CDatePicker* CDatePicker::StartTitleBar(Cbitmap* parent, long x0, long y0) {
  zqreal none = ZQRaw(ZQKindPos, 0, 0);
  return new CDatePicker(parent, x0 - kWidth, y0, kWidth, kHeight, nullptr, nullptr, none, none, none, false);
}

void CDatePicker::updateCurrentDisplayInfoDates() {
  long y, m, d;
  if (!Split(selectedDate, is360, y, m, d, &leapYear)) {
    y = year;
    m = month;
    d = day;
  }
  auto take = [&](long ty, long tm, long td) {
    y = ty;
    m = tm;
    d = td;
    if (is360)
      DateFromDayIndex360(int(IndexOf(y, m, d)), &selectedDate, false);
    else
      DateFromDayIndex(int(IndexOf(y, m, d)), &selectedDate, false);
  };
  if (hasEarliest && Earlier(y, m, d, earliestYear, earliestMonth, earliestDay))
    take(earliestYear, earliestMonth, earliestDay);
  if (hasLatest && Earlier(latestYear, latestMonth, latestDay, y, m, d)) take(latestYear, latestMonth, latestDay);
  year = y;
  month = m;
  day = d;
  leapYear = DateLeap(unsigned(y));
  selectedIndex = IndexOf(y, m, d);
  monthStartIndex = IndexOf(y, m, 1);
  firstCellIndex = monthStartIndex;
  if (!is360) {
    zqreal first;
    DateFromDayIndex(int(monthStartIndex), &first, false);
    firstCellIndex -= DateDayOfWeek(&first, false);
    const long firstWeekday = DatePickerFirstWeekday();
    if (firstCellIndex + firstWeekday >= monthStartIndex) firstCellIndex -= 7;
    firstCellIndex += firstWeekday;
  }
  nextMonthStartIndex = monthStartIndex + (is360 ? 30 : long(NbDaysInMonth[m - 1]) + (m == 2 && leapYear ? 1 : 0));
  flags |= kRepaint;
}

void CDatePicker::SelectIndex(long index) {
  zqreal date;
  bool ok = is360 ? DateFromDayIndex360(int(index), &date, false) : DateFromDayIndex(int(index), &date, false);
  if (ok) selectedDate = date;
  updateCurrentDisplayInfoDates();
}

void CDatePicker::DateAdd(long days) {
  zqreal moved;
  if (DatePlus(&selectedDate, int(days), &moved, false, is360) == ERNone) selectedDate = moved;
  updateCurrentDisplayInfoDates();
}

void CDatePicker::MonthChange(long months) {
  if (months > 0) {
    day = 1;
    for (long i = 0; i < months && !(year == 9999 && month == 12); ++i)
      if (++month > 12) {
        month = 1;
        ++year;
      }
  } else {
    for (long i = 0; i < -months; ++i)
      if (--month < 1) {
        month = 12;
        --year;
      }
    if (Earlier(year, month, day, 1582, 10, 15)) {
      year = 1582;
      month = 10;
      day = 15;
    }
  }
  SelectIndex(IndexOf(year, month, day));
}

void CDatePicker::Close(bool accept) {
  accepted = accept && callback;
  delete this;
}

bool CDatePicker::EscCancel(Cwindow* window) {
  delete window;
  return true;
}

namespace {

unsigned RepeatMove(Cwindow* target, void*, long key) {
  CDatePicker* p = dynamic_cast<CDatePicker*>(target);
  if (!p) return 0;
  p->DateAdd(key == K_Up ? -7 : key == K_Down ? 7 : key == K_Left ? -1 : 1);
  return 1;
}

}  // namespace

bool CDatePicker::KeyEvent(TKeyEvent* e) {
  unsigned long long bit = 0;
  switch (e->key) {
    case K_Up:
      bit = 0x4;
      break;
    case K_Down:
      bit = 0x1000;
      break;
    case K_Left:
      bit = 0x80;
      break;
    case K_Right:
      bit = 0x100;
      break;
    case K_Enter:
      Close(true);
      return true;
    default:
      Close(false);
      return true;
  }
  if (!e->AutoRepeat(this, RepeatMove, nullptr, bit)) RepeatMove(this, nullptr, e->key);
  return true;
}

bool CDatePicker::MouseEvent(TMouseEvent* e, bool captured) {
  long c = titleHeight ? 24 : 4;
  if (captured) {
    if (e->type == msgTap && (!e->touch || e->touch->target != this)) Close(false);
    return false;
  }
  if (e->type == msgTap) {
    if (e->y >= c && e->y <= c + 18) {
      if (e->x >= 37 && e->x <= 156) {
        selectedDate = initialDate;
        updateCurrentDisplayInfoDates();
      } else if (e->x >= 4 && e->x <= 30) {
        MonthChange(-1);
      } else if (e->x >= 163 && e->x <= 189) {
        MonthChange(1);
      }
      return true;
    }
    long gridTop = c + 44 - (18 - FontHeight(0)) / 2;
    if (e->y >= gridTop && e->y < gridTop + 6 * kRowHeight && e->x >= kGridLeft &&
        e->x < kGridLeft + 7 * kColumnWidth) {
      long index = firstCellIndex + 7 * ((e->y - gridTop) / kRowHeight) + (e->x - kGridLeft) / kColumnWidth;
      if (index == selectedIndex && callback)
        Close(true);
      else
        SelectIndex(index);
    }
    return true;
  }
  if (e->type == msgDrag) {
    long dx = e->x - swipeX, dy = e->y - swipeY;
    if (dy > height / 3) {
      MonthChange(-12);
      swipeY += height / 3;
    } else if (dy < -height / 3) {
      MonthChange(12);
      swipeY -= height / 3;
    } else if (dx < -width / 6) {
      MonthChange(1);
      swipeX -= width / 6;
    } else if (dx > width / 6) {
      MonthChange(-1);
      swipeX += width / 6;
    }
    return true;
  }
  if (e->type == msgTouchDown) {
    swipeX = swipeY = 0;
    return true;
  }
  return false;
}

bool CDatePicker::Draw() {
  unsigned fg = GetColorFG(), bg = bgColor;
  WFill(this, 0, 0, width - 2, height - 2, bg);
  Rect(0, 0, width - 2, height - 2, fg, bg);
  WHLine(this, 1, width - 2, height - 2, ChooseDisabledColour());
  WVLine(this, width - 2, 1, height - 2, ChooseDisabledColour());
  WHLine(this, 2, width - 1, height - 1, ChooseSeparatorColour());
  WVLine(this, width - 1, 2, height - 1, ChooseSeparatorColour());
  WFill(this, 0, height - 2, 2, 2, GetColorBG() == bg ? ChooseListColour() : GetColorBG());
  long t = titleHeight;
  if (t) CTitle::Draw(this, 1, 1, width - 4, title.c_str(), false, true);
  long h2 = FontHeight(2);
  long headY = t + 4 + (22 - h2) / 2;
  CTextOutFlags arrows{40, 2, 0x5802, ChooseDisabledColour(), bg};
  TextOut(L"<", 17, headY, arrows, nullptr, nullptr);
  arrows.flags = 0x5002;
  TextOut(L">", 173, headY, arrows, nullptr, nullptr);
  const wchar_t* name = CResourceFile::StringFromID(kMonthNameBefore + TStringID(month), 0);
  wchar_t heading[64];
  std::swprintf(heading, 64, L"%ls %ld", name ? name : L"", year);
  CTextOutFlags head{0x7FFFFFFF, 40, 0x5002, fg, ChooseSelectionColour(true)};
  TextOut(heading, 96, headY, head, nullptr, nullptr);
  if (!is360) {
    bool chinese = GetCurrentLanguage() == kChineseLanguage;
    const long firstWeekday = DatePickerFirstWeekday();
    for (long k = 0; k < 7; ++k) {
      long d = (k + firstWeekday) % 7;
      long length = 0;
      const wchar_t* dayName =
          DatePickerDayHeading(CResourceFile::StringFromID(kDayNameSunday + TStringID(d), 0), chinese, &length);
      CTextOutFlags f{kColumnWidth, length, 0x5001, fg, bg};
      TextOut(dayName, 17 + kColumnWidth * k, t + 26 + (22 - h2) / 2, f, nullptr, nullptr);
    }
  }
  for (long r = 0; r < 6; ++r)
    for (long k = 0; k < 7; ++k) {
      long index = firstCellIndex + 7 * r + k;
      long cx = 17 + kColumnWidth * k, cy = t + 48 + kRowHeight * r;
      if (index == selectedIndex)
        WFill(this, cx - kColumnWidth / 2, cy - kRowHeight / 2, kColumnWidth, kRowHeight, ChooseSelectionColour(true));
      if (index == initialIndex)
        Rect(cx - kColumnWidth / 2, cy - kRowHeight / 2, kColumnWidth, kRowHeight, ChooseDisabledColour(),
             index == selectedIndex ? ChooseSelectionColour(true) : bg);
      unsigned yy, mm, dd;
      bool ok = is360 ? DateFromDayIndex_360(int(index), &yy, &mm, &dd) : DateFromDayIndex2(int(index), &yy, &mm, &dd);
      if (!ok) continue;
      wchar_t number[4];
      std::swprintf(number, 4, L"%u", dd);
      bool inMonth = index >= monthStartIndex && index < nextMonthStartIndex;
      CTextOutFlags f{kColumnWidth, 2, 0x5001, inMonth ? fg : ChooseDisabledColour(),
                      index == selectedIndex ? ChooseSelectionColour(true) : bg};
      TextOut(number, cx, cy - FontHeight(1) / 2, f, nullptr, nullptr);
    }
  flags &= ~kRepaint;
  return false;
}

CDatePickerCentered::CDatePickerCentered(Cbitmap* parent, TCallback callback, const wchar_t* title, zqreal initial,
                                         zqreal earliest, zqreal latest)
    : CDatePicker(parent, 63, title ? 31 : 41, kWidth, kHeight, title, callback, initial, earliest, latest, false) {
  ownMenu = true;
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(kPickerMenu, true);
}

CDatePickerDropDown::CDatePickerDropDown(Cbitmap* parent, TCallback callback, long x0, long y0, long,
                                         const wchar_t* title, zqreal initial, zqreal earliest, zqreal latest,
                                         bool is360)
    : CDatePicker(parent, std::min(x0, 127L), std::min(y0, 61L), kWidth, kHeight, title, callback, initial, earliest,
                  latest, is360) {
  if (callback) RegisterPopup();
}

void OpenTitleBarDatePicker(long x, long y) {
  if (Desktop) CDatePicker::StartTitleBar(Desktop, x, y);
}
