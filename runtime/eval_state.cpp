#include <cstdlib>

#include "runtime/calc_services.h"

TCalcEvalState CalcEvalState = {};

void CalcClearPendingErrorTexts() {
  free(CalcEvalState.pendingErrorText);
  free(CalcEvalState.pendingErrorText2);
  CalcEvalState.pendingErrorText = nullptr;
  CalcEvalState.pendingErrorText2 = nullptr;
}
