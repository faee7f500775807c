// Decimal approximation of engine values: the calculator's own walk over the value, so that
// numbers are computed and rounded as 12-digit decimals where the walk reaches. The engine holds
// approximate numbers as binary doubles; each decimal result travels as the double nearest to it,
// which reads back as the same 12-digit decimal.
#include "cas/bridge.h"
#include "cas/bridge_objects.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include <giac/intg.h>

namespace zqcas {

namespace {

giac::gen Decimal(zqreal x) {
  fNorm_L(ERNone, &x);
  return giac::gen(ZQRealToDouble(&x));
}

bool IsDecimal(const giac::gen &g) { return g.type == giac::_DOUBLE_; }

zqreal RealOf(const giac::gen &g) {
  zqreal x;
  fDoubleToZQ(g._DOUBLE_val, &x);
  return x;
}

bool Is(const giac::unary_function_ptr &f, const giac::unary_function_ptr *g) { return f == *g; }

giac::gen Complex(const giac::gen &re, const giac::gen &im, const giac::context *ctx) {
  return giac::operator_plus(re, giac::operator_times(giac::cst_i, im, ctx), ctx);
}

// The sum or product of approximated terms in decimal arithmetic, each partial result rounded;
// false when a term is no decimal.
bool Fold(const giac::vecteur &terms, bool product, giac::gen &out) {
  zqreal acc = product ? ZQ_1 : ZQ_0;
  for (const giac::gen &t : terms) {
    if (!IsDecimal(t)) return false;
    const zqreal x = RealOf(t);
    zqreal r;
    fNorm_L(product ? fimul(&acc, &x, &r) : fiadd(&acc, &x, &r), &r);
    acc = r;
  }
  out = Decimal(acc);
  return true;
}

giac::gen Symbolic(const giac::gen &g, int level, const giac::context *ctx) {
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const giac::gen &a = g._SYMBptr->feuille;
  if (Is(f, giac::at_integrate) && a.type == giac::_VECT && a.subtype == giac::_SEQ__VECT && a._VECTptr->size() == 4)
    return giac::_gaussquad(a, ctx);
  if (a.type == giac::_VECT && !f.quoted()) {
    const giac::vecteur &v = *a._VECTptr;
    if (Is(f, giac::at_plus) || Is(f, giac::at_prod)) {
      giac::vecteur terms;
      for (const giac::gen &t : v) terms.push_back(DecimalApproxNoCheck(t, level, ctx));
      giac::gen folded;
      if (Fold(terms, Is(f, giac::at_prod), folded)) return folded;
      return f(giac::gen(terms, a.subtype), ctx);
    }
    if (v.size() == 2) {
      const giac::gen first = DecimalApproxNoCheck(v[0], level, ctx);
      if (Is(f, giac::at_pow) && IsDecimal(first) && v[1].type == giac::_INT_) {
        const zqreal x = RealOf(first);
        zqreal y, r;
        fi32ToZQ(v[1].val, &y);
        fNorm_L(fpow(&x, &y, &r, PowSpecialValues), &r);
        return Decimal(r);
      }
      const giac::gen second = DecimalApproxNoCheck(v[1], level, ctx);
      if (Is(f, giac::at_pow)) return giac::pow(first, second, ctx);
      if (Is(f, giac::at_rdiv)) return giac::rdiv(first, second, ctx);
      return f(giac::gen(giac::makevecteur(first, second), a.subtype), ctx);
    }
  }
  if (f.quoted()) return Is(f, giac::at_quote) ? a : giac::gen(giac::symbolic(f, a));
  return f(DecimalApproxNoCheck(a, level, ctx), ctx);
}

}  // namespace

giac::gen DecimalApproxNoCheck(const giac::gen &g, int level, const giac::context *ctx) {
  switch (g.type) {
    case giac::_INT_: {
      zqreal x;
      return Decimal(*fi32ToZQ(g.val, &x));
    }
    case giac::_ZINT: {
      zqreal x;
      fMpzToZQ(*g._ZINTptr, &x);
      return Decimal(x);
    }
    case giac::_FRAC: {
      const giac::gen num = DecimalApproxNoCheck(g._FRACptr->num, level, ctx);
      const giac::gen den = DecimalApproxNoCheck(g._FRACptr->den, level, ctx);
      if (!IsDecimal(num) || !IsDecimal(den)) return giac::rdiv(num, den, ctx);
      const zqreal n = RealOf(num), d = RealOf(den);
      zqreal r;
      fNorm_L(fidiv(&n, &d, &r), &r);
      return Decimal(r);
    }
    case giac::_DOUBLE_:
      return Decimal(RealOf(g));
    case giac::_VECT: {
      giac::vecteur items;
      items.reserve(g._VECTptr->size());
      for (const giac::gen &e : *g._VECTptr) items.push_back(DecimalApproxNoCheck(e, level, ctx));
      return giac::gen(items, g.subtype);
    }
    default:
      break;
  }
  if (giac::is_inf(g) || giac::is_undef(g)) return g;
  if (g.type == giac::_CPLX) {
    const giac::gen re = giac::re(g, ctx), im = giac::im(g, ctx);
    if (IsDecimal(re) && IsDecimal(im)) return g;
    return Complex(DecimalApproxNoCheck(re, 1, ctx), DecimalApproxNoCheck(im, 1, ctx), ctx);
  }
  if (g.type == giac::_SYMB) {
    const giac::gen r = Symbolic(g, level, ctx);
    return IsNumberValue(r) ? DecimalApproxNoCheck(r, 1, ctx) : r;
  }
  const giac::gen e = giac::evalf(g, level, ctx);
  if (e.type == giac::_DOUBLE_) return Decimal(RealOf(e));
  if (e.type == giac::_CPLX)
    return Complex(DecimalApproxNoCheck(giac::re(e, ctx), 1, ctx), DecimalApproxNoCheck(giac::im(e, ctx), 1, ctx), ctx);
  return e;
}

giac::gen DecimalApprox(const giac::gen &g, int level, const giac::context *ctx) {
  const giac::gen r = DecimalApproxNoCheck(g, level, ctx);
  if (IsDecimal(r)) {
    const zqreal x = RealOf(r);
    if (zqIsNaN(&x)) return ErrorValue("Undefined");
    if (zqIsInf(&x)) return ErrorValue("Infinity error");
  }
  return r;
}

}  // namespace zqcas
