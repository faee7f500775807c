// CONVERT: dispatch between the forms, unit conversion and temperature scales.
#include "builtins/arith_internal.h"
#include "builtins/unitcmd_internal.h"
#include "decimal/convert.h"
#include "objects/units/unit.h"

namespace {

// The row of the kelvin, first of the four temperature scales K, Rankine, °C, °F.
long KelvinRow() {
  // The row is looked up by name, so the table may shift as a whole, but ScaleOffset needs the
  // four scales to stay adjacent and in order.
  const wchar_t *text = L"K";
  return FindUnit(&text);
}

// The scale offset (0 K, 1 Rankine, 2 °C, 3 °F) of a single factor without prefix and power 1;
// -1 for a single factor of another unit, -2 for anything else.
long ScaleOffset(const TZQObj *u, long kelvin) {
  const TZQObj::SUnit *unit = u->Unit();
  const signed char *f = unit->Factors();
  if (unit->factorBytes != 3 || f[0] != UnitNoPrefix || f[2] != 1) return -2;
  // Factors are signed chars, so a row above 127 is stored as a negative number and needs the
  // cast. With kelvin at row 10, row 12 gives 2, which is °C.
  const long offset = static_cast<unsigned char>(f[1]) - kelvin;
  return offset >= 0 && offset <= 3 ? offset : -1;
}

// A real constant numerator / 100.
TZQObj *Hundredths(long numerator) {
  // Dividing two whole numbers as zqreal avoids a floating-point literal: 27315 becomes 273.15.
  zqreal a, hundred, r;
  fi64ToZQ(numerator, &a);
  fi64ToZQ(100, &hundred);
  fidiv(&a, &hundred, &r);
  return TZQObj::NewReal(&r, 0, true);
}

// value op constant, the constant given in hundredths; releases nothing of value.
TZQObj *Step(TZQEvaluate op, const TZQObj *value, long hundredths) {
  TZQObj *c = Hundredths(hundredths);
  if (c->IsError()) return c;
  c->IncRef();
  TZQObj *r = ArithCall(op, value, c);
  TZQObj::Release(c);
  return r;
}

// Two steps: (value op1 c1) op2 c2.
TZQObj *Steps(const TZQObj *value, TZQEvaluate op1, long c1, TZQEvaluate op2, long c2) {
  TZQObj *first = Step(op1, value, c1);
  // A failed first step is returned as the result, and the second is not run.
  if (first->IsError()) return first;
  first->IncRef();
  TZQObj *r = Step(op2, first, c2);
  TZQObj::Release(first);
  return r;
}

// The case label is the two scale offsets written as digits, so 23 is °C to °F: 100 * 1.8 + 32 =
// 212. The caller has already handled equal scales and the pair K and Rankine, which leaves only
// 32, °F to °C, for the default: (212 - 32) / 1.8 = 100.
TZQObj *ConvertScaleValue(const TZQObj *v, long from, long to) {
  switch (10 * from + to) {
    case 2:
      return Step(CallSubtract, v, 27315);
    case 3:
      return Steps(v, CallMultiply, 180, CallSubtract, 45967);
    case 12:
      return Steps(v, CallSubtract, 49167, CallDivide, 180);
    case 13:
      return Step(CallSubtract, v, 45967);
    case 20:
      return Step(CallAdd, v, 27315);
    case 21:
      return Steps(v, CallMultiply, 180, CallAdd, 49167);
    case 23:
      return Steps(v, CallMultiply, 180, CallAdd, 3200);
    case 30:
      return Steps(v, CallAdd, 45967, CallDivide, 180);
    case 31:
      return Step(CallAdd, v, 45967);
    default:
      return Steps(v, CallSubtract, 3200, CallDivide, 180);
  }
}

bool IsUnit(const TZQObj *o) { return o->Kind() == ZQObjUnit; }

}  // namespace

TZQObj *UnitCmdConvertTemperature(const TZQObj *u, const TZQObj *target) {
  const long kelvin = KelvinRow();
  const long from = ScaleOffset(u, kelvin);
  const long to = ScaleOffset(target, kelvin);
  if (from == -2 || to == -2) return TZQObj::NewError(ERInconsistentUnits);
  if (from < 0 || to < 0) return TZQObj::NewError(ERInvalidInput);
  // The same scale on both sides answers the argument itself, not a new object.
  if (from == to) return const_cast<TZQObj *>(u);
  // A sum of 1 means K and Rankine in either order. Both start at absolute zero, so a ratio is
  // enough and no offset is needed.
  if (from + to == 1) return UnitCmdConvertGeneral(u, target);
  return UnitCmdWrapLike(target, ConvertScaleValue(u->Unit()->value, from, to));
}

TZQObj *UnitCmdConvertGeneral(const TZQObj *u, const TZQObj *target) {
  zqreal mu, mt, ratio;
  const unsigned long long su = u->Unit()->GetUBaseMultiplier(&mu);
  const unsigned long long st = target->Unit()->GetUBaseMultiplier(&mt);
  if (su == UnitSignatureInvalid || st == UnitSignatureInvalid) {
    return TZQObj::NewError(EROverflow);
  }
  if (su != st) return TZQObj::NewError(ERInconsistentUnits);
  // The value is divided by target over source. For 5 km into m, mu is 1000 and mt is 1, so the
  // ratio is 0.001 and 5 / 0.001 gives 5000. A result that is merely inexact is accepted.
  const Errors e = fidiv(&mt, &mu, &ratio);
  if (e > ERInexact) return TZQObj::NewError(e);
  TZQObj *divisor = TZQObj::NewReal(&ratio, 0, true);
  if (divisor->IsError()) return divisor;
  divisor->IncRef();
  TZQObj *value = ArithCall(CallDivide, u->Unit()->value, divisor);
  TZQObj::Release(divisor);
  return UnitCmdWrapLike(target, value);
}

TZQObj *CallCONVERT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n >= 2 && args[1]->Kind() == ZQObjString) {
    // Null means that the string names no form; control then goes on to the unit rules below.
    TZQObj *other = UnitCmdConvertOther(args, n);
    if (other != nullptr) return other;
  }
  const TZQObj *u = args[0];
  const TZQObj *target = args[1];
  // IsUnit is tested first in each pair, so UnitHasTemperature is asked only about unit values.
  const bool temperature = (IsUnit(u) && UnitHasTemperature(u)) || (IsUnit(target) && UnitHasTemperature(target));
  if (!IsUnit(u)) return TZQObj::NewError(ERBadArguementType);
  // Temperatures branch off before the general conversion, which works by ratio alone and would
  // lose the offsets.
  if (temperature) {
    if (!IsUnit(target)) return TZQObj::NewError(ERInconsistentUnits);
    return UnitCmdConvertTemperature(u, target);
  }
  if (!IsUnit(target)) {
    if (u->Unit()->GetUBaseMultiplier(nullptr) == 0) return u->Unit()->value;
    return TZQObj::NewError(ERBadArguementType);
  }
  return UnitCmdConvertGeneral(u, target);
}
