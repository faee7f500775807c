/*
 * Reduces an expression in x to a polynomial p x^2 + q x + r or to a f(q x + r) + d, with base^(q
 * x + r) as the exponential f. Recognise walks the tree from the leaves up and joins the operands'
 * shapes with the CRecog operators, which carry the flags along. A result that fits neither form
 * becomes an unrecognised shape, and since the operators pass that on, one such operand usually
 * settles the whole expression. Angles follow the current angle mode throughout.
 */
#include "kit/plot/recog/recog.h"

#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/transcendental.h"
#include "decimal/value_ops.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "kit/plot/recog/recog_internal.h"

using namespace zqv;

namespace recog {

bool IsZeroCoeff(const zqreal &v) { return v.kind == ZQKindPos && zqIsZero(&v); }

// Rounding both sides first keeps small arithmetic errors from separating coefficients that should
// match.
bool Same(const zqreal &x, const zqreal &y) { return Eq(Round(x), Round(y)); }

zqreal Turn(long quarters) {
  // The angle mode indexes this table of right angles, so Turn(2) is pi, 180 or 200.
  static constexpr zqreal Quarter[3] = {ZQ_PIdiv2, ZQLit("90"), ZQLit("100")};
  return Mul(Quarter[CalcAngleMode()], Int(int32_t(quarters)));
}

zqreal Trig(const zqreal &x, TTrigOp op) {
  zqreal out{};
  fitrig(&x, &out, op, TAngleMode(CalcAngleMode()));
  return out;
}

zqreal Atan(const zqreal &x) {
  zqreal out{};
  fiatrig(&x, &out, TrigTan, TAngleMode(CalcAngleMode()));
  return out;
}

bool IsBase(const zqreal &base, const zqreal &what) { return Same(base, what); }

}  // namespace recog

using namespace recog;

// ---- Constructors ---------------------------------------------------------------------------------

CRecog::CRecog(const zqreal &c, uint64_t flags)
    : a(ZQ_1), p(ZQ_0), q(ZQ_0), r(c), d(ZQ_0), kind(KindConstant), flags(flags) {
  // A constant is stored in r like a polynomial's last term, not in d, which is why the operators
  // read c.r.
  DerecognizeNonFinites();
}

CRecog::CRecog(const zqreal &m, const zqreal &b, uint64_t flags)
    : a(ZQ_1), p(ZQ_0), q(m), r(b), d(ZQ_0), kind(IsZeroCoeff(m) ? KindConstant : KindLinear), flags(flags) {
  DerecognizeNonFinites();
}

CRecog::CRecog(const zqreal &u, const zqreal &v, const zqreal &w, uint64_t flags)
    : a(ZQ_1), p(u), q(v), r(w), d(ZQ_0), flags(flags) {
  // The highest nonzero coefficient decides the kind, so a sum whose squares cancel drops to
  // linear or constant.
  kind = !IsZeroCoeff(u) ? KindQuadratic : !IsZeroCoeff(v) ? KindLinear : KindConstant;
  DerecognizeNonFinites();
}

CRecog CRecog::Function(int64_t kind, const zqreal &a, const zqreal &q, const zqreal &r, const zqreal &d,
                        uint64_t flags) {
  CRecog s;
  s.kind = kind;
  s.p = ZQ_0;
  s.a = a;
  s.q = q;
  s.r = r;
  s.d = d;
  s.flags = flags;
  s.DerecognizeNonFinites();
  return s;
}

CRecog CRecog::Exponential(const zqreal &base, const zqreal &a, const zqreal &q, const zqreal &r, const zqreal &d,
                           uint64_t flags) {
  CRecog s = Function(KindExponential, a, q, r, d, flags);
  // An unrecognised shape keeps the base that Derecognize cleared.
  if (s.IsRecognized()) s.base = base;
  return s;
}

void CRecog::Derecognize() {
  // The flags are left as they are; only the coefficients and the kind are reset.
  a = p = q = r = d = base = zqreal{};
  kind = KindUnrecognized;
}

void CRecog::DerecognizeNonFinites() {
  for (const zqreal *v : {&a, &p, &q, &r, &d})
    if (!zqIsFinite(v)) {
      Derecognize();
      return;
    }
}

// ---- Queries --------------------------------------------------------------------------------------

