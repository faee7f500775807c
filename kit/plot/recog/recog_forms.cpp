// The forms a recognised shape offers, and the shape rewritten in each of them. Every number of a
// template is computed from the shape with each step rounded to 12 digits, then, when nice
// coefficients are asked for, shortened by the coefficient rounder for the window it was made for.
#include "kit/plot/recog/recog.h"

#include <cstdlib>
#include <cwchar>
#include <utility>

#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/value_ops.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "kit/plot/recog/nice_coeff.h"
#include "kit/plot/recog/recog_internal.h"

using namespace recog;

namespace {

// Frees a new object nobody holds.
void Drop(TZQObj *o) {
  // Accepts null, so a failure path can release whatever pieces it holds without testing each one.
  if (o != nullptr) o->Delete();
}

// Rounding after every operation, not just at the end, keeps each intermediate at 12 digits, so
// later steps see the rounded value. Neg needs none because changing a sign adds no digits.
zqreal R(const zqreal &v) { return zqv::Round(v); }
zqreal Add(const zqreal &x, const zqreal &y) { return R(zqv::Add(x, y)); }
zqreal Sub(const zqreal &x, const zqreal &y) { return R(zqv::Sub(x, y)); }
zqreal Mul(const zqreal &x, const zqreal &y) { return R(zqv::Mul(x, y)); }
zqreal Div(const zqreal &x, const zqreal &y) { return R(zqv::Div(x, y)); }
zqreal Neg(const zqreal &x) { return zqv::Neg(x); }
// A zero that carries a minus sign does not count as negative, so a discriminant of minus zero
// still passes as a double root.
bool Negative(const zqreal &x) { return zqv::IsNeg(x) && !zqIsZero(&x); }
bool Finite(const zqreal &x) { return zqIsFinite(&x); }

// These are positions in BuildIns, used directly as indexes, so they must stay in step with that
// table's order.
constexpr long RowX = 310;
constexpr long RowAlog = 101;
constexpr long RowNeg = 5;

// A call of a built-in row; the arguments are released when the call cannot be made.
TZQObj *Call(long row, TZQObj *x, TZQObj *y = nullptr) {
  // A null x means an argument that failed to build, not a call without arguments. Returning null
  // here lets a failure travel outwards through nested builder calls.
  if (x == nullptr) {
    Drop(y);
    return nullptr;
  }
  TZQObj *c = TZQObj::NewFuncVar(&BuildIns[row], x, y);
  if (c == nullptr || c->IsError()) {
    Drop(x);
    Drop(y);
    return nullptr;
  }
  return c;
}

// Takes ownership of both operands. They are built before the call, so when one is null the other
// already exists and has to be released here.
TZQObj *Binary(long row, TZQObj *x, TZQObj *y) {
  if (x == nullptr || y == nullptr) {
    Drop(x);
    Drop(y);
    return nullptr;
  }
  return Call(row, x, y);
}

// Goes straight to NewFuncVar because Call would read the missing argument as a failure.
TZQObj *VariableX() { return TZQObj::NewFuncVar(&BuildIns[RowX], nullptr, nullptr); }

TZQObj *Pi() { return TZQObj::NewFuncVar(L"π", nullptr, nullptr); }

// The largest of |x - c| over the window's x range.
zqreal FarthestFrom(const CCoeffRounder &w, const zqreal &c) {
  // The distance to a fixed point peaks at an end of an interval, so two values suffice. For a
  // window from -10 to 10 and c = 3 they are 13 and 7, giving 13.
  const zqreal lo = zqv::Abs(zqv::Sub(w.xlo, c));
  const zqreal hi = zqv::Abs(zqv::Sub(w.xhi, c));
  return zqv::Lt(lo, hi) ? hi : lo;
}

}  // namespace

// ---- The forms offered ----------------------------------------------------------------------------

CRecog::CForms::CForms(const TZQObj *expression) { CRecog::From(expression).EnumerateForms(*this); }

// Bit n of the mask stands for form n, so (1 << 13) | (1 << 14) asks for either FormSin or
// FormCos.
bool CRecog::CForms::IncludesAnyOf(uint64_t mask) const {
  for (int64_t i = 0; i < count; ++i)
    if ((mask >> forms[i]) & 1) return true;
  return false;
}

// The result is a position in this list, not a form number; -1 means the form is not offered.
long CRecog::CForms::IndexFor(int32_t form) const {
  for (int64_t i = 0; i < count; ++i)
    if (forms[i] == form) return long(i);
  return -1;
}

