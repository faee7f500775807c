/*
 * Builds and transforms formulas through counted handles, and evaluates them to reals. Each
 * building step wraps the object it gets in a new handle, so intermediate trees are freed when
 * their handles leave scope. Operand errors are passed on instead of being built into a larger
 * call. The accelerator reduces an object step by step, sending calls through one environment that
 * it creates on first use and cleans around each evaluation. Once an evaluation ends in a stop
 * error, that accelerator answers not-a-number from then on.
 */
#include "objects/eval/zqobj.h"

#include <cwchar>
#include <utility>

#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/vardef.h"
#include "objects/eval/expand.h"
#include "objects/eval/numserv.h"

namespace {

TZQObj *NaNObject() { return ZQStaticReal(&ZQ_NaN); }

// The error an operand passes on: heap errors (which carry text) as the shared code 55 object.
TZQObj *PassedError(TZQObj *obj) {
  if (obj == nullptr || !obj->IsError()) return nullptr;
  return obj->IsHeap() ? ZQStaticError(ERInvalidObject) : obj;
}

bool IsRowCall(const TZQObj *obj, const wchar_t *name) {
  return obj->Kind() == ZQObjCall && obj->Function()->row != nullptr && obj->Function()->row->name != nullptr &&
         wcscmp(obj->Function()->row->name, name) == 0;
}

// The expansion's argument rule: comparisons, AND, OR and IFTE always, other rows by their mask.
bool ExpandArgument(const TZQObj *call, long index, const uint8_t *, const TZQObj *) {
  const TZQVarFuncDef *row = call->Function()->row;
  if (row == nullptr) return true;
  static const wchar_t *const Always[] = {L"<=", L"<", L">=", L">", L"≤", L"≥", L"AND", L"OR", L"IFTE"};
  for (const wchar_t *name : Always)
    if (row->name != nullptr && wcscmp(row->name, name) == 0) return true;
  // The mask is read for the first 16 arguments only. With a mask of 5, arguments 0 and 2 pass and
  // argument 1 does not, while index 16 and above pass regardless.
  return index >= 16 || (row->evalMask >> index & 1) != 0;
}

// Drops the work's reference on current; the given object keeps its count (it is not freed here).
void DropStep(const TZQObj *current, const TZQObj *given) {
  if (current == given)
    current->DecRef();
  else
    TZQObj::Release(current);
}

// False keeps an object from being expanded, here the calls of X and Y.
bool LeaveXY(const TZQObj *obj, long *, void *) { return !(IsRowCall(obj, L"X") || IsRowCall(obj, L"Y")); }

}  // namespace

zqObj::zqObj() : obj_(NaNObject()) {}
zqObj::zqObj(TZQObj *obj) : obj_(Keep(obj != nullptr ? obj : NaNObject())) {}
zqObj::zqObj(const zqreal &value) : zqObj(TZQObj::NewReal(&value)) {}
zqObj::zqObj(const zqObj &a, const zqObj &b) : zqObj(TZQObj::NewList(a.Get(), b.Get())) {}

void zqObj::SetTo(TZQObj *obj) { *this = zqObj(obj); }

zqObj zqObj::Adopt(TZQObj *obj) {
  zqObj h;
  // The default object being overwritten is never counted, so it needs no release, and obj brings
  // its own reference along.
  if (obj != nullptr) h.obj_ = obj;
  return h;
}

TZQObj *zqObj::HandOver() {
  TZQObj *obj = std::exchange(obj_, NaNObject());
  // DecRef rather than Release, so the object survives even at count 0. The caller must then hold,
  // return or discard it.
  obj->DecRef();
  return obj;
}

// Compares addresses, so a separate real object whose value is not-a-number is not the default.
bool zqObj::IsDefault() const { return Get() == NaNObject(); }

zqObj zqObj::Variable(const wchar_t *text) {
  zqObj h;
  h.Parse(text);
  return h;
}

bool zqObj::Parse(const wchar_t *text) {
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
  if (parsed->IsError()) {
    parsed->Delete();
    return false;
  }
  SetTo(parsed);
  return true;
}

zqreal zqObj::AsReal() const {
  zqreal r = ZQ_NaN;
  if (!NumservGetReal(Get(), &r)) return ZQ_NaN;
  return r;
}

zqObj zqObj::Nullary(long row) { return zqObj(TZQObj::NewFuncVar(&BuildIns[row], nullptr, nullptr)); }

zqObj zqObj::Unary(long row) const {
  if (TZQObj *e = PassedError(Get())) return zqObj(e);
  return zqObj(TZQObj::NewFuncVar(&BuildIns[row], Get(), nullptr));
}

zqObj zqObj::Binary(long row, const zqObj &other) const {
  if (TZQObj *e = PassedError(Get())) return zqObj(e);
  if (TZQObj *e = PassedError(other.Get())) return zqObj(e);
  return zqObj(TZQObj::NewFuncVar(&BuildIns[row], Get(), other.Get()));
}

TZQObj *zqObj::Err() const { return PassedError(Get()); }

zqObj zqObj::Replace(const zqObj &a, const zqObj &b) const {
  if (a.IsDefault()) return *this;
  return zqObj(TZQObj::PointerReplace(Get(), a.Get(), b.Get()));
}

zqObj zqObj::Replace(const zqObj &a, const zqObj &b, const zqObj &c, const zqObj &d) const {
  if (a.IsDefault()) return *this;
  // The two lists correspond by position: a goes with b, and c with d.
  const zqObj whats(a, c);
  const zqObj withs(b, d);
  return zqObj(TZQObj::PointerReplace(Get(), whats.Get(), withs.Get(), true));
}

