// Adding days to a date, days between dates and the day of the week.
#include "decimal/convert.h"
#include "numlib/calendar.h"

namespace {

struct Fields {
  unsigned day, month, year;
  bool leap;
};

uint32_t Pack(const Fields &f) { return DatePacked(f.day, f.month, f.year, f.leap); }

int PackedIndex(uint32_t p) {
  return DateDayIndexFromDateinternal(p & 0x7F, (p >> 7) & 0xFF, (p >> 15) & 0xFFFF, (p & DatePackedLeap) != 0);
}

int Count360(uint32_t p1, uint32_t p2) {
  long d1 = p1 & 0x7F, d2 = p2 & 0x7F;
  if (d1 == 31) d1 = 30;
  if (d2 == 31 && d1 == 30) d2 = 30;
  long years = long((p2 >> 15) & 0xFFFF) - long((p1 >> 15) & 0xFFFF);
  long months = long((p2 >> 7) & 0xFF) - long((p1 >> 7) & 0xFF);
  return int(years * 360 + months * 30 + d2 - d1);
}

}  // namespace

Errors DatePlus(const zqreal *date, int days, zqreal *result, bool fmt, bool basis360) {
  Fields f{};
  bool valid = basis360 ? DateValidExtract360(date, &f.day, &f.month, &f.year, fmt)
                        : DateValidExtract(date, &f.day, &f.month, &f.year, &f.leap, fmt);
  if (!valid) {
    if (result != nullptr) *result = ZQ_NaN;
    return ERInvalidInput;
  }
  long start = basis360 ? DateDayIndexFromDateinternal360(f.day, f.month, f.year)
                        : DateDayIndexFromDateinternal(f.day, f.month, f.year, f.leap);
  long target = start + days;
  long first = basis360 ? FirstDayIndex360 : FirstDayIndex;
  long last = basis360 ? LastDayIndex360 : LastDayIndex;
  zqreal made{};
  if (target < first || target > last) {
    if (result != nullptr) *result = ZQ_NaN;
    return ERInvalidInput;
  }
  if (basis360)
    DateFromDayIndex360(int(target), &made, fmt);
  else
    DateFromDayIndex(int(target), &made, fmt);
  if (result != nullptr) {
    made.refCount = result->refCount;
    *result = made;
  }
  return ERNone;
}

Errors DateDDays(const zqreal *date1, const zqreal *date2, zqreal *result, bool fmt, bool basis360) {
  Fields a{}, b{};
  if (!DateValidExtract(date1, &a.day, &a.month, &a.year, &a.leap, fmt) ||
      !DateValidExtract(date2, &b.day, &b.month, &b.year, &b.leap, fmt)) {
    if (result != nullptr) *result = ZQ_NaN;
    return ERInvalidInput;
  }
  if (result != nullptr) {
    zqreal count{};
    fi32ToZQ(DateDDays2(Pack(a), Pack(b), basis360), &count);
    count.refCount = result->refCount;
    *result = count;
  }
  return ERNone;
}

int DateDDays2(uint32_t packed1, uint32_t packed2, bool basis360) {
  bool swapped = (packed2 & ~DatePackedLeap) < (packed1 & ~DatePackedLeap);
  if (swapped) {
    uint32_t t = packed1;
    packed1 = packed2;
    packed2 = t;
  }
  int days;
  if (basis360) {
    days = Count360(packed1, packed2);
  } else {
    int i1 = PackedIndex(packed1), i2 = PackedIndex(packed2);
    if (i1 < 0 || i2 < 0) return -1;  // a day before the calendar: no count, whatever the order
    days = i2 - i1;
  }
  return swapped ? -days : days;
}

int DateDayOfWeek(const zqreal *date, bool fmt) {
  int index;
  if (DateDayIndexFromDate(date, &index, fmt) != ERNone) return -1;
  return (index - 3) % 7 + 1;
}
