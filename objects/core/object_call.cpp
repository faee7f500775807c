// Call objects: a callee identifier or a definition row, and the arguments.
#include "objects/core/buildins.h"
#include "objects/core/object_internal.h"

namespace {

// A call with n arguments (n < 0: ~n arguments and a store slot), references taken.
TZQObj *AllocateCall(const TZQObj *callee, const TZQVarFuncDef *row, TZQObj *const *args, long n) {
  const bool store = n < 0;
  const long argc = store ? ~n : n;
  if (argc > ZQObjMaxArgs) return ZQStaticError(ERBadArguementCount);
  if (row != nullptr && (argc < row->minArgs || argc > row->maxArgs)) return ZQStaticError(ERBadArguementCount);
  TZQObj *o = ZQObjAllocate(uint8_t(ZQObjCall | (store ? ZQObjStoreCall : 0)), 24 + 8 * size_t(argc) + (store ? 8 : 0));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  TZQObj::SFunction *f = o->Function();
  o->count = uint8_t(argc);
  f->callee = const_cast<TZQObj *>(callee);
  ZQObjHold(callee);
  f->row = row;
  for (long i = 0; i < argc; ++i) {
    f->Args()[i] = args[i];
    ZQObjHold(args[i]);
  }
  if (store) f->StoreValue() = nullptr;
  return o;
}

}  // namespace

TZQObj *TZQObj::NewFuncVar(const TZQVarFuncDef *row, TZQObj *const *args, long n) {
  // SQRT and √ evaluate alike; calls are always built on the symbol row.
  if (row == &BuildIns[BuildInsSqrt]) row = &BuildIns[BuildInsSqrtSymbol];
  return AllocateCall(nullptr, row, args, n);
}

TZQObj *TZQObj::NewFuncVar(const TZQVarFuncDef *row, TZQObj *a, TZQObj *b) {
  TZQObj *args[] = {a, b};
  const long n = a == nullptr ? 0 : (b == nullptr ? 1 : 2);
  return NewFuncVar(row, args, n);
}

TZQObj *TZQObj::NewFuncVar(const wchar_t *name, TZQObj *a, TZQObj *b) {
  const TZQVarFuncDef *row = FindBuildInAll(name, 0);
  if (row == nullptr) return nullptr;
  return NewFuncVar(row, a, b);
}

TZQObj *TZQObj::NewFuncVar(const TZQObj *callee, TZQObj *const *args, long n) {
  return AllocateCall(callee, nullptr, args, n);
}
