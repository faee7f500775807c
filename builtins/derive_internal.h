// Tree builders shared by the derivative handlers.
//
// Every builder consumes its object arguments: each becomes part of the result or is discarded
// with TZQObj::Delete, which leaves alone any object something else holds (the operands of the
// call being differentiated, the call itself while a handler holds it). An error object among the
// arguments becomes the result and the other arguments are discarded, so trees can be built in
// one expression and checked once.
#pragma once

#include "builtins/derive.h"
#include "decimal/zqreal.h"

// Rows of BuildIns the derivative trees are built from.
enum : long {
  DeriveRowInverse = 3,
  DeriveRowSquare = 4,
  DeriveRowNeg = 5,
  DeriveRowSin = 83,
  DeriveRowCsc = 85,
  DeriveRowCos = 87,
  DeriveRowSec = 89,
  DeriveRowTan = 91,
  DeriveRowCot = 93,
  DeriveRowSinh = 95,
  DeriveRowCosh = 97,
  DeriveRowLn = 103,
};

// A call of the row on one or two operands.
TZQObj *DeriveCall(long row, TZQObj *a);
TZQObj *DeriveCall(long row, TZQObj *a, TZQObj *b);
// s + t, leaving out a zero term.
TZQObj *DeriveSum(TZQObj *s, TZQObj *t);
// s - t: NEG(t) when s is zero, s when t is zero.
TZQObj *DeriveDifference(TZQObj *s, TZQObj *t);
// Whether two variables are the same: argument-less calls of one row, or equal names (a bare
// identifier or the callee of an argument-less call without row).
bool DeriveSameVariable(const TZQObj *a, const TZQObj *b);
// The shared object of a constant.
TZQObj *DeriveConstant(const zqreal *value);

// The shared zero, or a real, integer or complex with zero imaginary part whose value is +0.
bool DeriveIsZero(const TZQObj *o);
// The shared one, or such a value equal to 1.
bool DeriveIsOne(const TZQObj *o);

// The call's operand i.
inline TZQObj *DeriveOperand(const TZQObj *call, long i) { return call->Function()->Arg(i); }
// The derivative of an operand (Derive with the same variable and flag).
TZQObj *DeriveOf(const TZQObj *operand, const TZQObj *variable, bool unevaluated);
// The tree evaluated, unless unevaluated; an error passes unchanged. Consumes tree.
TZQObj *DeriveFinish(TZQObj *tree, bool unevaluated);

// Holds one reference on an object for a scope, so that discarding it as a builder argument
// cannot free it while it is still wanted.
class DeriveHold {
 public:
  explicit DeriveHold(const TZQObj *o) : o_(o) { o_->IncRef(); }
  DeriveHold(const DeriveHold &) = delete;
  DeriveHold &operator=(const DeriveHold &) = delete;
  // Gives the reference up without freeing: the object belongs to whatever holds it now, or to
  // nobody again.
  ~DeriveHold() { o_->DecRef(); }

 private:
  const TZQObj *o_;
};

// Hands a fresh object that was held while a tree was built back to the tree (or frees it when
// the tree did not keep it), keeping result alive. Returns result.
TZQObj *DeriveLetGo(TZQObj *result, const TZQObj *held);

// The common frame of the one-operand handlers: differentiates the operand u, hands u, its
// derivative du and the call itself to build, and finishes the tree built.
using DeriveBuilder = TZQObj *(*)(TZQObj *u, TZQObj *du, TZQObj *self);
TZQObj *DeriveUnary(const TZQObj *call, const TZQObj *variable, bool unevaluated, DeriveBuilder build);
