#include "runtime/clock.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <ctime>

#include "runtime/calc_services.h"

namespace {

// The millisecond clock, started by the static initialisation of this unit.
QElapsedTimer &MonotonicTimer() {
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer;
}
[[maybe_unused]] const bool monotonicStarted = MonotonicTimer().isValid();

// The C library's conversion: a tenth of the toolkit's cost, which the exam's once-a-second LED
// step and the title clock pay at every read.
void ReadHostLocalTime(THostLocalTime *now) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  *now = {local.tm_year + 1900, local.tm_mon + 1,         local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec,         int(ts.tv_nsec / 1000000)};
}

std::atomic<THostLocalTimeSource> hostTimeSource{ReadHostLocalTime};

// Days since 1970-01-01 of a proleptic Gregorian date (only differences of these are used).
constexpr int64_t DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day))}
      .time_since_epoch()
      .count();
}

constexpr int64_t kFirstDay = DayNumber(1582, 10, 15);
constexpr int64_t kLastDay = DayNumber(9999, 12, 31);

// Quotient and remainder rounded toward minus infinity, for carrying into the next unit.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a % b < 0) != (b < 0)) ? 1 : 0); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

struct TCalendar {
  int64_t dayNumber;
  long year, month, day, hour, minute, second, millisecond;
};

// Host time plus the calculator's offsets: each offset part is added to its own unit and carried
// upward, the carried days and the date offset are added to the host date's day number.
void ReadCalendar(TCalendar *out) {
  THostLocalTime h{};
  hostTimeSource.load()(&h);
  const TCalcServices *calc = CalcServices;
  int64_t s = calc ? calc->timeOffset : 0;
  int64_t d = calc ? calc->dateOffset : 0;

  int64_t second = h.second + s % 60;
  int64_t minute = h.minute + (s / 60) % 60 + FloorDiv(second, 60);
  int64_t hour = h.hour + s / 3600 + FloorDiv(minute, 60);
  int64_t carriedDays = FloorDiv(hour, 24);
  int64_t dayNumber = DayNumber(h.year, h.month, h.day) + carriedDays + d;
  if (dayNumber < kFirstDay) dayNumber = kFirstDay;
  if (dayNumber > kLastDay) dayNumber = kLastDay;

  using namespace std::chrono;
  year_month_day date{sys_days{days{dayNumber}}};
  out->dayNumber = dayNumber;
  out->year = int(date.year());
  out->month = long(unsigned(date.month()));
  out->day = long(unsigned(date.day()));
  out->hour = long(FloorMod(hour, 24));
  out->minute = long(FloorMod(minute, 60));
  out->second = long(FloorMod(second, 60));
  out->millisecond = h.millisecond;
}

bool ValidCalendarDate(long year, long month, long day) {
  if (year < 1582 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  std::chrono::year_month_day date{std::chrono::year{int(year)}, std::chrono::month(unsigned(month)),
                                   std::chrono::day(unsigned(day))};
  return date.ok() && DayNumber(int(year), int(month), int(day)) >= kFirstDay;
}

}  // namespace

uint32_t KeldaGetNow() { return uint32_t(MonotonicTimer().elapsed()); }

void KeldaGetDateTime(long *year, long *month, long *day, long *hour, long *minute, long *second, long *millisecond) {
  TCalendar now{};
  ReadCalendar(&now);
  if (year) *year = now.year;
  if (month) *month = now.month;
  if (day) *day = now.day;
  if (hour) *hour = now.hour;
  if (minute) *minute = now.minute;
  if (second) *second = now.second;
  if (millisecond) *millisecond = now.millisecond;
}

bool KeldaSetDateTime(long year, long month, long day, long hour, long minute, long second) {
  TCalcServices *calc = CalcServices;
  if (!calc) return false;
  if (year == -1 || month == -1 || day == -1 || hour == -1 || minute == -1 || second == -1) {
    TCalendar now{};
    ReadCalendar(&now);
    if (year == -1) year = now.year;
    if (month == -1) month = now.month;
    if (day == -1) day = now.day;
    if (hour == -1) hour = now.hour;
    if (minute == -1) minute = now.minute;
    if (second == -1) second = now.second;
  }
  if (!ValidCalendarDate(year, month, day)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;

  THostLocalTime h{};
  hostTimeSource.load()(&h);
  calc->timeOffset = int32_t((hour - h.hour) * 3600 + (minute - h.minute) * 60 + (second - h.second));
  calc->dateOffset = int32_t(DayNumber(int(year), int(month), int(day)) - DayNumber(h.year, h.month, h.day));
  return true;
}

int64_t KeldaGetSeconds() {
  TCalendar now{};
  ReadCalendar(&now);
  return ((now.dayNumber * 24 + now.hour) * 60 + now.minute) * 60 + now.second;
}

int64_t KeldaGetHostSeconds() {
  THostLocalTime h{};
  hostTimeSource.load()(&h);
  return ((DayNumber(h.year, h.month, h.day) * 24 + h.hour) * 60 + h.minute) * 60 + int64_t(h.second);
}

void KeldaSetHostTimeSource(THostLocalTimeSource source) { hostTimeSource.store(source ? source : ReadHostLocalTime); }
