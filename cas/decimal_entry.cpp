// The evaluation of entries with their decimals exact.
#include "cas/decimal_entry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cas/decimal_value.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include <giac/solve.h>

namespace zqcas {

namespace {

// The evaluation under way: whether decimals took part in it.
struct TDecimalEvaluation {
  bool marked = false;
};
TDecimalEvaluation *Running = nullptr;

// Whether to replace the decimals inside the bodies of functions too.
enum class TBodies { Keep, Exact };

bool IsFunctionBody(const giac::gen &g) { return g.is_symb_of_sommet(giac::at_program); }

// The engine's commands that approximate by their nature (numeric solvers, root isolation,
// eigenvalues): their arguments keep their decimals as doubles, so that the engine's numeric
// algorithms run at a double's speed; the result is rounded once, with the rest of the entry.
constexpr const char *EngineApproximated[] = {"solve",       "fsolve", "nSolve",     "proot",        "eigenvals",
                                              "eigenvalues", "egvl",   "eigenvects", "eigenvectors", "egv"};

bool IsEngineApproximated(const giac::gen &g) {
  if (g.type != giac::_SYMB) return false;
  const char *name = g._SYMBptr->sommet.ptr()->s;
  for (const char *n : EngineApproximated)
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

bool IsExactCall(const giac::gen &g) {
  return g.type == giac::_SYMB && std::strcmp(g._SYMBptr->sommet.ptr()->s, "exact") == 0;
}

// The digits beyond which the exact power of a decimal is not worth its size: such a power is
// the calculator's decimal power instead.
constexpr double PowerDigitsLimit = 20000;

// A decimal raised to a large integer, as the calculator computes it (exactly: the 12-digit
// result); false when the power is no such power or is small enough to compute exactly.
bool DecimalPower(const giac::gen &g, giac::gen &out) {
  if (!g.is_symb_of_sommet(giac::at_pow) || g._SYMBptr->feuille.type != giac::_VECT) return false;
  const giac::vecteur &v = *g._SYMBptr->feuille._VECTptr;
  if (v.size() != 2 || !IsDecimalValue(v[0]) || v[1].type != giac::_INT_) return false;
  const zqreal base = FLOAT_val(v[0]);
  if (!zqIsFinite(&base)) return false;
  if (std::abs(double(v[1].val)) * 15 <= PowerDigitsLimit) return false;
  zqreal exponent, r;
  fi32ToZQ(v[1].val, &exponent);
  if (fNorm_L(fpow(&base, &exponent, &r, PowSpecialValues), &r) > ERInexact || !zqIsFinite(&r)) return false;
  out = ExactOf(r);
  return true;
}

// The value with its approximate numbers exact; g itself when it holds none.
giac::gen Exact(const giac::gen &g, TBodies bodies, bool &marked) {
  giac::gen exact;
  if (ExactOfDecimal(g, exact)) {
    marked = true;
    return exact;
  }
  switch (g.type) {
    case giac::_CPLX: {
      bool changed = false;
      const giac::gen re = Exact(*g._CPLXptr, bodies, changed), im = Exact(*(g._CPLXptr + 1), bodies, changed);
      if (!changed) return g;
      marked = true;
      return re + giac::cst_i * im;
    }
    case giac::_VECT: {
      bool changed = false;
      giac::vecteur items;
      items.reserve(g._VECTptr->size());
      for (const giac::gen &e : *g._VECTptr) items.push_back(Exact(e, bodies, changed));
      if (!changed) return g;
      marked = true;
      return giac::gen(items, g.subtype);
    }
    case giac::_MAP: {
      // A table's values; its keys stay as they are, as its approximation leaves them.
      bool changed = false;
      giac::gen table = giac::makemap();
      table.subtype = g.subtype;
      for (const auto &entry : *g._MAPptr) (*table._MAPptr)[entry.first] = Exact(entry.second, bodies, changed);
      if (!changed) return g;
      marked = true;
      return table;
    }
    case giac::_SYMB: {
      if (bodies == TBodies::Keep && IsFunctionBody(g)) return g;
      if (IsEngineApproximated(g)) {
        marked = marked || giac::has_num_coeff(g);
        return g;
      }
      if (DecimalPower(g, exact)) {
        marked = true;
        return exact;
      }
      bool changed = false;
      const giac::gen argument = Exact(g._SYMBptr->feuille, bodies, changed);
      if (!changed) return g;
      // The decimals of a call of exact are meant exact: they do not make the entry approximate.
      marked = marked || !IsExactCall(g);
      return giac::symbolic(g._SYMBptr->sommet, argument);
    }
    default:
      return g;
  }
}

// A CAS variable the entry names, its value at rest swapped for its exact form while it runs.
struct TBorrowed {
  const char *name;
  giac::gen atRest;
  giac::gen exact;
};

// The value with its calls of exact left out, to find the names used outside them.
giac::gen WithoutExactCalls(const giac::gen &g) {
  if (IsExactCall(g)) return giac::gen(0);
  if (g.type == giac::_VECT) {
    giac::vecteur items;
    items.reserve(g._VECTptr->size());
    for (const giac::gen &e : *g._VECTptr) items.push_back(WithoutExactCalls(e));
    return giac::gen(items, g.subtype);
  }
  if (g.type == giac::_SYMB) return giac::symbolic(g._SYMBptr->sommet, WithoutExactCalls(g._SYMBptr->feuille));
  return g;
}

std::vector<TBorrowed> BorrowNamed(const giac::gen &entry, giac::context *ctx, bool &marked) {
  std::vector<TBorrowed> borrowed;
  giac::sym_tab *table = ctx->tabptr;
  if (table == nullptr || table->empty()) return borrowed;
  // The names used outside calls of exact, found once a borrowed variable asks.
  giac::vecteur outside;
  bool outsideFound = false;
  for (const giac::gen &id : giac::lidnt(entry)) {
    if (id.type != giac::_IDNT) continue;
    const auto it = table->find(id._IDNTptr->id_name);
    if (it == table->end()) continue;
    bool changed = false;
    giac::gen exact = Exact(it->second, TBodies::Exact, changed);
    if (!changed) continue;
    if (!outsideFound) {
      outside = giac::lidnt(WithoutExactCalls(entry));
      outsideFound = true;
    }
    // A variable named only inside calls of exact is meant exact there.
    marked = marked || std::find(outside.begin(), outside.end(), id) != outside.end();
    borrowed.push_back({it->first, it->second, exact});
    it->second = exact;
  }
  return borrowed;
}

// The values of the variables before the entry, to find those it stored.
std::vector<std::pair<const char *, giac::gen>> Snapshot(const giac::context *ctx) {
  std::vector<std::pair<const char *, giac::gen>> values;
  if (ctx->tabptr == nullptr) return values;
  values.reserve(ctx->tabptr->size());
  for (const auto &entry : *ctx->tabptr) values.emplace_back(entry.first, entry.second);
  return values;
}

// Whether two values are the same engine object (or the same immediate value).
bool Same(const giac::gen &a, const giac::gen &b) { return std::memcmp(&a, &b, sizeof(giac::gen)) == 0; }

// A stored value that rests as decimals: numbers and expressions, not functions.
giac::gen AtRest(const giac::gen &value, const giac::context *ctx) {
  if (IsFunctionBody(value) || value.type == giac::_STRNG || value.type == giac::_FUNC) return value;
  const giac::gen r = zqcas::evalf2bcd(value, 1, ctx);
  return IsErrorValue(r) ? value : r;
}

// After an entry that stayed exact: the borrowed variables it left alone rest as before.
void Restore(giac::context *ctx, const std::vector<TBorrowed> &borrowed) {
  for (const TBorrowed &b : borrowed) {
    const auto it = ctx->tabptr->find(b.name);
    if (it != ctx->tabptr->end() && Same(it->second, b.exact)) it->second = b.atRest;
  }
}

// After a decimal entry: the borrowed variables that it left alone rest as before, those it
// stored, and any other variable it stored, rest as decimals.
void Settle(giac::context *ctx, const std::vector<TBorrowed> &borrowed,
            const std::vector<std::pair<const char *, giac::gen>> &before) {
  giac::sym_tab *table = ctx->tabptr;
  if (table == nullptr) return;
  for (const TBorrowed &b : borrowed) {
    const auto it = table->find(b.name);
    if (it == table->end()) continue;
    it->second = Same(it->second, b.exact) ? b.atRest : AtRest(it->second, ctx);
  }
  size_t i = 0;
  for (auto &entry : *table) {
    // Both walks run in the table's order: a name missing from the snapshot is new.
    while (i < before.size() && table->key_comp()(before[i].first, entry.first)) ++i;
    const bool known = i < before.size() && !table->key_comp()(entry.first, before[i].first);
    bool wasBorrowed = false;
    for (const TBorrowed &b : borrowed) wasBorrowed = wasBorrowed || b.name == entry.first;
    if (wasBorrowed || (known && Same(entry.second, before[i].second))) continue;
    entry.second = AtRest(entry.second, ctx);
  }
}

// The engine's own approximations (its doubles) in a result, rounded once to 12 digits.
giac::gen Rounded(const giac::gen &g) {
  return RoundedNumbers(
      g, [](const giac::gen &x) { return x.type == giac::_DOUBLE_; },
      [](const giac::gen &x) { return DecimalValue(FLOAT_val(x)); });
}

// The name of the engine function a value calls; empty for other values.
std::string FunctionName(const giac::gen &g) {
  return g.type == giac::_SYMB ? std::string(g._SYMBptr->sommet.ptr()->s) : std::string();
}

// Whether the entry asks for an exact result: a call of "exact", also inside the automatic
// simplification of the calculator's setting.
bool AsksExact(const giac::gen &entry) {
  const std::string name = FunctionName(entry);
  if (name == "exact") return true;
  return (name == "regroup" || name == "simplify") && FunctionName(entry._SYMBptr->feuille) == "exact";
}

// The bits of the exact form of the largest working decimal of the calculator's range: a numerator
// of 15 digits over a denominator of the smallest magnitude's power of ten (10^(499+14)), or the
// integer of the largest magnitude (below 10^500). A quotient of more bits is no such decimal.
constexpr size_t WorkingNumeratorBits = 50;      // 10^15 < 2^50
constexpr size_t WorkingDenominatorBits = 1705;  // 10^513 < 2^1705
constexpr size_t WorkingDecimalBits = WorkingNumeratorBits + WorkingDenominatorBits;
constexpr double BitsOfADigit = 3.3219280948873623;  // log2(10)
static_assert(WorkingNumeratorBits >= 15 * BitsOfADigit && WorkingDenominatorBits >= (499 + 14) * BitsOfADigit,
              "the bound holds every working decimal of the calculator's range");

size_t IntegerBits(const giac::gen &n) {
  if (n.type == giac::_INT_) return 32;
  return n.type == giac::_ZINT ? mpz_sizeinbase(*n._ZINTptr, 2) : 0;
}

bool OutgrewDecimals(const giac::gen &g) {
  return g.type == giac::_FRAC && IntegerBits(g._FRACptr->num) + IntegerBits(g._FRACptr->den) > WorkingDecimalBits;
}

// Whether a quotient in the value, as RoundedNumbers walks it, outgrew every working decimal.
bool HoldsOutgrown(const giac::gen &g) {
  if (OutgrewDecimals(g)) return true;
  switch (g.type) {
    case giac::_CPLX:
      return HoldsOutgrown(*g._CPLXptr) || HoldsOutgrown(*(g._CPLXptr + 1));
    case giac::_VECT:
      return std::any_of(g._VECTptr->begin(), g._VECTptr->end(), HoldsOutgrown);
    case giac::_SYMB:
      return !IsFunctionBody(g) && HoldsOutgrown(g._SYMBptr->feuille);
    default:
      return false;
  }
}

// A quotient rounded to its 15-digit working decimal; beyond the calculator's range, its largest
// number or 0, as the calculator's arithmetic gives.
giac::gen WorkingDecimal(const giac::gen &g) {
  giac::gen working;
  if (!WorkingOfExact(g, working)) return g;
  zqreal x = WorkingOf(working);
  if (!zqIsFinite(&x)) return g;
  if (fMLT(&ZQ_Max_L, &x) || (!zqIsZero(&x) && fMLT(&x, &ZQ_Min_L))) fNorm_L(ERNone, &x);
  return ExactOf(x);
}

}  // namespace

bool EvaluatingDecimals() { return Running != nullptr && Running->marked; }

bool BoundedStoreValue(const giac::gen &value, giac::gen &out) {
  if (!EvaluatingDecimals() || !HoldsOutgrown(value)) return false;
  out = RoundedNumbers(value, OutgrewDecimals, WorkingDecimal);
  return true;
}

bool ExactCalculatorReal(const zqreal *x, giac::gen &out) {
  if (Running == nullptr || !zqIsFinite(x)) return false;
  zqreal rounded = *x;
  fNorm_L(ERNone, &rounded);
  out = ExactOf(rounded);
  Running->marked = true;
  return true;
}

bool ExactEnteringValue(const giac::gen &g, giac::gen &out) {
  if (Running == nullptr) return false;
  bool changed = false;
  giac::gen exact = Exact(g, TBodies::Exact, changed);
  if (!changed) return false;
  Running->marked = true;
  out = exact;
  return true;
}

giac::gen EvaluateWithDecimals(const giac::gen &entry, int level, giac::context *ctx, TEntryEvaluation evaluate) {
  bool marked = false;
  const giac::gen exact = Exact(entry, TBodies::Keep, marked);
  const std::vector<TBorrowed> borrowed = BorrowNamed(entry, ctx, marked);
  const auto before = Snapshot(ctx);
  TDecimalEvaluation evaluation;
  evaluation.marked = marked;
  TDecimalEvaluation *const outer = Running;
  Running = &evaluation;
  giac::gen result;
  try {
    result = evaluate(exact, level, ctx);
  } catch (...) {
    Running = outer;
    Settle(ctx, borrowed, before);
    throw;
  }
  Running = outer;
  marked = marked || evaluation.marked;
  if (marked)
    Settle(ctx, borrowed, before);
  else
    Restore(ctx, borrowed);
  if (IsErrorValue(result) || AsksExact(entry)) return result;
  if (!marked) return giac::has_num_coeff(result) ? Rounded(result) : result;
  // An approximate entry does not give an exact infinity or undef: the calculator's errors.
  if (giac::is_undef(result)) return ErrorValue("Undefined");
  if (giac::is_inf(result)) return ErrorValue("Infinity error");
  return zqcas::evalf2bcd(result, 1, ctx);
}

}  // namespace zqcas
