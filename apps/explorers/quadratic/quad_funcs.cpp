// SOLVE(a, b, c): the real roots of aX²+bX+c in ascending order (complex ones while the calculator
// allows complex results), the root of the linear equation when a is 0, or the text saying that
// every X or none solves it; DELTA(a, b, c): the discriminant b²-4ac.
#include <utility>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"

namespace quadexpapp {

namespace {

// The three arguments as reals; false when one is no real.
bool Coefficients(const TZQObj **args, long count, zqreal *out) {
  if (count != 3) return false;
  for (long i = 0; i < 3; ++i) {
    unsigned long long packed = 0;
    if (args[i] == nullptr || !args[i]->GetReal(&packed) || packed == PZQ_NaN) return false;
    fUnpack(packed, &out[i]);
  }
  return true;
}

zqreal Discriminant(const zqreal &a, const zqreal &b, const zqreal &c) {
  return zq::Sub(zq::Mul(b, b), zq::Mul(zq::Mul(a, c), zq::FromLong(4)));
}

// Zero without a sign.
zqreal Unsigned(const zqreal &v) { return zqIsFinite(&v) && zqIsZero(&v) ? ZQ_0 : v; }

TZQObj *Real(const zqreal &v) {
  zqreal r = zq::Round12(v);
  r = Unsigned(r);
  return TZQObj::NewReal(&r);
}

TZQObj *Text(uint32_t id) { return TZQObj::NewString(classroom::Text(id), -1); }

}  // namespace

TZQObj *QuadSolve(const TZQVarFuncDef *, const TZQObj **args, long count) {
  zqreal k[3];
  if (!Coefficients(args, count, k)) return ZQStaticError(ERInvalidInput);
  const zqreal &a = k[0], &b = k[1], &c = k[2];
  const bool aZero = zqIsZero(&a), bZero = zqIsZero(&b);
  if (aZero && bZero) return Text(zqIsZero(&c) ? 4116 : 4117);
  if (aZero) return Real(zq::Neg(zq::Round12(zq::Div(c, b))));
  const zqreal d = Discriminant(a, b, c);
  const zqreal twoA = zq::Mul(ZQ_2, a);
  const zqreal minusB = zq::Neg(b);
  if (zqIsZero(&d)) return Real(zq::Div(minusB, twoA));
  if (d.kind < 0 && CalcComplexMode()) {
    // The square root of the negative D is i·√(−D).
    zqreal root;
    const zqreal minusD = zq::Neg(d);
    fisqrt(&minusD, &root);
    zqreal re = Unsigned(zq::Round12(zq::Div(minusB, twoA)));
    zqreal im1 = Unsigned(zq::Round12(zq::Div(root, twoA)));
    zqreal im2 = Unsigned(zq::Neg(im1));
    TZQObj *first = TZQObj::NewComplex(&re, &im1);
    TZQObj *second = TZQObj::NewComplex(&re, &im2);
    return TZQObj::NewList(first, second);
  }
  zqreal root;
  if (const Errors e = fisqrt(&d, &root); e != ERNone) return TZQObj::NewError(e);
  zqreal x1 = Unsigned(zq::Round12(zq::Div(zq::Add(minusB, root), twoA)));
  zqreal x2 = Unsigned(zq::Round12(zq::Div(zq::Sub(minusB, root), twoA)));
  if (zq::LT(x2, x1)) std::swap(x1, x2);
  return TZQObj::NewList(TZQObj::NewReal(&x1), TZQObj::NewReal(&x2));
}

TZQObj *QuadDelta(const TZQVarFuncDef *, const TZQObj **args, long count) {
  zqreal k[3];
  if (!Coefficients(args, count, k)) return ZQStaticError(ERInvalidInput);
  zqreal d = Discriminant(k[0], k[1], k[2]);
  const Errors e = fNorm_L(ERNone, &d);
  d = Unsigned(d);
  return TZQObj::NewReal(e, &d);
}

}  // namespace quadexpapp
