// Decimal approximation of engine values: the calculator's own walk over the value, so that
// numbers are computed and rounded as 12-digit decimals where the walk reaches: sums, products,
// quotients and powers in decimal arithmetic, the elementary functions by the calculator's own
// routines, with the calculator's range and its errors. The walk carries the calculator's 15
// working digits from step to step and rounds to 12 digits once, at the end. What the walk cannot
// reach the engine approximates in binary, and its result is rounded with the rest.
#include <cmath>
#include <iterator>
#include <vector>

#include "cas/bridge.h"
#include "cas/bridge_objects.h"
#include "cas/decimal_value.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "runtime/resfile.h"
#include <giac/intg.h>

namespace zqcas {

namespace {

// The resource string of the calculator's error message of a code.
constexpr TStringID ErrorMessageBase = 0x3400;

using RealRoutine = Errors (*)(const zqreal *x, zqreal *r, TAngleMode mode);
using InDomain = bool (*)(const zqreal *x);

bool AllReals(const zqreal *) { return true; }
bool NotNegative(const zqreal *x) { return !zqIsNeg(x); }
bool Positive(const zqreal *x) { return !zqIsNeg(x) && !zqIsZero(x); }
bool WithinOne(const zqreal *x) { return !fMLT(&ZQ_1, x); }
bool AtLeastOne(const zqreal *x) { return !fLT(x, &ZQ_1); }
bool InsideOne(const zqreal *x) { return fMLT(x, &ZQ_1); }

// An engine function that the calculator computes with its own routine on a real inside its domain.
struct TDecimalFunction {
  const giac::unary_function_ptr *const *function;
  InDomain inDomain;
  RealRoutine routine;
};

const TDecimalFunction DecimalFunctions[] = {
    {&giac::at_sin, AllReals, [](const zqreal *x, zqreal *r, TAngleMode m) { return fitrig(x, r, TrigSin, m); }},
    {&giac::at_cos, AllReals, [](const zqreal *x, zqreal *r, TAngleMode m) { return fitrig(x, r, TrigCos, m); }},
    {&giac::at_tan, AllReals, [](const zqreal *x, zqreal *r, TAngleMode m) { return fitrig(x, r, TrigTan, m); }},
    {&giac::at_asin, WithinOne, [](const zqreal *x, zqreal *r, TAngleMode m) { return fiatrig(x, r, TrigSin, m); }},
    {&giac::at_acos, WithinOne, [](const zqreal *x, zqreal *r, TAngleMode m) { return fiatrig(x, r, TrigCos, m); }},
    {&giac::at_atan, AllReals, [](const zqreal *x, zqreal *r, TAngleMode m) { return fiatrig(x, r, TrigTan, m); }},
    {&giac::at_exp, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fiexpm(x, r, nullptr); }},
    {&giac::at_ln, Positive, [](const zqreal *x, zqreal *r, TAngleMode) { return filn(x, r); }},
    {&giac::at_log10, Positive, [](const zqreal *x, zqreal *r, TAngleMode) { return filog(x, r); }},
    {&giac::at_sqrt, NotNegative, [](const zqreal *x, zqreal *r, TAngleMode) { return fisqrt(x, r); }},
    {&giac::at_sinh, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fisincosh(x, r, nullptr); }},
    {&giac::at_cosh, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fisincosh(x, nullptr, r); }},
    {&giac::at_tanh, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fitanh(x, r); }},
    {&giac::at_acosh, AtLeastOne, [](const zqreal *x, zqreal *r, TAngleMode) { return fiacosh(x, r); }},
    {&giac::at_atanh, InsideOne, [](const zqreal *x, zqreal *r, TAngleMode) { return fiatanh(x, r); }},
    {&giac::at_neg, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fichs2(x, r); }},
    {&giac::at_inv, AllReals, [](const zqreal *x, zqreal *r, TAngleMode) { return fidiv(&ZQ_1, x, r); }},
};

bool Is(const giac::unary_function_ptr &f, const giac::unary_function_ptr *g) { return f == *g; }

TAngleMode AngleModeOf(const giac::context *ctx) {
  if (giac::angle_radian(ctx)) return AngleRadians;
  return giac::angle_degree(ctx) ? AngleDegrees : AngleGrads;
}

