// Day indexes back to fields and to date numbers.

#include "numlib/calendar.h"

namespace {

// Day indexes count from 1 January 1582; the decomposition below starts a 400-year cycle on
// 1 January 1201, 139157 days earlier.
constexpr long DaysFrom1201To1582 = 139157;
constexpr long DaysIn400Years = 146097;
constexpr long DaysIn100Years = 36524;  // a century whose last year is not a leap year
constexpr long DaysIn4Years = 1461;     // four years whose last is a leap year
constexpr long DaysInYear = 365;

void Store(unsigned *out, unsigned v) {
  if (out != nullptr) *out = v;
}

// Writes fields as a date number: the digits are put one nibble higher than a normalised value
// holds them, at exponent 0, so that normalisation leaves a two-digit first field at exponent 1
// and a one-digit one at exponent 0.
void MakeDateNumber(unsigned first, unsigned second, unsigned year, zqreal *date) {
  const unsigned digits[8] = {first / 10,       first % 10,      second / 10,    second % 10,
                              year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10};
  uint64_t mant = 0;
  for (int i = 0; i < 8; ++i) mant |= uint64_t(digits[i]) << (4 * (15 - i));
  date->type = 0;
  date->kind = ZQKindDate;
  date->exp = 0;
  date->mant = mant;
  fNorm(ERNone, date);
}

bool StoreDate(bool ok, unsigned day, unsigned month, unsigned year, zqreal *date, bool fmt) {
  if (!ok) {
    *date = ZQ_NaN;
    return false;
  }
  MakeDateNumber(fmt ? day : month, fmt ? month : day, year, date);
  return true;
}

}  // namespace

bool DateFromDayIndex2(int index, unsigned *year, unsigned *month, unsigned *day) {
  if (index < FirstDayIndex || index > LastDayIndex) return false;
  long d = long(index) + DaysFrom1201To1582;
  long cycles = d / DaysIn400Years;
  d %= DaysIn400Years;
  long centuries = d / DaysIn100Years;
  if (centuries == 4) centuries = 3;  // the last day of a cycle closes its fourth century
  d -= centuries * DaysIn100Years;
  long groups = d / DaysIn4Years;
  d %= DaysIn4Years;
  long years = d / DaysInYear;
  if (years == 4) years = 3;  // the leap day that closes a group of four years
  d -= years * DaysInYear;

  unsigned y = unsigned(1201 + 400 * cycles + 100 * centuries + 4 * groups + years);
  bool leap = DateLeap(y);
  unsigned m = 12;
  while (DaysBeforeMonth[m - 1] + (leap && m > 2 ? 1 : 0) > unsigned(d)) --m;
  Store(year, y);
  Store(month, m);
  Store(day, unsigned(d) - DaysBeforeMonth[m - 1] - (leap && m > 2 ? 1 : 0) + 1);
  return true;
}

bool DateFromDayIndex_360(int index, unsigned *year, unsigned *month, unsigned *day) {
  if (index < FirstDayIndex360 || index > LastDayIndex360) return false;
  Store(year, unsigned(index / 360 + 1582));
  Store(month, unsigned(index % 360 / 30 + 1));
  Store(day, unsigned(index % 30 + 1));
  return true;
}

bool DateFromDayIndex(int index, zqreal *date, bool fmt) {
  unsigned d = 0, m = 0, y = 0;
  bool ok = DateFromDayIndex2(index, &y, &m, &d);
  return date == nullptr ? ok : StoreDate(ok, d, m, y, date, fmt);
}

bool DateFromDayIndex360(int index, zqreal *date, bool fmt) {
  unsigned d = 0, m = 0, y = 0;
  bool ok = DateFromDayIndex_360(index, &y, &m, &d);
  return date == nullptr ? ok : StoreDate(ok, d, m, y, date, fmt);
}

Errors DateDayIndexFromDate(const zqreal *date, int *index, bool fmt) {
  unsigned d, m, y;
  bool leap;
  int i = DateValidExtract(date, &d, &m, &y, &leap, fmt) ? DateDayIndexFromDateinternal(d, m, y, leap) : -1;
  if (index != nullptr) *index = i;
  return i < 0 ? ERInvalidInput : ERNone;
}

Errors DateDayIndexFromDate360(const zqreal *date, int *index, bool fmt) {
  unsigned d, m, y;
  int i = DateValidExtract360(date, &d, &m, &y, fmt) ? DateDayIndexFromDateinternal360(d, m, y) : -1;
  if (index != nullptr) *index = i;
  return i < 0 ? ERInvalidInput : ERNone;
}