bool CRecog::SameFuncAndArg(const CRecog &o) const {
  // Polynomials are refused here because they add coefficient by coefficient, without needing
  // equal arguments.
  if (kind != o.kind || IsPolynomial() || !IsRecognized()) return false;
  if (!Same(p, o.p) || !Same(q, o.q) || !Same(r, o.r)) return false;
  return !IsExponential() || Same(base, o.base);
}

void CRecog::CosAsSin(uint64_t mark) {
  if (kind != KindCos) return;
  kind = KindSin;
  // Uses cos(t) = sin(t + a quarter turn); a mark of 0 records nothing in the flags.
  r = Add(r, Turn(1));
  flags |= mark;
}

CRecog::TFunctional CRecog::NonpolyAsFunctional() const { return {kind, a, q, r, d, flags}; }

CRecog::TFunctional CRecog::AsSinOrCosFunctional() const {
  if (IsSinusoid()) return NonpolyAsFunctional();
  // A constant c is written as 0 sin(0) + c, so its value moves from r to d.
  if (IsConstant()) return {KindSin, ZQ_0, ZQ_0, ZQ_0, r, flags};
  TFunctional f = NonpolyAsFunctional();
  f.kind = KindExponential;
  return f;
}

// ---- Sums -----------------------------------------------------------------------------------------

void CRecog::Negate() {
  if (!IsRecognized()) return;
  if (IsPolynomial()) {
    p = Neg(p);
    q = Neg(q);
    r = Neg(r);
  } else {
    // Here q and r sit inside the function, so only the outer terms change sign: -(3 sin(x) + 2)
    // is -3 sin(x) - 2.
    a = Neg(a);
    d = Neg(d);
  }
}

CRecog CRecog::operator-() const {
  CRecog s = *this;
  s.Negate();
  return s;
}

CRecog CRecog::operator-(const CRecog &other) const { return *this + (-other); }

CRecog CRecog::SummedWith_SameFuncAndArg(const CRecog &o) const {
  CRecog s = *this;
  // The shared argument stays as it is: 2 sin(x) + 1 and 3 sin(x) + 4 give 5 sin(x) + 5.
  s.a = Add(a, o.a);
  s.d = Add(d, o.d);
  s.flags |= o.flags;
  s.DerecognizeNonFinites();
  return s;
}

bool CRecog::LesserPower(const CRecog &x, const CRecog &y) {
  // Base e is preferred, then base 10; with neither present the first operand's base is kept.
  if (IsBase(x.base, ZQ_E_L)) return true;
  if (IsBase(y.base, ZQ_E_L)) return false;
  if (IsBase(x.base, ZQ_10)) return true;
  return !IsBase(y.base, ZQ_10);
}

CRecog CRecog::SummedWith_ALesserPower(const CRecog &o) const {
  const CRecog &x = LesserPower(*this, o) ? *this : o;
  // Comparing addresses picks the operand that x is not, and still works when both operands are
  // the same object.
  const CRecog &y = &x == this ? o : *this;
  // Since y.base = x.base^k, y's exponent is multiplied by k to move to x's base. For 2^x +
  // 4^(x/2), k = 2 makes both slopes 1, and the sum is 2 * 2^x.
  const zqreal k = Div(Ln(y.base), Ln(x.base));
  if (!Same(x.q, Mul(k, y.q))) return CRecog();
  // The offsets are folded into the amplitude, so the result has offset 0.
  const zqreal amplitude = Add(Mul(x.a, Pow(x.base, x.r)), Mul(y.a, Pow(y.base, y.r)));
  return Exponential(x.base, amplitude, x.q, ZQ_0, Add(x.d, y.d), x.flags | y.flags);
}

// Brings two sinusoids of the same frequency magnitude to the same function (a cosine becomes a
// sine) and the receiver's frequency to the other's sign.
static void MatchedSinusoid(CRecog &x, CRecog &y) {
  if (x.kind != y.kind) {
    x.CosAsSin(CRecog::FlagCosAsSin);
    y.CosAsSin(CRecog::FlagCosAsSin);
  }
  if (IsNeg(x.q) != IsNeg(y.q)) {
    x.q = Neg(x.q);
    x.r = Neg(x.r);
    // Negating the argument leaves a cosine alone but flips a sine: sin(-2x + 1) becomes -sin(2x -
    // 1).
    if (x.kind == CRecog::KindSin) x.a = Neg(x.a);
  }
}

