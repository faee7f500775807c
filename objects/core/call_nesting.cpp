#include "objects/core/call_nesting.h"

#include <vector>

#include "objects/core/object.h"

namespace {

struct TPending {
  const TZQObj *obj;
  long chain;  // the calls this one closes, itself included when it is a call
};

long ChainOf(const TZQObj *child, const TPending &parent) {
  if (child->Kind() != ZQObjCall) return 0;
  return parent.obj->Kind() == ZQObjCall ? parent.chain + 1 : 1;
}

}  // namespace

bool CallsNestWithin(const TZQObj *obj, long limit) {
  if (obj == nullptr) return true;
  std::vector<TPending> pending{{obj, obj->Kind() == ZQObjCall ? 1L : 0L}};
  while (!pending.empty()) {
    const TPending at = pending.back();
    pending.pop_back();
    if (at.chain > limit) return false;
    const auto push = [&](const TZQObj *child) {
      if (child != nullptr) pending.push_back({child, ChainOf(child, at)});
    };
    switch (at.obj->Kind()) {
      case ZQObjList:
      case ZQObjBlock:
        for (long i = 0; i < at.obj->List()->Length(); ++i) push(at.obj->List()->Item(i));
        break;
      case ZQObjCall:
        push(at.obj->Function()->callee);
        for (long i = 0; i < at.obj->Function()->ArgCount(); ++i) push(at.obj->Function()->Arg(i));
        break;
      case ZQObjUnit:
        push(at.obj->Unit()->value);
        break;
      case ZQObjUserFunction:
        push(at.obj->UserFunction()->body);
        break;
      default:
        break;
    }
  }
  return true;
}
