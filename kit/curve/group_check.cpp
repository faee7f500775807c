/*
 * Tests the argument's kind, then its digit, then the group count, and writes *index only when all
 * three pass.
 */
#include "kit/curve/group_check.h"

#include "objects/eval/numserv.h"

TZQObj *GroupOf(const TZQObj *arg, long groups, long *index) {
  zqreal v;
  const bool integer = arg->Kind() == ZQObjInt ||
                       (arg->Kind() == ZQObjReal && NumservGetReal(arg, &v) && zqIsFinite(&v) && fiInteger(&v));
  if (!integer) return ZQStaticError(ERBadArguementType);
  long long k = 0;
  if (!arg->GetInteger(&k, true) || k < 0 || k > 9) return ZQStaticError(ERooBounds);
  // Digits 1 to 9 give 0 to 8 and 0 gives 9, so with 5 groups digit 0 is refused below.
  const long g = k == 0 ? 9 : long(k) - 1;
  if (g >= groups) return ZQStaticError(ERooBounds);
  *index = g;
  return nullptr;
}
