// Definite integrals and sums of a polynomial with rational coefficients between rational bounds,
// inside an entry evaluated with its decimals exact, computed straight from the polynomial's
// coefficients. The decimals of such an entry are exact rationals while it runs, so that the
// engine's commands would take the exact road for every definite integral or sum with decimal
// bounds or coefficients: a general antiderivative or antidifference, limits at both bounds and,
// for an integral, a check against a quadrature in doubles. The value is one rational number,
// which the entry's result rounds to 12 digits; where the quadrature cannot resolve the interval
// (a width or a cancellation below a double's precision) the engine gives its value beside the
// quadrature's, this gives the value alone. Every other call, and every call of an exact entry,
// is the engine's command.
#include <algorithm>
#include <vector>

#include "cas/calc_commands.h"
#include "cas/decimal_entry.h"
#include <giac/intg.h>
#include <giac/rpn.h>
#include <giac/ti89.h>

namespace zqcas {

namespace {

// The coefficients of a polynomial in one variable, that of x^k at k.
using TPolynomial = std::vector<giac::gen>;

// The degree beyond which a polynomial is left to the engine, which takes big powers (x^1000000)
// by their antiderivative rather than by their coefficients.
constexpr size_t MaxDegree = 128;

bool IsInteger(const giac::gen &g) { return g.type == giac::_INT_ || g.type == giac::_ZINT; }

bool IsRational(const giac::gen &g) {
  return IsInteger(g) || (g.type == giac::_FRAC && IsInteger(g._FRACptr->num) && IsInteger(g._FRACptr->den));
}

// Whether the name carries an assumption in the context or a scope around it. The engine's
// commands assume their variable inside the bounds while they run and store its assumption again
// after them, which the entry then keeps as decimals, as a value it stored: such a variable is
// left to the engine's commands, so that this happens as for every other integral and sum.
bool IsAssumed(const giac::gen &x, const giac::context *ctx) {
  for (const giac::context *c = ctx; c != nullptr; c = c->previous) {
    if (c->tabptr == nullptr) continue;
    const auto it = c->tabptr->find(x._IDNTptr->id_name);
    if (it != c->tabptr->end()) return it->second.type == giac::_VECT && it->second.subtype == giac::_ASSUME__VECT;
  }
  return false;
}

// The variable of integration or summation: a name that is no constant of the engine's and
// carries no assumption.
bool IsVariable(const giac::gen &x, const giac::context *ctx) {
  return x.type == giac::_IDNT && x != giac::cst_pi && x != giac::cst_euler_gamma && x != giac::unsigned_inf &&
         x != giac::undef && !IsAssumed(x, ctx);
}

TPolynomial Sum(const TPolynomial &p, const TPolynomial &q) {
  TPolynomial r(std::max(p.size(), q.size()), giac::gen(0));
  for (size_t k = 0; k < p.size(); ++k) r[k] = r[k] + p[k];
  for (size_t k = 0; k < q.size(); ++k) r[k] = r[k] + q[k];
  return r;
}

TPolynomial Product(const TPolynomial &p, const TPolynomial &q) {
  TPolynomial r(p.size() + q.size() - 1, giac::gen(0));
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = 0; j < q.size(); ++j) r[i + j] = r[i + j] + p[i] * q[j];
  return r;
}

bool IsConstant(const TPolynomial &p) {
  for (size_t k = 1; k < p.size(); ++k)
    if (!giac::is_zero(p[k])) return false;
  return true;
}

// The coefficients of g as a polynomial in x; false when g is no polynomial in x with rational
// coefficients (another name, a function, a double, a power other than 1 to MaxDegree), or one
// of a degree above MaxDegree. Reads the engine's forms of sums, products, negations, quotients
// by a constant and whole powers, evaluated or not.
bool Coefficients(const giac::gen &g, const giac::gen &x, TPolynomial &out) {
  if (IsRational(g)) {
    out = {g};
    return true;
  }
  if (g.type == giac::_IDNT) {
    if (g != x) return false;
    out = {giac::gen(0), giac::gen(1)};
    return true;
  }
  if (g.type != giac::_SYMB) return false;
  const giac::unary_function_ptr &f = g._SYMBptr->sommet;
  const giac::gen &a = g._SYMBptr->feuille;
  const bool sum = f == giac::at_plus, product = f == giac::at_prod;
  if (sum || product) {
    if (a.type != giac::_VECT) return Coefficients(a, x, out);
    TPolynomial acc{giac::gen(sum ? 0 : 1)};
    for (const giac::gen &term : *a._VECTptr) {
      TPolynomial p;
      if (!Coefficients(term, x, p)) return false;
      acc = sum ? Sum(acc, p) : Product(acc, p);
      if (acc.size() > MaxDegree + 1) return false;
    }
    out = acc;
    return true;
  }
  if (f == giac::at_neg) {
    if (!Coefficients(a, x, out)) return false;
    for (giac::gen &c : out) c = -c;
    return true;
  }
  if (f == giac::at_inv) {
    TPolynomial p;
    if (!Coefficients(a, x, p) || !IsConstant(p) || giac::is_zero(p[0])) return false;
    out = {giac::rdiv(giac::gen(1), p[0], nullptr)};
    return true;
  }
  if (a.type != giac::_VECT || a._VECTptr->size() != 2) return false;
  const giac::gen &first = (*a._VECTptr)[0], &second = (*a._VECTptr)[1];
  if (f == giac::at_pow) {
    // A power 0 is left to the engine, whose sum substitutes each value into it: 0^0 is undefined.
    TPolynomial base;
    if (second.type != giac::_INT_ || second.val < 1 || size_t(second.val) > MaxDegree || !Coefficients(first, x, base))
      return false;
    const size_t exponent = size_t(second.val);
    if (IsConstant(base)) {
      out = {giac::pow(base[0], second, nullptr)};
      return true;
    }
    if (base.size() - 1 > MaxDegree / exponent) return false;
    TPolynomial power{giac::gen(1)};
    for (size_t k = 0; k < exponent; ++k) power = Product(power, base);
    out = power;
    return true;
  }
  if (f == giac::at_minus || f == giac::at_division || f == giac::at_rdiv) {
    TPolynomial p, q;
    if (!Coefficients(first, x, p) || !Coefficients(second, x, q)) return false;
    if (f == giac::at_minus) {
      for (giac::gen &c : q) c = -c;
      out = Sum(p, q);
      return true;
    }
    if (!IsConstant(q) || giac::is_zero(q[0])) return false;
    for (giac::gen &c : p) c = giac::rdiv(c, q[0], nullptr);
    out = p;
    return true;
  }
  return false;
}

// The value at t of the polynomial with coefficients p (Horner's rule).
giac::gen ValueAt(const TPolynomial &p, const giac::gen &t) {
  giac::gen acc(0);
  for (size_t k = p.size(); k-- > 0;) acc = acc * t + p[k];
  return acc;
}

// The rational value of a bound written with numbers alone (3/2, -6/5, 10^20), as the engine
// evaluates it; false for a bound that names the variable or anything else.
bool RationalBound(const giac::gen &g, const giac::gen &x, bool whole, giac::gen &out) {
  TPolynomial p;
  if (!Coefficients(g, x, p) || !IsConstant(p) || (whole && !IsInteger(p[0]))) return false;
  out = p[0];
  return true;
}

// The four arguments f, x, a, b of a call, f a polynomial in the variable x with rational
// coefficients and a, b rational (whole with wholeBounds); false for any other call.
bool PolynomialCall(const giac::gen &args, bool wholeBounds, const giac::context *ctx, TPolynomial &p, giac::gen &a,
                    giac::gen &b) {
  if (args.type != giac::_VECT || args.subtype != giac::_SEQ__VECT || args._VECTptr->size() != 4) return false;
  const giac::vecteur &v = *args._VECTptr;
  return IsVariable(v[1], ctx) && RationalBound(v[2], v[1], wholeBounds, a) &&
         RationalBound(v[3], v[1], wholeBounds, b) && Coefficients(v[0], v[1], p);
}

// The integral from a to b of the polynomial p: its antiderivative's difference at the bounds.
giac::gen Integral(const TPolynomial &p, const giac::gen &a, const giac::gen &b) {
  TPolynomial antiderivative(p.size() + 1, giac::gen(0));
  for (size_t k = 0; k < p.size(); ++k) antiderivative[k + 1] = giac::rdiv(p[k], giac::gen(int(k + 1)), nullptr);
  return ValueAt(antiderivative, b) - ValueAt(antiderivative, a);
}

// The sum of p(k) for k from a to b, by Newton's forward differences at a: the sum of the j-th
// difference times binomial(n, j+1) over j, n = b-a+1 the count of terms. As a polynomial in n it
// is also the engine's sum for b < a - 1, the antidifference's difference: minus the sum from b+1
// to a-1.
giac::gen DifferenceSum(const TPolynomial &p, const giac::gen &a, const giac::gen &b) {
  const size_t degree = p.size() - 1;
  TPolynomial differences;
  differences.reserve(degree + 1);
  for (size_t j = 0; j <= degree; ++j) differences.push_back(ValueAt(p, a + giac::gen(int(j))));
  const giac::gen n = b - a + giac::gen(1);
  giac::gen binomial = n, total(0);
  for (size_t j = 0; j <= degree; ++j) {
    total = total + differences[0] * binomial;
    for (size_t i = 0; i + 1 < differences.size(); ++i) differences[i] = differences[i + 1] - differences[i];
    differences.pop_back();
    binomial = giac::rdiv(binomial * (n - giac::gen(int(j + 1))), giac::gen(int(j + 2)), nullptr);
  }
  return total;
}

}  // namespace

