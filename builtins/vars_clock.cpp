// Time and Date: the calculator's calendar clock as settings.
#include "builtins/vars_internal.h"
#include "decimal/convert.h"
#include "numlib/calendar.h"
#include "runtime/clock.h"

namespace {

constexpr long DateYearLeast = 2000;
constexpr long DateYearMost = 2099;
// The hours-minutes-seconds display mark of the real constructor.
constexpr unsigned char HmsMark = 2;

// The integer part of x when it fits a long.
bool WholePart(const zqreal *x, long *out) {
  zqreal whole{};
  fiIP(x, &whole);
  return fZQToInt(&whole, *out);
}

// The two decimal digits after the point of a fraction, not rounded, and the fraction left after
// them.
long NextTwoDigits(zqreal *fraction) {
  zqreal scaled{}, hundred{};
  fimul(fraction, fi32ToZQ(100, &hundred), &scaled);
  long digits = 0;
  WholePart(&scaled, &digits);
  fiFP(&scaled, fraction);
  return digits;
}

// Exam mode keeps the clock; a value that is not a real value is refused.
TZQObj *ClockValue(const TZQObj *value, zqreal *out) {
  if (CalcState == nullptr) return VarsNoCalculator();
  if (CalcState->examActive) return TZQObj::NewError(ERDisabledFunction);
  if (!VarsRealValue(value, out) || !zqIsFinite(out)) return TZQObj::NewError(ERInvalidInput);
  return nullptr;
}

}  // namespace

// Decimal hours, marked for display in hours, minutes and seconds.
TZQObj *CallTime(const TZQVarFuncDef *, const TZQObj **, long) {
  long hour, minute, second;
  KeldaGetDateTime(nullptr, nullptr, nullptr, &hour, &minute, &second, nullptr);
  zqreal seconds{}, perHour{}, hours{};
  fi64ToZQ(3600 * hour + 60 * minute + second, &seconds);
  fidiv(&seconds, fi32ToZQ(3600, &perHour), &hours);
  fNorm_L(ERNone, &hours);
  return TZQObj::NewReal(&hours, HmsMark);
}

// Decimal hours below 24, taken to whole seconds digit by digit. A negative time is refused.
TZQObj *SetTime(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  zqreal x{};
  if (TZQObj *refused = ClockValue(value, &x)) return refused;
  zqreal limit{};
  if (zqIsNeg(&x) || !fLT(&x, fi32ToZQ(24, &limit))) return TZQObj::NewError(ERInvalidInput);
  const zqreal hms = fToHMS(&x);
  long hours = 0;
  WholePart(&hms, &hours);
  zqreal fraction{};
  fiFP(&hms, &fraction);
  const long minutes = NextTwoDigits(&fraction);
  const long seconds = NextTwoDigits(&fraction);
  if (!KeldaSetDateTime(-1, -1, -1, hours, minutes, seconds)) return TZQObj::NewError(ERInvalidInput);
  return value;
}

// The date as the real YYYY.MMDD.
TZQObj *CallDate(const TZQVarFuncDef *, const TZQObj **, long) {
  long year, month, day;
  KeldaGetDateTime(&year, &month, &day, nullptr, nullptr, nullptr, nullptr);
  zqreal digits{}, scale{}, date{};
  fi64ToZQ(year * 10000 + month * 100 + day, &digits);
  fidiv(&digits, fi32ToZQ(10000, &scale), &date);
  return TZQObj::NewReal(&date);
}

// YYYY.MMDD with a year from 2000 to 2099 and a date that exists.
TZQObj *SetDate(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  zqreal x{};
  if (TZQObj *refused = ClockValue(value, &x)) return refused;
  long year = 0;
  if (!WholePart(&x, &year) || year < DateYearLeast || year > DateYearMost) {
    return TZQObj::NewError(ERInvalidInput);
  }
  zqreal fraction{};
  fiFP(&x, &fraction);
  const long month = NextTwoDigits(&fraction);
  const long day = NextTwoDigits(&fraction);
  bool leap;
  if (!DateValid(unsigned(day), unsigned(month), unsigned(year), &leap, false) ||
      !KeldaSetDateTime(year, month, day, -1, -1, -1)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  return value;
}