CRecog CRecog::SummedWith_MatchingSameFreqSinusoid(const CRecog &other) const {
  CRecog x = *this, y = other;
  MatchedSinusoid(x, y);
  // S and C are the sine and cosine parts of the combined phase. In degrees, 3 sin(x) + 4 cos(x)
  // has S = 4 and C = 3, so the amplitude is 5 and the phase about 53.13.
  const zqreal S = Add(Mul(x.a, Trig(x.r, TrigSin)), Mul(y.a, Trig(y.r, TrigSin)));
  const zqreal C = Add(Mul(x.a, Trig(x.r, TrigCos)), Mul(y.a, Trig(y.r, TrigCos)));
  const uint64_t flags = x.flags | y.flags;
  const zqreal amplitude = Sqrt(Add(Mul(S, S), Mul(C, C)));
  const zqreal sum = Add(x.d, y.d);
  // Waves that cancel leave just their offsets, and no phase could be found for them.
  if (IsZeroCoeff(Round(amplitude))) return CRecog(sum, flags);
  zqreal phase;
  // Avoids dividing by zero; the phase is then a quarter turn with the sign of S.
  if (IsZero(C)) {
    phase = Turn(IsNeg(S) ? -1 : 1);
  } else {
    phase = Atan(Div(S, C));
    // The arctangent covers only half the circle, so a negative C needs a half turn more or less.
    // In degrees, S = C = -1 gives 45 - 180 = -135.
    if (IsNeg(C)) phase = Le(S, ZQ_0) ? Sub(phase, Turn(2)) : Add(phase, Turn(2));
  }
  return Function(x.kind, amplitude, x.q, phase, sum, flags);
}

CRecog CRecog::operator+(const CRecog &o) const {
  if (!IsRecognized() || !o.IsRecognized()) return CRecog();
  // This must come before the constant case: two constants are added here in r, while below a
  // constant goes into the d of a function.
  if (IsPolynomial() && o.IsPolynomial()) return CRecog(Add(p, o.p), Add(q, o.q), Add(r, o.r), flags | o.flags);
  if (IsConstant() || o.IsConstant()) {
    const CRecog &c = IsConstant() ? *this : o;
    CRecog s = IsConstant() ? o : *this;
    s.d = Add(s.d, c.r);
    s.flags |= c.flags;
    s.DerecognizeNonFinites();
    return s;
  }
  if (SameFuncAndArg(o)) return SummedWith_SameFuncAndArg(o);
  if (IsExponential() && o.IsExponential()) return SummedWith_ALesserPower(o);
  if (IsSinusoid() && o.IsSinusoid() && Same(Abs(q), Abs(o.q))) return SummedWith_MatchingSameFreqSinusoid(o);
  // Sums such as x + sin(x), or sines of different frequencies, fit no single shape.
  return CRecog();
}

// ---- Products -------------------------------------------------------------------------------------

static int Degree(const CRecog &s) {
  return s.kind == CRecog::KindQuadratic ? 2 : s.kind == CRecog::KindLinear ? 1 : 0;
}

