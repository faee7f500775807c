/*
 * Decides which sequence definitions can be evaluated, evaluates their terms and stores new
 * definitions. The analysis searches each general term for references to sequence terms, marks its
 * group as valid or not and as explicit or recursive, and empties the cache. TermEvalCB relies on
 * those marks: it computes an explicit term in one evaluation and a recursive one by walking up
 * through the indexes, and it caches real results for later requests. A stored definition is
 * therefore followed by a fresh analysis. EvalTerm gives the views a plain number, from the cache
 * or through a call that leads back to TermEvalCB.
 */
#include "apps/sequence/sequence_terms.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app_vars.h"
#include "kit/core/formula_vars.h"
#include "apps/sequence/sequence_cache.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"

namespace Sequence {
namespace {

using TGroup = TSequenceData::TGroup;
constexpr long Groups = TSequenceHome::Groups;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

bool Has(TGroup &g, long slot) { return g.Formula(slot).Obj() != nullptr; }

// The argument must be a call object; one without a row or a row name matches nothing.
bool RowNamed(const TZQObj *call, const wchar_t *name) {
  const TZQVarFuncDef *row = call->Function()->row;
  return row != nullptr && row->name != nullptr && wcscmp(row->name, name) == 0;
}

// The group a call of "U" and a digit names, -1 for another call.
long TermCallGroup(const TZQObj *call) {
  const wchar_t *name = nullptr;
  const TZQObj *callee = call->Function()->callee;
  const TZQVarFuncDef *row = call->Function()->row;
  // A callee takes precedence over the row: if it is not a two-character identifier, the call
  // names no group, whatever its row says.
  if (callee != nullptr) {
    if (callee->Kind() == ZQObjIdnt && callee->Idnt()->NameLength() == 2) name = callee->Idnt()->Name();
  } else if (row != nullptr && row->name != nullptr && row->name[0] != 0 && row->name[1] != 0 && row->name[2] == 0) {
    name = row->name;
  }
  if (name == nullptr || name[0] != L'U' || name[1] < L'0' || name[1] > L'9') return -1;
  // Digits follow the group order with 0 last: U1 is group 0, U9 is group 8 and U0 is group 9.
  return name[1] == L'0' ? 9 : long(name[1] - L'1');
}

// What the analysis gathers of one general term: the groups it refers to with the smallest and
// the largest lag of each (0 to 2).
struct TDependency {
  bool referenced[Groups];
  uint8_t smallestLag[Groups];
  uint8_t largestLag[Groups];
  bool wellFormed;
  int64_t shift;

