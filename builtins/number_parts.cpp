// CEILING, FLOOR, IP, FP, MANT, XPON, HMS→, →HMS, COMB, PERM, %, %CHANGE and %TOTAL.
#include "builtins/number_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/factorial.h"
#include "objects/eval/numserv.h"

// Implements the real-number commands on top of the decimal library. A handler reads its operands
// with NumberValue, runs a decimal operation into a local value and hands the error code and that
// value to NumberRealResult, which allocates the result object. OneReal and PermComb hold that
// path for commands that differ only in the operation. →HMS builds its result itself, since it has
// to set a display mark.
bool NumberValue(const TZQObj *o, zqreal *out) {
  if (!NumservGetReal(o, out)) return false;
  // The copy is a local value, not a heap object, so the count and the heap and kind bits are
  // cleared. The other type bits stay, among them the DMS mark that HMS→ clears.
  out->refCount = 0;
  out->type &= uint8_t(~(ZQObjHeap | ZQObjKindMask));
  return true;
}

TZQObj *NumberRealResult(Errors e, zqreal *r) {
  // Normalizing may change the code, so it comes before the tests. ERInexact counts as success.
  e = fNorm_L(e, r, true);
  if (e > ERInexact) return TZQObj::NewError(e);
  if (zqIsNaN(r)) return ZQStaticError(ERUndefinedResult);
  return TZQObj::NewReal(r);
}

namespace {

using TRealOp = Errors (*)(const zqreal *x, zqreal *r);

TZQObj *OneReal(const TZQObj **args, TRealOp op, Errors refused) {
  zqreal x{}, r{};
  if (!NumberValue(args[0], &x)) return ZQStaticError(refused);
  r = ZQ_0;
  return NumberRealResult(op(&x, &r), &r);
}

Errors Mantissa(const zqreal *x, zqreal *r) {
  *r = *x;
  // The sign and digits stay and only the exponent goes: -1.234E3 gives -1.234. Zero and
  // non-finite values pass through unchanged.
  if (zqIsFinite(x) && !zqIsZero(x)) r->exp = 0;
  return ERNone;
}

Errors Exponent(const zqreal *x, zqreal *r) {
  // Zero and non-finite values have no usable exponent and give 0; 1.234E3 gives 3.
  fi32ToZQ(zqIsFinite(x) && !zqIsZero(x) ? x->exp : 0, r);
  return ERNone;
}

// Two real number arguments, or error 47.
bool TwoReals(const TZQObj **args, zqreal *x, zqreal *y) { return NumberValue(args[0], x) && NumberValue(args[1], y); }

TZQObj *PermComb(const TZQObj **args, bool permutation) {
  zqreal n{}, k{}, r = ZQ_0;
  if (!TwoReals(args, &n, &k)) return ZQStaticError(ERBadArguementType);
  // The library takes k before n, the reverse of the order of the command's arguments.
  return NumberRealResult(fipermComb_L(&k, &n, &r, permutation), &r);
}

}  // namespace

TZQObj *CallCEILING(const TZQVarFuncDef *, const TZQObj **args, long) {
  return OneReal(args, ficeil, ERBadArguementType);
}

TZQObj *CallFLOOR(const TZQVarFuncDef *, const TZQObj **args, long) {
  return OneReal(args, fifloor, ERBadArguementType);
}

TZQObj *CallIP(const TZQVarFuncDef *, const TZQObj **args, long) { return OneReal(args, fiIP, ERBadArguementType); }

TZQObj *CallFP(const TZQVarFuncDef *, const TZQObj **args, long) { return OneReal(args, fiFP, ERBadArguementType); }

// A non-real argument is reported as invalid input here, where the other commands of this group
// report a bad argument type.
TZQObj *CallMANT(const TZQVarFuncDef *, const TZQObj **args, long) { return OneReal(args, Mantissa, ERInvalidInput); }

TZQObj *CallXPON(const TZQVarFuncDef *, const TZQObj **args, long) {
  return OneReal(args, Exponent, ERBadArguementType);
}

TZQObj *CallHMSto(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal x{};
  if (!NumberValue(args[0], &x)) return ZQStaticError(ERBadArguementType);
  // Only the display mark is dropped; the number is not converted.
  x.type &= uint8_t(~ZQObjDMS);
  return NumberRealResult(ERNone, &x);
}

TZQObj *CalltoHMS(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal x{};
  if (!NumberValue(args[0], &x)) return ZQStaticError(ERBadArguementType);
  const Errors e = fNorm_L(ERNone, &x, true);
  if (e > ERInexact) return TZQObj::NewError(e);
  return TZQObj::NewReal(&x, 2);
}

TZQObj *CallCOMB(const TZQVarFuncDef *, const TZQObj **args, long) { return PermComb(args, false); }

TZQObj *CallPERM(const TZQVarFuncDef *, const TZQObj **args, long) { return PermComb(args, true); }

TZQObj *CallPercent(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal x{}, y{}, r = ZQ_0;
  if (!TwoReals(args, &x, &y)) return ZQStaticError(ERBadArguementType);
  Errors e = fiDiv100(&x);
  if (e > ERInexact) return TZQObj::NewError(e);
  // With x = 20 and y = 50, x becomes 0.2 and the result is 10. MaxErr keeps an inexact code from
  // the division.
  return NumberRealResult(MaxErr(e, fimul(&x, &y, &r)), &r);
}

TZQObj *CallPercentCHANGE(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal x{}, y{}, d = ZQ_0, r = ZQ_0;
  if (!TwoReals(args, &x, &y)) return ZQStaticError(ERBadArguementType);
  // The last argument makes this a subtraction, d = y - x. With x = 50 and y = 60, d goes 10,
  // 1000, and 1000 / 50 gives 20. A failed step skips the rest, so its code reaches
  // NumberRealResult.
  Errors e = firadd(&y, &x, &d, true);
  if (e <= ERInexact) e = MaxErr(e, fiMul100(&d));
  if (e <= ERInexact) e = MaxErr(e, fidiv(&d, &x, &r));
  return NumberRealResult(e, &r);
}

TZQObj *CallPercentTOTAL(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal x{}, y{}, r = ZQ_0;
  if (!TwoReals(args, &x, &y)) return ZQStaticError(ERBadArguementType);
  // Computes 100y / x: x = 50 and y = 20 give 2000 / 50 = 40.
  Errors e = fiMul100(&y);
  if (e <= ERInexact) e = MaxErr(e, fidiv(&y, &x, &r));
  return NumberRealResult(e, &r);
}