CRecog CRecog::operator*(const CRecog &o) const {
  if (!IsRecognized() || !o.IsRecognized()) return CRecog();
  const uint64_t both = flags | o.flags;
  if (IsPolynomial() && o.IsPolynomial()) {
    // A product above the second degree has no shape, so x^2 * x is refused.
    if (Degree(*this) + Degree(o) > 2) return CRecog();
    // (2x + 1)(x + 3) gives p = 2, q = 6 + 1 = 7 and r = 3.
    return CRecog(Add(Add(Mul(p, o.r), Mul(q, o.q)), Mul(r, o.p)), Add(Mul(q, o.r), Mul(r, o.q)), Mul(r, o.r), both);
  }
  if (IsConstant() || o.IsConstant()) {
    const CRecog &c = IsConstant() ? *this : o;
    CRecog s = IsConstant() ? o : *this;
    s.a = Mul(s.a, c.r);
    s.d = Mul(s.d, c.r);
    s.flags = both;
    s.DerecognizeNonFinites();
    return s;
  }
  // Both offsets must be zero, as the cross terms would otherwise leave more than one exponential.
  if (IsExponential() && o.IsExponential() && IsZeroCoeff(d) && IsZeroCoeff(o.d)) {
    const CRecog &x = LesserPower(*this, o) ? *this : o;
    const CRecog &y = &x == this ? o : *this;
    const zqreal k = Div(Ln(y.base), Ln(x.base));
    const zqreal amplitude = Mul(x.a, y.a);
    const zqreal slope = Add(x.q, Mul(k, y.q));
    const zqreal offset = Add(x.r, Mul(k, y.r));
    // Opposite slopes cancel to a constant: e^(x + 1) * e^(-x) has slope 0 and offset 1, which
    // gives e.
    if (IsZeroCoeff(Round(slope))) return CRecog(Mul(amplitude, Pow(x.base, offset)), both);
    return Exponential(x.base, amplitude, slope, offset, ZQ_0, both);
  }
  if (IsSinusoid() && o.IsSinusoid() && IsZeroCoeff(d) && IsZeroCoeff(o.d) && Same(Abs(q), Abs(o.q))) {
    CRecog x = *this, y = o;
    MatchedSinusoid(x, y);
    const bool sines = x.kind == KindSin;
    const zqreal half = Half(Mul(x.a, y.a));
    // Follows from cos A cos B = (cos(A - B) + cos(A + B)) / 2, with a minus before cos(A + B) for
    // sines. As the frequencies match, A - B is free of x and its term goes into d: sin(x)^2 is
    // -0.5 cos(2x) + 0.5.
    CRecog s = Function(KindCos, sines ? Neg(half) : half, Twice(x.q), Add(x.r, y.r),
                        Mul(half, Trig(Sub(x.r, y.r), TrigCos)), x.flags | y.flags);
    // A product of sines is handed back as a sine, without a further mark.
    if (sines) s.CosAsSin(0);
    return s;
  }
  return CRecog();
}

CRecog CRecog::operator/(const CRecog &o) const {
  if (!IsRecognized() || !o.IsRecognized()) return CRecog();
  if (o.IsConstant()) {
    if (IsZeroCoeff(o.r)) return CRecog();
    const uint64_t both = flags | o.flags;
    if (IsPolynomial()) return CRecog(Div(p, o.r), Div(q, o.r), Div(r, o.r), both);
    CRecog s = *this;
    s.a = Div(a, o.r);
    s.d = Div(d, o.r);
    s.flags = both;
    s.DerecognizeNonFinites();
    return s;
  }
  if (o.IsExponential() && IsZeroCoeff(o.d)) {
    // The reciprocal of a * base^t is (1 / a) * base^(-t), so the product rules finish the
    // division. A nonzero d would break this identity.
    const CRecog recip = Exponential(o.base, Div(ZQ_1, o.a), Neg(o.q), Neg(o.r), ZQ_0, o.flags);
    return *this * recip;
  }
  return CRecog();
}

CRecog CRecog::RaisedTo(const CRecog &e) const {
  if (!IsRecognized() || !e.IsRecognized()) return CRecog();
  const uint64_t both = flags | e.flags;
  // Settled before the general cases: a polynomial to the power 0, and 1 to a polynomial power,
  // are both 1.
  if ((IsPolynomial() && e.IsConstant() && IsZeroCoeff(e.r)) || (IsConstant() && Same(r, ZQ_1) && e.IsPolynomial()))
    return CRecog(ZQ_1, both);
  if (e.IsConstant()) {
    if (Same(e.r, ZQ_1)) return *this;
    // Squares go through the product, so sinusoids and exponentials gain them too; other powers of
    // a varying base are refused.
    if (Same(e.r, ZQ_2)) return *this * *this;
    if (IsConstant()) return CRecog(Pow(r, e.r), both);
    return CRecog();
  }
  // The base must be positive because later sums and products take its logarithm. 2^(3x + 1) gives
  // base 2, q = 3 and r = 1.
  if (IsConstant() && !IsNeg(r) && !IsZeroCoeff(r) && e.kind == KindLinear)
    return Exponential(r, ZQ_1, e.q, e.r, ZQ_0, both);
  return CRecog();
}

// ---- Recognising an expression ------------------------------------------------------------------