bool PolynomialIntegral(const giac::gen &args, const giac::context *ctx, giac::gen &out) {
  TPolynomial p;
  giac::gen a, b;
  if (!PolynomialCall(args, false, ctx, p, a, b)) return false;
  out = Integral(p, a, b);
  return true;
}

bool PolynomialSum(const giac::gen &args, const giac::context *ctx, giac::gen &out) {
  TPolynomial p;
  giac::gen a, b;
  if (!PolynomialCall(args, true, ctx, p, a, b)) return false;
  out = DifferenceSum(p, a, b);
  return true;
}

template <bool (*Exact)(const giac::gen &, const giac::context *, giac::gen &),
          giac::gen (*Engine)(const giac::gen &, const giac::context *)>
giac::gen WithDecimals(const giac::gen &args, const giac::context *ctx) {
  giac::gen value;
  return EvaluatingDecimals() && Exact(args, ctx, value) ? value : Engine(args, ctx);
}

template giac::gen WithDecimals<PolynomialIntegral, giac::_int>(const giac::gen &, const giac::context *);
template giac::gen WithDecimals<PolynomialIntegral, giac::_integrate>(const giac::gen &, const giac::context *);
template giac::gen WithDecimals<PolynomialSum, giac::_sum>(const giac::gen &, const giac::context *);

}  // namespace zqcas
