// →Qπ and FNROOT.
#include "builtins/number_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/eval/exact.h"
#include "objects/eval/numserv.h"

namespace {

// Both commands check their arguments, hand the numeric work to library routines and shape the
// answer. CallToQpi chooses a routine by the kind of its argument, while CallSOLVE turns the code
// from Solve into a plain root, a list or an error.
constexpr long DefaultQpiDigits = 10;
constexpr long MaxQpiDigits = 12;

// A list {error, values...} of a partial result of the root finder.
TZQObj *PartialRoot(Errors code, zqreal *root, zqreal *value) {
  TZQObj *error = TZQObj::NewError(code);
  TZQObj *r = NumberRealResult(ERNone, root);
  if (value == nullptr) return TZQObj::NewList(error, r);
  return TZQObj::NewList(error, r, NumberRealResult(ERNone, value));
}

}  // namespace

TZQObj *CallToQpi(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long digits = DefaultQpiDigits;
  if (n > 1) {
    long long p;
    // A count that is not an integer is a type error; an integer outside 1..12 is invalid input.
    if (!args[1]->GetInteger(&p)) return ZQStaticError(ERBadArguementType);
    if (p < 1 || p > MaxQpiDigits) return ZQStaticError(ERInvalidInput);
    digits = long(p);
  }
  zqreal p = ZQ_0;
  fi32ToZQ(int32_t(digits), &p);
  const TZQObj *x = args[0];
  switch (x->Kind()) {
    case ZQObjReal:
      return qpi_real(x->Real()->Value(), p);
    case ZQObjComplex:
      return qpi_complex(x->Complex()->Value(), p);
    case ZQObjMatrix:
      return qpi_matrix(x->Matrix(), p);
    case ZQObjInt:
      // An integer is already exact and is returned itself.
      return const_cast<TZQObj *>(x);
    default:
      return ZQStaticError(ERBadArguementType);
  }
}

TZQObj *CallSOLVE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TZQObj *var = args[1];
  // The unknown must be a call without arguments, which is how a variable name appears here.
  if (var->Kind() != ZQObjCall || var->Function()->ArgCount() != 0) {
    return ZQStaticError(ERBadArguementType);
  }
  zqreal guess1 = ZQ_0, guess2{};
  if (n > 2 && !NumberValue(args[2], &guess1)) return ZQStaticError(ERBadArguementType);
  // The second guess defaults to the first, so this must follow reading the first and precede
  // reading the second. A single guess of 3 gives 3 and 3; no guess gives 0 and 0.
  guess2 = guess1;
  if (n > 3 && !NumberValue(args[3], &guess2)) return ZQStaticError(ERBadArguementType);
  zqreal root = ZQ_0, value = ZQ_0;
  const Errors code = Solve(const_cast<TZQObj *>(args[0]), var, &guess1, &guess2, &root, &value);
  switch (code) {
    case ERNone:
    case ERInexact:
      // An inexact root is still a full success, so the code is dropped.
      return NumberRealResult(ERNone, &root);
    case ERZeroFinderExtemumFound:
    case ERZeroFinderPoleFound:
      // An extremum or a pole is not a root, so the point is returned in a list behind its code.
      return PartialRoot(code, &root, nullptr);
    case ERZeroFinderSolInBetween:
      // Here the second number from Solve is reported as well, giving a list of three.
      return PartialRoot(code, &root, &value);
    default:
      return TZQObj::NewError(code);
  }
}