// K = base^q within a factor 1.000001 of c, with the same sign.
static bool NearBase(const zqreal &K, const zqreal &c) {
  // The zero test also protects the division by K below.
  if (zqv::IsNeg(K) != zqv::IsNeg(c) || zqIsZero(&K)) return false;
  // The larger magnitude is divided by the smaller, so the ratio is at least 1 and one comparison
  // covers deviations on both sides.
  const zqreal ratio = zqv::Lt(zqv::Abs(K), zqv::Abs(c)) ? zqv::Div(c, K) : zqv::Div(K, c);
  return zqv::Lt(ratio, ZQLit("1.000001"));
}

bool CRecog::EnumerateSpecialForms(CForms &forms) const {
  // The list is cleared even when nothing is added; EnumerateForms relies on this and does no
  // clearing itself.
  forms = CForms();
  if (IsSinusoid()) {
    for (int32_t f : {FormSin, FormCos, FormSinPeriod, FormCosPeriod}) forms.Add(f);
  } else if (kind == KindLog || kind == KindLn) {
    forms.Add(FormLn);
    forms.Add(FormLog);
  } else if (IsExponential()) {
    forms.Add(FormExpE);
    forms.Add(FormExp10);
    // base^(q X) equals (base^q)^X, so K is the base the power form would show. With base 10 and q
    // = 1, K is 10 and the form would only repeat FormExp10, so it is left out; with base 2 and q
    // = 3, K is 8 and it is offered.
    const zqreal K = zqv::Pow(base, q);
    if (!NearBase(K, ZQ_E_L) && !NearBase(K, ZQ_10)) forms.Add(FormPower);
  }
  return forms.count > 0;
}

void CRecog::EnumerateForms(CForms &forms) const {
  if (EnumerateSpecialForms(forms)) return;
  switch (kind) {
    case KindUnrecognized:
      return;
    case KindConstant:
      forms.Add(FormConstant);
      return;
    case KindLinear:
      forms.Add(FormLine);
      // With a zero intercept the root is 0 and M (X - X0) would read the same as M X.
      if (!IsZeroCoeff(r)) forms.Add(FormLineRoot);
      return;
    case KindQuadratic: {
      // Without a linear term the vertex lies at X = 0, where the vertex and standard forms
      // coincide.
      if (!IsZeroCoeff(q)) forms.Add(FormVertex);
      forms.Add(FormStandard);
      const zqreal disc = zqv::Sub(zqv::Mul(q, q), zqv::Mul(zqv::Mul(ZQ_4, p), r));
      // A zero discriminant is accepted: X^2 - 2X + 1 gives 4 - 4 = 0 and factors with a repeated
      // root.
      if (!Negative(R(disc))) forms.Add(FormFactored);
      return;
    }
    default:
      forms.Add(FormAffineArg);
      if (!IsZeroCoeff(r)) forms.Add(FormRootArg);
      return;
  }
}

// ---- Building the objects -------------------------------------------------------------------------

CRecog::CObj::CObj(const CRecog &recog, const CCoeffRounder *rounder) : recog(recog), rounder(rounder) {}

TZQObj *CRecog::CObj::Obj(int32_t form, bool niceWanted) {
  // The builders use the rounder without a null check whenever nice is set, so it may only be set
  // when a rounder exists. It is cleared again after the build, which keeps Text and direct InForm
  // calls unrounded.
  nice = niceWanted && rounder != nullptr;
  TZQObj *o = InForm(form, false);
  nice = false;
  return o;
}

wchar_t *CRecog::CObj::Text(int32_t form) {
  // In symbolic mode no term is dropped for being 0 or 1, so the template shows every letter
  // whatever the numbers are.
  TZQObj *o = InForm(form, true);
  if (o == nullptr) return nullptr;
  wchar_t *text = o->print();
  Drop(o);
  if (text == nullptr) return nullptr;
  // The root names are written X with a subscript digit.
  for (const wchar_t *name : {L"X0", L"X1"}) {
    wchar_t *at = wcsstr(text, name);
    // One character replaces another, so the text is edited in place and its length does not
    // change.
    if (at != nullptr) at[1] = name[1] == L'0' ? L'\u2080' : L'\u2081';
  }
  return text;
}

TZQObj *CRecog::CObj::Number(const zqreal &v, const wchar_t *letter) {
  if (symbolic) return TZQObj::NewIdnt(letter);
  // A number that is not finite gives null, which Binary and Call pass on after releasing the
  // other operand.
  if (!Finite(v)) return nullptr;
  const zqreal rounded = R(v);
  return TZQObj::NewReal(&rounded);
}

