// The owning object handle with which formulas are built and transformed, and the reusable
// evaluator that turns a formula into a real as fast as the object system allows.
//
// A handle is the object holder that is never empty: the default handle holds the shared
// not-a-number real, which is never counted. A moved handle is copied, so it stays full. The accelerator keeps one
// evaluation environment between calls instead of building one per evaluation, which is what plotting and tables need.
#pragma once

#include "decimal/zqreal.h"
#include "objects/core/object.h"
#include "objects/core/object_hold.h"
#include "objects/eval/eval.h"

class zqObj {
 public:
  zqObj();
  zqObj(const zqObj &other) = default;
  // Takes a reference on obj (null holds not-a-number).
  explicit zqObj(TZQObj *obj);
  explicit zqObj(const zqreal &value);
  // A new two-element list of the two objects.
  zqObj(const zqObj &a, const zqObj &b);
  ~zqObj() = default;
  zqObj &operator=(const zqObj &other) = default;

  // Takes a reference on the new object first, then releases the old one.
  void SetTo(TZQObj *obj);
  TZQObj *Get() const { return obj_.get(); }
  // Whether the handle holds the shared not-a-number default.
  bool IsDefault() const;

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
  TZQObjHolder obj_;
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