// The calculator's error of a failed decimal operation, as the engine's error value.
giac::gen CalculatorError(Errors e) {
  const wchar_t *message = CResourceFile::StringFromID(TStringID(ErrorMessageBase + e), 0);
  return ErrorValue(message != nullptr ? Utf8(message) : "Error");
}

// A decimal routine's result as a working value: the calculator's error for a failure, else the
// real (not-a-number and the infinities pass on, for the check of evalf2bcd).
giac::gen Result(Errors e, zqreal r) {
  e = fNorm(e, &r);
  if (e > ERInexact) return CalculatorError(e);
  return WorkingValue(r);
}

// Working values as the engine's own functions take them: doubles, save beyond a double's range.
giac::gen ForEngine(const giac::gen &g) {
  if (g.type == giac::_REAL) {
    const zqreal x = WorkingOf(g);
    if (x.exp <= DoubleExponentLimit && x.exp >= -DoubleExponentLimit) return giac::gen(ZQRealToDouble(&x));
    return g;
  }
  if (g.type == giac::_VECT) {
    giac::vecteur items;
    items.reserve(g._VECTptr->size());
    for (const giac::gen &e : *g._VECTptr) items.push_back(ForEngine(e));
    return giac::gen(items, g.subtype);
  }
  if (g.type == giac::_CPLX) return giac::gen(ForEngine(*g._CPLXptr), ForEngine(*(g._CPLXptr + 1)));
  return g;
}

// The approximate numbers of a walked value rounded to 12 digits, as they rest.
giac::gen Rounded(const giac::gen &g) {
  return RoundedNumbers(g, IsDecimalValue, [](const giac::gen &x) { return DecimalValue(WorkingOf(x)); });
}

giac::gen Complex(const giac::gen &re, const giac::gen &im, const giac::context *ctx) {
  return giac::operator_plus(re, giac::operator_times(giac::cst_i, im, ctx), ctx);
}

// The sum or product of approximated terms in decimal arithmetic, each partial result rounded;
// false when a term is no decimal.
bool Fold(const giac::vecteur &terms, bool product, giac::gen &out) {
  zqreal acc = product ? ZQ_1 : ZQ_0;
  for (const giac::gen &t : terms) {
    if (!IsDecimalValue(t)) return false;
    const zqreal x = WorkingOf(t);
    zqreal r;
    const Errors e = fNorm(product ? fimul(&acc, &x, &r) : fiadd(&acc, &x, &r), &r);
    if (e > ERInexact) {
      out = CalculatorError(e);
      return true;
    }
    acc = r;
  }
  out = WorkingValue(acc);
  return true;
}

// The approximated terms of a sum or product that also holds terms that are no decimals, with its
// decimals combined into one, in decimal arithmetic, in the place of the first: x*11*(1/10), the
// exact form of x*1.1, gives x*1.1. The terms as they are when fewer than two are decimals or the
// combination fails.
giac::vecteur FoldedDecimals(const giac::vecteur &terms, bool product) {
  size_t first = terms.size(), count = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (!IsDecimalValue(terms[i])) continue;
    if (count++ == 0) first = i;
  }
  if (count < 2) return terms;
  giac::vecteur decimals;
  for (const giac::gen &t : terms)
    if (IsDecimalValue(t)) decimals.push_back(t);
  giac::gen folded;
  if (!Fold(decimals, product, folded) || !IsDecimalValue(folded)) return terms;
  giac::vecteur out;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (i == first) out.push_back(folded);
    if (!IsDecimalValue(terms[i])) out.push_back(terms[i]);
  }
  return out;
}

