// ROUND and TRUNCATE.
#include "builtins/arith_internal.h"
#include "builtins/number_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"

namespace {

// Rounds or truncates a real, both parts of a complex or a whole matrix. Round settles the digit
// count once and pairs it with the decimal routine in a TDigits, whose Apply then handles each
// number. The two commands differ only in the routine they pass.
constexpr long MaxPlaces = 12;
constexpr long MaxMatrixElements = 19999;

using TDigitOp = Errors (*)(const zqreal *x, long n, zqreal *r, bool significant);

struct TDigits {
  TDigitOp op;
  long places;  // negative: significant digits

  Errors Apply(const zqreal *x, zqreal *r) const {
    *r = ZQ_0;
    // A count of -3 becomes n = 3 with significant set; 3 stays 3 with it clear. Zero belongs to
    // the decimal places.
    const Errors e = op(x, places < 0 ? -places : places, r, places < 0);
    return fNorm_L(e, r, true);
  }
};

TZQObj *RoundMatrix(const TZQMatrice *m, const TDigits &digits) {
  if (m->Count() > MaxMatrixElements) return ZQStaticError(ERInsufisantMemory);
  TZQMatrice *r = MatCopy(m);
  if (r == nullptr) return ZQStaticError(ERInsufisantMemory);
  r->refCount = 0;
  uint64_t *words = r->Words();
  // The loop runs over packed words, each holding one real, and rewrites the copy in place, so the
  // source matrix is untouched.
  for (long k = 0; k < r->WordCount(); ++k) {
    zqreal x = ZQ_0, y;
    fUnpack(words[k], &x);
    const Errors e = digits.Apply(&x, &y);
    if (e > ERInexact) {
      // No object owns the copy yet, so it has to be released here.
      MatOld(r);
      return TZQObj::NewError(e);
    }
    words[k] = fPack(&y);
  }
  TZQObj *o = TZQObj::FromMatrix(r);
  if (!o->IsError()) o->type = uint8_t(o->type | (m->type & (ZQObjDMS | ZQObjPolar)));
  return o;
}

TZQObj *Round(const TZQObj **args, long n, TDigitOp op) {
  // Without a second argument the current display precision is the count.
  long places = long(CurrentNumberModes().displayPrecision);
  if (n > 1) {
    long long p;
    // The order matters: p is set only once GetInteger has succeeded.
    if (!args[1]->GetInteger(&p) || p < -MaxPlaces || p > MaxPlaces) {
      return ZQStaticError(ERInvalidInput);
    }
    places = long(p);
  }
  const TDigits digits{op, places};
  const TZQObj *x = args[0];
  zqreal v, r;
  // This also accepts integers and complex numbers with a zero imaginary part, so the complex
  // branch below sees the remaining ones.
  if (NumberValue(x, &v)) {
    const Errors e = digits.Apply(&v, &r);
    if (e > ERInexact) return TZQObj::NewError(e);
    if (zqIsNaN(&r)) return ZQStaticError(ERUndefinedResult);
    return TZQObj::NewReal(&r);
  }
  if (x->Kind() == ZQObjComplex) {
    ZQ_Complex z;
    ArithComplex(x, &z);
    ZQ_Complex out;
    // The parts are rounded separately, and the worse of the two codes decides.
    const Errors e = MaxErr(digits.Apply(&z.re, &out.re), digits.Apply(&z.im, &out.im));
    if (e > ERInexact) return TZQObj::NewError(e);
    return TZQObj::NewComplex(&out.re, &out.im);
  }
  if (x->Kind() == ZQObjMatrix) return RoundMatrix(x->Matrix(), digits);
  return ZQStaticError(ERBadArguementType);
}

}  // namespace

TZQObj *CallROUND(const TZQVarFuncDef *, const TZQObj **args, long n) { return Round(args, n, firnd); }

TZQObj *CallTRUNCATE(const TZQVarFuncDef *, const TZQObj **args, long n) { return Round(args, n, fitrunc); }
