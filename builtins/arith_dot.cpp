// The element-wise operators .+ .- .* ./ and .^.
#include <initializer_list>

#include "builtins/arith_internal.h"
#include "decimal/constants.h"
#include "decimal/transcendental.h"

namespace {

// Largest number of elements in a result: 141 by 141 (19881) passes, 100 by 200 (20000) does not.
inline constexpr long ElementLimit = 19999;

enum class DotOp { Multiply, Divide, Power };

// Element (row, col) of an operand: a matrix element, 0 outside the matrix, or the scalar itself.
void Element(const TZQObj *o, long row, long col, ZQ_Complex *out) {
  // A scalar ignores row and col, so it acts as a matrix filled with one value.
  if (o->Kind() != ZQObjMatrix) {
    ArithComplex(o, out);
    return;
  }
  const TZQMatrice *m = o->Matrix();
  // ElementWise walks the larger shape, so a smaller operand is read past its edge here. In a
  // division, a smaller divisor therefore gives a divisor of 0 at those places.
  if (row >= m->rows || col >= m->cols) {
    *out = ZQ_Complex{ZQ_0, ZQ_0};
    return;
  }
  m->get(row, col, out);
  // The header fields of the real part are reset so that the arithmetic starts from a plain
  // normalised number.
  out->re.refCount = 0;
  out->re.type = ZQTypeNormalised;
}

// A complex scalar with a zero imaginary part counts as real, so it does not force complex
// arithmetic by itself. A matrix is judged by its own IsComplex instead.
bool IsComplexOperand(const TZQObj *o) {
  if (o->Kind() == ZQObjMatrix) return o->Matrix()->IsComplex();
  if (o->Kind() != ZQObjComplex) return false;
  return !zqIsZero(&o->Complex()->Value()->im);
}

// Codes up to ERInexact count as success. A result that is not a number can arrive with such a
// code, so it is turned into ERUndefinedResult before the caller stores it.
Errors Apply(DotOp op, bool complex, const ZQ_Complex *x, const ZQ_Complex *y, ZQ_Complex *r) {
  Errors e;
  if (complex) {
    switch (op) {
      case DotOp::Multiply:
        e = cmul(x, y, r);
        break;
      case DotOp::Divide:
        e = cdiv(x, y, r);
        break;
      default:
        // The angle unit is fixed to radians here, not taken from the caller.
        e = cpow(x, y, r, AngleRadians);
        break;
    }
    if (e <= ERInexact && (zqIsNaN(&r->re) || zqIsNaN(&r->im))) e = ERUndefinedResult;
    return e;
  }
  // The real operations write only the real part, but put receives the whole complex value.
  r->im = ZQ_0;
  switch (op) {
    case DotOp::Multiply:
      // fNorm_L takes the code of the raw product along with its value, so an earlier error is
      // passed through the rounding step. ArithRealPower below rounds its own result.
      e = fNorm_L(fimul(&x->re, &y->re, &r->re), &r->re);
      break;
    case DotOp::Divide:
      e = fNorm_L(fidiv(&x->re, &y->re, &r->re), &r->re);
      break;
    default:
      e = ArithRealPower(&x->re, &y->re, &r->re);
      break;
  }
  if (e <= ERInexact && zqIsNaN(&r->re)) e = ERUndefinedResult;
  return e;
}

// The element-wise result over the larger shape of the operands (at least one is a matrix). An
// element error frees the partial result and is returned.
TZQObj *ElementWise(const TZQObj *a, const TZQObj *b, DotOp op) {
  const TZQMatrice *ma = a->Kind() == ZQObjMatrix ? a->Matrix() : nullptr;
  const TZQMatrice *mb = b->Kind() == ZQObjMatrix ? b->Matrix() : nullptr;
  long dims = 0, rows = 0, cols = 0;
  // Each dimension takes its maximum separately: a 2 by 3 and a 3 by 2 operand give a 3 by 3
  // result. A scalar has a null matrix and adds nothing to the shape.
  for (const TZQMatrice *m : {ma, mb}) {
    if (m == nullptr) continue;
    if (m->dims > dims) dims = m->dims;
    if (m->rows > rows) rows = m->rows;
    if (m->cols > cols) cols = m->cols;
  }
  if (rows * cols > ElementLimit) return TZQObj::NewError(ERInsufisantMemory);
  // One complex operand switches every element, and the storage of the result, to complex.
  const bool complex = IsComplexOperand(a) || IsComplexOperand(b);
  TZQMatrice *out = MatNew(dims, rows, cols, 1, complex);
  if (out == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  for (long i = 0; i < out->rows; ++i) {
    for (long j = 0; j < out->cols; ++j) {
      ZQ_Complex x{ZQ_0, ZQ_0}, y{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
      Element(a, i, j, &x);
      Element(b, i, j, &y);
      Errors e = Apply(op, complex, &x, &y, &r);
      // A failed store replaces e and so takes the same clean-up path as a failed operation.
      if (e <= ERInexact) e = out->put(i, j, &r);
      if (e > ERInexact) {
        MatOld(out);
        return TZQObj::NewError(e);
      }
    }
  }
  return TZQObj::FromMatrix(out);
}

// Only a matrix with a scalar is computed here. Two matrices, two scalars and other pairs go to
// the plain operator, which already works element by element on matrices.
TZQObj *DotAddSub(const TZQObj *a, const TZQObj *b, bool subtract) {
  const bool matrixFirst = a->Kind() == ZQObjMatrix && ArithIsScalar(b);
  const bool scalarFirst = b->Kind() == ZQObjMatrix && ArithIsScalar(a);
  if (!matrixFirst && !scalarFirst) {
    return ArithCall(subtract ? CallSubtract : CallAdd, a, b);
  }
  const TZQObj *m = matrixFirst ? a : b;
  const TZQObj *s = matrixFirst ? b : a;
  TZQMatrice *out = nullptr;
  Errors e;
  if (s->Kind() == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0};
    ArithComplex(s, &z);
    // Sorting the operands into m and s loses their order, so scalarFirst has to go along: 5 .- M
    // needs 5 minus each element, not the reverse.
    e = MatAddC(m->Matrix(), &z, &out, subtract, scalarFirst);
  } else {
    zqreal x = ZQ_0;
    ArithReal(s, &x);
    e = MatAddR(m->Matrix(), &x, &out, subtract, scalarFirst);
  }
  return ArithMatrixResult(e, &out);
}

// ./ and .^: two matrices, or a matrix with a real, integer or complex scalar.
TZQObj *DotScalarOrMatrix(const TZQObj *a, const TZQObj *b, DotOp op, TZQEvaluate plain) {
  const bool ma = a->Kind() == ZQObjMatrix;
  const bool mb = b->Kind() == ZQObjMatrix;
  // At least one side must be a matrix and the other a matrix or a scalar. Two scalars, or a
  // matrix with a string, go to the plain operator.
  if ((ma && (mb || ArithIsScalar(b))) || (mb && ArithIsScalar(a))) return ElementWise(a, b, op);
  return ArithCall(plain, a, b);
}

}  // namespace

TZQObj *CallDotAdd(const TZQVarFuncDef *, const TZQObj **args, long) { return DotAddSub(args[0], args[1], false); }

TZQObj *CallDotSubtract(const TZQVarFuncDef *, const TZQObj **args, long) { return DotAddSub(args[0], args[1], true); }

TZQObj *CallDotMultiply(const TZQVarFuncDef *, const TZQObj **args, long) {
  // Unlike ./ and .^, a matrix with a scalar is left to CallMultiply; only two matrices need the
  // element-wise loop, because their plain product is a different operation.
  if (args[0]->Kind() == ZQObjMatrix && args[1]->Kind() == ZQObjMatrix) {
    return ElementWise(args[0], args[1], DotOp::Multiply);
  }
  return ArithCall(CallMultiply, args[0], args[1]);
}

TZQObj *CallDotDivide(const TZQVarFuncDef *, const TZQObj **args, long) {
  return DotScalarOrMatrix(args[0], args[1], DotOp::Divide, CallDivide);
}

TZQObj *CallDotPower(const TZQVarFuncDef *, const TZQObj **args, long) {
  return DotScalarOrMatrix(args[0], args[1], DotOp::Power, CallPower);
}