// A factor of a product as a power of its base with an exact exponent: b^e with e whole or a
// fraction, sqrt(b) with e = 1/2, 1/b with the exponent negated, a whole power of one of these
// with the exponents multiplied, and any other factor with e = 1.
// False for a number (the decimals fold those) and for an exponent that is no exact number.
bool PowerFactor(const giac::gen &t, giac::gen &base, giac::gen &exponent, const giac::context *ctx) {
  if (t.is_symb_of_sommet(giac::at_inv)) {
    if (!PowerFactor(t._SYMBptr->feuille, base, exponent, ctx)) return false;
    exponent = -exponent;
    return true;
  }
  if (t.is_symb_of_sommet(giac::at_sqrt)) {
    base = t._SYMBptr->feuille;
    exponent = giac::fraction(1, 2);
  } else if (t.is_symb_of_sommet(giac::at_pow) && t._SYMBptr->feuille.type == giac::_VECT &&
             t._SYMBptr->feuille._VECTptr->size() == 2) {
    base = t._SYMBptr->feuille._VECTptr->front();
    exponent = t._SYMBptr->feuille._VECTptr->back();
    // The engine's derivative leaves its exponent as a constant expression: x^(1/10-1).
    if (exponent.type == giac::_SYMB && giac::lidnt(exponent).empty()) exponent = giac::eval(exponent, 1, ctx);
    if (exponent.type != giac::_INT_ && exponent.type != giac::_FRAC) return false;
    // A whole power of a power multiplies the exponents: 1/sqrt(x) may come as sqrt(x)^-1.
    giac::gen innerBase, inner;
    if (exponent.type == giac::_INT_ && PowerFactor(giac::gen(base), innerBase, inner, ctx)) {
      base = innerBase;
      exponent = exponent * inner;
    }
  } else {
    base = t;
    exponent = 1;
  }
  return !IsNumberValue(base);
}

// The factors of a product with the powers of one base that has a fractional exponent among them
// made one power, its exponent their exact sum: the exact forms of x^2.5 (sqrt(x)*x^2) and of the
// derivative of x^0.3 (x^(-9/10)*x^(1/5) beside its coefficient) approximate as x^2.5 and x^-0.7.
// Both sides are exp(e*ln(b)) with the one logarithm of b, so the merge holds for every base.
giac::vecteur MergedPowers(const giac::vecteur &factors, const giac::context *ctx) {
  const size_t n = factors.size();
  std::vector<giac::gen> bases(n), exponents(n);
  std::vector<bool> power(n), merged(n);
  for (size_t i = 0; i < n; ++i) power[i] = PowerFactor(factors[i], bases[i], exponents[i], ctx);
  giac::vecteur out;
  for (size_t i = 0; i < n; ++i) {
    if (merged[i]) continue;
    std::vector<size_t> group;
    bool fractional = false;
    for (size_t j = i; power[i] && j < n; ++j) {
      if (!power[j] || bases[j] != bases[i]) continue;
      group.push_back(j);
      fractional = fractional || exponents[j].type == giac::_FRAC;
    }
    if (group.size() < 2 || !fractional) {
      out.push_back(factors[i]);
      continue;
    }
    giac::gen sum = 0;
    for (size_t j : group) {
      merged[j] = true;
      sum = giac::operator_plus(sum, exponents[j], ctx);
    }
    if (giac::is_zero(sum)) continue;
    out.push_back(giac::is_one(sum)
                      ? bases[i]
                      : giac::symbolic(giac::at_pow, giac::gen(giac::makevecteur(bases[i], sum), giac::_SEQ__VECT)));
  }
  if (out.empty()) out.push_back(1);
  return out;
}

// An approximated term of a sum as its decimal coefficient (the product of its decimal factors, 1
// when it has none) and its other factors; false for a term that is all decimals or whose
// coefficient fails.
bool CoefficientAndRest(const giac::gen &t, zqreal &coefficient, giac::vecteur &rest) {
  const bool product = t.is_symb_of_sommet(giac::at_prod) && t._SYMBptr->feuille.type == giac::_VECT;
  const giac::vecteur factors = product ? *t._SYMBptr->feuille._VECTptr : giac::vecteur(1, t);
  coefficient = ZQ_1;
  rest.clear();
  for (const giac::gen &f : factors) {
    if (!IsDecimalValue(f)) {
      rest.push_back(f);
      continue;
    }
    const zqreal x = WorkingOf(f);
    zqreal r;
    if (fNorm(fimul(&coefficient, &x, &r), &r) > ERInexact) return false;
    coefficient = r;
  }
  return !rest.empty();
}

