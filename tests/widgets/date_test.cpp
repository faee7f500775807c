// Date forms and the date picker's month steps, limits and calendars.
#include <cstdlib>
#include <string>

#include "numlib/calendar.h"
#include "tests/widgets/chooser_test_util.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"
#include "widgets/date/date_picker.h"

namespace {

// Compares the stored fields, not the numeric value, so a result with the right value but a
// different exponent and mantissa fails too.
bool Same(const zqreal& a, const zqreal& b) { return a.kind == b.kind && a.exp == b.exp && a.mant == b.mant; }

// A valid year-first date is rewritten month first: 2017.1105 becomes 11.052017, and January loses
// its leading zero to give 1.052017. A refused value must come back unchanged.
TEST(DateForms, CheckDateValidFromUser) {
  struct TCase {
    zqreal in;
    bool ok;
    zqreal out;
  };
  const TCase cases[] = {
      {ZQLit("2017.1105"), true, ZQLit("11.052017")},
      {ZQLit("2017.0105"), true, ZQLit("1.052017")},
      {ZQLit("2017.0005"), false, ZQLit("2017.0005")},
      {ZQLit("2017.11051"), false, ZQLit("2017.11051")},  // a digit after the eighth
      {ZQLit("17.1105"), false, ZQLit("17.1105")},        // not exponent 3
  };
  for (const TCase& c : cases) {
    // The check rewrites its argument in place, so it gets a copy and the table stays as it is.
    zqreal date = c.in;
    EXPECT_EQ(CDatePicker::CheckDateValidFromUser(date), c.ok);
    EXPECT_TRUE(Same(date, c.out)) << date.exp << " " << std::hex << date.mant;
  }
}

TEST(DateForms, YearFirstAndDayFirstRoundTrip) {
  zqreal dmy{}, ymd{};
  ASSERT_TRUE(CDatePicker::ymdtodmy(ZQLit("2017.0305"), dmy));
  EXPECT_TRUE(Same(dmy, ZQLit("5.032017")));
  // Day 5 has one digit before the point, so the exponent must be 0. A leading zero kept from "05"
  // would show up here.
  EXPECT_EQ(dmy.exp, 0);
  ASSERT_TRUE(CDatePicker::dmytoymd(dmy, ymd));
  EXPECT_TRUE(Same(ymd, ZQLit("2017.0305")));
  ASSERT_TRUE(CDatePicker::ymdtodmy(ZQLit("2017.0315"), dmy));
  EXPECT_TRUE(Same(dmy, ZQLit("15.032017")));
  EXPECT_FALSE(CDatePicker::ymdtodmy(ZQLit("2017.0230"), dmy));  // not a date
  // Month first, 3.052017 is 5 March, the same day that 5.032017 names day first.
  ASSERT_TRUE(CDatePicker::mdytoymd(ZQLit("3.052017"), ymd));
  EXPECT_TRUE(Same(ymd, ZQLit("2017.0305")));
}

TEST(DateForms, OneYearBoundForBothDayFirstReadings) {
  // The two readings of a day-first value agree on where the years begin.
  struct TCase {
    zqreal dmy;
    bool ok;
  };
  // 1 January 1500 is refused, while 1 January 1501 and 31 December 9999 are accepted. Getdmy and
  // dmytoymd must give the same answer for each.
  for (TCase c : {TCase{ZQLit("1.011500"), false}, TCase{ZQLit("1.011501"), true}, TCase{ZQLit("31.129999"), true}}) {
    unsigned y, m, d;
    zqreal ymd{};
    zqreal dmy = c.dmy;
    EXPECT_EQ(CDatePicker::Getdmy(dmy, y, m, d), c.ok) << std::hex << c.dmy.mant;
    EXPECT_EQ(CDatePicker::dmytoymd(dmy, ymd), c.ok) << std::hex << c.dmy.mant;
  }
}

TEST(DateForms, PrintDisplayDateFollowsDateOrder) {
  struct TCase {
    unsigned char order;
    const wchar_t* text;
  };
  // The lambda captures nothing, so the value that it returns and the loop changes has to be
  // static.
  static unsigned char timeSettings = 0;
  WindowHooks.settings.timeSettings = [] { return timeSettings; };
  for (TCase c : {TCase{0, L"2017/3/5"}, TCase{1, L"5/3/2017"}, TCase{2, L"3/5/2017"}}) {
    // The date order sits one bit up in the settings byte: orders 0, 1 and 2 are stored as 0, 2
    // and 4.
    timeSettings = static_cast<unsigned char>(c.order << 1);
    wchar_t* text = CDatePicker::PrintDisplayDate(ZQLit("2017.0305"), false, L"/");
    EXPECT_EQ(std::wstring(text), c.text);
    // The text belongs to the caller, who releases it with free.
    std::free(text);
  }
  WindowHooks.settings.timeSettings = nullptr;
  // 2.5 is no date in year-first form, so it is printed as the plain number and the separator is
  // not used.
  wchar_t* other = CDatePicker::PrintDisplayDate(ZQLit("2.5"), false, L"/");
  EXPECT_EQ(std::wstring(other), L"2.5");
  std::free(other);
}

// Adds a record of how a picker closed, because a picker that has closed itself can no longer be
// asked.
class DatePicker : public ChooserFixture {
 protected:
  static std::wstring Fields(const CDatePicker* p) {
    return std::to_wstring(p->year) + L"-" + std::to_wstring(p->month) + L"-" + std::to_wstring(p->day);
  }
  // OnClose ignores its data pointer, so the record is static. It outlives a single test, and a
  // test that counts closings must set it to 0 first.
  static inline int closed = 0;
  static inline bool lastAccepted = false;
  static void OnClose(CDatePicker* p, void*) {
    ++closed;
    // The flag is copied here, while the picker still exists.
    lastAccepted = p->accepted;
  }
  // A zero real as the earliest or latest date means no limit, so month steps run up to the ends
  // of the calendar.
  zqreal none = ZQRaw(ZQKindPos, 0, 0);
};

TEST_F(DatePicker, MonthStepFromJanuaryThirtyFirst) {
  auto* p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("1.312017"), none, none, false);
  p->MonthChange(1);
  // February has no 31st. The step does not go to the 28th but selects the 1st, which is why the
  // selected index equals the start of the month.
  EXPECT_EQ(Fields(p), L"2017-2-1");
  EXPECT_EQ(p->selectedIndex, p->monthStartIndex);
  EXPECT_EQ(p->nextMonthStartIndex - p->monthStartIndex, 28);
  delete p;
}

