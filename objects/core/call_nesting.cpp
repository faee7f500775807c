#include "objects/core/call_nesting.h"

#include <vector>

#include "objects/core/object.h"

namespace {

struct TPending {
  const TZQObj *obj;
  long measure;  // the walk's measure of it: its chain of calls, or its level
};

long ChainOf(const TZQObj *child, const TPending &parent) {
  if (child->Kind() != ZQObjCall) return 0;
  return parent.obj->Kind() == ZQObjCall ? parent.measure + 1 : 1;
}

// The image reader's level of a child: one below its parent, a call's argument that is a call at
// the call's level (its callee one below).
long DepthOf(const TZQObj *child, const TPending &parent, bool argument) {
  const bool callInCall = argument && child->Kind() == ZQObjCall && parent.obj->Kind() == ZQObjCall;
  return callInCall ? parent.measure : parent.measure + 1;
}

// Walks the tree, each object with the measure that measure gives it from its parent, and tells
// whether none passes limit.
template <typename Measure>
bool Within(const TZQObj *obj, long first, long limit, Measure measure) {
  if (obj == nullptr) return true;
  std::vector<TPending> pending{{obj, first}};
  while (!pending.empty()) {
    const TPending at = pending.back();
    pending.pop_back();
    if (at.measure > limit) return false;
    const auto push = [&](const TZQObj *child, bool argument) {
      if (child != nullptr) pending.push_back({child, measure(child, at, argument)});
    };
    switch (at.obj->Kind()) {
      case ZQObjList:
      case ZQObjBlock:
        for (long i = 0; i < at.obj->List()->Length(); ++i) push(at.obj->List()->Item(i), false);
        break;
      case ZQObjCall:
        push(at.obj->Function()->callee, false);
        for (long i = 0; i < at.obj->Function()->ArgCount(); ++i) push(at.obj->Function()->Arg(i), true);
        break;
      case ZQObjUnit:
        push(at.obj->Unit()->value, false);
        break;
      case ZQObjUserFunction:
        push(at.obj->UserFunction()->body, false);
        break;
      default:
        break;
    }
  }
  return true;
}

}  // namespace

bool CallsNestWithin(const TZQObj *obj, long limit) {
  return Within(obj, obj != nullptr && obj->Kind() == ZQObjCall ? 1L : 0L, limit,
                [](const TZQObj *child, const TPending &parent, bool) { return ChainOf(child, parent); });
}

bool ObjectsNestWithin(const TZQObj *obj, long limit) { return Within(obj, 0, limit, DepthOf); }
