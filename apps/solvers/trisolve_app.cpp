// The Triangle Solver's type: its data block and stored form, its views, its variables (the six
// values and the right-triangle flag), its functions (AAS, ASA, SAS, SSA, SSS, DoSolve) and its
// default record.
#include <array>
#include <cstddef>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_reels.h"
#include "kit/core/app_vars.h"
#include "kit/form/form_app.h"
#include "apps/solvers/trisolve_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/zqobj.h"

namespace trisolveapp {

namespace {

constexpr long AppType = 10;
constexpr uint16_t ExamId = 231;
constexpr TStringID NameId = 10752;
constexpr uint32_t Version = 9 | 9u << 16;
constexpr unsigned TypeId = 0x240A;

// All six values start at -1, the mark for not given; zeros would stand for six given values.
TTriangleSolver MakeDefaults() {
  TTriangleSolver d{};
  for (zqreal &v : d.values) v = ZQ_N1;
  d.flags = 0;
  return d;
}

#define AT(m) offsetof(TTriangleSolver, m)
// One member covers all six reals, starting at values and counted by FieldCount, and the second
// holds the flag word. The offsets come from the struct, so its layout and this table change
// together.
constexpr TPersistedType<2> BlockType = {
    {TypeId, sizeof(TTriangleSolver), Version, 0, &TTriangleSolver::defaults, L"TTriangleSolver", nullptr, nullptr, 2,
     0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, AT(values)), uint32_t(FieldCount), L"sideA"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, AT(flags)), 1 | PersistCountLast, L"rectangle")}};
#undef AT

using Rows = TFormRows<ExamId>;
// The locator counts 4-byte words from the start of the data block. A real takes 16 bytes, so
// SideB lies at word 4 and AngleC at word 20; the flag word of TriType is word 24.
constexpr TZQVarFuncDef Value(const wchar_t *name, long field, uint32_t help) {
  return Rows::Var(name, RealReel<zqreal>::Get, RealReel<zqreal>::Set, 0, 0xFFFF,
                   int64_t((offsetof(TTriangleSolver, values) + size_t(field) * sizeof(zqreal)) / 4), help);
}

const TZQVarFuncDef Variables[] = {
    Value(L"SideA", SideA, 456),
    Value(L"SideB", SideB, 457),
    Value(L"SideC", SideC, 458),
    Value(L"AngleA", AngleA, 459),
    Value(L"AngleB", AngleB, 460),
    Value(L"AngleC", AngleC, 461),
    Rows::Var(L"TriType", VariableGetFlag, VariableSetFlag, 0, 0xFFFF,
              FlagLocator(offsetof(TTriangleSolver, flags) / 4, 0), 462),
};
// The two equal numbers are the argument counts: three for the direct solvers, none for DoSolve,
// which reads the app's record instead.
const TZQVarFuncDef Functions[] = {
    Rows::Func(L"AAS", FunctionAAS, 3, 3, 0xFFFF, 464, 232),
    Rows::Func(L"ASA", FunctionASA, 3, 3, 0xFFFF, 465, 233),
    Rows::Func(L"SAS", FunctionSAS, 3, 3, 0xFFFF, 466, 234),
    Rows::Func(L"SSA", FunctionSSA, 3, 3, 0xFFFF, 467, 235),
    Rows::Func(L"SSS", FunctionSSS, 3, 3, 0xFFFF, 468, 236),
    Rows::Func(L"DoSolve", FunctionDoSolve, 0, 0, 0xFFFF, 469, 237),
};

// The app opens in degrees (Home's angle mode 1).
constexpr TFormFacts Facts = {.app = {.type = AppType, .nameId = NameId, .helpId = 453},
                              .examId = ExamId,
                              .firstView = kViewNum,
                              .record = &BlockType,
                              .dataSize = sizeof(TTriangleSolver),
                              .varGroups = FormVarGroups<Variables>,
                              .funcGroups = FormFuncGroups<Functions>,
                              .angleMode = 2};
// Only its Numeric view has a view of its own.
constexpr auto Views = NumericFormViews(NumStart, NumExit, 454);
using App = TFormApp<TTriangleSolver, Facts, Views>;

// The three arguments as non-negative reals; false for anything else.
bool Arguments(const TZQObj **args, long n, zqreal *out) {
  // Only reals and integers pass, and finiteness is tested before the sign. Zero is accepted here,
  // so a solver called afterwards must cope with zero sides and angles.
  if (n != 3) return false;
  for (long i = 0; i < 3; ++i) {
    unsigned long long packed = 0;
    if (args[i] == nullptr || (args[i]->Kind() != ZQObjReal && args[i]->Kind() != ZQObjInt) ||
        !args[i]->GetReal(&packed))
      return false;
    fUnpack(packed, &out[i]);
    if (!zqIsFinite(&out[i]) || fLT(&out[i], &ZQ_0)) return false;
  }
  return true;
}

// The tolerance depends on the given sides, so callers pass just those, next to each other in
// memory, and never an angle.
TSolverContext Context(const zqreal *sides, long count) {
  const TAngleMode mode = CalcAngleMode();
  return {mode, TTolerance::For(sides, count, mode)};
}

// Exactly the straight angle passes, as the test refuses only what lies above it.
bool AtMostStraight(const TSolverContext &c, const zqreal &x) {
  const zqreal straight = Straight(c.mode);
  return !fLT(&straight, &x);
}