  // The first reference sets both bounds and later ones widen them: lag 1 followed by lag 0 leaves
  // smallest 0 and largest 1.
  void Record(long g, uint8_t lag) {
    if (!referenced[g]) {
      referenced[g] = true;
      smallestLag[g] = largestLag[g] = lag;
      return;
    }
    if (lag < smallestLag[g]) smallestLag[g] = lag;
    if (lag > largestLag[g]) largestLag[g] = lag;
  }
};

// Walks the expression tree and records term references in dep. False makes the whole definition
// invalid, while true only says that this branch holds nothing to refuse.
bool ScanTermReferences(const TZQObj *o, TDependency &dep) {
  if (o == nullptr) return false;
  switch (o->Kind()) {
    case ZQObjError:
    case ZQObjGen:
    case 15:
      return false;
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < o->List()->Length(); ++i)
        if (!ScanTermReferences(o->List()->Item(i), dep)) return false;
      return true;
    case ZQObjUnit:
      return ScanTermReferences(o->Unit()->value, dep);
    case ZQObjCall:
      break;
    default:
      return true;
  }
  const long target = TermCallGroup(o);
  const long n = o->Function()->ArgCount();
  if (target >= 0) {
    // A sequence name must be called with exactly one argument; a bare U1 inside a general term
    // refuses the definition.
    if (n != 1) return false;
    const CEvalNK nk(o->Function()->Arg(0), dep.shift);
    if (nk.ok && nk.coefficient == 1) {
      // The lag is the distance back from the term being defined. U1(N-1) with shift 0 gives 0 -
      // (-1) = 1, and U1(N+1) with shift 2 gives 2 - 1 = 1.
      const int64_t lag = dep.shift - nk.constant;
      // References such as U1(3) or U1(N-5) are accepted but not recorded, so they neither make
      // the group recursive nor count in the search for cycles.
      if (lag >= 0 && lag <= 2) dep.Record(target, uint8_t(lag));
    }
    return true;
  }
  for (long i = 0; i < n; ++i)
    if (!ScanTermReferences(o->Function()->Arg(i), dep)) return false;
  return true;
}

TSequenceData *DataOfRow(const TZQVarFuncDef *row) { return SequenceDataOf(AppOfRow(row)); }

long GroupOfRow(const TZQVarFuncDef *row) {
  const long g = long(row->param);
  return g >= 0 && g < Groups ? g : -1;
}

// The index a term is asked for: an integer from N0 to 32767.
bool TermIndex(const TZQObj *arg, long n0, long *index) {
  zqreal v;
  if (arg == nullptr || !NumservGetReal(arg, &v) || !zqIsFinite(&v) || !fiInteger(&v)) return false;
  long long k = 0;
  // The upper bound also guarantees that TermEvalCB can keep the index in an int16_t.
  const zqreal lo = zq::FromLong(n0), hi = zq::FromLong(LargestTermIndex);
  if (!fZQToInt(&v, k, &lo, &hi)) return false;
  *index = long(k);
  return true;
}

// Term requests open in the environment: a term that asks for itself where the analysis cannot see
// it (inside a text it evaluates, say) ends at the limit the formula variables share.
long TermNesting(TEvaluationEnvironment *env) {
  // Requests for any group count, because the frames are matched by their evaluate callback;
  // sequences that call each other thus share one limit.
  long depth = 0;
  for (TEvalFrame *f = env != nullptr ? env->top : nullptr; f != nullptr; f = TEvaluationEnvironment::Previous(f))
    if (f->object != nullptr && f->object->Kind() == ZQObjCall && f->row != nullptr && f->row->evaluate == TermEvalCB)
      ++depth;
  return depth;
}

// The state a term request keeps in its frame between its evaluations.
enum : uint8_t { StateFresh = 0, StateOneFormula = 1, StateWalk = 2, StateExplicit = 3 };
// StateOneFormula uses none of the other fields, StateExplicit needs requested, and the walk needs
// all of them.
struct TSequenceEvalType {
  uint8_t state;
  int16_t requested;
  int32_t current;
  TZQObj *index;  // the real N stands on in the walk's term (held by that term)
};

// The term with the app's N replaced by with; the frame's argument slot holds it from now on.
TZQObj *HoldSubstituted(EvalTeller &t, const TZQVarFuncDef *row, TZQObj *general, TZQObj *with) {
  // The base variable's own object stands for N and is the one searched for in the general term.
  // Null reports any failure, in which case the argument slot is left alone.
  const CApp *app = AppOfRow(row);
  const TZQObj *n = app != nullptr && app->record.base != nullptr ? app->record.base->VarGet() : nullptr;
  if (n == nullptr) return nullptr;
  TZQObj *term = TZQObj::PointerReplace(general, n, with);
  if (term == nullptr || term->IsError()) return nullptr;
  t.ReplaceParam(0, term);
  return term;
}

}  // namespace

// ---- Index expressions and formulas ------------------------------------------------------------

CEvalNK::CEvalNK(const TZQObj *expression, int64_t s) : shift(s) { ok = Read(expression, &coefficient, &constant); }