// Whether two lists of factors hold the same factors, in any order.
bool SameFactors(const giac::vecteur &a, const giac::vecteur &b) {
  if (a.size() != b.size()) return false;
  std::vector<bool> matched(b.size());
  for (const giac::gen &f : a) {
    size_t j = 0;
    while (j < b.size() && (matched[j] || b[j] != f)) ++j;
    if (j == b.size()) return false;
    matched[j] = true;
  }
  return true;
}

// The approximated terms of a sum with those that differ only in their decimal coefficients made
// one, the coefficients added in decimal arithmetic: the derivative of x^2.5, whose exact form the
// engine leaves as two terms (0.5*x^1.5 and x^1.5*2 once approximated), gives 2.5*x^1.5.
giac::vecteur CollectedTerms(const giac::vecteur &terms) {
  const size_t n = terms.size();
  std::vector<zqreal> coefficients(n);
  std::vector<giac::vecteur> rests(n);
  std::vector<bool> split(n), collected(n);
  for (size_t i = 0; i < n; ++i) split[i] = CoefficientAndRest(terms[i], coefficients[i], rests[i]);
  giac::vecteur out;
  for (size_t i = 0; i < n; ++i) {
    if (collected[i]) continue;
    std::vector<size_t> group;
    for (size_t j = i; split[i] && j < n; ++j)
      if (split[j] && !collected[j] && SameFactors(rests[j], rests[i])) group.push_back(j);
    if (group.size() < 2) {
      out.push_back(terms[i]);
      continue;
    }
    zqreal sum = ZQ_0;
    for (size_t j : group) {
      zqreal r;
      if (fNorm(fiadd(&sum, &coefficients[j], &r), &r) > ERInexact) return terms;
      sum = r;
      collected[j] = true;
    }
    if (zqIsZero(&sum)) continue;
    giac::vecteur factors;
    if (!fEQ(&sum, &ZQ_1)) factors.push_back(ForEngine(WorkingValue(sum)));
    for (const giac::gen &r : rests[i]) factors.push_back(r);
    out.push_back(factors.size() == 1 ? factors.front()
                                      : giac::gen(giac::symbolic(giac::at_prod, giac::gen(factors, giac::_SEQ__VECT))));
  }
  if (out.empty()) out.push_back(WorkingValue(ZQ_0));
  return out;
}

// f of an approximated argument by the calculator's routine; false when f has none or the argument
// is no real inside its domain.
bool DecimalFunction(const giac::unary_function_ptr &f, const giac::gen &argument, const giac::context *ctx,
                     giac::gen &out) {
  if (!IsDecimalValue(argument)) return false;
  for (const TDecimalFunction &row : DecimalFunctions) {
    if (!Is(f, *row.function)) continue;
    const zqreal x = WorkingOf(argument);
    if (!zqIsFinite(&x) || !row.inDomain(&x)) return false;
    zqreal r = ZQ_0;
    out = Result(row.routine(&x, &r, AngleModeOf(ctx)), r);
    return true;
  }
  return false;
}

giac::gen Power(const giac::gen &base, const giac::gen &exponent, const giac::context *ctx) {
  if (IsDecimalValue(base) && IsDecimalValue(exponent)) {
    const zqreal x = WorkingOf(base), y = WorkingOf(exponent);
    // A negative base with a fractional exponent has a complex value: the engine's.
    zqreal whole;
    fiIP(&y, &whole);
    if (!zqIsNeg(&x) || fEQ(&whole, &y)) {
      zqreal r = ZQ_0;
      return Result(fpow(&x, &y, &r, PowSpecialValues), r);
    }
  }
  return giac::pow(ForEngine(base), ForEngine(exponent), ctx);
}

giac::gen Quotient(const giac::gen &n, const giac::gen &d, const giac::context *ctx) {
  if (!IsDecimalValue(n) || !IsDecimalValue(d)) return giac::rdiv(ForEngine(n), ForEngine(d), ctx);
  const zqreal a = WorkingOf(n), b = WorkingOf(d);
  zqreal r = ZQ_0;
  return Result(fidiv(&a, &b, &r), r);
}

