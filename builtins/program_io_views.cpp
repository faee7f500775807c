// MOUSE, STARTAPP and STARTVIEW: the fingers on the screen, and the apps and views a program opens.
#include "builtins/graphics_internal.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"

namespace {

constexpr long kFingerItems = 5;
constexpr long kLowestSystemView = -8;
// The Views chooser opens on its own: nothing is redrawn for it.
constexpr long kViewsChooser = 7;

TZQObj *Short(long v) { return TZQObj::NewInt(static_cast<long long>(int16_t(v)), -16, 0); }

bool Finger(int n, TFingerInfo &f) {
  return BuiltinsHooks.programIO.finger != nullptr && BuiltinsHooks.programIO.finger(n, &f);
}

void ClearQueue() {
  if (BuiltinsHooks.programIO.clearQueue != nullptr) BuiltinsHooks.programIO.clearQueue();
}

long Item(const TFingerInfo &f, long i) {
  const long items[kFingerItems] = {f.x, f.y, f.x0, f.y0, f.state};
  return items[i];
}

// {x, y, x0, y0, state}, or an empty list for a finger that is not on the screen.
TZQObj *FingerList(int n) {
  TFingerInfo f{};
  if (!Finger(n, f)) return TZQObj::NewList();
  TZQObj *items[kFingerItems];
  for (long i = 0; i < kFingerItems - 1; ++i) items[i] = Short(Item(f, i));
  items[kFingerItems - 1] = TZQObj::NewInt(f.state, 64, 0);
  TZQObj *list = TZQObj::NewList(items, kFingerItems, kFingerItems);
  // A finger's pending touch messages are the program's no more.
  ClearQueue();
  return list;
}

}  // namespace

TZQObj *CallMOUSE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) return TZQObj::NewList(FingerList(0), FingerList(1));
  long long k;
  if (!args[0]->GetInteger(&k, false) || k < 0 || k > 9) return TZQObj::NewError(ERInvalidInput);
  const int finger = k >= kFingerItems ? 1 : 0;
  TFingerInfo f{};
  if (!Finger(finger, f)) return TZQObj::NewReal(-1);
  ClearQueue();
  const long i = long(k) % kFingerItems;
  return i == kFingerItems - 1 ? TZQObj::NewInt(f.state, 64, 0) : Short(Item(f, i));
}

TZQObj *CallSTARTAPP(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return TZQObj::NewError(ERNoInput);
  if (args[0]->Kind() != ZQObjString) return TZQObj::NewError(ERBadArguementType);
  const bool started =
      BuiltinsHooks.programIO.startApp != nullptr && BuiltinsHooks.programIO.startApp(args[0]->String()->Text());
  return TZQObj::NewReal(started ? 1 : 0);
}

TZQObj *CallSTARTVIEW(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (graphics::Accelerated(args, n)) return TZQObj::NewError(ERNoInput);
  long long view, redraw = 1;
  if (!args[0]->GetInteger(&view, false) || (n == 2 && !args[1]->GetInteger(&redraw, false))) {
    return TZQObj::NewError(ERBadArguementType);
  }
  if (view < kLowestSystemView) return TZQObj::NewError(ERInvalidInput);
  if (BuiltinsHooks.programIO.startView == nullptr || !BuiltinsHooks.programIO.startView(long(view)))
    return TZQObj::NewReal(0);
  if (view != kViewsChooser && redraw != 0 && BuiltinsHooks.programIO.redrawNow != nullptr)
    BuiltinsHooks.programIO.redrawNow();
  return TZQObj::NewReal(1);
}