// Reduces an expression to a*N + b with integer a and b, working up from its operands. N-2 gives a
// = 1, b = -2; 2*(N+1) gives a = 2, b = 2. The outputs mean something only when the result is
// true, since a failed overflow check has already written to them.
bool CEvalNK::Read(const TZQObj *e, int32_t *a, int32_t *b) {
  if (e == nullptr) return false;
  if (e->Kind() != ZQObjCall) {
    int v = 0;
    // A number counts only if it converts to an integer, so N+0.5 fails.
    if (e->Kind() > ZQObjComplex || !e->GetInteger(&v, true)) return false;
    *a = 0;
    *b = v;
    return true;
  }
  const long n = e->Function()->ArgCount();
  if (n == 0) {
    // N is accepted only as a plain variable, without a callee.
    if (!RowNamed(e, L"N") || e->Function()->callee != nullptr) return false;
    *a = 1;
    *b = 0;
    return true;
  }
  if (n > 2) return false;
  int32_t a1, b1;
  if (!Read(e->Function()->Arg(0), &a1, &b1)) return false;
  if (n == 1) {
    if (RowNamed(e, L"(")) {
      *a = a1;
      *b = b1;
      return true;
    }
    // Negating INT32_MIN would overflow, so it is refused beforehand.
    if (!RowNamed(e, L"NEG") || a1 == INT32_MIN || b1 == INT32_MIN) return false;
    *a = -a1;
    *b = -b1;
    return true;
  }
  int32_t a2, b2;
  if (!Read(e->Function()->Arg(1), &a2, &b2)) return false;
  // Every sum and product is checked: one that leaves 32 bits fails the analysis.
  if (RowNamed(e, L"+")) return !__builtin_add_overflow(a1, a2, a) && !__builtin_add_overflow(b1, b2, b);
  // Both the ASCII hyphen and the Unicode minus sign may name the subtraction.
  if (RowNamed(e, L"-") || RowNamed(e, L"\u2212"))
    return !__builtin_sub_overflow(a1, a2, a) && !__builtin_sub_overflow(b1, b2, b);
  if (RowNamed(e, L"*")) {
    // Two factors that both contain N would give a square, which a*N + b cannot express. Otherwise
    // at most one side has a coefficient, and it is scaled by the other side's constant: (N+1)*3
    // gives 3 and 3.
    if (a1 != 0 && a2 != 0) return false;
    const int32_t coefficient = a1 != 0 ? a1 : a2, factor = a1 != 0 ? b2 : b1;
    return !__builtin_mul_overflow(coefficient, factor, a) && !__builtin_mul_overflow(b1, b2, b);
  }
  return false;
}

// Sorts an index into first, second or general term. An index counts as first or second only if
// that slot is filled; with N0 = 1 and only a first term, 1 is first and 2 is general. A fraction,
// an infinity or an index below N0 gets none of the three flags.
CStartIndexInfo::CStartIndexInfo(TSequenceData &data, long group, const zqreal &index)
    : home(&data.symb), n0(zq::FromLong(data.StartIndex(group))) {
  TGroup &g = data.symb.group[group];
  if (Has(g, SlotFirst)) flags |= HasFirst;
  if (Has(g, SlotSecond)) flags |= HasSecond;
  const zqreal second = zq::Add(n0, ZQ_1);
  if ((flags & HasFirst) && fEQ(&index, &n0)) flags |= IsFirst;
  if ((flags & HasSecond) && fEQ(&index, &second)) flags |= IsSecond;
  if (!(flags & (IsFirst | IsSecond)) && zqIsFinite(&index) && fiInteger(&index) && fLE(&n0, &index))
    flags |= IsGeneral;
}

// How far the index that the general term defines lies above its N. In the forward form with both
// starting terms and N0 = 1, the formula gives U(N+2), so U(3) is computed with N = 1. Without a
// first term the form has no effect and the shift is 0.
long ShiftOf(TSequenceData &data, long group) {
  TGroup &g = data.symb.group[group];
  if (!g.extra.SequenceInNp1 || !Has(g, SlotFirst)) return 0;
  return Has(g, SlotSecond) ? 2 : 1;
}

// ---- The analysis ---------------------------------------------------------------------------

