// DDAYS, DATEADD and DAYOFWEEK on dates written YYYY.MMDD.
#include "builtins/number_internal.h"
#include "decimal/constants.h"
#include "numlib/calendar.h"

namespace {

// The argument as a date number MM.DDYYYY, when it is a real number written as a valid YYYY.MMDD.
bool DateArgument(const TZQObj *o, zqreal *date) { return NumberValue(o, date) && DateFromYMD(date); }

}  // namespace

TZQObj *CallDDAYS(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal d1, d2, r = ZQ_0;
  if (!DateArgument(args[0], &d1) || !DateArgument(args[1], &d2)) {
    return ZQStaticError(ERInvalidInput);
  }
  const Errors e = DateDDays(&d1, &d2, &r, false, false);
  if (e != ERNone) return ZQStaticError(ERInvalidInput);
  return NumberRealResult(e, &r);
}

TZQObj *CallDATEADD(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal d, later = ZQ_0, r;
  int days;
  if (!DateArgument(args[0], &d) || !args[1]->GetInteger(&days)) {
    return ZQStaticError(ERInvalidInput);
  }
  if (DatePlus(&d, days, &later, false, false) != ERNone || DateToYMD(&later, &r) != ERNone) {
    return ZQStaticError(ERInvalidInput);
  }
  return NumberRealResult(ERNone, &r);
}

TZQObj *CallDAYOFWEEK(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal d;
  if (!DateArgument(args[0], &d)) return ZQStaticError(ERInvalidInput);
  // The calendar refuses with a negative code; a refused date is an invalid argument, not a day.
  const int day = DateDayOfWeek(&d, false);
  if (day < 1) return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(day);
}
