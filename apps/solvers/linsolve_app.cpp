// The Linear Solver's type: its data block and stored form, its views, its variables (LSystem,
// LSolution), its functions (Solve2x2, Solve3x3, LinSolve) and its default record.
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_vars.h"
#include "kit/form/form_app.h"
#include "apps/solvers/linsolve_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "objects/eval/access.h"
#include "objects/eval/zqobj.h"

namespace linsolve {

namespace {

constexpr long AppType = 9;
constexpr uint16_t ExamId = 220;
constexpr TStringID NameId = 10240;
constexpr uint32_t Version = 7 | 7u << 16;
constexpr unsigned TypeId = 0x2409;

// A 3 x 4 system with fractions off. The slots hold packed reals, so each is given the packed form
// of zero instead of being left to the initialisation.
TLinearSolver MakeDefaults() {
  TLinearSolver d{};
  d.head.type = TLinearSolver::MatrixKind;
  d.head.dims = 2;
  d.head.rows = 3;
  d.head.cols = 4;
  const uint64_t zero = fPack(&ZQ_0);
  for (uint64_t &w : d.words) w = zero;
  return d;
}

// A block of another shape (a damaged file) would make the dialogs and the solver index past the
// twelve slots: it takes the defaults.
long LoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
            TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if ((stage == TPersistedTypeBase::LStageEnd || stage == TPersistedTypeBase::LStageFinish) &&
      object.object != nullptr) {
    auto *block = static_cast<TLinearSolver *>(object.object);
    // The whole block is replaced, not just its header, because coefficients laid out for an
    // unknown shape have no meaning in a known one.
    if (!block->Sound()) *block = TLinearSolver::defaults;
  }
  return 0;
}

#define AT(m) offsetof(TLinearSolver, m)
// Offsets come from the struct, so the stored members follow its layout. The coefficients are
// counted by Slots, which covers all twelve even while a 2 x 2 system uses six.
constexpr TPersistedType<5> BlockType = {
    {TypeId, sizeof(TLinearSolver), Version, 0, &TLinearSolver::defaults, L"TLinearSolver", nullptr, LoadCB, 5, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, AT(head)), 1, L"EmbeddedRefCount"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(head) + offsetof(TZQMatrice, dims)), 1, L"dim"),
     PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(head) + offsetof(TZQMatrice, rows)), 1, L"rows"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(head) + offsetof(TZQMatrice, cols)), 1, L"cols"),
     PersistMember(PersistKey(PersistU64, PersistInline, 5, AT(words)),
                   uint32_t(TLinearSolver::Slots) | PersistCountPackedWords | PersistCountLast, L"matrices")}};
#undef AT

using Rows = TFormRows<ExamId>;
// LSolution has no setter because it is not kept anywhere: LSolutionGet works it out from the
// block at each read.
const TZQVarFuncDef Variables[] = {
    Rows::Var(L"LSystem", LSystemGet, LSystemSet, 2, 0x3, 0, 437),
    Rows::Var(L"LSolution", LSolutionGet, nullptr, 1, 0x1, 0, 438, 221),
};
// Solve2x2 and Solve3x3 share one function, which finds the size from the number of arguments, 6 =
// 2*3 or 12 = 3*4. The limits given here are what tie each name to its size.
const TZQVarFuncDef Functions[] = {
    Rows::Func(L"Solve2x2", SolveReals, 6, 6, 0x3F, 440, 222),
    Rows::Func(L"Solve3x3", SolveReals, 12, 12, 0xFFF, 441, 223),
    Rows::Func(L"LinSolve", LinSolve, 1, 1, 0xFFF, 442, 224),
};

constexpr TFormFacts Facts = {
    .app = {.type = AppType, .nameId = NameId, .helpId = 434},
    .examId = ExamId,
    .firstView = kViewNum,
    .record = &BlockType,
    .dataSize = sizeof(TLinearSolver),
    .varGroups = FormVarGroups<Variables>,
    .funcGroups = FormFuncGroups<Functions>,
};
// Only its Numeric view has a view of its own; every row but the Symbolic Setup's is titled Symbolic.
constexpr auto Views = NumericFormViews(NumStart, NumExit, 435, ViewTitles::Symbolic);
using App = TFormApp<TLinearSolver, Facts, Views>;

void MarkChanged(CApp *app) {
  if (app != nullptr) app->state |= AppStateSave | AppStatePlot;
}

// A real matrix object of two dimensions in one of the two shapes.
bool IsSystemShape(const TZQObj *value) {
  // The kind is tested before Matrix() is used. Take copies without a bounds check and relies on
  // this test, directly or through a block that has passed it.
  if (value == nullptr || value->Kind() != ZQObjMatrix) return false;
  const TZQMatrice *m = value->Matrix();
  return !m->IsComplex() && m->dims == 2 && ((m->rows == 3 && m->cols == 4) || (m->rows == 2 && m->cols == 3));
}