uint32_t AnalyseDefinitions(TSequenceData &data) {
  // Cached values belong to the old definitions and must not outlive them.
  if (TSequenceCache *c = data.Cache()) c->Clear();
  TDependency dep[Groups] = {};
  bool wf[Groups];
  for (long g = 0; g < Groups; ++g) {
    dep[g].shift = ShiftOf(data, g);
    TZQObj *general = data.symb.group[g].Formula(SlotGeneral).Obj();
    wf[g] = general != nullptr && ScanTermReferences(general, dep[g]);
  }
  // Same-index references: a group on a cycle of them would ask for its own term.
  bool reach[Groups][Groups];
  // Only lag 0 matters here: U1(N) = U2(N) needs U2 at the same index, whereas U2(N-1) steps back
  // and cannot close a cycle at one index.
  for (long a = 0; a < Groups; ++a)
    for (long b = 0; b < Groups; ++b) reach[a][b] = dep[a].referenced[b] && dep[a].smallestLag[b] == 0;
  // Transitive closure: the intermediate group k has to be the outermost loop, so that paths
  // through earlier groups are complete before k extends them.
  for (long k = 0; k < Groups; ++k)
    for (long a = 0; a < Groups; ++a)
      if (reach[a][k])
        for (long b = 0; b < Groups; ++b) reach[a][b] = reach[a][b] || reach[k][b];
  for (long g = 0; g < Groups; ++g)
    if (reach[g][g]) wf[g] = false;
  bool isExplicit[Groups];
  // Repeats until nothing changes, because a sequence that refers to an invalid one becomes
  // invalid itself and may pull down others. If U3 is empty, U2 refers to U3 and U1 to U2, all
  // three end up invalid. The loop ends because a group only ever goes from valid to invalid.
  for (bool changed = true; changed;) {
    changed = false;
    for (long g = Groups; g-- > 0;) {
      isExplicit[g] = true;
      if (!wf[g]) continue;
      for (long r = 0; r < Groups; ++r) {
        if (!dep[g].referenced[r]) continue;
        // Any recorded reference rules out the explicit path, even one to a different sequence.
        isExplicit[g] = false;
        if (!wf[r]) {
          wf[g] = false;
          changed = true;
        }
      }
    }
  }
  uint32_t invalid = 0;
  for (long g = 0; g < Groups; ++g) {
    uint8_t &s = data.symb.group[g].extra.status;
    s = uint8_t((s & ~(StatusValid | StatusExplicit | 0x04)) | StatusAnalysed);
    if (wf[g]) s |= StatusValid;
    // An invalid group carries StatusExplicit too, so StatusValid has to be tested first.
    if (isExplicit[g]) s |= StatusExplicit;
    if (!wf[g]) invalid |= uint32_t(1) << g;
  }
  // Bit g stands for group g; invalid groups that are not checked are left out, as they have no
  // check mark to lose.
  return data.symb.CheckedMask() & invalid;
}

// Runs the analysis and takes the check mark from each checked group that failed it. True means
// that at least one mark was removed.
bool UncheckInvalid(TSequenceData &data) {
  const uint32_t mask = AnalyseDefinitions(data);
  for (long g = 0; g < Groups; ++g)
    if (mask >> g & 1) data.symb.group[g].flags &= ~FormulaChecked;
  return mask != 0;
}

void AnalyseOnFirstUse(TSequenceData &data, CApp *app) {
  // An existing cache is taken as the sign that the analysis has been done. The app is marked as
  // changed only if a check mark was lost.
  if (data.plot.cache != nullptr) return;
  if (UncheckInvalid(data) && app != nullptr) app->state |= AppStateSave | AppStatePlot;
}

// ---- Term requests --------------------------------------------------------------------------

