// The random state record.
#include "builtins/random.h"

TRandomState &CurrentRandomState() {
  static TRandomState own{0};
  return CalcState != nullptr ? CalcState->randomState : own;
}