namespace {

long RowOf(const TZQObj *call) {
  const TZQObj::SFunction *f = call->Function();
  // Only a call that has a table row and no callee of its own can be matched by row number.
  if (f->callee != nullptr || f->row == nullptr) return -1;
  const long row = long(f->row - BuildIns);
  return row >= 0 && row < BuildInsCount ? row : -1;
}

// These are positions in BuildIns and must follow any change in the order of that table.
constexpr long RowInverse = 3;
constexpr long RowSquare = 4;
constexpr long RowNeg = 5;
constexpr long RowSubtractWide = 11;
constexpr long RowAlog = 101;
constexpr long RowExp = 104;
constexpr long RowExpm1 = 105;
constexpr long RowLnp1 = 106;
constexpr long RowRandom = 144;
constexpr long RowX = 310;

// The expression evaluated to a real constant, or the unrecognised shape.
CRecog Evaluated(const TZQObj *expression, uint64_t flags) {
  TZQObj *value = EvalObject(expression);
  CRecog s;
  unsigned long long packed = 0;
  if (value != nullptr && !value->IsError() && value->Kind() != ZQObjComplex && value->GetReal(&packed)) {
    zqreal v{};
    fUnpack(packed, &v);
    s = CRecog(v, flags);
  }
  // The evaluated object is owned here, so it is released whether or not it gave a real number.
  if (value != nullptr) value->Delete();
  return s;
}

CRecog Recognise(const TZQObj *obj, int depth) {
  // The depth limit bounds the recursion; a deeper expression counts as unrecognised.
  if (obj == nullptr || depth > 200) return CRecog();
  if (obj->Kind() == ZQObjReal) {
    zqreal v = *reinterpret_cast<const zqreal *>(obj);
    // The copy drops the reference count and type of the object it was read from.
    v.refCount = 0;
    v.type = 0;
    return CRecog(v, 0);
  }
  if (obj->Kind() != ZQObjCall) return CRecog();
  const long row = RowOf(obj);
  // A random number must not be evaluated once and then treated as a constant.
  if (row < 0 || row == RowRandom) return CRecog();
  const TZQObj::SFunction *call = obj->Function();
  const long n = call->ArgCount();
  if (n == 0) return row == RowX ? CRecog(ZQ_1, ZQ_0, 0) : Evaluated(obj, 0);
  if (n == 1) {
    const CRecog arg = Recognise(call->Arg(0), depth + 1);
    switch (row) {
      case RowInverse:
        return CRecog(ZQ_1, 0) / arg;
      case RowSquare:
        return arg * arg;
      case RowNeg:
        return -arg;
      case BuildInsParenthesis:
        return arg;
      default:
        break;
    }
    // A function of a constant is folded by evaluating the whole call, and the argument's flags
    // are kept.
    if (arg.IsConstant()) {
      CRecog s = Evaluated(obj, arg.flags);
      return s;
    }
    // The shapes hold only q x + r inside a function, so sin(x^2) stops here.
    if (arg.kind != CRecog::KindLinear) return CRecog();
    switch (row) {
      case RowAlog:
        return CRecog::Exponential(ZQ_10, ZQ_1, arg.q, arg.r, ZQ_0, arg.flags);
      case RowExp:
      case BuildInsExpPower:
        return CRecog::Exponential(ZQ_E_L, ZQ_1, arg.q, arg.r, ZQ_0, arg.flags);
      case RowExpm1:
        return CRecog::Exponential(ZQ_E_L, ZQ_1, arg.q, arg.r, ZQ_N1, arg.flags);
      case RowLnp1:
        // The added 1 joins the offset: for an argument 2x + 3 the result is ln(2x + 4).
        return CRecog::Function(CRecog::KindLn, ZQ_1, arg.q, Add(arg.r, ZQ_1), ZQ_0, arg.flags);
      default:
        // The row number itself serves as the kind, so kinds such as KindSin must equal their
        // function's row in BuildIns.
        return CRecog::Function(row, ZQ_1, arg.q, arg.r, ZQ_0, arg.flags);
    }
  }
  if (n == 2) {
    const CRecog x = Recognise(call->Arg(0), depth + 1);
    const CRecog y = Recognise(call->Arg(1), depth + 1);
    switch (row) {
      case BuildInsAdd:
        return x + y;
      case BuildInsSubtract:
      case RowSubtractWide:
        return x - y;
      case BuildInsMultiply:
        return x * y;
      case BuildInsDivide:
        return x / y;
      case BuildInsPower:
        return x.RaisedTo(y);
      default:
        break;
    }
    // Other functions of two arguments are accepted only when both are constant.
    if (x.IsConstant() && y.IsConstant()) return Evaluated(obj, x.flags | y.flags);
  }
  return CRecog();
}

}  // namespace

CRecog CRecog::CNizer::From(const TZQObj *expression) { return Recognise(expression, 0); }

CRecog CRecog::From(const TZQObj *expression) { return CNizer::From(expression); }
