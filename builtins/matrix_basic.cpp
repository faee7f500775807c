// CROSS, DET, DOT, IDENMAT, TRACE and TRN: the matrix routines of the decimal library behind the
// rows, with their results made objects.
#include "builtins/matrix_internal.h"

namespace {

// Each handler refuses unsuitable arguments with an error object, calls the decimal library, and
// turns the returned status and value into an object through the Arith result helpers. DET, DOT
// and TRACE choose between a real and a complex routine by the type flag of their operands, while
// CROSS and TRN pass both kinds to a single routine. Nothing is kept between calls or stored back
// into a variable.
bool IsMatrix(const TZQObj *o) { return o->Kind() == ZQObjMatrix; }
bool IsComplexMatrix(const TZQObj *o) { return (o->type & ZQObjComplexMatrix) != 0; }

// The largest IDENMAT size.
constexpr long long IdentityMaxSize = 32;

}  // namespace

TZQObj *CallCROSS(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsMatrix(args[0]) || !IsMatrix(args[1])) return TZQObj::NewError(ERBadArguementType);
  TZQMatrice *r = nullptr;
  const Errors e = MatCross(args[0]->Matrix(), args[1]->Matrix(), &r);
  return ArithMatrixResult(e, &r);
}

TZQObj *CallDET(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsMatrix(args[0])) return TZQObj::NewError(ERBadArguementType);
  if (IsComplexMatrix(args[0])) {
    ZQ_Complex z{};
    const Errors e = MatDetc(args[0]->Matrix(), &z, true);
    return ArithComplexResult(e, &z, 0);
  }
  zqreal r{};
  const Errors e = MatDet(args[0]->Matrix(), &r, true);
  return ArithRealResult(e, &r, false);
}

TZQObj *CallDOT(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsMatrix(args[0]) || !IsMatrix(args[1])) return TZQObj::NewError(ERBadArguementType);
  // One complex operand is enough for the complex path, so a real matrix paired with a complex one
  // also goes to MatDotc.
  if (IsComplexMatrix(args[0]) || IsComplexMatrix(args[1])) {
    ZQ_Complex z{};
    const Errors e = MatDotc(args[0]->Matrix(), args[1]->Matrix(), &z);
    return ArithComplexResult(e, &z, 0);
  }
  zqreal r{};
  const Errors e = MatDot(args[0]->Matrix(), args[1]->Matrix(), &r);
  return ArithRealResult(e, &r, false);
}

TZQObj *CallIDENMAT(const TZQVarFuncDef *, const TZQObj **args, long) {
  long long size;
  if (!MatInteger(args[0], &size)) return TZQObj::NewError(ERBadArguementType);
  // A size that is not integral has already failed as a type error; here 0 and 33 give
  // ERInvalidInput, while 32 passes.
  if (size < 1 || size > IdentityMaxSize) return TZQObj::NewError(ERInvalidInput);
  TZQMatrice *m = MatNew(2, long(size), long(size), 2, false);
  return ArithMatrixResult(ERNone, &m);
}

TZQObj *CallTRACE(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsMatrix(args[0])) return TZQObj::NewError(ERBadArguementType);
  if (IsComplexMatrix(args[0])) {
    ZQ_Complex z{};
    Errors e = MatTracec(args[0]->Matrix(), &z);
    // Up to ERInexact there is a usable trace whose parts are normalised; a higher status goes to
    // the result unchanged.
    if (e <= ERInexact) {
      fNorm_L(e, &z.re);
      e = fNorm_L(ERNone, &z.im);
    }
    return ArithComplexResult(e, &z, 0);
  }
  zqreal r{};
  const Errors e = MatTrace(args[0]->Matrix(), &r);
  return ArithRealResult(e, &r, false);
}

TZQObj *CallTRN(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsMatrix(args[0])) return TZQObj::NewError(ERBadArguementType);
  TZQMatrice *r = nullptr;
  const Errors e = MatTrn(args[0]->Matrix(), &r);
  return ArithMatrixResult(e, &r);
}
