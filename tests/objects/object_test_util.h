// Test helpers for object trees: objects a test makes along the way are kept alive until the test
// ends, so that cases can build nested objects inline.
#pragma once

#include <vector>

#include "decimal/zqreal.h"
#include "objects/core/object.h"
#include "tests/decimal/zq_test_util.h"

namespace objtest {

// Objects a test makes along the way, each held once until the test ends.
inline std::vector<TZQObj *> gKept;

struct KeptScope {
  ~KeptScope() {
    for (TZQObj *o : gKept) TZQObj::Release(o);
    gKept.clear();
  }
};

inline TZQObj *K(TZQObj *o) {
  o->IncRef();
  gKept.push_back(o);
  return o;
}

inline TZQObj *N(int v) { return K(TZQObj::NewReal(v)); }

inline TZQObj *R(const char *v) {
  const zqreal z = zqtest::Z(v);
  return K(TZQObj::NewReal(&z));
}

}  // namespace objtest
