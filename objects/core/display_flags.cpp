// The degrees-minutes-seconds and polar display marks over an object tree.
#include "objects/core/display_flags.h"

#include "objects/core/object.h"

namespace {

bool Carries(const TZQObj *obj, uint8_t mark) {
  switch (obj->Kind()) {
    case ZQObjReal:
      return mark == ZQObjDMS;
    case ZQObjComplex:
    case ZQObjMatrix:
      return true;
    default:
      return false;
  }
}

// Calls visit on every heap number of the right kind that obj reaches; stops when it returns true.
template <typename Visit>
bool Walk(TZQObj *obj, uint8_t mark, Visit visit) {
  if (obj == nullptr) return false;
  switch (obj->Kind()) {
    case ZQObjList:
      for (long i = 0; i < obj->List()->Length(); ++i)
        if (Walk(obj->List()->Item(i), mark, visit)) return true;
      return false;
    case ZQObjCall:
      for (long i = 0; i < obj->Function()->ArgCount(); ++i)
        if (Walk(obj->Function()->Arg(i), mark, visit)) return true;
      return false;
    case ZQObjUnit:
      return Walk(obj->Unit()->value, mark, visit);
    default:
      return obj->IsHeap() && Carries(obj, mark) && visit(obj);
  }
}

bool Swap(TZQObj *obj, long mode, uint8_t mark) {
  bool cleared = false;
  if (mode == DisplayFlagToggle) {
    cleared = Walk(obj, mark, [&](TZQObj *n) { return (n->type & mark) != 0; });
    mode = cleared ? DisplayFlagClear : DisplayFlagSet;
  }
  Walk(obj, mark, [&](TZQObj *n) {
    n->type = uint8_t(mode == DisplayFlagSet ? n->type | mark : n->type & ~mark);
    return false;
  });
  return cleared;
}

}  // namespace

bool DMSSwap(TZQObj *obj, long mode) { return Swap(obj, mode, ZQObjDMS); }
bool PolarSwap(TZQObj *obj, long mode) { return Swap(obj, mode, ZQObjPolar); }
