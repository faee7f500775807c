// RANK and RREF: the matrix goes to the CAS and its answer comes back, through the round trip that
// the CAS bridge publishes in MatrixCas.
#include "builtins/matrix_internal.h"
#include "decimal/packed.h"

const TMatrixCas *MatrixCas = nullptr;

namespace {

// The CAS answer: error 48 while no bridge is installed, 24 when the answer does not convert
// back into an object.
TZQObj *RoundTrip(TZQObj *(*const TMatrixCas::*function)(const TZQObj *), const TZQObj *m) {
  if (MatrixCas == nullptr || MatrixCas->*function == nullptr) {
    return TZQObj::NewError(ERUndefinedNativeCall);
  }
  TZQObj *result = (MatrixCas->*function)(m);
  return result != nullptr ? result : TZQObj::NewError(ERInvalidInput);
}

// Repacks every element of the CAS's matrix, snapping round-off noise below the threshold.
void CleanUp(TZQMatrice *m, long long threshold) {
  for (long i = 0; i < m->Count(); ++i) {
    if (m->IsComplex()) {
      ZQ_Complex z;
      m->get(i, &z);
      MatNumberFudgec(&z, threshold, m->putpc(i));
    } else {
      zqreal x;
      fUnpack(m->Words()[i], &x);
      m->Words()[i] = MatNumberFudge(&x, threshold);
    }
  }
}

}  // namespace

TZQObj *CallRANK(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERBadArguementType);
  return RoundTrip(&TMatrixCas::rank, args[0]);
}

TZQObj *CallRREF(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERBadArguementType);
  const long long threshold = MatGetMagnitude(args[0]->Matrix(), true);
  TZQObj *result = RoundTrip(&TMatrixCas::rref, args[0]);
  if (result->Kind() == ZQObjMatrix) CleanUp(result->Matrix(), threshold);
  return result;
}
