// Reading a real or a date out of an object, and the sides of an equation.
#include "objects/core/buildins.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/numserv.h"
#include "decimal/constants.h"

bool NumservGetReal(const TZQObj *obj, zqreal *out) {
  if (!obj) return false;
  zqreal v;
  switch (obj->Kind()) {
    case ZQObjReal:
      v = *obj->Real()->Value();
      // The copy starts with a count of 0 instead of the one stored in the object's real.
      v.refCount = 0;
      break;
    case ZQObjInt:
      obj->Int()->Value(&v);
      break;
    case ZQObjComplex:
      // A complex counts as real only with a zero imaginary part: 3+0i gives 3, while 3+2i fails
      // and leaves out untouched.
      if (!fEQ(&obj->Complex()->Value()->im, &ZQ_0)) return false;
      v = obj->Complex()->Value()->re;
      break;
    default:
      return false;
  }
  if (out) *out = v;
  return true;
}

bool GetDate(const TZQObj *obj, zqreal *out) {
  zqreal date;
  // Without an installed checkUserDate hook no value passes as a date.
  if (!NumservGetReal(obj, &date) || !EvalHooks.numserv.checkUserDate || !EvalHooks.numserv.checkUserDate(&date))
    return false;
  if (out) *out = date;
  return true;
}

// Both sides are borrowed from obj without a new reference, so they live only as long as it does.
bool SplitOnEqual(TZQObj *obj, TZQObj **left, TZQObj **right) {
  if (!obj || obj->Kind() != ZQObjCall) return false;
  const TZQObj::SFunction *call = obj->Function();
  if (call->row != &BuildIns[BuildInsEqual] || call->ArgCount() != 2) return false;
  *left = call->Arg(0);
  *right = call->Arg(1);
  return true;
}