TEST_F(DatePicker, MonthStepsStopAtTheCalendarEnds) {
  auto* p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("10.201582"), none, none, false);
  p->MonthChange(-1);
  // From 20 October 1582 the step back lands on the 15th, the first day of the Gregorian calendar,
  // and not in September.
  EXPECT_EQ(Fields(p), L"1582-10-15");
  delete p;
  p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("12.109999"), none, none, false);
  p->MonthChange(1);
  // There is no month after December 9999, so the step from the 10th stays in the month and
  // selects its 1st.
  EXPECT_EQ(Fields(p), L"9999-12-1");
  delete p;
}

TEST_F(DatePicker, EarliestLaterThanInitialIsSelected) {
  auto* p =
      new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("3.052017"), ZQLit("4.012017"), none, false);
  EXPECT_EQ(Fields(p), L"2017-4-1");
  // Moving back stays at the limit.
  p->DateAdd(-7);
  EXPECT_EQ(Fields(p), L"2017-4-1");
  delete p;
}

TEST_F(DatePicker, ThirtySixtyCalendarHasThirtyDayMonthsAndNoDayNames) {
  auto* p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("2.152017"), none, none, true);
  // The last argument chooses the calendar of 30-day months, so even February 2017 counts 30 days.
  EXPECT_EQ(p->nextMonthStartIndex - p->monthStartIndex, 30);
  EXPECT_EQ(p->firstCellIndex, p->monthStartIndex);  // the grid starts on the 1st, no weekday shift
  p->Draw();
  // The day-name row is left blank: only background between the heading and the grid.
  long row = p->y + 26 + 8;
  for (long x = p->x + 10; x < p->x + 180; ++x) ASSERT_EQ(Pixel(x, row), p->bgColor) << x;
  delete p;
}