TZQObj *CRecog::CObj::ScaleBy(const zqreal &factor, TZQObj *term, const wchar_t *letter) {
  // A null term stands for a bare constant, which is how the trailing K, B, C and D are added.
  if (term == nullptr) return Number(factor, letter);
  if (!symbolic) {
    if (!Finite(factor)) {
      Drop(term);
      return nullptr;
    }
    // The comparison is made on the 12-digit value, the one that would be written, so a factor
    // that would print as 1 disappears and one that would print as -1 becomes a negation.
    if (zqv::Eq(R(factor), ZQ_1)) return term;
    if (zqv::Eq(R(factor), ZQ_N1)) return Call(RowNeg, term);
  }
  return Binary(BuildInsMultiply, Number(factor, letter), term);
}

TZQObj *CRecog::CObj::AddTerm(TZQObj *sum, const zqreal &coefficient, TZQObj *term, const wchar_t *letter) {
  // Zero terms vanish, so 2X + 0 is written 2X. If there is no sum yet, a literal 0 is returned so
  // that the caller still has an object.
  if (!symbolic && Finite(coefficient) && zqIsZero(&coefficient)) {
    Drop(term);
    if (sum != nullptr) return sum;
    const zqreal zero = ZQ_0;
    return TZQObj::NewReal(&zero);
  }
  if (sum == nullptr) return ScaleBy(coefficient, term, letter);
  // Moves the sign into the operator: adding -3 to X gives X - 3 rather than X + -3.
  if (!symbolic && Negative(coefficient)) return Binary(BuildInsSubtract, sum, ScaleBy(Neg(coefficient), term, letter));
  return Binary(BuildInsAdd, sum, ScaleBy(coefficient, term, letter));
}

TZQObj *CRecog::CObj::XMinus(const zqreal &root, const wchar_t *letter) {
  if (symbolic) return Binary(BuildInsSubtract, VariableX(), TZQObj::NewIdnt(letter));
  if (!Finite(root)) return nullptr;
  // Subtracting the root as a negated coefficient lets AddTerm choose the notation: root 3 gives X
  // - 3, root -3 gives X + 3 and root 0 gives plain X.
  return AddTerm(VariableX(), Neg(root), nullptr, letter);
}

TZQObj *CRecog::CObj::Functionize(TZQObj *argument, zqreal A, zqreal K) {
  if (argument == nullptr) return nullptr;
  // Owns the argument, so it is released on refusal. The range check guards the BuildIns index in
  // Call; the exponential code names a shape, not a row to call, and is refused separately.
  if (recog.IsExponential() || recog.kind < 0 || recog.kind >= BuildInsCount) {
    Drop(argument);
    return nullptr;
  }
  if (nice) {
    // A is shortened first, while K still has its full value. Both are copies, so the stored shape
    // keeps its exact numbers for the next form.
    rounder->NiceAffineCoefficient(A, K);
    rounder->NiceConstantCoefficient(K);
  }
  TZQObj *f = Call(long(recog.kind), argument);
  return AddTerm(ScaleBy(A, f, L"A"), K, nullptr, L"K");
}

TZQObj *CRecog::CObj::Affine(int32_t form) {
  zqreal M = recog.q, B = recog.r;
  if (recog.IsPolynomial()) {
    if (recog.kind == KindQuadratic || form != FormLine) return nullptr;
    if (nice) {
      rounder->NiceAffineCoefficient(M, rounder->Xmax, B);
      rounder->NiceConstantCoefficient(B);
    }
    return AddTerm(AddTerm(nullptr, M, VariableX(), L"M"), B, nullptr, L"B");
  }
  if (form != FormAffineArg) return nullptr;
  // M and B inside the function keep their 12 digits even when nice numbers are wanted; only the
  // outer A and K are shortened, in Functionize.
  TZQObj *argument = AddTerm(AddTerm(nullptr, M, VariableX(), L"M"), B, nullptr, L"B");
  return Functionize(argument, recog.a, recog.d);
}

