// The random state record.
#include "builtins/random.h"

TRandomState *RandomState = nullptr;

TRandomState &CurrentRandomState() {
  static TRandomState own{0};
  return RandomState != nullptr ? *RandomState : own;
}
