// RANK and RREF through the engine's rank and rref commands. A matrix or an answer with numbers
// the calculator cannot hold (infinities, not-a-number) is refused: the command then reports
// ERInvalidInput instead of a wrong rank or a matrix of NaN texts.
#include "cas/matrix_cas.h"

#include <cmath>

#include "cas/bridge.h"
#include "cas/decimal_entry.h"
#include "cas/log_eval.h"
#include "cas/onkey_watch.h"

using namespace zqcas;

namespace {

// Whether a number of the value lies outside the engine's doubles: a calculator real beyond
// their range enters as an infinity, and the engine's rank and rref answer such entries with
// wrong ranks and not-a-number entries instead of an error.
bool HasNonFinite(const giac::gen &g) {
  switch (g.type) {
    case giac::_DOUBLE_:
      return !std::isfinite(g._DOUBLE_val);
    case giac::_CPLX:
      return HasNonFinite(*g._CPLXptr) || HasNonFinite(*(g._CPLXptr + 1));
    case giac::_VECT:
      for (const giac::gen &item : *g._VECTptr)
        if (HasNonFinite(item)) return true;
      return false;
    default:
      return false;
  }
}

TZQObj *ApplyToMatrix(const char *command, const TZQObj *matrix) {
  TZQObj *result = nullptr;
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen value, function;
    if (!ZQObjTogen(matrix, false, value) || HasNonFinite(value)) return nullptr;
    if (!zqcas::CasIsBuildInFunction(command, function) || function.type != giac::_FUNC) return nullptr;
    zqcas::OnKeyWatchScope watch;
    // The matrix's decimals enter as their exact decimals and the answer is rounded once.
    const giac::gen answer =
        EvaluateWithDecimals(giac::symbolic(*function._FUNCptr, value), 1, ctx, giac::log_protecteval);
    if (zqcas::IsErrorValue(answer) || HasNonFinite(answer)) return nullptr;
    // Only an answer made wholly of calculator values counts: parts kept as text are no matrix.
    int code = ConvertImpossible;
    result = genToZQObj(answer, ctx, false, &code);
    if (code == ConvertDone) return result;
  } catch (...) {
  }
  if (result != nullptr) result->Delete();
  return nullptr;
}

}  // namespace

TZQObj *CasMatrixRank(const TZQObj *matrix) { return ApplyToMatrix("rank", matrix); }

TZQObj *CasMatrixRref(const TZQObj *matrix) { return ApplyToMatrix("rref", matrix); }
