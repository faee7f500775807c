// The internal rows: function literals, integer ranges, the swapped NTHROOT, the deferred matrix
// constructor, tolerant element access and polar coordinates.
#include <utility>

#include "builtins/arith.h"
#include "builtins/arith_internal.h"
#include "builtins/vars_internal.h"
#include "objects/eval/matrix_literal.h"
#include "decimal/constants.h"
#include "objects/eval/access.h"

namespace {

// The most elements a range makes: |b - a| at most this.
constexpr long long RangeMostSpan = 1000;

// Prints a parameter list: a list's elements separated by commas, anything else as it is.
bool PrintParameters(const TZQObj *params, TPrintStruct *out) {
  if (params->Kind() != ZQObjList) return SubPrint(params, out);
  for (long i = 0; i < params->List()->Length(); ++i) {
    if ((i > 0 && !out->Add(L',')) || !SubPrint(params->List()->Item(i), out)) return false;
  }
  return true;
}

}  // namespace

TZQObj *CallTo(const TZQVarFuncDef *row, const TZQObj **args, long n) { return CallSelf(row, args, n); }

bool PrintTo(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  return out->Add(L'(') && PrintParameters(f->Arg(0), out) && out->Add(L')') && out->Add(f->row->name) &&
         SubPrint(f->Arg(1), out);
}

TZQObj *CallRange(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  long long a, b;
  if (!args[0]->GetInteger(&a) || !args[1]->GetInteger(&b) || (a > b ? a - b : b - a) > RangeMostSpan) {
    return CallSelf(row, args, n);
  }
  if (a > b) std::swap(a, b);
  TZQObj *list = TZQObj::NewList(long(b - a + 1));
  if (list->IsError()) return list;
  TZQObj **items = list->List()->Items();
  for (long long v = a; v <= b; ++v) {
    TZQObj *item = TZQObj::NewReal(v);
    if (item->IsError()) {
      list->Delete();
      return item;
    }
    item->IncRef();
    items[v - a] = item;
  }
  return list;
}

bool PrintRange(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  return SubPrint(f->Arg(0), out) && out->Add(f->row->name) && SubPrint(f->Arg(1), out);
}

// The frame keeps its arguments as written, so that a call that stays symbolic keeps its order.
TZQObj *CallNTHROOTSwapped(const TZQVarFuncDef *row, const TZQObj **args, long) {
  const TZQObj *swapped[] = {args[1], args[0], nullptr};
  return CallNTHROOT(row, swapped, 2);
}

// {shape, rows, columns, values...}: shape 0 a vector, anything else a matrix, filled row by row.
TZQObj *CallListToMat(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *list = args[0];
  if (list->Kind() != ZQObjList || list->List()->Length() < 3) return TZQObj::NewError(ERInvalidInput);
  TZQObj *const *items = list->List()->Items();
  long rows, cols;
  if (!items[1]->GetInteger(&rows) || !items[2]->GetInteger(&cols) || rows < 0 || cols < 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const bool vector = items[0]->Kind() == ZQObjReal && zqIsZero(items[0]->Real()->Value());
  const long count = list->List()->Length() - 3;
  if (vector) rows = 1;
  if (count > 0 && (rows == 0 || cols == 0 || (count - 1) / cols >= rows)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  bool complex = false;
  for (long i = 0; i < count; ++i) {
    ZQ_Complex z;
    if (!ArithIsScalar(items[3 + i]) || !items[3 + i]->GetComplex(&z)) return TZQObj::NewError(ERInvalidInput);
    complex = complex || !zqIsZero(&z.im);
  }
  TZQMatrice *m = MatNew(vector ? 1 : 2, rows, cols, 1, complex);
  if (m == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  for (long i = 0; i < count; ++i) {
    ZQ_Complex z;
    items[3 + i]->GetComplex(&z);
    m->put(i, &z);
  }
  return TZQObj::FromMatrix(m);
}

bool PrintListToMat(const TZQObj *call, TPrintStruct *out) {
  TMatrixLiteral literal;
  if (!MatrixLiteralOf(call, &literal))
    return out->Add(call->Function()->row->name) && out->Add(L'(') && SubPrint(call->Function()->Arg(0), out) &&
           out->Add(L')');
  if (!out->Add(L'[')) return false;
  for (long r = 0; r < literal.rows; ++r) {
    if (r > 0 && !out->Add(out->printData->argumentSeparator)) return false;
    if (!literal.vector && !out->Add(L'[')) return false;
    for (long c = 0; c < literal.cols; ++c)
      if ((c > 0 && !PrintSeparator(out, true)) || !SubPrint(literal.items[r * literal.cols + c], out)) return false;
    if (!literal.vector && !out->Add(L']')) return false;
  }
  return out->Add(L']');
}

// The element at the indexes, or the special zero where x has none.
TZQObj *CallGET(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TZQObj *none = ZQStaticReal(&ZQ_SpecialZero);
  if (n < 2) return none;
  return DoRclOnObj(const_cast<TZQObj *>(args[0]), args + 1, n - 1, none);
}

// The complex of modulus r and angle θ in the current angle mode, shown in polar form.
TZQObj *CallPolarToCartesian(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal r, theta;
  if (!VarsRealValue(args[0], &r) || !VarsRealValue(args[1], &theta)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  ZQ_Complex z;
  const Errors e = cRealToComplexPolar(&r, &theta, &z, CalcAngleMode());
  return ArithComplexResult(e, &z, ZQObjPolar);
}