TZQObj *TermEvalCB(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  EvalTellerT<TSequenceEvalType> t(args, n);
  TSequenceData *d = DataOfRow(row);
  const long g = GroupOfRow(row);
  if (d == nullptr || g < 0) return Fail(ERInvalidInput);
  TGroup &group = d->symb.group[g];
  TSequenceCache *cache = d->Cache();

  if (t.Reentered()) {
    TSequenceEvalType *s = t.State();
    TZQObj *result = *t.Result();
    // A first or second term passes through unchanged, errors included, and is not cached here.
    if (s->state == StateOneFormula) return result;
    zqreal v;
    const bool real = !result->IsError() && result->Kind() == ZQObjReal && NumservGetReal(result, &v);
    if (s->state == StateExplicit) {
      // Results that are not real are returned but not cached; the walk below is stricter and
      // refuses them.
      if (real && cache != nullptr) cache->Set(g, s->requested, v);
      return result;
    }
    // The walk: a failed term ends it with its error, as it ends an explicit sequence.
    if (result->IsError()) return result;
    if (!real) {
      result->Delete();
      return Fail(ERInvalidInput);
    }
    if (cache != nullptr) cache->Set(g, s->current, v);
    if (s->current >= s->requested) return result;
    // The value of this index is in the cache: the handler's reference on it ends here.
    result->Delete();
    ++s->current;
    const zqreal next = zq::FromLong(s->current);
    // The substituted term holds this same object, so writing the next index into it is enough to
    // evaluate the term anew, without another substitution.
    s->index->Real()->SetValue(&next);
    // By now the argument slot holds the substituted term, no longer the index that the caller
    // passed.
    return t.EvalReq(args[0]);
  }

  AnalyseOnFirstUse(*d, AppOfRow(row));
  // Without arguments the whole definition comes back as a list in the order that TermStoreCB
  // reads: general, first, second, N0, form. An empty slot becomes an empty string, which clears
  // the slot when stored.
  if (n == 0) {
    TZQObj *items[5];
    const long order[3] = {SlotGeneral, SlotFirst, SlotSecond};
    for (long i = 0; i < 3; ++i) {
      TZQObj *f = group.Formula(order[i]).Obj();
      items[i] = f != nullptr ? f : TZQObj::NewString();
    }
    items[3] = TZQObj::NewReal(long(group.extra.StartIndex));
    items[4] = TZQObj::NewReal(group.extra.SequenceInNp1 ? 1 : 0);
    return TZQObj::NewList(items, 5, 5);
  }
  // Has to precede TermIndex, which would treat the argument as an index.
  if (n == 1 && IsColorRequest(args[0])) return group.Brush(0).AsNewInt();
  long index = 0;
  const long n0 = d->StartIndex(g);
  if (n != 1 || !TermIndex(args[0], n0, &index)) return Fail(ERInvalidInput);
  // A backstop behind the analysis: requests nested this deep end instead of taking all memory.
  if (t.env != nullptr && (t.env->used > EvalProgramFrameLimit || TermNesting(t.env) > FormulaNestingLimit))
    return Fail(ERRecursionLimit);
  zqreal cached;
  if (cache != nullptr && cache->Get(g, index, &cached)) return TZQObj::NewReal(&cached);

  // Where a starting slot is empty, its index falls through to the general term.
  const bool first = index == n0 && Has(group, SlotFirst);
  const bool second = index == n0 + 1 && Has(group, SlotSecond);
  if (first || second) {
    if (!t.Step()) return Fail(ERInsufisantMemory);
    t.State()->state = StateOneFormula;
    return t.EvalReq(group.Formula(first ? SlotFirst : SlotSecond).Obj());
  }
  TZQObj *general = group.Formula(SlotGeneral).Obj();
  // Tested only here, so that the first and second terms can still be read when the general term
  // is missing or invalid.
  if (general == nullptr || !(group.extra.status & StatusValid)) return Fail(ERInvalidEq);
  if (!t.Step()) return Fail(ERInsufisantMemory);
  TSequenceEvalType *s = t.State();
  s->requested = int16_t(index);
  if (group.extra.status & StatusExplicit) {
    s->state = StateExplicit;
    TZQObj *term = HoldSubstituted(t, row, general, const_cast<TZQObj *>(args[0]));
    return term != nullptr ? t.EvalReq(term) : Fail(ERInsufisantMemory);
  }
  // Recursive: from the largest term cached below the index, else from the first index the general
  // term gives, one evaluation of the same substituted term per index.
  const long m = cache != nullptr ? cache->GetLargestNonNaN(g) : 0;
  // With N0 = 1, both starting terms and nothing cached, a request for index 10 walks from 3 to
  // 10; if 6 is the largest cached index, it begins at 7.
  const long k = Has(group, SlotFirst) ? (Has(group, SlotSecond) ? 2 : 1) : 0;
  s->state = StateWalk;
  s->current = int32_t(m > n0 && m < index ? m + 1 : n0 + k);
  const zqreal at = zq::FromLong(s->current);
  TZQObj *idx = TZQObj::NewReal(&at, 0, true);
  const long shift = ShiftOf(*d, g);
  // In the forward form N becomes idx plus the negative shift: for index 3 with shift 2, N stands
  // for 3 + (-2) = 1. The walk still changes idx alone.
  TZQObj *with = shift == 0 ? idx : TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], idx, TZQObj::NewReal(-shift));
  // These references keep both objects alive through the substitution. Once with is released, a
  // count on idx above 1 proves that the term holds it too.
  idx->IncRef();
  with->IncRef();
  TZQObj *term = HoldSubstituted(t, row, general, with);
  TZQObj::Release(with);
  // The walk writes each index into this very object, which the term must hold.
  const bool held = idx->refCount > 1;
  idx->DecRef();
  if (!held) idx->Delete();
  if (term == nullptr || !held) return Fail(ERInvalidInput);
  // Stored without a reference of its own; the term in the argument slot keeps the object alive
  // for the rest of the walk.
  s->index = idx;
  return t.EvalReq(term);
}

