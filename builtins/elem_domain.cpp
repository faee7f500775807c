// Inverse trigonometric, hyperbolic, exponential and logarithmic functions: a real argument
// inside the real routine's domain gets a real result, outside it a complex one when complex
// results are allowed.
#include "builtins/arith_internal.h"
#include "builtins/elem.h"
#include "builtins/elem_internal.h"
#include "decimal/constants.h"

namespace {

using InDomain = bool (*)(const zqreal *x);
using RealRoutine = Errors (*)(const zqreal *x, zqreal *r);
using ComplexRoutine = Errors (*)(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m);

// One function as Apply needs it: the test runs first and decides whether a real argument goes to
// the real or the complex routine. With AllReals as the test, only complex arguments reach the
// complex routine.
struct ElemFunction {
  InDomain inDomain;
  RealRoutine real;
  ComplexRoutine complex;
};

bool AllReals(const zqreal *) { return true; }
// The end counts as inside: for x = 1 the comparison is false, so ATANH(1) goes to the real
// routine and its code decides the result.
bool UpToOne(const zqreal *x) { return !fMLT(&ZQ_1, x); }
bool AtLeastOne(const zqreal *x) { return !fLT(x, &ZQ_1); }
bool AtLeastMinusOne(const zqreal *x) { return !fLT(x, &ZQ_N1); }
// Zero passes, so LN(0) is answered by filn and not by the complex routine.
bool NotNegative(const zqreal *x) { return !zqIsNeg(x); }

// RealRoutine has no mode parameter, so the four inverse wrappers read the angle mode themselves
// at each call.
Errors RealASin(const zqreal *x, zqreal *r) { return fiatrig(x, r, TrigSin, ElemAngleMode()); }
Errors RealACos(const zqreal *x, zqreal *r) { return fiatrig(x, r, TrigCos, ElemAngleMode()); }
Errors RealATan(const zqreal *x, zqreal *r) { return fiatrig(x, r, TrigTan, ElemAngleMode()); }
Errors RealACot(const zqreal *x, zqreal *r) { return fiatrig(x, r, TrigCot, ElemAngleMode()); }
// One routine yields both functions; nullptr stands for the output that is not wanted.
Errors RealSinh(const zqreal *x, zqreal *r) { return fisincosh(x, r, nullptr); }
Errors RealCosh(const zqreal *x, zqreal *r) { return fisincosh(x, nullptr, r); }
Errors RealALog(const zqreal *x, zqreal *r) { return fpow(&ZQ_10, x, r, 1); }
Errors RealExp(const zqreal *x, zqreal *r) { return fiexpm(x, r, nullptr); }
Errors RealExpm1(const zqreal *x, zqreal *r) { return fiexpm_L(x, nullptr, r); }

// e^z - 1 taken on the real part.
Errors ComplexExpm1(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  const Errors e = cExp(z, r, m);
  if (e > ERInexact) return e;
  const Errors s = firadd(&r->re, &ZQ_1, &r->re, true);
  // The higher code wins, so an ERInexact from cExp is not lost when the subtraction itself is
  // exact.
  return s > e ? s : e;
}
// ln(1 + z) with 1 added to the real part.
Errors ComplexLnp1(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) {
  // The copy carries the imaginary part over and leaves z as it was. For z = -3 the result is
  // ln(-2), about 0.693 + 3.142i.
  ZQ_Complex w = *z;
  const Errors e = firadd(&z->re, &ZQ_1, &w.re);
  if (e > ERInexact) return e;
  return cLn(&w, r, m);
}

// Picks the route by argument: LN(2) is real, LN(-1) fails the domain test and becomes πi or
// ERInvalidInput, and an object that is neither a scalar real nor complex is ERBadArguementType.
TZQObj *Apply(const ElemFunction &f, const TZQObj *a) {
  if (ArithIsScalarReal(a)) {
    zqreal x = ZQ_0;
    ArithReal(a, &x);
    if (f.inDomain(&x)) {
      zqreal r = ZQ_0;
      return ArithRealResult(f.real(&x, &r), &r, false);
    }
    // This setting matters only for a real argument outside the domain; a complex argument goes on
    // without asking it.
    if (!ArithComplexAllowed()) return TZQObj::NewError(ERInvalidInput);
  } else if (a->Kind() != ZQObjComplex) {
    return TZQObj::NewError(ERBadArguementType);
  }
  ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
  ArithComplex(a, &z);
  // The complex routine gets radians whatever the angle mode is, so in degrees ASIN(0.5) is 30
  // while the complex ASIN(2) is in radians.
  return ArithComplexResult(f.complex(&z, &c, AngleRadians), &c, 0);
}

constexpr ElemFunction kASin{UpToOne, RealASin, cASin};
constexpr ElemFunction kACos{UpToOne, RealACos, cACos};
constexpr ElemFunction kATan{AllReals, RealATan, cATan};
constexpr ElemFunction kACot{AllReals, RealACot, cACot};
constexpr ElemFunction kSinh{AllReals, RealSinh, cSinh};
constexpr ElemFunction kCosh{AllReals, RealCosh, cCosh};
constexpr ElemFunction kTanh{AllReals, fitanh, cTanh};
constexpr ElemFunction kASinh{AllReals, fiasinh, cASinh};
// ACOSH(0.5) lies below the real domain and so needs complex results to be allowed.
constexpr ElemFunction kACosh{AtLeastOne, fiacosh, cACosh};
constexpr ElemFunction kATanh{UpToOne, fiatanh, cATanh};
constexpr ElemFunction kALog{AllReals, RealALog, cALog};
constexpr ElemFunction kLn{NotNegative, filn, cLn};
constexpr ElemFunction kLog{NotNegative, filog, cLog};
constexpr ElemFunction kExp{AllReals, RealExp, cExp};
constexpr ElemFunction kExpm1{AllReals, RealExpm1, ComplexExpm1};
constexpr ElemFunction kLnp1{AtLeastMinusOne, filnp1_L, ComplexLnp1};

// The value of a real, an integer or a complex with a zero imaginary part.
bool RealValue(const TZQObj *a, zqreal *x) {
  if (ArithIsScalarReal(a)) {
    ArithReal(a, x);
    return true;
  }
  if (a->Kind() != ZQObjComplex) return false;
  ZQ_Complex z{ZQ_0, ZQ_0};
  ArithComplex(a, &z);
  *x = z.re;
  // x has been written even when this is false, so the caller may use it only after a true answer.
  return zqIsZero(&z.im);
}

// LOG(x, b): one real division of the logarithms when both exist, else the quotient of the LN
// results, complex or error.
TZQObj *LogToBase(const TZQObj *x, const TZQObj *b) {
  zqreal vx = ZQ_0, vb = ZQ_0, lx = ZQ_0, lb = ZQ_0;
  // The order matters: the logarithms are taken only once both values are known to be real, and a
  // code above ERInexact from either one leads to the general way below. LOG(8, 2) ends here as
  // 2.079 / 0.693 = 3.
  if (RealValue(x, &vx) && RealValue(b, &vb) && filn(&vx, &lx) <= ERInexact && filn(&vb, &lb) <= ERInexact) {
    zqreal r = ZQ_0;
    // For b = 1 the divisor is 0; the code of fidiv then goes to ArithRealResult, and the general
    // way is not tried.
    return ArithRealResult(fidiv(&lx, &lb, &r), &r, false);
  }
  // CallLN applies the domain rules of Apply, so a negative x gives a complex logarithm or an
  // error here.
  TZQObj *numerator = ArithCall(CallLN, x);
  if (numerator->IsError()) return numerator;
  // Holds the numerator while the second logarithm and the division run; each exit below releases
  // it.
  numerator->IncRef();
  TZQObj *denominator = ArithCall(CallLN, b);
  if (denominator->IsError()) {
    TZQObj::Release(numerator);
    return denominator;
  }
  denominator->IncRef();
  TZQObj *q = ArithCall(CallDivide, numerator, denominator);
  // The operands are released only after the division has read them.
  TZQObj::Release(numerator);
  TZQObj::Release(denominator);
  return q;
}

}  // namespace