// A quotient: of integers, its working value correctly rounded; else the quotient of its
// approximated parts.
giac::gen evalf_FRAC(const giac::gen &fraction, int level, const giac::context *ctx) {
  giac::gen working;
  if (WorkingOfExact(fraction, working)) return working;
  return Quotient(zqcas::evalf2bcd_nock(fraction._FRACptr->num, level, ctx),
                  zqcas::evalf2bcd_nock(fraction._FRACptr->den, level, ctx), ctx);
}

// A table with its values approximated by approximate at level; its keys stay as they are, so that
// the entries that look them up (their decimals exact) still find them. With firstError, the first
// value that comes out as an error instead.
giac::gen ApproximatedTable(const giac::gen &table,
                            giac::gen (*approximate)(const giac::gen &, int, const giac::context *), int level,
                            const giac::context *ctx, bool firstError) {
  giac::gen out = giac::makemap();
  out.subtype = table.subtype;
  for (const auto &entry : *table._MAPptr) {
    giac::gen value = approximate(entry.second, level, ctx);
    if (firstError && IsErrorValue(value)) return value;
    (*out._MAPptr)[entry.first] = value;
  }
  return out;
}

// Digits at which the engine approximates a constant expression that the decimal walk cannot
// compute with its working digits: the engine's long floats, well beyond the 15 working digits.
constexpr int EngineDigits = 30;

// The engine's approximation of a constant expression at EngineDigits digits, as a working value;
// false when the expression names a variable or does not come out as a real.
bool EngineApproximation(const giac::gen &g, const giac::context *ctx, giac::gen &out) {
  if (!giac::lidnt(g).empty()) return false;
  int &digits = giac::decimal_digits(ctx);
  const int saved = digits;
  digits = EngineDigits;
  giac::gen e;
  try {
    e = giac::evalf(g, 1, ctx);
  } catch (...) {
    digits = saved;
    return false;
  }
  digits = saved;
  if (!IsDecimalValue(e)) return false;
  out = WorkingValue(WorkingOf(e));
  return true;
}

// Whether a logarithm's working argument lies so near 1 that its working digits do not give 12
// digits of the logarithm.
bool NearOne(const zqreal &x) {
  zqreal d;
  firadd(&x, &ZQ_1, &d, true);
  return zqIsFinite(&d) && !zqIsZero(&d) && d.exp < -1;
}
bool NearOne(const giac::gen &argument) { return IsDecimalValue(argument) && NearOne(WorkingOf(argument)); }

// The walk of a constant numeric expression straight on reals, without engine values between the
// steps: numbers, sums, products, powers and the calculator's functions inside their domains.
// False when the expression holds anything else (the walk on engine values takes it then); *e
// receives the first failure of a decimal operation.
bool NumericWalk(const giac::gen &g, const giac::context *ctx, zqreal &out, Errors &e) {
  switch (g.type) {
    case giac::_INT_:
      fi32ToZQ(g.val, &out);
      return true;
    case giac::_FRAC:
      if (g._FRACptr->num.type == giac::_INT_ && g._FRACptr->den.type == giac::_INT_) {
        zqreal n, d;
        fi32ToZQ(g._FRACptr->num.val, &n);
        fi32ToZQ(g._FRACptr->den.val, &d);
        e = MaxErr(e, fidiv(&n, &d, &out));
        return true;
      }
      [[fallthrough]];
    case giac::_ZINT: {
      giac::gen working;
      if (!WorkingOfExact(g, working)) return false;
      out = WorkingOf(working);
      return true;
    }
    case giac::_DOUBLE_:
    case giac::_REAL:
      if (!IsDecimalValue(g)) return false;
      out = WorkingOf(g);
      return zqIsFinite(&out);
    case giac::_IDNT:
      if (g != giac::cst_pi) return false;
      out = ZQ_PI;
      return true;
    case giac::_SYMB:
      break;
    default:
      return false;
  }
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const giac::gen &a = g._SYMBptr->feuille;
  if (a.type == giac::_VECT && (Is(f, giac::at_plus) || Is(f, giac::at_prod))) {
    const bool product = Is(f, giac::at_prod);
    zqreal acc = product ? ZQ_1 : ZQ_0;
    for (const giac::gen &t : *a._VECTptr) {
      zqreal x, r;
      if (!NumericWalk(t, ctx, x, e)) return false;
      e = MaxErr(e, fNorm(product ? fimul(&acc, &x, &r) : fiadd(&acc, &x, &r), &r));
      acc = r;
    }
    out = acc;
    return true;
  }
  if (Is(f, giac::at_pow) && a.type == giac::_VECT && a._VECTptr->size() == 2) {
    zqreal x, y, whole;
    if (!NumericWalk((*a._VECTptr)[0], ctx, x, e) || !NumericWalk((*a._VECTptr)[1], ctx, y, e)) return false;
    fiIP(&y, &whole);
    if (zqIsNeg(&x) && !fEQ(&whole, &y)) return false;  // a complex value: the engine's
    e = MaxErr(e, fpow(&x, &y, &out, PowSpecialValues));
    return true;
  }
  if (a.type == giac::_VECT) return false;
  for (const TDecimalFunction &row : DecimalFunctions) {
    if (!Is(f, *row.function)) continue;
    zqreal x;
    if (!NumericWalk(a, ctx, x, e) || !row.inDomain(&x)) return false;
    if ((Is(f, giac::at_ln) || Is(f, giac::at_log10)) && NearOne(x)) return false;
    e = MaxErr(e, row.routine(&x, &out, AngleModeOf(ctx)));
    return true;
  }
  return false;
}

