// The stored data of the Linear Solver, the Triangle Solver and the Explorer from outside: the
// struct record of the app (the "TApp" record with its data block), picked by the form byte, or
// the Explorer's older packed block 0. A loaded Linear Solver block has one of the two shapes and
// its system reduces; a loaded Triangle Solver block solves in each angle mode; an Explorer block
// gives its definition's text and its family's lookups, and is freed as the app frees it.
#include <cstdlib>

#include "apps/explorer/explorer_app.h"
#include "apps/solvers/linsolve_app.h"
#include "apps/solvers/trisolve_app.h"
#include "decimal/packed.h"
#include "objects/persist/persist.h"
#include "fuzz/support/app_struct.h"

namespace {

// The last load stage, run on every block the app's loader reads, as the app's own load does.
void Finish(TApp &record) {
  if (record.data != nullptr && record.base->persistedType->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair pair = {record.data, long(record.base->dataSize)};
    record.base->persistedType->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  }
}

void LinearSolver(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppLinearSolver, data, size);
  auto *block = static_cast<linsolve::TLinearSolver *>(record.data);
  if (block == nullptr) return;
  if (!block->Sound()) abort();
  // The load takes only words that are packed reals.
  for (uint64_t word : block->words)
    if (!fPackedIsWellFormed(word)) abort();
  TZQMatrice *system = MatNew(2, block->head.rows, block->head.cols, 1, false);
  if (system != nullptr) {
    for (long k = 0; k < system->Count(); ++k) system->Words()[k] = block->words[k];
    const linsolve::TSolveOutcome outcome = linsolve::SolveAugmented(system, true);
    if (outcome.failure == ERNone && outcome.answer == linsolve::SolvedUnique &&
        long(outcome.values.size()) != block->head.rows)
      abort();
    MatOld(system);
  }
  block->Widen();
  block->Narrow();
  if (!block->Sound()) abort();
  free(record.data);
}

void TriangleSolver(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppTriangleSolver, data, size);
  auto *block = static_cast<trisolveapp::TTriangleSolver *>(record.data);
  if (block == nullptr) return;
  for (TAngleMode mode : {AngleRadians, AngleDegrees, AngleGrads}) {
    trisolveapp::TTriangleSolver copy = *block;
    trisolveapp::TTriangleResults results{};
    if (trisolveapp::Solve(copy, results, mode) > trisolveapp::AnswerSolved) abort();
  }
  free(record.data);
}

void Explorer(TApp &record) {
  auto *d = static_cast<TExplorerData *>(record.data);
  if (d == nullptr) return;
  d->symb.FormulaText(0, 0, true);
  using TPlot = ExplorerConstantsAndTypes::Plot;
  if (TPlot::GetTypeOffset(d->plot.method) + TPlot::GetTypeSize(d->plot.method) > 17 ||
      TPlot::InitialFunction(d->plot.method) == nullptr)
    abort();
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(record.data);
  record.data = nullptr;
}

void ExplorerRecord(const uint8_t *data, size_t size) {
  TApp record = fuzz::LoadAppStruct(AppExplorer, data, size);
  Explorer(record);
}

void ExplorerPacked(const uint8_t *data, size_t size) {
  TApp record = AppExplorer;
  record.data = nullptr;
  TExplorerData::Load(0, data, long(size), &record, 1);
  Finish(record);
  Explorer(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (LinearSolverAppInstall(), TriangleSolverAppInstall(), ExplorerAppInstall(), true);
  (void)installed;
  if (size == 0) return 0;
  void (*const readers[])(const uint8_t *, size_t) = {LinearSolver, TriangleSolver, ExplorerRecord, ExplorerPacked};
  readers[data[0] % 4](data + 1, size - 1);
  return 0;
}