// ---- Stores ---------------------------------------------------------------------------------

namespace {

// A slot's new object from a stored item: null clears it; false refuses the item.
bool SlotItem(TZQObj *item, bool general, TZQObj **out) {
  *out = nullptr;
  if (item == nullptr) return false;
  // An empty list or an empty string clears the slot: the result is true while the output stays
  // null.
  if (item->Kind() == ZQObjList && item->List()->Length() == 0) return true;
  if (item->Kind() == ZQObjString) {
    const wchar_t *text = reinterpret_cast<const wchar_t *>(item->String() + 1);
    if (item->length == 0 || text[0] == 0) return true;
    TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
    if (parsed == nullptr || parsed->IsError()) {
      if (parsed != nullptr && parsed->refCount == 0) parsed->Delete();
      return false;
    }
    item = parsed;
  }
  unsigned long long packed = 0;
  // The general term may be a number or a call. A starting term must yield a real other than NaN,
  // yet the item itself is kept, not the number read from it.
  const bool ok = general ? (item->Kind() == ZQObjReal || item->Kind() == ZQObjInt || item->Kind() == ZQObjCall)
                          : item->GetReal(&packed) && packed != PZQ_NaN;
  if (!ok) {
    // A count of 0 means that nobody holds the item, as with one just parsed, so it is freed here.
    if (item->refCount == 0) item->Delete();
    return false;
  }
  *out = item;
  return true;
}

}  // namespace

