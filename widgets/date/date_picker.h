// The date picker: a month grid in which the user picks a date, in the ordinary calendar or in
// the 30/360 calendar of the finance functions, between optional earliest and latest dates; and
// the conversions between the three forms in which dates travel as reals.
//
// Date forms: YYYY.MMDD (exponent 3) is what users type and commands take; MM.DDYYYY is the
// calendar library's form and the picker's own; DD.MMYYYY is the library's day-first form. The
// conversions work on the eight BCD digits at the top of the mantissa.
#pragma once

#include <string>

#include "decimal/zqreal.h"
#include "ui/windows/window.h"

class CDatePicker : public Cwindow {
 public:
  using TCallback = void (*)(CDatePicker* picker, void* userData);

  static constexpr long kWidth = 193;
  static constexpr long kHeight = 158;
  static constexpr long kTitleHeight = 20;
  // The earliest year the day-first and year-first forms carry, for every conversion alike.
  static constexpr unsigned kFirstFormYear = 1501;

  // Dates in MM.DDYYYY form; an invalid value means today for initial and no limit otherwise.
  CDatePicker(Cbitmap* parent, long x, long y, long width, long height, const wchar_t* title, TCallback callback,
              zqreal initial, zqreal earliest, zqreal latest, bool is360);
  ~CDatePicker() override;

  // A calendar for looking only, its right edge at x.
  static CDatePicker* StartTitleBar(Cbitmap* parent, long x, long y);

  void DateAdd(long days);
  void MonthChange(long months);
  void updateCurrentDisplayInfoDates();

  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool EscCancel(Cwindow* window) override;

  // Date forms.
  static zqreal MakeYMD(unsigned year, unsigned month, unsigned day);
  static bool Getymd(const zqreal& date, unsigned& year, unsigned& month, unsigned& day);
  static bool Getdmy(const zqreal& date, unsigned& year, unsigned& month, unsigned& day);
  static bool ymdtodmy(const zqreal& ymd, zqreal& dmy);
  static bool dmytoymd(const zqreal& dmy, zqreal& ymd);
  static bool mdytoymd(const zqreal& mdy, zqreal& ymd);
  static bool CheckDateValidFromUser(zqreal& date);
  static bool VerifyDate(const zqreal& date, bool is360);
  // A malloc'ed text of a date in the calculator's date order, or of any other number.
  static wchar_t* PrintDisplayDate(const zqreal& date, bool is360, const wchar_t* separator);

  TCallback callback;
  bool accepted = false;
  bool ownMenu = false;
  std::wstring title;
  long initialYear = 0, initialMonth = 0, initialDay = 0;
  long year = 0, month = 0, day = 0;  // displayed
  long initialIndex = 0;
  long initialWeekday = 0;
  long selectedIndex = 0;
  long earliestYear = 0, earliestMonth = 0, earliestDay = 0;
  long latestYear = 0, latestMonth = 0, latestDay = 0;
  long titleHeight = 0;
  long firstCellIndex = 0;
  long monthStartIndex = 0;
  long nextMonthStartIndex = 0;
  zqreal initialDate{};
  zqreal selectedDate{};
  bool leapYear = false;
  bool hasEarliest = false, hasLatest = false;
  bool is360;
  void* userData = nullptr;

 protected:
  // Registers the picker as a pop-up (a tap elsewhere closes it).
  void RegisterPopup();

 private:
  long IndexOf(long y, long m, long d) const;
  void SelectIndex(long index);
  void Close(bool accept);
  long swipeX = 0, swipeY = 0;
};

class CDatePickerCentered : public CDatePicker {
 public:
  CDatePickerCentered(Cbitmap* parent, TCallback callback, const wchar_t* title, zqreal initial, zqreal earliest,
                      zqreal latest);
};

class CDatePickerDropDown : public CDatePicker {
 public:
  CDatePickerDropDown(Cbitmap* parent, TCallback callback, long x, long y, long, const wchar_t* title, zqreal initial,
                      zqreal earliest, zqreal latest, bool is360);
};

// The first day of the week (0 Sunday to 6 Saturday) the calendar grid starts with: the one the
// calculator's time settings hold (Sunday without a calculator).
long DatePickerFirstWeekday();

// The heading of a day column from the day's name: its first two characters, or in Chinese the
// day's own character (the third); length receives the characters to show.
const wchar_t* DatePickerDayHeading(const wchar_t* name, bool chinese, long* length);

// The title bar's calendar, in the form of the window system's date-picker hook
// (WindowHooks.calc.datePicker): a calendar for looking only, its right edge at x and its top at y.
void OpenTitleBarDatePicker(long x, long y);
