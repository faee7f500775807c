// Terms of prepared sequence definitions: each term is the prepared definition with numbers put
// in for the placeholders, evaluated numerically; and the test command that prepares and computes
// the terms 0 to 20 of its argument.
#include <algorithm>

#include "cas/calc_commands.h"
#include <giac/subst.h>

namespace zqcas {

namespace {

// Computes tables of sequence terms with a moving window: the last two terms are put in for the
// placeholders, the result is evaluated numerically, and the window moves up by one.
// ComputeSequence does this for one definition, ComputeSequences for a list whose members may
// refer to each other, giving one row per index. Both resolve app functions first and can compute
// a missing start term from the definition. SequenceTests prepares its argument, picks start terms
// by the reported order and runs one of the two.
constexpr int kTestsStart = 0;
constexpr int kTestsLast = 20;

bool IsNumber(const giac::gen &g) {
  return g.type == giac::_INT_ || g.type == giac::_ZINT || g.type == giac::_DOUBLE_ || g.type == giac::_REAL ||
         g.type == giac::_FLOAT_;
}

giac::gen NumberOrUndef(const giac::gen &g, const giac::context *ctx) {
  // evalf comes before the test, so an exact 1/3 becomes a decimal and passes, while a result that
  // is complex or still holds a name becomes undef.
  const giac::gen v = giac::evalf(g, 1, ctx);
  return IsNumber(v) ? v : giac::undef;
}

// The app functions (F1, X2, ...) of the definitions replaced by their current values, looked up
// once for all terms.
giac::gen WithAppFunctions(const giac::gen &definitions, const giac::context *ctx) {
  const giac::vecteur functions = FunctionAppIdentifiers(definitions);
  if (functions.empty()) return definitions;
  const giac::gen values = giac::gen(functions).eval(1, ctx);
  // The substitution pairs identifiers and values by position, so a result of another length is
  // dropped and the definitions stay as they are.
  if (values.type != giac::_VECT || values._VECTptr->size() != functions.size()) return definitions;
  return giac::subst(definitions, functions, *values._VECTptr, true, ctx);
}

giac::vecteur Copies(size_t m, const giac::gen &value) { return giac::vecteur(m, value); }

// The substitution values (n, previous terms, terms before them) of the list form.
giac::vecteur ListValues(int n, const giac::vecteur &previous, const giac::vecteur &before) {
  // The order must match the names built by PrepareSequences: index, all previous terms, then all
  // terms before those. For two sequences at n = 5 that is 5, U0(4), U1(4), U0(3), U1(3).
  giac::vecteur values(1, giac::gen(n));
  for (const giac::gen &v : previous) values.push_back(v);
  for (const giac::gen &v : before) values.push_back(v);
  return values;
}

giac::vecteur Substituted(const giac::vecteur &definitions, const giac::vecteur &placeholders,
                          const giac::vecteur &values, const giac::context *ctx) {
  const giac::gen s = giac::subst(giac::gen(definitions), placeholders, values, false, ctx);
  return s.type == giac::_VECT ? *s._VECTptr : giac::vecteur(1, s);
}

}  // namespace

giac::vecteur ComputeSequence(const giac::gen &prepared, const giac::vecteur &placeholders, const giac::gen &first,
                              const giac::gen &second, int start, int last, const giac::context *ctx) {
  const giac::gen definition = WithAppFunctions(prepared, ctx);
  auto term = [&](int n, const giac::gen &previous, const giac::gen &before) {
    return giac::subst(definition, placeholders, giac::makevecteur(n, previous, before), false, ctx);
  };
  giac::gen a = giac::is_undef(first) ? term(start, giac::undef, giac::undef) : first;
  // The second term is derived before the first is turned into a decimal, so an exact start term
  // enters this step exactly.
  giac::gen b = giac::is_undef(second) ? term(start + 1, a, giac::undef) : second;
  b = NumberOrUndef(b, ctx);
  a = NumberOrUndef(a, ctx);
  giac::vecteur terms = giac::makevecteur(a, b);
  // The guard keeps a negative count from turning into a huge size_t; two terms are returned even
  // when last is smaller than start + 1.
  if (last > start + 1) terms.reserve(size_t(last - start + 1));
  for (int n = start + 2; n <= last; ++n) {
    const giac::gen t = giac::evalf(term(n, b, a), 1, ctx);
    terms.push_back(IsNumber(t) ? t : giac::undef);
    a = b;
    // The window carries t itself, even where the list shows undef. With U1(N-1)+U1(N-2) from 1
    // and 2, t is 3, then 5.
    b = t;
  }
  return terms;
}

giac::vecteur ComputeSequences(const giac::vecteur &prepared, const giac::vecteur &placeholders,
                               const giac::vecteur &firsts, const giac::vecteur &seconds, int start, int last,
                               const giac::context *ctx) {
  const size_t m = prepared.size();
  const giac::vecteur dimensionErrors = Copies(m, DimensionError());
  const giac::gen resolved = WithAppFunctions(giac::gen(prepared), ctx);
  const giac::vecteur definitions = resolved.type == giac::_VECT ? *resolved._VECTptr : prepared;
  const giac::vecteur undefs = Copies(m, giac::undef);
  giac::vecteur a =
      firsts.empty() ? Substituted(definitions, placeholders, ListValues(start, undefs, undefs), ctx) : firsts;
  // A start list must hold one entry per definition; otherwise the answer is m dimension errors
  // instead of rows.
  if (a.size() != m) return dimensionErrors;
  giac::vecteur b =
      seconds.empty() ? Substituted(definitions, placeholders, ListValues(start + 1, a, undefs), ctx) : seconds;
  if (b.size() != m) return dimensionErrors;
  const giac::gen approxA = giac::evalf(giac::gen(a), 1, ctx);
  const giac::gen approxB = giac::evalf(giac::gen(b), 1, ctx);
  if (approxA.type != giac::_VECT || approxB.type != giac::_VECT) return dimensionErrors;
  a = *approxA._VECTptr;
  b = *approxB._VECTptr;
  giac::vecteur rows;
  rows.reserve(size_t(std::max(last - start + 1, 2)));
  rows.push_back(giac::gen(a));
  rows.push_back(giac::gen(b));
  for (int n = start + 2; n <= last; ++n) {
    const giac::vecteur values = ListValues(n, b, a);
    giac::vecteur row;
    row.reserve(m);
    // Every member of a row reads the same two earlier rows, so the order of the definitions does
    // not matter; an undef definition keeps its column, as undef.
    for (const giac::gen &definition : definitions)
      row.push_back(giac::is_undef(definition)
                        ? giac::undef
                        : giac::evalf(giac::sortsubst(definition, placeholders, values, false, ctx), 1, ctx));
    rows.push_back(giac::gen(row));
    a = b;
    b = row;
  }
  return rows;
}

giac::gen SequenceTests(const giac::gen &g, const giac::context *ctx) {
  if (g.type != giac::_VECT) {
    giac::gen prepared;
    giac::vecteur placeholders;
    const int code = PrepareSequence(g, prepared, placeholders, ctx, -1);
    if (code <= SequenceRejected) return giac::undef;
    // Only order one leaves the second term to be computed from the first: U1(N-1)*2 then gives 1,
    // 2, 4.
    const giac::gen second = code == SequenceOrderOne ? giac::undef : giac::gen(2.0);
    return giac::gen(ComputeSequence(prepared, placeholders, giac::gen(1.0), second, kTestsStart, kTestsLast, ctx));
  }
  const giac::vecteur &v = *g._VECTptr;
  // The definitions arrive as written; the first and second terms are values.
  const bool withTerms = g.subtype == giac::_SEQ__VECT && v.size() == 3 && v[0].type == giac::_VECT;
  const giac::gen firstTerms = withTerms ? v[1].eval(1, ctx) : giac::gen();
  const giac::vecteur &definitions = withTerms && firstTerms.type == giac::_VECT ? *v[0]._VECTptr : v;
  giac::vecteur prepared, placeholders;
  const int code = PrepareSequences(definitions, prepared, placeholders, ctx);
  if (code < SequenceRejected) return ArgumentValueError();
  if (code == SequenceRejected) return giac::undef;
  const size_t m = definitions.size();
  giac::vecteur firsts(m, giac::gen(1.0)), seconds;
  if (code != SequenceOrderOne) seconds = giac::vecteur(m, giac::gen(2.0));
  // definitions is a reference, so an address other than that of v means that the form with start
  // terms was taken.
  if (&definitions != &v) {
    firsts = *firstTerms._VECTptr;
    const giac::gen secondTerms = v[2].eval(1, ctx);
    seconds.clear();
    // Empty seconds make ComputeSequences derive the second row from the first; given ones count
    // only for order two.
    if (code == SequenceOrderTwo && secondTerms.type == giac::_VECT) seconds = *secondTerms._VECTptr;
  }
  return giac::gen(ComputeSequences(prepared, placeholders, firsts, seconds, kTestsStart, kTestsLast, ctx));
}

}  // namespace zqcas