// Stores a colour, a single slot or a whole definition. The items are checked before the first
// slot is written, so a refused one leaves the old definition in place.
TZQObj *TermStoreCB(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  TSequenceData *d = DataOfRow(row);
  const long g = GroupOfRow(row);
  CApp *app = AppOfRow(row);
  if (d == nullptr || g < 0 || value == nullptr) return Fail(ERInvalidInput);
  TGroup &group = d->symb.group[g];
  app->state |= AppStateSave | AppStatePlot;
  if (n == 1 && IsColorRequest(args[0])) {
    if (TZQObj *e = group.Brush(0).SetColor(value)) return e;
    return value;
  }
  // The slots given, in the order general, first, second; N0 and the form.
  TZQObj *items[3] = {nullptr, nullptr, nullptr};
  bool given[3] = {false, false, false};
  // Written with every stored definition: a store that does not supply them sets N0 to 1 and the
  // form to U(N).
  long n0 = 1, np1 = 0;
  if (n == 1) {
    const CEvalNK nk(args[0], 0);
    long slot = -1;
    // The written index names a slot, not a term number: U1(2) is the second term even when N0 is
    // 0.
    if (nk.ok && nk.coefficient == 1 && nk.constant == 0) slot = 0;
    if (nk.ok && nk.coefficient == 0 && (nk.constant == 1 || nk.constant == 2)) slot = nk.constant;
    if (slot < 0) return Fail(ERInvalidInput);
    items[slot] = value;
    given[slot] = true;
  } else if (n != 0) {
    return Fail(ERInvalidInput);
  } else if (value->Kind() != ZQObjList) {
    items[0] = value;
    given[0] = true;
  } else {
    const long len = value->List()->Length();
    // A shorter list leaves the remaining slots as they are; a list of two items sets the general
    // and the first term and does not touch the second.
    if (len < 1 || len > 5) return Fail(ERInvalidInput);
    for (long i = 0; i < 3 && i < len; ++i) {
      items[i] = value->List()->Item(i);
      given[i] = true;
    }
    zqreal v;
    if (len >= 4) {
      if (!NumservGetReal(value->List()->Item(3), &v) || !zqIsFinite(&v) || !fiInteger(&v)) return Fail(ERInvalidInput);
      long long k = 0;
      const zqreal lo = ZQ_0, hi = zq::FromLong(LargestStartIndex);
      if (!fZQToInt(&v, k, &lo, &hi)) return Fail(ERInvalidInput);
      n0 = long(k);
    }
    if (len == 5) {
      if (!NumservGetReal(value->List()->Item(4), &v) || zqIsNaN(&v)) return Fail(ERInvalidInput);
      np1 = zqIsZero(&v) ? 0 : 1;
    }
  }
  TZQObj *objects[3] = {nullptr, nullptr, nullptr};
  for (long i = 0; i < 3; ++i)
    if (given[i] && !SlotItem(items[i], i == 0, &objects[i])) {
      // Items accepted before the refused one may be freshly parsed objects that nobody holds yet,
      // so they are freed.
      for (TZQObj *o : objects)
        if (o != nullptr && o->refCount == 0) o->Delete();
      return Fail(ERInvalidInput);
    }
  const long slotOf[3] = {SlotGeneral, SlotFirst, SlotSecond};
  for (long i = 0; i < 3; ++i) {
    if (!given[i]) continue;
    TFormula &f = group.Formula(slotOf[i]);
    if (objects[i] == nullptr)
      f.Clear();
    else if (!f.Set(objects[i]) && objects[i]->refCount == 0)
      objects[i]->Delete();
  }
  group.extra.StartIndex = n0;
  group.extra.SequenceInNp1 = uint8_t(np1);
  // Must come after the slots and the form are written, as the analysis reads both through
  // ShiftOf.
  UncheckInvalid(*d);
  return value;
}

// ---- Terms for the views --------------------------------------------------------------------

zqreal EvalTerm(TSequenceData &data, long group, const zqreal &n, zqObj::CEvalAccel &accel) {
  // Failures here give NaN instead of an error object, so the views always receive a number.
  if (!zqIsFinite(&n) || !fiInteger(&n)) return ZQ_NaN;
  const long index = fZQTo<long>(&n);
  if (index > 65535 || index < data.StartIndex(group)) return ZQ_NaN;
  zqreal v;
  // A cached term saves building and evaluating a call.
  if (TSequenceCache *c = data.Cache(); c != nullptr && c->Get(group, index, &v)) return v;
  TZQObj *call = TZQObj::NewFuncVar(TermRow(group), TZQObj::NewReal(index));
  if (call == nullptr || call->IsError()) return ZQ_NaN;
  // The reference keeps the call alive during Eval, and Release gives it up afterwards.
  call->IncRef();
  v = accel.Eval(call);
  TZQObj::Release(call);
  return v;
}

}  // namespace Sequence