zqObj zqObj::Expanded(bool keepXY) const {
  CEvalFunctionality expander;
  expander.argumentFilter = ExpandArgument;
  if (keepXY) expander.objectCallback = LeaveXY;
  return zqObj(expander.Eval(Get(), NumservExpansionDepth));
}

zqObj zqObj::DerivativeWRT(const zqObj &variable) const {
  if (TZQObj *e = PassedError(Get())) return zqObj(e);
  return zqObj(SymbolicDerive(Get(), variable.Get()));
}

zqreal zqObj::IntegrateToNumber(const zqObj &variable, const zqreal &low, const zqreal &high) const {
  // The leading :: reaches the global function, which the member of the same name hides.
  return ::IntegrateToNumber(Get(), variable.Get(), &low, &high);
}

zqObj zqObj::AsZeroFunction() const {
  if (IsRowCall(Get(), L"=") || IsRowCall(Get(), L"==")) {
    const zqObj left(Get()->Function()->Arg(0));
    const zqObj right(Get()->Function()->Arg(1));
    // An error on either side comes back from Binary as the result.
    return left.Binary(BuildInsSubtract, right);
  }
  if (TZQObj *e = PassedError(Get())) return zqObj(e);
  return zqObj(ZQStaticError(ERInvalidObject));
}

// ---- Accelerator --------------------------------------------------------------------------------

zqObj::CEvalAccel::~CEvalAccel() {
  TZQObj::Release(unit);
  // The environment is deleted only if its init succeeded. A failed init leaves the flag at 0, so
  // the next call tries again.
  if (environmentReady) environment.Delete();
}

TZQObj *zqObj::CEvalAccel::EvalCall(const TZQObj *call) {
  if (!environmentReady) {
    if (!environment.init()) return ZQStaticError(ERInsufisantMemory);
    environmentReady = 1;
  } else {
    environment.Clean();
  }
  environment.flags |= EvalFlagApproximate | EvalFlagAccelerated;
  TZQObj *r = SubEval(call, &environment);
  // Holds the result while the environment is cleaned, in case that gives up the last other
  // reference. DecRef then returns it without freeing it.
  r->IncRef();
  environment.Clean();
  r->DecRef();
  return r;
}

TZQObj *zqObj::CEvalAccel::Dimensionless(const TZQObj *unitValue) {
  if (unit == nullptr) {
    TZQObj *parsed = TZQObj::Parse(L"1_(m/m)", nullptr, nullptr, nullptr, nullptr, false, true);
    if (parsed->Kind() != ZQObjUnit) {
      parsed->Delete();
      return nullptr;
    }
    parsed->IncRef();
    // Parsed once and kept as the reference for later conversions, until the destructor releases
    // it.
    unit = parsed;
  }
  // The unit's factor to the dimensionless unit, when it has no dimension.
  zqreal own, none, factor;
  if (unitValue->Unit()->GetUBaseMultiplier(&own) != unit->Unit()->GetUBaseMultiplier(&none)) return nullptr;
  // An inexact quotient is accepted, but any higher code rejects the unit. With own 1000 and none
  // 1 the factor is 1000, so a value of 5 becomes the product 1000 * 5.
  if (fNorm_L(fidiv(&own, &none, &factor), &factor) > ERInexact) return nullptr;
  // This product is a call that is not yet evaluated, so Eval needs a further step for it.
  return TZQObj::NewFuncVar(&BuildIns[BuildInsMultiply], TZQObj::NewReal(&factor), unitValue->Unit()->value);
}

zqreal zqObj::CEvalAccel::Eval(const TZQObj *obj) {
  if (stopped || obj == nullptr) return ZQ_NaN;
  obj->IncRef();
  const TZQObj *current = obj;
  // Three steps cover the longest expected path: a call gives a unit value, the unit becomes a
  // product, and the product gives a real.
  for (int step = 0; step < 3; ++step) {
    TZQObj *next = nullptr;
    if (current->Kind() == ZQObjUnit) {
      next = Dimensionless(current);
      // A unit with a dimension stays current and ends as not-a-number below.
      if (next == nullptr) break;
    } else if (current->Kind() == ZQObjCall) {
      next = EvalCall(current);
    } else {
      break;
    }
    // The new object is held before the old one is dropped, because it may be the same object or a
    // part of it.
    next->IncRef();
    DropStep(current, obj);
    current = next;
  }
  zqreal r = ZQ_NaN;
  // The code is read while current is still held, and nothing resets stopped afterwards.
  if (current->IsError() && current->Error()->Code() == ERBreakContinueKill) stopped = 1;
  if (!NumservGetReal(current, &r)) r = ZQ_NaN;
  DropStep(current, obj);
  return r;
}

zqreal zqObj::CEvalAccel::EvalNewCall(TZQObj *call) {
  // Eval leaves the count of its argument as it was, so without this handle the new call would
  // never be freed.
  const zqObj held(call);
  return Eval(held.Get());
}

zqreal zqObj::CEvalAccel::Eval(long n) { return EvalNewCall(TZQObj::NewFuncVar(&BuildIns[n], nullptr, nullptr)); }

zqreal zqObj::CEvalAccel::Eval(long n, const zqreal &x) {
  // The handle keeps the operand alive until the call using it has been evaluated and released.
  const zqObj a(x);
  return EvalNewCall(TZQObj::NewFuncVar(&BuildIns[n], a.Get(), nullptr));
}

zqreal zqObj::CEvalAccel::Eval(long n, const zqreal &x, const zqreal &y) {
  const zqObj a(x), b(y);
  return EvalNewCall(TZQObj::NewFuncVar(&BuildIns[n], a.Get(), b.Get()));
}