TEST_F(DatePicker, GridStartsWithDaysOfThePreviousMonth) {
  // 1 October 2017 is a Sunday: with weeks from Sunday the grid shows a whole week before it.
  auto* p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("10.102017"), none, none, false);
  EXPECT_EQ(p->monthStartIndex - p->firstCellIndex, 7);
  delete p;
}

// The grid starts on the first day of the week the calculator's settings hold.
TEST_F(DatePicker, GridStartsOnTheSettingsFirstDayOfTheWeek) {
  static unsigned char timeSettings = 0;
  WindowHooks.settings.timeSettings = [] { return timeSettings; };
  // 1 October 2017 is a Sunday: the days of September the grid shows before it.
  const struct {
    unsigned char firstDay;
    long before;
  } cases[] = {{0, 7}, {1, 6}, {6, 1}, {7, 7}};
  // With weeks from Monday (1) the grid begins on 25 September, 6 days before; from Saturday (6)
  // it is 1 day. The value 7 acts like 0, Sunday, and shows a whole week.
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.firstDay));
    timeSettings = static_cast<unsigned char>(c.firstDay << kTimeFirstDayShift);
    auto* p = new CDatePickerDropDown(desktop, nullptr, 10, 10, 0, nullptr, ZQLit("10.102017"), none, none, false);
    EXPECT_EQ(p->monthStartIndex - p->firstCellIndex, c.before);
    delete p;
  }
  // The hook is global and is cleared so that later tests do not read this test's static value.
  WindowHooks.settings.timeSettings = nullptr;
}

TEST_F(DatePicker, EnterAcceptsOtherKeysCancel) {
  closed = 0;
  // The pointer is not kept, because the closing key destroys the picker. While it is open it is
  // found through the key target.
  new CDatePickerCentered(desktop, OnClose, L"Date", ZQLit("3.052017"), none, none);
  Key(K_Right);
  auto* p = dynamic_cast<CDatePicker*>(Desktop->keyTarget);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Fields(p), L"2017-3-6");
  Key(K_Enter);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(lastAccepted);
  EXPECT_EQ(Desktop->keyTarget, sink);
  new CDatePickerCentered(desktop, OnClose, nullptr, ZQLit("3.052017"), none, none);
  // A digit closes the picker at once without accepting, so OnClose still runs and the count goes
  // up to 2.
  Key(K_7);
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(lastAccepted);
}

}  // namespace

namespace {

TEST(DateForms, DayHeadings) {
  long length = 0;
  // The Chinese names of the week's days are three characters, the last the day's own.
  const wchar_t* sunday = L"\u661F\u671F\u65E5";
  // A heading may point into the name itself, so its end is given by the length and not by a
  // terminator. The flag selects the last character instead of the first two.
  const wchar_t* shown = DatePickerDayHeading(sunday, true, &length);
  EXPECT_EQ(std::wstring(shown, length), L"\u65E5");
  shown = DatePickerDayHeading(L"Monday", false, &length);
  EXPECT_EQ(std::wstring(shown, length), L"Mo");
  // A missing name gives an empty text and not null, so the result can be read as a string without
  // a check.
  EXPECT_EQ(std::wstring(DatePickerDayHeading(nullptr, true, &length)), L"");
}

}  // namespace
