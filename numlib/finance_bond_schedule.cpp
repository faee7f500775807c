// The coupon schedule of a bond: coupon dates stepped back from maturity to the settlement date.
#include "numlib/calendar.h"
#include "numlib/finance_bond.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

struct Date {
  unsigned day, month, year;
};

unsigned MonthLength(unsigned month, unsigned year) {
  return month == 2 && DateLeap(year) ? 29 : NbDaysInMonth[month - 1];
}

int Index(const Date &d) { return DateDayIndexFromDateinternal(d.day, d.month, d.year, DateLeap(d.year)); }

uint32_t Packed(const Date &d) { return DatePacked(d.day, d.month, d.year, DateLeap(d.year)); }

// The coupon date one period before `from`: the last day of the month when maturity falls on one,
// else maturity's day, at most the length of February.
Date PreviousCoupon(const Date &from, unsigned matDay, bool endOfMonth, bool annual) {
  Date d = from;
  if (annual) {
    --d.year;
  } else if (d.month <= 6) {
    d.month += 6;
    --d.year;
  } else {
    d.month -= 6;
  }
  const unsigned length = MonthLength(d.month, d.year);
  d.day = endOfMonth || matDay > length ? length : matDay;
  return d;
}

}  // namespace

Errors BONDCouponPeriod(const zqreal *SETT, const zqreal *MAT, bool annual, bool dateFormat, bool basis360, zqreal *N,
                        zqreal *f) {
  Date sett{}, mat{};
  bool leap;
  if (!DateValidExtract(SETT, &sett.day, &sett.month, &sett.year, &leap, dateFormat) ||
      !DateValidExtract(MAT, &mat.day, &mat.month, &mat.year, &leap, dateFormat))
    return ERInvalidInput;
  const int settIndex = Index(sett);
  if (Index(mat) <= settIndex) return ERInvalidInput;

  const bool endOfMonth = mat.day == MonthLength(mat.month, mat.year);
  Date next = mat, previous;
  int32_t after = 0;
  for (;;) {
    previous = PreviousCoupon(next, mat.day, endOfMonth, annual);
    if (Index(previous) <= settIndex) break;
    next = previous;
    ++after;
  }
  const int previousIndex = Index(previous);
  if (previousIndex < FirstDayIndex) return ERInvalidInput;

  int32_t E = annual ? 360 : 180, A;
  if (basis360) {
    A = DateDDays2(Packed(previous), Packed(sett), true);
    if (A > 1 && previous.month == 2 && previous.day == 29) A -= 1;
    if (A > 1 && previous.month == 2 && previous.day == 28) A -= 2;
  } else {
    E = Index(next) - previousIndex;
    A = settIndex - previousIndex;
  }
  Errors e = ERNone;
  const zqreal fraction = Div(Int(E - A), Int(E), e);
  Store(N, Int(after));
  Store(f, fraction);
  return e;
}
