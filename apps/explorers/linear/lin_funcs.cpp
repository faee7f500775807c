// SolveForSlope(x1, y1, x2, y2): the slope of the line through two points; SolveForYIntercept(p,
// q, r): q - p·r, the Y-intercept of the line of slope p through a point (r, q).
#include "apps/explorers/linear/lin_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "objects/core/object.h"

namespace linexpapp {

namespace {

bool Reals(const TZQObj **args, long count, long wanted, zqreal *out) {
  if (count != wanted) return false;
  for (long i = 0; i < wanted; ++i) {
    unsigned long long packed = 0;
    if (args[i] == nullptr || !args[i]->GetReal(&packed) || packed == PZQ_NaN) return false;
    fUnpack(packed, &out[i]);
  }
  return true;
}

TZQObj *Real(zqreal v) {
  v = zq::Round12(v);
  if (zqIsFinite(&v) && zqIsZero(&v)) v = ZQ_0;
  return TZQObj::NewReal(&v);
}

}  // namespace

TZQObj *SolveForSlope(const TZQVarFuncDef *, const TZQObj **args, long count) {
  zqreal p[4];
  if (!Reals(args, count, 4, p) || zq::EQ(p[0], p[2])) return ZQStaticError(ERInfiniteResult);
  return Real(zq::Div(zq::Sub(p[3], p[1]), zq::Sub(p[2], p[0])));
}

TZQObj *SolveForYIntercept(const TZQVarFuncDef *, const TZQObj **args, long count) {
  zqreal p[3];
  if (!Reals(args, count, 3, p)) return ZQStaticError(ERInvalidInput);
  return Real(zq::Sub(p[1], zq::Mul(p[0], p[2])));
}

}  // namespace linexpapp