// The handles in held keep the reals alive while items lends their bare pointers to NewList, so
// held must not go before that call. A real that cannot be made ends the whole list with a memory
// error.
TZQObj *ListOf(const zqreal *values, long n) {
  std::vector<zqObj> held;
  std::vector<TZQObj *> items;
  for (long i = 0; i < n; ++i) {
    held.emplace_back(TZQObj::NewReal(&values[i]));
    if (held.back().IsDefault() || held.back()->IsError()) return ZQStaticError(ERInsufisantMemory);
    items.push_back(held.back().Get());
  }
  return TZQObj::NewList(items.data(), n, -1);
}

// The values in r are read only after the solver has returned ERNone. Callers can therefore pass
// the solver call and its result array in one expression: the array's address is fixed, whatever
// the order of evaluation.
TZQObj *Answer(Errors e, const zqreal *r) { return e != ERNone ? ZQStaticError(e) : ListOf(r, 3); }

// Two angles P and Q that fit a triangle together.
bool AnglesFit(const TSolverContext &c, const zqreal &P, const zqreal &Q) {
  zqreal sum = ZQ_0;
  fradd(&P, &Q, &sum);
  return AtMostStraight(c, P) && AtMostStraight(c, Q) && AtMostStraight(c, sum);
}

}  // namespace

const TTriangleSolver TTriangleSolver::defaults = MakeDefaults();
const TPersistedTypeBase *const TTriangleSolver::persisted_type = &BlockType;

TTriangleSolver *DataOf(CApp *app) { return App::DataOf(app); }

TTriangleSolver *Current() { return App::Current(); }

// The arguments are two angles and the side opposite the first. In degrees, AAS(30, 60, 1) gives
// about 1.73 and 2 for the other sides and 90 for the third angle.
TZQObj *FunctionAAS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3], r[3];
  if (!Arguments(args, n, v)) return ZQStaticError(ERInvalidInput);
  const TSolverContext c = Context(v + 2, 1);
  if (!AnglesFit(c, v[0], v[1])) return ZQStaticError(ERInvalidInput);
  return Answer(SolveAAS(c, v[0], v[1], v[2], false, r), r);
}

// The side is the middle argument but the last value SolveASA takes, so v[2] goes in before v[1].
TZQObj *FunctionASA(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3], r[3];
  if (!Arguments(args, n, v)) return ZQStaticError(ERInvalidInput);
  const TSolverContext c = Context(v + 1, 1);
  if (!AnglesFit(c, v[0], v[2])) return ZQStaticError(ERInvalidInput);
  return Answer(SolveASA(c, v[0], v[2], v[1], r), r);
}

// The angle stands between the sides in v, so the sides are copied out side by side for Context.
// In degrees, SAS(3, 90, 4) gives 5, then about 53.13 opposite the 4 and 36.87 opposite the 3.
TZQObj *FunctionSAS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3], r[3];
  if (!Arguments(args, n, v)) return ZQStaticError(ERInvalidInput);
  const zqreal sides[2] = {v[0], v[2]};
  const TSolverContext c = Context(sides, 2);
  if (!AtMostStraight(c, v[1])) return ZQStaticError(ERInvalidInput);
  return Answer(SolveSAS(c, v[1], v[0], v[2], false, r), r);
}

// The angle v[2] lies opposite the first side, v[0]. The array needs six places because SolveSSA
// may write a second triangle from place 3; the answer lists the first triangle only.
TZQObj *FunctionSSA(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3], r[6];
  if (!Arguments(args, n, v)) return ZQStaticError(ERInvalidInput);
  const TSolverContext c = Context(v, 2);
  if (!AtMostStraight(c, v[2])) return ZQStaticError(ERInvalidInput);
  bool second = false;
  return Answer(SolveSSA(c, v[2], v[0], v[1], false, r, &second), r);
}

// No check is made here that the sides can meet; any such error comes from SolveSSS. In degrees,
// SSS(3, 4, 5) gives about 36.87, 53.13 and 90.
TZQObj *FunctionSSS(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3], r[3];
  if (!Arguments(args, n, v)) return ZQStaticError(ERInvalidInput);
  return Answer(SolveSSS(Context(v, 3), v[0], v[1], v[2], r), r);
}

// Works on the record of the app that owns the function's row, not on arguments. Solve may fill
// missing fields in that record, so the app is marked for saving before the answer is looked at.
TZQObj *FunctionDoSolve(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  TTriangleSolver *record = DataOf(app);
  if (record == nullptr) return ZQStaticError(ERInvalidInput);
  TTriangleResults results{};
  const TSolveAnswer answer = Solve(*record, results, CalcAngleMode());
  app->state |= AppStateSave;
  switch (answer) {
    case AnswerAllSidesZero:
      return ZQStaticError(ERMainySol);
    case AnswerNoTriangle:
      return ZQStaticError(ERNoSol);
    case AnswerSolved:
      break;
    // Too large angles, too few values and a missing side all end here as invalid input.
    default:
      return ZQStaticError(ERInvalidInput);
  }
  // The results are packed without gaps, so the number of computed bits is the length of each set.
  // With SideC, AngleB and AngleC computed the mask is 8 + 2 + 1 = 11 and the count is 3.
  long count = 0;
  for (long f = 0; f < FieldCount; ++f) count += (results.computed & FieldBit(f)) != 0;
  if (!results.second) return ListOf(results.results, count);
  // The second set starts at place 3 whatever the count is. Two triangles come back as a list of
  // two lists, one triangle as a plain list.
  const zqObj first(ListOf(results.results, count)), other(ListOf(results.results + 3, count));
  if (first->IsError()) return first.Get();
  if (other->IsError()) return other.Get();
  return TZQObj::NewList(first.Get(), other.Get());
}

}  // namespace trisolveapp

const TApp AppTriangleSolver = trisolveapp::App::Record();

void TriangleSolverAppInstall() { InstallAppOnce(AppTriangleSolver); }
