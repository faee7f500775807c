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

struct TMarkWalk {
  uint8_t mark;
  long mode;  // DisplayFlagToggle here only looks for a marked number
};

// Heap numbers only: shared static objects are never changed.
long MarkVisit(int op, const TZQObj *obj, long, void *context, long, const TZQObj *) {
  const TMarkWalk &walk = *static_cast<const TMarkWalk *>(context);
  if (op != 0 || !obj->IsHeap() || !Carries(obj, walk.mark)) return 0;
  if (walk.mode == DisplayFlagToggle) return (obj->type & walk.mark) != 0 ? 1 : 0;
  // The caller owns the tree it asks to change.
  TZQObj *number = const_cast<TZQObj *>(obj);
  number->type = uint8_t(walk.mode == DisplayFlagSet ? number->type | walk.mark : number->type & ~walk.mark);
  return 0;
}

bool Swap(TZQObj *obj, long mode, uint8_t mark) {
  if (obj == nullptr) return false;
  bool cleared = false;
  if (mode == DisplayFlagToggle) {
    TMarkWalk find{mark, DisplayFlagToggle};
    cleared = obj->DoForAllSubObjects(MarkVisit, &find) == 1;
    mode = cleared ? DisplayFlagClear : DisplayFlagSet;
  }
  TMarkWalk apply{mark, mode};
  obj->DoForAllSubObjects(MarkVisit, &apply);
  return cleared;
}

}  // namespace

bool DMSSwap(TZQObj *obj, long mode) { return Swap(obj, mode, ZQObjDMS); }
bool PolarSwap(TZQObj *obj, long mode) { return Swap(obj, mode, ZQObjPolar); }
