// The engine calls behind the Geometry app's display items: graphic values opened to the object
// they draw, lists' shapes, points as numbers and circles as their diameter and angles.
#include <new>

#include "cas/app_cas.h"
#include "cas/bridge.h"
#include <giac/plot.h>
#include <giac/tex.h>

using namespace zqcas;

namespace {

// Constructs a 0 in the caller's raw storage and releases nothing already there, so the storage
// must not hold a live value. Done before any check, it leaves a valid value even when the caller
// gets false.
giac::gen &Fresh(TCasValue *out) { return *new (out) giac::gen(0); }

bool Double(const giac::gen &g, double &out) {
  const giac::gen d = giac::evalf_double(g, 1, CalculatorContext());
  if (d.type != giac::_DOUBLE_) return false;
  out = d._DOUBLE_val;
  return true;
}

// Exact coordinates are approximated too: 1/2+3*i gives 0.5 and 3. On false, x may already have
// been written.
bool Parts(const giac::gen &g, double &x, double &y) {
  giac::gen re, im;
  giac::reim(g, re, im, CalculatorContext());
  return Double(re, x) && Double(im, y);
}

}  // namespace

bool CasGraphicObject(const TCasValue *value, TCasValue *object) {
  giac::gen &result = Fresh(object);
  try {
    const giac::gen &g = AsGen(value);
    if (g.type != giac::_SYMB || g._SYMBptr->sommet != giac::at_pnt) return false;
    const giac::gen &args = g._SYMBptr->feuille;
    if (args.type != giac::_VECT || args._VECTptr->empty()) return false;
    giac::gen o = args._VECTptr->front();
    if (o.type == giac::_SYMB && o._SYMBptr->sommet == giac::at_curve) {
      const giac::gen &c = o._SYMBptr->feuille;
      if (c.type == giac::_VECT && !c._VECTptr->empty()) o = c._VECTptr->back();
    }
    result = o;
    return true;
  } catch (const std::exception &) {
    // The result goes back to 0, so that a failed call never hands out a half-made object.
    result = 0;
    return false;
  }
}

long CasListSubtype(const TCasValue *value) {
  const giac::gen &g = AsGen(value);
  return g.type == giac::_VECT ? long(g.subtype) : -1;
}

// Writes *x and *y only once both parts are known to be doubles; on false the caller's numbers are
// untouched.
bool CasComplexParts(const TCasValue *value, double *x, double *y) {
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen evaluated, re, im;
    giac::evalfdouble2reim(AsGen(value), evaluated, re, im, ctx);
    if (re.type != giac::_DOUBLE_ || im.type != giac::_DOUBLE_) return false;
    *x = re._DOUBLE_val;
    *y = im._DOUBLE_val;
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

// The diameter's end points go to ends as x, y, x, y: a diameter from -1 to 1 gives -1, 0, 1, 0.
// Missing or non-numeric angles are no failure: the call returns true with *angles false, and a1
// and a2 are then not to be read. On a false return *angles is not set.
bool CasCircleParts(const TCasValue *value, double ends[4], bool *angles, double *a1, double *a2) {
  try {
    const giac::gen &g = AsGen(value);
    if (g.type != giac::_SYMB || g._SYMBptr->sommet != giac::at_cercle) return false;
    const giac::gen &args = g._SYMBptr->feuille;
    if (args.type != giac::_VECT || args._VECTptr->empty()) return false;
    const giac::vecteur &a = *args._VECTptr;
    // The diameter may itself be wrapped in pnt, which has to come off before its two ends can be
    // reached.
    const giac::gen d = giac::remove_at_pnt(a[0]);
    if (d.type != giac::_VECT || d._VECTptr->empty()) return false;
    if (!Parts(d._VECTptr->front(), ends[0], ends[1]) || !Parts(d._VECTptr->back(), ends[2], ends[3])) return false;
    *angles = a.size() == 3 && Double(a[1], *a1) && Double(a[2], *a2);
    return true;
  } catch (const std::exception &) {
    return false;
  }
}
