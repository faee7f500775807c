// The polar constructor r∡θ: the sine and cosine of two floats are computed in the calculator's
// decimal reals, so that the parts are the calculator's 12-digit values; the engine carries them
// as the nearest doubles.
#include "cas/calc_commands.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include <giac/prog.h>
#include <giac/rpn.h>

namespace zqcas {

namespace {

// The unit of the engine text "_deg", "_grad" or "_rad" in the context.
giac::gen UnitOf(const char *text, const giac::context *ctx) {
  const giac::gen g(text, ctx);
  if (g.is_symb_of_sommet(giac::at_unit) && g._SYMBptr->feuille.type == giac::_VECT &&
      g._SYMBptr->feuille._VECTptr->size() == 2)
    return g._SYMBptr->feuille._VECTptr->back();
  return g;
}

// r·exp(i·θ) for an angle with a unit of angle; false for any other unit.
bool WithAngleUnit(const giac::gen &r, const giac::gen &theta, const giac::context *ctx, giac::gen &out) {
  if (!theta.is_symb_of_sommet(giac::at_unit)) return false;
  const giac::gen &parts = theta._SYMBptr->feuille;
  if (parts.type != giac::_VECT || parts._VECTptr->size() != 2) return false;
  const giac::gen &v = parts._VECTptr->front(), &u = parts._VECTptr->back();
  giac::gen radians;
  if (u == UnitOf("_deg", ctx)) {
    radians = giac::rdiv(v * giac::cst_pi, giac::gen(180), ctx);
  } else if (u == UnitOf("_grad", ctx)) {
    radians = giac::rdiv(v * giac::cst_pi, giac::gen(200), ctx);
  } else if (u == UnitOf("_rad", ctx)) {
    radians = v;
  } else {
    return false;
  }
  out = r * giac::exp(giac::cst_i * radians, ctx);
  return true;
}

TAngleMode AngleModeOf(const giac::context *ctx) {
  if (giac::angle_radian(ctx)) return AngleRadians;
  return giac::angle_degree(ctx) ? AngleDegrees : AngleGrads;
}

// r·cos θ + i·r·sin θ in 12-digit decimal reals.
giac::gen DecimalPolar(double r, double theta, const giac::context *ctx) {
  zqreal zr, zt, s, c, re, im;
  fDoubleToZQ(r, &zr);
  fDoubleToZQ(theta, &zt);
  const TAngleMode mode = AngleModeOf(ctx);
  fitrig(&zt, &s, TrigSin, mode);
  fitrig(&zt, &c, TrigCos, mode);
  fNorm_L(fimul(&c, &zr, &re), &re);
  fNorm_L(fimul(&s, &zr, &im), &im);
  return giac::gen(ZQRealToDouble(&re), ZQRealToDouble(&im));
}

}  // namespace

giac::gen PolarComplex(const giac::gen &g, const giac::context *ctx) {
  if (IsErrorValue(g)) return g;
  if (g.type != giac::_VECT || g._VECTptr->size() != 2) return ArgumentValueError();
  giac::gen unitAnswer;
  if (WithAngleUnit(g._VECTptr->front(), g._VECTptr->back(), ctx, unitAnswer)) return unitAnswer;
  const giac::gen theta = giac::evalf(g._VECTptr->back(), 1, ctx);
  const giac::gen r = giac::evalf(g._VECTptr->front(), 1, ctx);
  giac::gen value;
  if (theta.type == giac::_DOUBLE_ && r.type == giac::_DOUBLE_) {
    value = DecimalPolar(r._DOUBLE_val, theta._DOUBLE_val, ctx);
  } else {
    giac::gen radians = theta;
    if (!giac::angle_radian(ctx))
      radians = giac::rdiv(theta * giac::m_pi(ctx), giac::gen(giac::angle_degree(ctx) ? 180 : 200), ctx);
    value = r * giac::exp(giac::cst_i * radians, ctx);
  }
  if (value.type == giac::_CPLX) {
    *giac::complex_display_ptr(value) = 1;
    return value;
  }
  giac::gen self;
  if (giac::calc_mode(ctx) == 1 && zqcas::CasIsBuildInFunction("ggb_ang", self) && self.type == giac::_FUNC)
    return giac::symbolic(*self._FUNCptr, g);
  return giac::symbolic(giac::at_polar_complex, g);
}

}  // namespace zqcas
