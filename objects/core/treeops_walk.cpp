// Depth-first walks over object trees, and the self-containment test.
#include <cstdlib>

#include "objects/core/object_internal.h"

namespace {

long WalkChild(const TZQObj *child, TZQObj::WalkCB callback, void *context, long depth, long index,
               const TZQObj *parent) {
  // A null child ends the whole walk, because each loop above it stops at the first nonzero
  // result.
  if (child == nullptr) return -1;
  return child->DoForAllSubObjects(callback, context, depth, index, parent);
}

long WalkChildren(const TZQObj *o, TZQObj::WalkCB callback, void *context, long depth) {
  long r = 0;
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; r == 0 && i < o->List()->Length(); ++i)
        r = WalkChild(o->List()->Item(i), callback, context, depth, i, o);
      break;
    case ZQObjCall:
      // A call may lack a callee, so null is skipped here instead of reaching WalkChild, which
      // would stop the walk. The index -1 tells the callee apart from the arguments, which count
      // from 0.
      if (o->Function()->callee != nullptr) r = WalkChild(o->Function()->callee, callback, context, depth, -1, o);
      for (long i = 0; r == 0 && i < o->Function()->ArgCount(); ++i)
        r = WalkChild(o->Function()->Arg(i), callback, context, depth, i, o);
      break;
    case ZQObjUnit:
      r = WalkChild(o->Unit()->value, callback, context, depth, 0, o);
      break;
    case ZQObjUserFunction:
      r = WalkChild(o->UserFunction()->body, callback, context, depth, 0, o);
      break;
    default:
      break;
  }
  return r;
}

// Must name the same kinds as the switch in WalkChildren. A kind missing here is visited but its
// children are not reached.
bool IsContainer(uint8_t kind) {
  return kind == ZQObjList || kind == ZQObjBlock || kind == ZQObjCall || kind == ZQObjUnit || kind == ZQObjUserFunction;
}

// The objects entered and not yet left, innermost last.
struct TEnteredStack {
  const TZQObj **items;
  long count;
  long capacity;
  bool found;
  bool failed;
};

// The search runs on the visit (0), before the object is pushed on entry (1), so an object does
// not match itself. Leaving (-1) pops it, so a list that holds the same sublist twice side by side
// is not taken for recursive; only an object found inside itself is.
long SelfRecursionCB(int op, const TZQObj *obj, long, void *context, long, const TZQObj *) {
  TEnteredStack *s = static_cast<TEnteredStack *>(context);
  if (op == 0) {
    for (long i = 0; i < s->count; ++i)
      if (s->items[i] == obj) {
        s->found = true;
        return -1;
      }
    return 0;
  }
  if (op < 0) {
    --s->count;
    return 0;
  }
  if (s->count == s->capacity) {
    // The capacity grows from 16 to 48, then 112. On failure realloc leaves the old block valid,
    // and IsSelfRecursive still frees it.
    const long capacity = s->capacity * 2 + 16;
    void *grown = realloc(s->items, size_t(capacity) * sizeof *s->items);
    if (grown == nullptr) {
      s->failed = true;
      return -1;
    }
    s->items = static_cast<const TZQObj **>(grown);
    s->capacity = capacity;
  }
  s->items[s->count++] = obj;
  return 0;
}

}  // namespace

long TZQObj::DoForAllSubObjects(WalkCB callback, void *context, long depth, long index, const TZQObj *parent) const {
  const uint8_t kind = Kind();
  if (kind == ZQObjListMap || kind == ZQObjContinuation || kind == ZQObjKindMask) return -2;
  // A nonzero result of the visit ends the walk before the object is entered, which is what stops
  // SelfRecursionCB from descending endlessly into a cycle.
  long r = callback(0, this, depth, context, index, parent);
  if (r != 0 || !IsContainer(kind)) return r;
  r = callback(1, this, depth, context, index, parent);
  if (r == 0) r = WalkChildren(this, callback, context, depth + 1);
  // The leave call is made even when the walk was stopped inside, so each entry has its leave. The
  // earlier nonzero result takes precedence over the one from leaving.
  const long left = callback(-1, this, depth, context, index, parent);
  return r != 0 ? r : left;
}

bool TZQObj::IsSelfRecursive() const {
  TEnteredStack s{static_cast<const TZQObj **>(malloc(16 * sizeof(const TZQObj *))), 0, 16, false, false};
  if (s.items == nullptr) return false;
  // The result is not used, since a null child also gives a nonzero value; only the found flag
  // tells a cycle.
  DoForAllSubObjects(SelfRecursionCB, &s);
  free(s.items);
  return s.found;
}