TZQObj *CRecog::CObj::Rooted(int32_t form) {
  zqreal M = recog.q;
  // Solves q X + r = 0. For 2X - 6 this gives 3, and the line is written 2 (X - 3).
  zqreal X0 = Div(Neg(recog.r), recog.q);
  if (!Finite(X0)) return nullptr;
  if (recog.IsPolynomial()) {
    if (recog.kind != KindLinear || form != FormLineRoot) return nullptr;
    if (nice) {
      // M multiplies X - X0, so its precision depends on the largest such distance in the window.
      // It is measured from the unrounded root, which is why X0 is shortened afterwards.
      rounder->NiceLinearCoefficient(M, FarthestFrom(*rounder, X0));
      X0 = zqReal::RoundToFewestDigWithin(X0, rounder->Tx);
    }
    return ScaleBy(M, XMinus(X0, L"X0"), L"M");
  }
  if (form != FormRootArg) return nullptr;
  if (nice) X0 = zqReal::RoundToFewestDigWithin(X0, rounder->Tx);
  return Functionize(ScaleBy(M, XMinus(X0, L"X0"), L"M"), recog.a, recog.d);
}

TZQObj *CRecog::CObj::Vertex() {
  if (recog.kind != KindQuadratic) return nullptr;
  zqreal H = Div(Neg(recog.q), Mul(ZQ_2, recog.p));
  zqreal A = recog.p;
  // Since H = -q / (2p), r + q H / 2 equals r - q^2 / (4p). For 2X^2 - 8X + 5, H is 2 and K is 5 -
  // 8 = -3.
  zqreal K = Add(recog.r, Div(Mul(recog.q, H), ZQ_2));
  if (nice) {
    const zqreal far = FarthestFrom(*rounder, H);
    rounder->NiceAffineCoefficient(A, zqv::Mul(far, far), K);
    H = zqReal::RoundToFewestDigWithin(H, rounder->Tx);
    rounder->NiceConstantCoefficient(K);
  }
  const zqreal two = ZQ_2;
  TZQObj *square = Binary(BuildInsPower, XMinus(H, L"H"), TZQObj::NewReal(&two));
  return AddTerm(ScaleBy(A, square, L"A"), K, nullptr, L"K");
}

TZQObj *CRecog::CObj::Standard() {
  if (recog.kind != KindQuadratic) return nullptr;
  zqreal A = recog.p, B = recog.q, C = recog.r;
  if (nice) {
    A = zqReal::RoundToFewestDigWithin(A, zqv::Div(rounder->Ty, rounder->Xmax2));
    // A change of Ty / Xmax in B moves B X by no more than Ty while |X| stays within Xmax. A gets
    // the matching tolerance for the squared term.
    B = zqReal::RoundToFewestDigWithin(B, zqv::Div(rounder->Ty, rounder->Xmax));
    rounder->NiceConstantCoefficient(C);
  }
  const zqreal two = ZQ_2;
  TZQObj *square = Binary(BuildInsPower, VariableX(), TZQObj::NewReal(&two));
  return AddTerm(AddTerm(AddTerm(nullptr, A, square, L"A"), B, VariableX(), L"B"), C, nullptr, L"C");
}

TZQObj *CRecog::CObj::Factored() {
  if (recog.kind != KindQuadratic) return nullptr;
  const zqreal &p = recog.p, &q = recog.q, &r = recog.r;
  const zqreal disc = Sub(Mul(q, q), Mul(Mul(ZQ_4, p), r));
  if (Negative(disc)) return nullptr;
  const zqreal root = R(zqv::Sqrt(disc));
  // The sign is chosen so that q and the root add up in magnitude instead of cancelling, which
  // would lose digits when they are nearly equal. For X^2 - 5X + 6 the root is 1 and t is 6, so X0
  // is 3.
  const zqreal t = zqv::Lt(ZQ_0, q) ? Neg(Add(q, root)) : Neg(Sub(q, root));
  zqreal X0 = Div(t, Mul(ZQ_2, p));
  const zqreal pX0 = Mul(p, X0);
  // The second root follows from the product of the roots, r / p: here 6 / 3 = 2, and the swap
  // then puts 2 before 3. When X0 is zero, as for 3X^2, that would divide by zero, so the sum of
  // the roots, -q / p, is used instead.
  zqreal X1 = zqIsZero(&pX0) ? Div(Neg(q), p) : Div(r, pX0);
  if (zqv::Lt(X1, X0)) std::swap(X0, X1);
  zqreal A = p;
  if (nice) {
    const zqreal far = FarthestFrom(*rounder, Div(Neg(q), Mul(ZQ_2, p)));
    rounder->NiceLinearCoefficient(A, zqv::Mul(far, far));
    X0 = zqReal::RoundToFewestDigWithin(X0, rounder->Tx);
    X1 = zqReal::RoundToFewestDigWithin(X1, rounder->Tx);
  }
  // Written left to right: A (X - X0) (X - X1).
  return Binary(BuildInsMultiply, ScaleBy(A, XMinus(X0, L"X0"), L"A"), XMinus(X1, L"X1"));
}

