// The x at which a fitted polynomial takes a given value.
#include "numlib/stats_internal.h"
#include "numlib/stats_predict.h"

using namespace statx;

namespace {

struct Target {
  int order;
  const zqreal *coefs;
  zqreal y;
};

// p(x) rounded to 12 digits, minus the target value.
void Difference(const zqreal *x, void *data, zqreal *out) {
  const Target *t = static_cast<const Target *>(data);
  Errors ignored = ERNone;
  *out = Sub(Round(PolyValue(t->order, t->coefs, *x, ignored)), t->y, ignored);
}

}  // namespace

Errors sPredictXPoly(int order, const zqreal *coefs, const zqreal *y, zqreal *x, ZeroFinderProgress cancel) {
  *x = ZQ_NaN;
  if (order < 0) return ERInvalidInput;
  Target target{order, coefs, *y};
  zqreal best = ZQ_0, other = ZQ_0;
  const Errors code = ZeroFinder(&ZQ_0, &ZQ_0, Difference, cancel, &target, &best, &other);
  if (code == ERUserBreak) return code;
  *x = Round(best);
  return code;
}