giac::gen Symbolic(const giac::gen &g, int level, const giac::context *ctx) {
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const giac::gen &a = g._SYMBptr->feuille;
  if (Is(f, giac::at_integrate) && a.type == giac::_VECT && a.subtype == giac::_SEQ__VECT && a._VECTptr->size() == 4)
    return giac::_gaussquad(a, ctx);
  if (a.type == giac::_VECT && !f.quoted()) {
    const giac::vecteur &v = *a._VECTptr;
    if (Is(f, giac::at_plus) || Is(f, giac::at_prod)) {
      giac::vecteur terms;
      for (const giac::gen &t : Is(f, giac::at_prod) ? MergedPowers(v, ctx) : v)
        terms.push_back(zqcas::evalf2bcd_nock(t, level, ctx));
      if (Is(f, giac::at_plus)) terms = CollectedTerms(terms);
      giac::gen folded;
      if (Fold(terms, Is(f, giac::at_prod), folded)) return folded;
      return f(ForEngine(giac::gen(FoldedDecimals(terms, Is(f, giac::at_prod)), a.subtype)), ctx);
    }
    if (v.size() == 2) {
      const giac::gen first = zqcas::evalf2bcd_nock(v[0], level, ctx);
      if (Is(f, giac::at_pow) && IsDecimalValue(first) && v[1].type == giac::_INT_) {
        const zqreal x = WorkingOf(first);
        zqreal y, r = ZQ_0;
        fi32ToZQ(v[1].val, &y);
        return Result(fpow(&x, &y, &r, PowSpecialValues), r);
      }
      // A whole exponent of a base that is no decimal stays whole: x^2, not x^2.
      if (Is(f, giac::at_pow) && v[1].type == giac::_INT_ && !IsNumberValue(first))
        return giac::pow(ForEngine(first), v[1], ctx);
      const giac::gen second = zqcas::evalf2bcd_nock(v[1], level, ctx);
      if (Is(f, giac::at_pow)) return Power(first, second, ctx);
      if (Is(f, giac::at_rdiv)) return Quotient(first, second, ctx);
      return f(ForEngine(giac::gen(giac::makevecteur(first, second), a.subtype)), ctx);
    }
  }
  if (f.quoted()) return Is(f, giac::at_quote) ? a : giac::gen(giac::symbolic(f, a));
  const giac::gen argument = zqcas::evalf2bcd_nock(a, level, ctx);
  giac::gen value;
  const bool logarithm = Is(f, giac::at_ln) || Is(f, giac::at_log10);
  if (!(logarithm && NearOne(argument)) && DecimalFunction(f, argument, ctx, value)) return value;
  if (IsDecimalValue(argument) && EngineApproximation(g, ctx, value)) return value;
  return f(ForEngine(argument), ctx);
}

}  // namespace