// Takes the system of a matrix of one of the two shapes; the fraction display stays as it was.
void Take(TLinearSolver &block, const TZQMatrice *m) {
  // A 2 x 3 matrix fills the first six slots and leaves the other six as they were; a 3 x 4 one
  // fills all twelve.
  block.head.dims = 2;
  block.head.rows = m->rows;
  block.head.cols = m->cols;
  std::memcpy(block.words, m->Words(), size_t(m->Count()) * sizeof(uint64_t));
}

TZQObj *ListOf(const std::vector<zqreal> &values, size_t count) {
  // held keeps the reals alive while items carries bare pointers to them. It lets go only after
  // the list has been made, and also on the early return for lack of memory.
  std::vector<zqObj> held;
  std::vector<TZQObj *> items;
  for (size_t i = 0; i < count && i < values.size(); ++i) {
    held.emplace_back(TZQObj::NewReal(&values[i]));
    if (held.back().IsDefault() || held.back()->IsError()) return ZQStaticError(ERInsufisantMemory);
    items.push_back(held.back().Get());
  }
  return TZQObj::NewList(items.data(), long(items.size()), -1);
}

// The answer of an app function for a system: the list of its values or the error of its outcome.
TZQObj *Answer(const TZQMatrice *system) {
  const TSolveOutcome outcome = SolveAugmented(system, false);
  // failure comes first: answer starts out as SolvedNone, so testing that earlier could report a
  // failed reduction as a system without solution.
  if (outcome.failure != ERNone) return ZQStaticError(outcome.failure);
  if (outcome.answer == SolvedInfinite) return ZQStaticError(ERMainySol);
  if (outcome.answer == SolvedNone) return ZQStaticError(ERNoSol);
  return ListOf(outcome.values, size_t(system->rows));
}

}  // namespace

const TLinearSolver TLinearSolver::defaults = MakeDefaults();
const TPersistedTypeBase *const TLinearSolver::persisted_type = &BlockType;

bool TLinearSolver::Sound() const {
  // The fraction bit is masked out because it only changes the display: type bytes 0x04 and 0x14
  // both pass.
  return head.dims == 2 && (head.type & ~FractionFlag) == MatrixKind &&
         ((head.rows == 3 && head.cols == 4) || (head.rows == 2 && head.cols == 3));
}

TZQObj *TLinearSolver::NewMatrixObject() const {
  // Count() follows from the header's rows and columns, so the header has to be one of the two
  // shapes. Lack of memory gives an error object, which the callers look for with IsError.
  TZQMatrice *m = MatNew(2, head.rows, head.cols, 1, false);
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  std::memcpy(m->Words(), words, size_t(m->Count()) * sizeof(uint64_t));
  return TZQObj::FromMatrix(m);
}

void TLinearSolver::Widen() {
  if (head.rows == 3) return;
  const uint64_t zero = fPack(&ZQ_0);
  // Both rows are built aside first, since writing the first one overwrites slot 3, which the
  // second still needs. For example 1 2 5 / 3 4 6 becomes 1 2 0 5 / 3 4 0 6.
  const uint64_t row1[4] = {words[0], words[1], zero, words[2]};
  const uint64_t row2[4] = {words[3], words[4], zero, words[5]};
  std::memcpy(words, row1, sizeof row1);
  std::memcpy(words + 4, row2, sizeof row2);
  head.rows = 3;
  head.cols = 4;
}

void TLinearSolver::Narrow() {
  if (head.rows == 2) return;
  // Slots 2 and 6 hold the Z coefficients and are left out. Slots 8 to 11 are not touched, so a
  // later Widen brings the third row back, but with 0 in the Z column of the first two.
  const uint64_t kept[6] = {words[0], words[1], words[3], words[4], words[5], words[7]};
  std::memcpy(words, kept, sizeof kept);
  head.rows = 2;
  head.cols = 3;
}

TLinearSolver *DataOf(CApp *app) { return App::DataOf(app); }

TLinearSolver *Current() { return App::Current(); }

TZQObj *LSystemGet(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TLinearSolver *block = DataOf(AppOfRow(row));
  if (block == nullptr) return ZQStaticError(ERInvalidInput);
  TZQObj *matrix = block->NewMatrixObject();
  // Without indices the whole matrix is the answer, and a failure to build it is passed on
  // unchanged.
  if (n <= 0 || matrix->IsError()) return matrix;
  TZQObj *element = DoRclOnTemporaryObj(matrix, args, n);
  return element == nullptr || element->IsError() ? ZQStaticError(ERInvalidInput) : element;
}

