/*
 * Points the evaluator's matrix, command, name and derivative hooks at the bridge's functions.
 * Both tables are static constants, so the installed pointers stay valid for the whole run.
 * Installing again writes the same values, and clearing only nulls the hooks, freeing nothing.
 */
#include "cas/bridge_records.h"

#include "builtins/cascmd.h"
#include "builtins/matrix.h"
#include "cas/cascmd.h"
#include "cas/matrix_cas.h"
#include "cas/names_bind.h"
#include "cas/numserv_cas.h"
#include "objects/core/vardef.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"

namespace {

const TMatrixCas matrixCas = {CasMatrixRank, CasMatrixRref};
const TCasCommands casCommands = {CasCommandEvaluate, CasCommandIntegral, CasCommandCall};

}  // namespace

void InstallCasBridgeRecords() {
  MatrixCas = &matrixCas;
  CasCommands = &casCommands;
  EvalHooks.casNameBinder = CasBindName;
  EvalHooks.numserv.casDerivative = CasSymbolicDerivative;
}

void ClearCasBridgeRecords() {
  MatrixCas = nullptr;
  CasCommands = nullptr;
  EvalHooks.casNameBinder = nullptr;
  EvalHooks.numserv.casDerivative = nullptr;
}
