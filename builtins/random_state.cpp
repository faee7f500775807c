// The random state record and the spare normal value.
#include "builtins/random.h"
#include "decimal/constants.h"

TRandomState *RandomState = nullptr;
zqreal RandGSpare = ZQ_NaN;

TRandomState &CurrentRandomState() {
  static TRandomState own{0};
  return RandomState != nullptr ? *RandomState : own;
}