TZQObj *CRecog::CObj::Logarithmic(int32_t form) {
  if (recog.kind != KindLn && recog.kind != KindLog) return nullptr;
  const bool wantLn = form == FormLn;
  // Splits the argument q X + r into |q| times the distance from B, so the factor |q| leaves the
  // logarithm as a constant. 3 LN(2X - 6) + 1 becomes 3 LN(X - 3) + C with C = 1 + 3 ln 2, about
  // 3.079.
  zqreal B = Div(Neg(recog.r), recog.q);
  zqreal A = recog.a;
  // LOG u is LN u / ln 10, so only the amplitude changes with the function. C needs no conversion
  // because logQ is taken in the shape's own base and multiplied by its original amplitude.
  if (wantLn && recog.kind == KindLog) A = Div(A, ZQ_ln10);
  if (!wantLn && recog.kind == KindLn) A = Mul(A, ZQ_ln10);
  const zqreal magnitude = zqv::Abs(recog.q);
  const zqreal logQ = R(recog.kind == KindLn ? zqv::Ln(magnitude) : zqv::Div(zqv::Ln(magnitude), ZQ_ln10));
  zqreal C = Add(recog.d, Mul(recog.a, logQ));
  if (nice) {
    rounder->NiceAffineCoefficient(A, C);
    B = zqReal::RoundToFewestDigWithin(B, rounder->Tx);
    rounder->NiceConstantCoefficient(C);
  }
  TZQObj *argument;
  // With a negative q the logarithm is defined to the left of B, so the argument is B - X. A zero
  // B is written as -X, except in the template, which keeps the letter.
  if (Negative(recog.q))
    argument =
        symbolic || !zqIsZero(&B) ? Binary(BuildInsSubtract, Number(B, L"B"), VariableX()) : Call(RowNeg, VariableX());
  else
    argument = XMinus(B, L"B");
  TZQObj *f = Call(wantLn ? KindLn : KindLog, argument);
  return AddTerm(ScaleBy(A, f, L"A"), C, nullptr, L"C");
}

TZQObj *CRecog::CObj::Exponential(int32_t form) {
  if (!recog.IsExponential()) return nullptr;
  const zqreal newBase = form == FormExpE ? ZQ_E_L : ZQ_10;
  // base^(q X) is rewritten through logarithms, and base^r moves into the amplitude. For 5 * 2^(3X
  // + 1) in base 10, B is 3 ln 2 / ln 10, about 0.903, and A is 10.
  zqreal B = R(zqv::Div(zqv::Mul(recog.q, zqv::Ln(recog.base)), zqv::Ln(newBase)));
  zqreal A = Mul(recog.a, R(zqv::Pow(recog.base, recog.r)));
  zqreal C = recog.d;
  if (nice) {
    // The exponent is handled first because MaxPow_kx, which sizes the power that A multiplies,
    // takes B as this call leaves it. C comes last.
    rounder->NicePowerCoefficient(newBase, A, B);
    rounder->NiceAffineCoefficient(A, rounder->MaxPow_kx(newBase, B), C);
    rounder->NiceConstantCoefficient(C);
  }
  TZQObj *exponent = ScaleBy(B, VariableX(), L"B");
  TZQObj *power = form == FormExpE ? Call(BuildInsExpPower, exponent) : Call(RowAlog, exponent);
  return AddTerm(ScaleBy(A, power, L"A"), C, nullptr, L"C");
}

TZQObj *CRecog::CObj::Power() {
  if (!recog.IsExponential()) return nullptr;
  // For 5 * 2^(3X + 1), K is 2^3 = 8 and A is 5 * 2 = 10, giving 10 * 8^X.
  zqreal K = R(zqv::Pow(recog.base, recog.q));
  zqreal A = Mul(recog.a, R(zqv::Pow(recog.base, recog.r)));
  zqreal B = recog.d;
  if (nice) {
    rounder->NicePowerBaseCoefficient(A, K);
    rounder->NiceAffineCoefficient(A, rounder->MaxPow_kx(K, ZQ_1), B);
    rounder->NiceConstantCoefficient(B);
  }
  TZQObj *power = Binary(BuildInsPower, Number(K, L"K"), VariableX());
  return AddTerm(ScaleBy(A, power, L"A"), B, nullptr, L"B");
}

