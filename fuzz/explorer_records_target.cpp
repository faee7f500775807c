// The stored data of the Linear Solver and the Triangle Solver from outside: the struct record of
// the app (the "TApp" record with its data block), picked by the form byte. A loaded Linear Solver
// block has one of the two shapes and its system reduces; a loaded Triangle Solver block solves in
// each angle mode.
#include <cstdlib>

#include "apps/framework/app_record.h"
#include "apps/solvers/linsolve_app.h"
#include "apps/solvers/trisolve_app.h"
#include "objects/persist/persist.h"

namespace {

void Load(TApp &record, const uint8_t *data, size_t size) {
  record.data = nullptr;
  void *object = &record;
  CPersistenceMemoryStream stream(data, long(size));
  // A record refused part way keeps what it read: it is finished like a whole one.
  LoadStruct(stream, AppRecordType(record.base, false), object, nullptr);
  if (record.data != nullptr && record.base->persistedType->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair pair = {record.data, long(record.base->dataSize)};
    record.base->persistedType->loadCB(TPersistedTypeBase::TLStage(5), pair, nullptr, nullptr, 0, nullptr);
  }
}

void LinearSolver(const uint8_t *data, size_t size) {
  TApp record = AppLinearSolver;
  Load(record, data, size);
  auto *block = static_cast<linsolve::TLinearSolver *>(record.data);
  if (block == nullptr) return;
  if (!block->Sound()) abort();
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
  TApp record = AppTriangleSolver;
  Load(record, data, size);
  auto *block = static_cast<trisolveapp::TTriangleSolver *>(record.data);
  if (block == nullptr) return;
  for (TAngleMode mode : {AngleRadians, AngleDegrees, AngleGrads}) {
    trisolveapp::TTriangleSolver copy = *block;
    trisolveapp::TTriangleResults results{};
    if (trisolveapp::Solve(copy, results, mode) > trisolveapp::AnswerSolved) abort();
  }
  free(record.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (LinearSolverAppInstall(), TriangleSolverAppInstall(), true);
  (void)installed;
  if (size == 0) return 0;
  if (data[0] & 1)
    TriangleSolver(data + 1, size - 1);
  else
    LinearSolver(data + 1, size - 1);
  return 0;
}
