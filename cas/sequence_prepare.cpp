// Sequence definitions in the calculator's style (U0-U9 in terms of N, with references U1(N-1)
// and U1(N-2) to previous terms) prepared for term computation: the index and every reference
// become placeholder identifiers, so that a term is a plain substitution and a numeric evaluation.
#include <cstring>
#include <vector>

#include "cas/calc_commands.h"
#include <giac/prog.h>
#include <giac/subst.h>
#include <giac/sym2poly.h>

namespace zqcas {

namespace {

// The sequence number of an identifier named U0-U9, or -1.
int SequenceNumber(const giac::gen &g) {
  if (g.type != giac::_IDNT) return -1;
  const char *name = g._IDNTptr->id_name;
  if (name[0] != 'U' || name[1] < '0' || name[1] > '9' || name[2] != 0) return -1;
  return name[1] - '0';
}

bool IsIndex(const giac::gen &g) { return g.type == giac::_IDNT && strcmp(g._IDNTptr->id_name, "N") == 0; }

const giac::gen &Index() {
  static const giac::gen *n = new giac::gen(giac::identificateur("N"));
  return *n;
}

// The function and argument of an application f(argument); false for anything else.
bool Application(const giac::gen &g, giac::gen &function, giac::gen &argument) {
  if (g.type != giac::_SYMB || g._SYMBptr->sommet != giac::at_of) return false;
  const giac::gen &f = g._SYMBptr->feuille;
  if (f.type != giac::_VECT || f._VECTptr->size() != 2) return false;
  function = f._VECTptr->front();
  argument = f._VECTptr->back();
  return true;
}

// A reference to a term of a sequence: its number, its name and the argument of the application.
// The engine stores a value as a 64-bit word, but its type asks for 4-byte alignment only.
struct alignas(8) TReference {
  giac::gen function, argument;
  int sequence;
};

// The references to sequence terms among the collected applications of e, in collection order.
std::vector<TReference> References(const giac::gen &e) {
  giac::vecteur calls;
  CollectSequenceCalls(e, calls);
  std::vector<TReference> references;
  for (const giac::gen &call : calls) {
    TReference r;
    Application(call, r.function, r.argument);
    r.sequence = SequenceNumber(r.function);
    if (r.sequence >= 0) references.push_back(r);
  }
  return references;
}

// f(N-1) and f(N-2) built as the engine builds applications and differences.
giac::gen Reference(const giac::gen &f, int back) { return giac::symb_of(f, Index() - giac::gen(back)); }

}  // namespace

int HasUn(const giac::gen &e) {
  for (const giac::gen &v : giac::lvar(e)) {
    const int k = SequenceNumber(v);
    if (k >= 0) return k;
  }
  return -1;
}

int IsNMinusOneOrTwo(const giac::gen &argument) {
  if (argument.type != giac::_SYMB) return 0;
  const giac::gen &f = argument._SYMBptr->feuille;
  if (f.type != giac::_VECT || f._VECTptr->size() != 2 || !IsIndex(f._VECTptr->front())) return 0;
  const giac::gen &second = f._VECTptr->back();
  const giac::unary_function_ptr &op = argument._SYMBptr->sommet;
  if (op == giac::at_plus) {
    if (second == giac::gen(-1)) return 1;
    if (second == giac::gen(-2)) return 2;
  } else if (op == giac::at_minus) {
    if (second == giac::gen(1)) return 1;
    if (second == giac::gen(2)) return 2;
  }
  return 0;
}

void CollectSequenceCalls(const giac::gen &e, giac::vecteur &calls) {
  for (const giac::gen &call : giac::lop(e, giac::at_of)) {
    giac::gen function, argument;
    if (!Application(call, function, argument) || function.type != giac::_IDNT) continue;
    if (argument.type == giac::_SYMB) CollectSequenceCalls(argument, calls);
    calls.push_back(call);
  }
}

int PrepareSequence(const giac::gen &definition, giac::gen &prepared, giac::vecteur &placeholders,
                    const giac::context *ctx, int sequence) {
  if (HasUn(definition) != -1) return SequenceRejected;
  giac::gen f = giac::vx_var;
  int order = 1;
  bool referenced = false;
  for (const TReference &r : References(definition)) {
    f = r.function;
    if (sequence != -1 && sequence != r.sequence) return SequenceNotAllowed - r.sequence;
    sequence = r.sequence;
    const int back = IsNMinusOneOrTwo(r.argument);
    if (back == 0) return SequenceRejected;
    if (back == 2) order = 2;
    referenced = true;
  }
  const giac::gen previous(giac::identificateur("uk_nm1")), beforePrevious(giac::identificateur("uk_nm2"));
  placeholders = giac::makevecteur(StaticIdentifiers()[0], previous, beforePrevious);
  const giac::vecteur patterns = giac::makevecteur(Index(), Reference(f, 1), Reference(f, 2));
  prepared = giac::subst(definition, patterns, placeholders, true, ctx);
  return referenced ? order : SequenceExplicit;
}

int PrepareSequences(const giac::vecteur &definitions, giac::vecteur &prepared, giac::vecteur &placeholders,
                     const giac::context *ctx) {
  const giac::gen whole(definitions);
  if (HasUn(whole) != -1) return SequenceRejected;
  const int m = int(definitions.size());
  int order = SequenceExplicit;
  for (const TReference &r : References(whole)) {
    const int d = r.sequence;
    if (d >= m || giac::is_undef(definitions[size_t(d)])) return SequenceNotAllowed - d;
    const int back = IsNMinusOneOrTwo(r.argument);
    if (back == 0) return SequenceRejected;
    if (back == 2) order = 2;
    if (back == 1 && order != 2) order = 1;
  }
  // The static triples give at most ten sequences.
  if (m > 10) return SequenceRejected;
  const giac::gen *ids = StaticIdentifiers();
  giac::vecteur patterns(1, Index()), names(1, ids[0]);
  for (int back = 1; back <= 2; ++back) {
    for (int k = 0; k < m; ++k) {
      patterns.push_back(Reference(ids[1 + 3 * k + 2], back));
      names.push_back(ids[1 + 3 * k + back - 1]);
    }
  }
  placeholders = names;
  const giac::gen substituted = giac::subst(whole, patterns, names, true, ctx);
  prepared = substituted.type == giac::_VECT ? *substituted._VECTptr : definitions;
  return order;
}

}  // namespace zqcas