TZQObj *CRecog::CObj::Sinusoidal(int32_t form) {
  if (!recog.IsSinusoid()) return nullptr;
  const bool wantCos = form == FormCos || form == FormCosPeriod;
  const bool period = form == FormSinPeriod || form == FormCosPeriod;
  zqreal a = recog.a, q = recog.q, r = recog.r;
  // Uses sin t = cos(t - quarter turn) and cos t = sin(t + quarter turn). From here on r is the
  // phase of the function that will be written.
  if (wantCos && recog.kind == KindSin) r = Sub(r, Turn(1));
  if (!wantCos && recog.kind == KindCos) r = Add(r, Turn(1));
  // The amplitude is made positive by a half turn, which flips the sign of a sine or a cosine
  // alike.
  if (Negative(a)) {
    a = Neg(a);
    r = Add(r, Turn(2));
  }
  if (Negative(q)) {
    q = Neg(q);
    r = Neg(r);
    // A cosine is even, so negating its argument changes nothing more. A sine changes sign, and
    // the half turn makes up for it: SIN(-2X + 30) in degrees becomes SIN(2X + 150).
    if (!wantCos) r = Add(r, Turn(2));
  }
  const zqreal full = R(Turn(4));
  const zqreal negR = Neg(r);
  // Brings -r into the range from 0 up to one full turn, so C is the smallest shift that is not
  // negative. For -2 COS(3X) as a sine in degrees, r is 90 + 180 = 270, turns is -1, the phase is
  // 90 and C is 30: 2 SIN(3 (X - 30)).
  const zqreal turns = zqv::Floor(zqv::Div(negR, full));
  const zqreal phase = Sub(negR, Mul(full, turns));
  zqreal C = Div(phase, q);
  zqreal D = recog.d;
  if (nice) {
    rounder->NiceAffineCoefficient(a, ZQ_1, D);
    if (!period) rounder->NiceRootArgCoefficients(q, C);
    rounder->NiceConstantCoefficient(D);
  }
  TZQObj *frequency;
  if (period) {
    const zqreal B = Div(full, q);
    TZQObj *turn;
    // In radians the full turn is written as 2 times π, so the expression stays exact; in other
    // angle modes it is a plain number such as 360.
    if (CalcAngleMode() == AngleRadians) {
      const zqreal two = ZQ_2;
      turn = Binary(BuildInsMultiply, TZQObj::NewReal(&two), Pi());
    } else {
      turn = TZQObj::NewReal(&full);
    }
    frequency = Binary(BuildInsDivide, turn, Number(B, L"B"));
    frequency = Binary(BuildInsMultiply, frequency, XMinus(C, L"C"));
  } else {
    frequency = ScaleBy(q, XMinus(C, L"C"), L"B");
  }
  TZQObj *f = Call(wantCos ? KindCos : KindSin, frequency);
  return AddTerm(ScaleBy(a, f, L"A"), D, nullptr, L"D");
}

TZQObj *CRecog::CObj::InForm(int32_t form, bool symbolicWanted) {
  // The builders read this switch from the member, so it is set before the dispatch and cleared at
  // the single point where all cases meet.
  symbolic = symbolicWanted;
  TZQObj *o = nullptr;
  switch (form) {
    case FormConstant:
      if (recog.IsConstant()) {
        zqreal K = recog.r;
        if (nice) rounder->NiceConstantCoefficient(K);
        o = Number(K, L"K");
      }
      break;
    case FormAffineArg:
    case FormLine:
      o = Affine(form);
      break;
    case FormRootArg:
    case FormLineRoot:
      o = Rooted(form);
      break;
    case FormVertex:
      o = Vertex();
      break;
    case FormStandard:
      o = Standard();
      break;
    case FormFactored:
      o = Factored();
      break;
    case FormLn:
    case FormLog:
      o = Logarithmic(form);
      break;
    case FormExpE:
    case FormExp10:
      o = Exponential(form);
      break;
    case FormPower:
      o = Power();
      break;
    case FormSin:
    case FormCos:
    case FormSinPeriod:
    case FormCosPeriod:
      o = Sinusoidal(form);
      break;
    default:
      break;
  }
  symbolic = false;
  // An error object is turned into null, so callers have one failure value to test.
  if (o != nullptr && o->IsError()) {
    Drop(o);
    return nullptr;
  }
  return o;
}
