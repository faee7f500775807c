// SETBITS, GETBITS, SETBASE, GETBASE, B→R and R→B.
#include "builtins/bases.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "runtime/calc_services.h"

namespace {

// A size carries its signedness in its sign: 1 to 64 is the width of an unsigned word, -1 to -63
// marks a signed one.
constexpr long MaxUnsignedBits = 64;
constexpr long MaxSignedBits = -63;
constexpr long MaxBaseCode = ZQBaseHex;

// Zero is refused here because BasesNewInt reads it as a request to pick the size from the value's
// sign.
bool ValidSize(long long size) { return size != 0 && size >= MaxSignedBits && size <= MaxUnsignedBits; }

// Argument i as a signed integer value, or the default when the call has fewer arguments.
bool SignedArg(const TZQObj **args, long n, long i, long long fallback, long long *out) {
  if (i >= n) {
    *out = fallback;
    return true;
  }
  return args[i]->GetInteger(out);
}

long BaseOf(const TZQObj *o) { return o->Kind() == ZQObjInt ? o->Int()->Base() : ZQBaseDefault; }

}  // namespace

// Without calculator services the word falls back to 64 bits, unsigned.
long BasesWordSize() {
  const TCalcServices *calc = CalcServices;
  return calc != nullptr ? calc->integerWordSize : MaxUnsignedBits;
}

// Size 0 becomes 64 for 5 and -63 for -5, and other sizes are clamped, so 100 becomes 64. The mask
// then wraps unsigned words: 300 in 8 bits is 300 & 255 = 44, and -1 is 255. Size 64 skips the
// mask, since shifting a 64-bit one by 64 is undefined.
TZQObj *BasesNewInt(int64_t value, long size, long base) {
  if (size == 0) size = value >= 0 ? MaxUnsignedBits : MaxSignedBits;
  if (size > MaxUnsignedBits) size = MaxUnsignedBits;
  if (size < MaxSignedBits) size = MaxSignedBits;
  // An unsigned narrow word keeps only its own bits, so the object maker never reads the value as
  // negative and turns the word into a signed one.
  if (size > 0 && size < MaxUnsignedBits) value &= int64_t((uint64_t(1) << size) - 1);
  return TZQObj::NewInt(value, size, base);
}

TZQObj *CallSETBITS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long long x, size;
  if (!args[0]->GetInteger(&x)) return ZQStaticError(ERInvalidInput);
  // The default word size goes through the same range check as a size given by the caller. The
  // narrowing to long below relies on that check.
  if (!SignedArg(args, n, 1, BasesWordSize(), &size) || !ValidSize(size)) {
    return ZQStaticError(ERInvalidInput);
  }
  return BasesNewInt(x, long(size), BaseOf(args[0]));
}

TZQObj *CallGETBITS(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjInt) return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(args[0]->Int()->Bits());
}

TZQObj *CallSETBASE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long long x, base;
  if (!args[0]->GetInteger(&x)) return ZQStaticError(ERInvalidInput);
  // An integer keeps its own size and signedness when only its base changes; any other kind takes
  // the current word size.
  const long size = args[0]->Kind() == ZQObjInt ? args[0]->Int()->Bits() : BasesWordSize();
  if (!SignedArg(args, n, 1, ZQBaseDefault, &base) || base < 0 || base > MaxBaseCode) {
    return ZQStaticError(ERInvalidInput);
  }
  return BasesNewInt(x, size, long(base));
}

TZQObj *CallGETBASE(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjInt) return ZQStaticError(ERInvalidInput);
  return BasesNewInt(args[0]->Int()->Base(), BasesWordSize(), ZQBaseDefault);
}

TZQObj *CallBtoR(const TZQVarFuncDef *, const TZQObj **args, long) {
  long long x;
  if (!args[0]->GetInteger(&x)) return ZQStaticError(ERInvalidInput);
  zqreal r = ZQ_0;
  const TZQObj *a = args[0];
  // An unsigned or non-negative integer is converted from its raw word, so a 64-bit word with
  // every bit set gives 18446744073709551615 and not -1. Negative signed integers and non-integer
  // arguments go through the signed conversion.
  if (a->Kind() == ZQObjInt && (a->Int()->Bits() > 0 || x >= 0)) {
    fu64ToZQ(a->Int()->word, &r);
  } else {
    fi64ToZQ(x, &r);
  }
  return TZQObj::NewReal(&r);
}

TZQObj *CallRtoB(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long long x, size, base;
  if (!args[0]->GetInteger(&x)) return ZQStaticError(ERInvalidInput);
  if (!SignedArg(args, n, 1, BasesWordSize(), &size) || !ValidSize(size)) {
    return ZQStaticError(ERInvalidInput);
  }
  // The base is checked after the size, and both before any object is made, so a bad third
  // argument fails the whole call.
  if (!SignedArg(args, n, 2, ZQBaseDefault, &base) || base < 0 || base > MaxBaseCode) {
    return ZQStaticError(ERInvalidInput);
  }
  return BasesNewInt(x, long(size), long(base));
}