// These handlers only choose an entry; domain, angle mode and error handling are left to Apply and
// the routines in the entry.
TZQObj *CallASIN(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kASin, args[0]); }
TZQObj *CallACOS(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kACos, args[0]); }
TZQObj *CallATAN(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kATan, args[0]); }
TZQObj *CallACOT(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kACot, args[0]); }
TZQObj *CallSINH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kSinh, args[0]); }
TZQObj *CallCOSH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kCosh, args[0]); }
TZQObj *CallTANH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kTanh, args[0]); }
TZQObj *CallASINH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kASinh, args[0]); }
TZQObj *CallACOSH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kACosh, args[0]); }
TZQObj *CallATANH(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kATanh, args[0]); }
TZQObj *CallALOG(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kALog, args[0]); }
TZQObj *CallLN(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kLn, args[0]); }
TZQObj *CallLOG(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Only a count of exactly 2 selects the form with a base.
  return n == 2 ? LogToBase(args[0], args[1]) : Apply(kLog, args[0]);
}
TZQObj *CallEXP(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kExp, args[0]); }
TZQObj *CallEXPM1(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kExpm1, args[0]); }
TZQObj *CallLNP1(const TZQVarFuncDef *, const TZQObj **args, long) { return Apply(kLnp1, args[0]); }