TZQObj *LSystemSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  TLinearSolver *block = DataOf(app);
  if (block == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  // A store of the whole matrix may switch the system between its two sizes; a store through
  // indices, below, may not.
  if (n <= 0) {
    if (!IsSystemShape(value)) return ZQStaticError(ERInvalidInput);
    Take(*block, value->Matrix());
    MarkChanged(app);
    return value;
  }
  // The store goes into a copy, which is taken only when it kept the system's shape and stayed
  // real: the block has room for twelve packed reals and nothing else.
  TZQObj *slot = block->NewMatrixObject();
  if (slot->IsError()) return slot;
  // The store is given the address of slot and may put another object there, so the code holds its
  // own reference and reads the result back through slot.
  slot->IncRef();
  const TZQObj *result = DoStoOnObj(&slot, value, args, n, false);
  // The shape is compared with the block as well: a store that made a 2 x 3 copy into a 3 x 4 one
  // would pass IsSystemShape, yet it is refused because an element store must not change the size.
  const bool taken = result != nullptr && !result->IsError() && IsSystemShape(slot) &&
                     slot->Matrix()->rows == block->head.rows && slot->Matrix()->cols == block->head.cols;
  if (taken) Take(*block, slot->Matrix());
  // Released after Take has copied the words and before the failure return, so both paths give the
  // reference back.
  TZQObj::Release(slot);
  if (!taken) return ZQStaticError(ERInvalidInput);
  MarkChanged(app);
  return value;
}

TZQObj *LSolutionGet(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TLinearSolver *block = DataOf(AppOfRow(row));
  if (block == nullptr) return ZQStaticError(ERInvalidInput);
  const zqObj matrix(block->NewMatrixObject());
  if (matrix->IsError()) return matrix.Get();
  // Goes to SolveAugmented and not to SolveAndStore, so reading LSolution leaves the home
  // variables X, Y and Z alone.
  const TSolveOutcome outcome = SolveAugmented(matrix->Matrix(), false);
  if (outcome.failure != ERNone) return ZQStaticError(outcome.failure);
  if (outcome.answer == SolvedInfinite) return ZQStaticError(ERMainySol);
  if (outcome.answer == SolvedNone) return ZQStaticError(ERNoSol);
  if (n <= 0) return ListOf(outcome.values, outcome.values.size());
  // Indices count from 1: 1 reads X, 2 reads Y, and 3 is refused for a 2 x 2 system.
  long k = 0;
  if (args[0] == nullptr || !args[0]->IsAnInteger() || !args[0]->GetInteger(&k) || k < 1 ||
      k > long(outcome.values.size()))
    return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(&outcome.values[size_t(k - 1)]);
}

TZQObj *SolveReals(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Finds the largest size with size*(size+1) no greater than n. For n = 6 it passes 2 and 6 and
  // stops at 12, so size is 2; n = 7 also stops at 2 and is refused because 6 is not 7.
  long size = 0;
  while ((size + 1) * (size + 2) <= n) ++size;
  if (size < 1 || size * (size + 1) != n) return ZQStaticError(ERInvalidInput);
  TZQMatrice *m = MatNew(2, size, size + 1, 1, false);
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long k = 0; k < n; ++k) {
    unsigned long long packed = 0;
    // A null argument is given the string kind, so the type test turns it down before anything is
    // read from it.
    const uint8_t kind = args[k] != nullptr ? args[k]->Kind() : uint8_t(ZQObjString);
    if ((kind != ZQObjReal && kind != ZQObjInt) || !args[k]->GetReal(&packed)) {
      MatOld(m);
      return ZQStaticError(ERBadArguementType);
    }
    m->Words()[k] = packed;
  }
  // Solved before the matrix is freed, as Answer reads it in place.
  TZQObj *answer = Answer(m);
  MatOld(m);
  return answer;
}

TZQObj *LinSolve(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Takes any n x (n + 1) real matrix, not just the app's two shapes, because it works on the
  // argument itself and does not go through the twelve slots.
  if (n != 1 || args[0] == nullptr || args[0]->Kind() != ZQObjMatrix) return ZQStaticError(ERInvalidInput);
  const TZQMatrice *m = args[0]->Matrix();
  // The reduction reads real elements only.
  if (m->dims != 2 || m->IsComplex() || m->cols != m->rows + 1) return ZQStaticError(ERInvalidInput);
  return Answer(m);
}

}  // namespace linsolve

const TApp AppLinearSolver = linsolve::App::Record();

void LinearSolverAppInstall() { InstallAppOnce(AppLinearSolver); }
