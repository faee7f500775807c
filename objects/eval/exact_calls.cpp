// The calls that exact forms are built of.
#include "objects/core/buildins.h"
#include "objects/eval/exact_internal.h"

namespace {

// Delete frees an object only while nobody holds it, so arguments shared with another tree survive
// a failed call.
void Discard(const TZQObj *o) {
  if (o != nullptr) o->Delete();
}

}  // namespace

const TZQVarFuncDef *QpiNegRow() {
  // The row is looked up once, on the first call. A failed lookup stays null, which QpiReference
  // and QpiCall turn into an error object.
  static const TZQVarFuncDef *const row = FindBuildInAll(L"NEG");
  return row;
}

const TZQVarFuncDef *QpiLnRow() {
  static const TZQVarFuncDef *const row = FindBuildInAll(L"LN");
  return row;
}

const TZQVarFuncDef *QpiPiRow() {
  static const TZQVarFuncDef *const row = FindBuildInAll(L"\u03C0");
  return row;
}

const TZQVarFuncDef *QpiImaginaryRow() {
  static const TZQVarFuncDef *const row = FindBuildInAll(L"\uE003");
  return row;
}

TZQObj *QpiReference(const TZQVarFuncDef *row) {
  if (row == nullptr) return ZQStaticError(ERUndefinedNativeCall);
  return TZQObj::NewFuncVar(row);
}

TZQObj *QpiCall(const TZQVarFuncDef *row, TZQObj *a, TZQObj *b) {
  // When both arguments are errors, the one in a is the result and b is dropped.
  if (a != nullptr && a->IsError()) {
    Discard(b);
    return a;
  }
  if (b != nullptr && b->IsError()) {
    Discard(a);
    return b;
  }
  if (row == nullptr) {
    Discard(a);
    Discard(b);
    return ZQStaticError(ERUndefinedNativeCall);
  }
  TZQObj *call = TZQObj::NewFuncVar(row, a, b);
  // The error object replaces the call, so the arguments have to be dropped here.
  if (call->IsError()) {
    Discard(a);
    Discard(b);
  }
  return call;
}
