#include "runtime/clock.h"

#include <ctime>

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whole seconds of a broken-down local date and time, counted from 1970-01-01 00:00:00.
int64_t SecondsSince1970(int year, int month, int day, int hour, int minute, int second) {
  static const int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t days = 0;
  for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < month; ++m) days += monthLength[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
  return (((days + day) * 24 + hour) * 60 + minute) * 60 + second - 86400;
}

}  // namespace

int64_t KeldaGetSeconds() {
  time_t now = time(nullptr);
  struct tm local {};
  if (localtime_r(&now, &local) == nullptr) return int64_t(now);
  return SecondsSince1970(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
}
