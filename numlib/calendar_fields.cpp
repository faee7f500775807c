// Date numbers split into fields, calendar validation and day indexes of fields.
#include "numlib/calendar.h"

#include <climits>

const unsigned NbDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const unsigned DaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

namespace {

constexpr unsigned FirstYear = 1582;
constexpr unsigned LastYear = 9999;
constexpr uint64_t DigitMask = 0xFull;

unsigned Nibble(uint64_t mant, int n) { return unsigned((mant >> (4 * n)) & DigitMask); }

// Reads the eight digits below the carry nibble, starting at nibble `top`, into digits[0..7]
// (a top of 15 reads the carry nibble as a leading 0). False when a nibble is not a decimal digit.
bool ReadDigits(uint64_t mant, int top, unsigned digits[8]) {
  for (int i = 0; i < 8; ++i) {
    digits[i] = Nibble(mant, top - i);
    if (digits[i] > 9) return false;
  }
  return true;
}

unsigned Field(const unsigned *digits, int count) {
  unsigned v = 0;
  for (int i = 0; i < count; ++i) v = v * 10 + digits[i];
  return v;
}

bool DateKind(const zqreal *date) { return date->kind == ZQKindPos || date->kind == ZQKindDate; }

void Store(unsigned *out, unsigned v) {
  if (out != nullptr) *out = v;
}

}  // namespace

bool DateLeap(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool DateValid(unsigned day, unsigned month, unsigned year, bool *leap, bool basis360) {
  bool isLeap = DateLeap(year);
  if (leap != nullptr) *leap = isLeap;
  if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1) return false;
  if (year == FirstYear && (month < 10 || (month == 10 && day < 15))) return false;
  unsigned length = NbDaysInMonth[month - 1];
  if (month == 2) length = basis360 ? 30 : (isLeap ? 29 : 28);
  return day <= length;
}

bool DateExtract(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool fmt) {
  if (date == nullptr || !DateKind(date) || Nibble(date->mant, 15) != 0) return false;
  // A one-digit first field (exponent 0) leaves room for seven digits, a two-digit one for eight.
  unsigned digits[8];
  if (date->exp == 1) {
    if ((date->mant & 0xFFFFFFFull) != 0 || !ReadDigits(date->mant, 14, digits)) return false;
  } else if (date->exp == 0) {
    if ((date->mant & 0xFFFFFFFFull) != 0 || !ReadDigits(date->mant, 15, digits)) return false;
  } else {
    return false;
  }
  unsigned first = Field(digits, 2), second = Field(digits + 2, 2);
  Store(day, fmt ? first : second);
  Store(month, fmt ? second : first);
  Store(year, Field(digits + 4, 4));
  return true;
}

bool DateValidExtract(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool *leap, bool fmt) {
  unsigned d, m, y;
  if (!DateExtract(date, &d, &m, &y, fmt)) return false;
  Store(day, d);
  Store(month, m);
  Store(year, y);
  return DateValid(d, m, y, leap, false);
}

bool DateValidExtract360(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool fmt) {
  unsigned d, m, y;
  if (!DateExtract(date, &d, &m, &y, fmt)) return false;
  Store(day, d);
  Store(month, m);
  Store(year, y);
  return DateValid(d, m, y, nullptr, true);
}

bool DateValidExtractYMD(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool *leap) {
  if (date == nullptr || !DateKind(date) || date->exp != 3 || Nibble(date->mant, 15) != 0) return false;
  unsigned digits[8];
  if ((date->mant & 0xFFFFFFFull) != 0 || !ReadDigits(date->mant, 14, digits)) return false;
  unsigned y = Field(digits, 4), m = Field(digits + 4, 2), d = Field(digits + 6, 2);
  Store(day, d);
  Store(month, m);
  Store(year, y);
  return DateValid(d, m, y, leap, false);
}

bool DateValide(const zqreal *date, bool fmt) {
  return DateValidExtract(date, nullptr, nullptr, nullptr, nullptr, fmt);
}

int DateDayIndexFromDateinternal(unsigned day, unsigned month, unsigned year, bool leap) {
  if (month < 1 || month > 12) return -1;
  // Years before 1582 lie before the first valid day; from 1582 on every quotient below is a floor.
  if (year < FirstYear) return -1;
  long y = long(year);
  long index = long(day) + (y - 1580) / 4 + 365 * y - (y - 1500) / 100 + (y - 1200) / 400 +
               long(DaysBeforeMonth[month - 1]) - (month < 3 && leap ? 1 : 0) - 577431;
  return index < FirstDayIndex || index > INT_MAX ? -1 : int(index);
}

int DateDayIndexFromDateinternal360(unsigned day, unsigned month, unsigned year) {
  long index = long(day) + 360 * long(year) + 30 * long(month) - 569551;
  return index < FirstDayIndex360 || index > INT_MAX ? -1 : int(index);
}
