// The owning object handle: the one object holder of the tree, with which formulas are built and
// transformed; and the reusable evaluator that turns a formula into a real as fast as the object
// system allows.
//
// A handle holds one reference on an object, taken when the handle is made and given back on every
// path out of its scope, as an evaluation frame holds its arguments. It follows the object
// reference rules: a copy takes one more reference, and the last holder of a heap object frees it.
// Shared statics pass through unchanged, as every count operation skips them. A handle is never
// empty: the default handle (and one made from null) holds the shared not-a-number real, which is
// never counted, and a moved handle is copied, so it stays full. Code that must tell "nothing"
// apart tests IsDefault() where the object comes from a constructor, the parser or a call (none
// of which makes the shared not-a-number), and keeps the raw pointer beside the handle otherwise. Code outside the
// object library takes and gives back references only through this handle, including the raw object slots of shared
// records (Store, Clear, Keep, Drop) and the freeing of an object nobody came to hold (Discard).
//
// The accelerator keeps one evaluation environment between calls instead of building one per
// evaluation, which is what plotting and tables need.
#pragma once

#include <utility>

#include "decimal/zqreal.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"

class zqObj {
 public:
  zqObj();
  // Shares the object (one more reference). There is no move: a moved handle is copied.
  zqObj(const zqObj &other) : obj_(Keep(other.obj_)) {}
  // Takes a reference on obj (null holds not-a-number).
  explicit zqObj(TZQObj *obj);
  explicit zqObj(const zqreal &value);
  // A new two-element list of the two objects.
  zqObj(const zqObj &a, const zqObj &b);
  ~zqObj() { TZQObj::Release(obj_); }
  // By value: the new reference is taken before the old one is given back, so assigning a handle
  // the object it already holds (or one of that object's children) frees nothing.
  zqObj &operator=(zqObj other) noexcept {
    std::swap(obj_, other.obj_);
    return *this;
  }

  // Takes a reference on the new object first, then releases the old one.
  void SetTo(TZQObj *obj);
  TZQObj *Get() const { return obj_; }
  TZQObj *operator->() const { return obj_; }
  // Whether the handle holds the shared not-a-number default.
  bool IsDefault() const;

  // Takes over a reference taken earlier (with Keep, or handed over by the caller) without another.
  static zqObj Adopt(TZQObj *obj);
  // Gives up the reference without freeing and holds not-a-number again: the object goes back to
  // the caller as it came (a new object with count 0 again), for a function that returns it.
  TZQObj *HandOver();

  // A raw slot of a shared record holding one reference: value's reference is taken before the
  // slot's old object is given back.
  static void Store(TZQObj *&slot, TZQObj *value) { TZQObj::Release(std::exchange(slot, Keep(value))); }
  static void Clear(TZQObj *&slot) { TZQObj::Release(std::exchange(slot, nullptr)); }
  // A matrix slot keeps the matrix object by its payload, which is the object itself.
  static void Store(TZQMatrice *&slot, TZQObj *matrix) { Store(reinterpret_cast<TZQObj *&>(slot), matrix); }
  static void Clear(TZQMatrice *&slot) { Clear(reinterpret_cast<TZQObj *&>(slot)); }
  // Takes a reference kept outside any handle (a slot filled later, an object owed to the caller
  // with its reference) and gives obj back; null passes.
  static TZQObj *Keep(TZQObj *obj) {
    if (obj != nullptr) obj->IncRef();
    return obj;
  }
  // Gives back a reference taken with Keep; the last one frees the object.
  static void Drop(const TZQObj *obj) { TZQObj::Release(obj); }
  // Frees an object that nobody holds (count 0); held objects, statics and null are left alone.
  static void Discard(const TZQObj *obj) {
    if (obj != nullptr) obj->Delete();
  }

  // The object parsed from text (a name gives its variable reference); not-a-number when the text
  // does not parse.
  static zqObj Variable(const wchar_t *text);
  // Parses text; false (the handle unchanged) on a parse error.
  bool Parse(const wchar_t *text);
  // The held object's real value; not-a-number when it has none.
  zqreal AsReal() const;

  // A call of built-in row `row` without arguments, on the held object, on (held, other). An error
  // operand is the result instead (a heap error reported as the shared code 55 object).
  static zqObj Nullary(long row);
  zqObj Unary(long row) const;
  zqObj Binary(long row, const zqObj &other) const;
  // The held error object (a heap one as the shared code 55 object), or null.
  TZQObj *Err() const;

  // A copy with every occurrence of a replaced by b; the held object itself when a is the default.
  zqObj Replace(const zqObj &a, const zqObj &b) const;
  // Both pairs in one pass.
  zqObj Replace(const zqObj &a, const zqObj &b, const zqObj &c, const zqObj &d) const;
  // Definitions expanded to depth 40; with keepXY the calls of X and Y stay.
  zqObj Expanded(bool keepXY) const;
  // The symbolic derivative in the variable.
  zqObj DerivativeWRT(const zqObj &variable) const;
  // The numeric integral over the variable between low and high.
  zqreal IntegrateToNumber(const zqObj &variable, const zqreal &low, const zqreal &high) const;
  // a - b for an equation a = b or a == b; the shared code 55 error for anything else.
  zqObj AsZeroFunction() const;

  class CEvalAccel;

 private:
  TZQObj *obj_;
};

class zqObj::CEvalAccel {
 public:
  CEvalAccel() = default;
  ~CEvalAccel();
  CEvalAccel(const CEvalAccel &) = delete;
  CEvalAccel &operator=(const CEvalAccel &) = delete;

  // The real value of the object; not-a-number when it has none. The object keeps its count. A
  // result of the shared code 66 error (a stop) stops the accelerator for good.
  zqreal Eval(const TZQObj *obj);
  zqreal Eval(const zqObj &obj) { return Eval(obj.Get()); }
  // A call of built-in row n on no, one or two reals.
  zqreal Eval(long n);
  zqreal Eval(long n, const zqreal &x);
  zqreal Eval(long n, const zqreal &x, const zqreal &y);

  bool Stopped() const { return stopped != 0; }

 private:
  // The value of a call evaluated in the kept environment (a new object).
  TZQObj *EvalCall(const TZQObj *call);
  // A dimensionless unit value as a plain number; null for a unit with a dimension.
  TZQObj *Dimensionless(const TZQObj *unitValue);
  zqreal EvalNewCall(TZQObj *call);

  TEvaluationEnvironment environment{};
  uint8_t environmentReady = 0;
  uint8_t stopped = 0;
  TZQObj *unit = nullptr;
};