giac::gen evalf2bcd_nock(const giac::gen &g, int level, const giac::context *ctx) {
  switch (g.type) {
    case giac::_INT_: {
      zqreal x;
      return WorkingValue(*fi32ToZQ(g.val, &x));
    }
    case giac::_ZINT: {
      giac::gen working;
      return WorkingOfExact(g, working) ? working : g;
    }
    case giac::_FRAC:
      return evalf_FRAC(g, level, ctx);
    case giac::_DOUBLE_:
    case giac::_REAL:
      return g;
    case giac::_IDNT:
      if (g == giac::cst_pi) return WorkingValue(ZQ_PI);
      break;
    case giac::_VECT: {
      giac::vecteur items;
      items.reserve(g._VECTptr->size());
      for (const giac::gen &e : *g._VECTptr) items.push_back(zqcas::evalf2bcd_nock(e, level, ctx));
      return giac::gen(items, g.subtype);
    }
    case giac::_MAP:
      return ApproximatedTable(g, zqcas::evalf2bcd_nock, level, ctx, false);
    default:
      break;
  }
  if (giac::is_inf(g) || giac::is_undef(g) || IsErrorValue(g)) return g;
  if (g.type == giac::_CPLX) {
    const giac::gen re = giac::re(g, ctx), im = giac::im(g, ctx);
    if (IsDecimalValue(re) && IsDecimalValue(im)) return g;
    return Complex(zqcas::evalf2bcd_nock(re, 1, ctx), zqcas::evalf2bcd_nock(im, 1, ctx), ctx);
  }
  if (g.type == giac::_SYMB) {
    zqreal x;
    Errors e = ERNone;
    if (NumericWalk(g, ctx, x, e)) return Result(e, x);
    const giac::gen r = Symbolic(g, level, ctx);
    return IsNumberValue(r) && !IsDecimalValue(r) ? zqcas::evalf2bcd_nock(r, 1, ctx) : r;
  }
  const giac::gen e = giac::evalf(g, level, ctx);
  if (IsDecimalValue(e)) return e;
  if (e.type == giac::_CPLX)
    return Complex(zqcas::evalf2bcd_nock(giac::re(e, ctx), 1, ctx), zqcas::evalf2bcd_nock(giac::im(e, ctx), 1, ctx),
                   ctx);
  return e;
}

giac::gen evalf2bcd(const giac::gen &g, int level, const giac::context *ctx) {
  // A constant number, or a vector of them, walks straight on reals; anything else step by step.
  giac::gen r;
  zqreal x;
  Errors e = ERNone;
  if (g.type == giac::_VECT) {
    giac::vecteur items;
    items.reserve(g._VECTptr->size());
    for (const giac::gen &item : *g._VECTptr) {
      items.push_back(zqcas::evalf2bcd(item, level, ctx));
      if (IsErrorValue(items.back())) return items.back();
    }
    return giac::gen(items, g.subtype);
  }
  if (g.type == giac::_MAP) return ApproximatedTable(g, zqcas::evalf2bcd, level, ctx, true);
  if (NumericWalk(g, ctx, x, e)) {
    e = fNorm_L(e, &x);
    r = e > ERInexact ? CalculatorError(e) : DecimalValue(x);
  } else {
    r = Rounded(zqcas::evalf2bcd_nock(g, level, ctx));
  }
  return zqcas::chk_inf_nan(r);
}

giac::gen chk_inf_nan(const giac::gen &g) {
  // A double is not-a-number or infinite as its real is (every finite double lies inside the
  // calculator's range), so only a long float is converted for the check.
  if (g.type == giac::_DOUBLE_) {
    if (std::isnan(g._DOUBLE_val)) return ErrorValue("Undefined");
    if (std::isinf(g._DOUBLE_val)) return ErrorValue("Infinity error");
  } else if (IsDecimalValue(g)) {
    const zqreal y = FLOAT_val(g);
    if (zqIsNaN(&y)) return ErrorValue("Undefined");
    if (zqIsInf(&y)) return ErrorValue("Infinity error");
  }
  return g;
}

}  // namespace zqcas
