// MakeParametersLocal: the body of a home function, in which the parameters (names of built-in
// variables such as X) become local names, so that a call of the function binds them.
#include <cwchar>

#include "builtins/stored_objects.h"
#include "objects/core/object.h"

namespace {

constexpr long kMostElements = 10000;

bool IsParameter(const wchar_t *name, const wchar_t *names, long count) {
  for (long i = 0; i < count; ++i, names += wcslen(names) + 1)
    if (wcscmp(name, names) == 0) return true;
  return false;
}

// Frees the converted parts nobody took (a failed build) and gives the result.
TZQObj *Done(TZQObj *result, TZQObj **parts, long n) {
  for (long i = 0; i < n; ++i) parts[i]->Delete();
  return result;
}

TZQObj *Convert(const TZQObj *o, const wchar_t *names, long count);

TZQObj *ConvertSequence(const TZQObj *o, const wchar_t *names, long count) {
  const long n = o->List()->Length();
  if (n > kMostElements) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *made = TZQObj::NewList(n);
  if (made->IsError()) return made;
  for (long i = 0; i < n; ++i) {
    TZQObj *item = Convert(o->List()->Item(i), names, count);
    if (item->IsError()) {
      made->Delete();
      return item;
    }
    made->List()->Items()[i] = item;
    item->IncRef();
  }
  // A statement block keeps its kind.
  if (o->Kind() == ZQObjBlock) made->type = uint8_t((made->type & ~ZQObjKindMask) | ZQObjBlock);
  return made;
}

TZQObj *ConvertCall(const TZQObj *o, const wchar_t *names, long count) {
  const TZQObj::SFunction *call = o->Function();
  const long n = call->ArgCount();
  TZQObj *args[ZQObjMaxArgs];
  for (long i = 0; i < n; ++i) {
    args[i] = Convert(call->Arg(i), names, count);
    if (args[i]->IsError()) return Done(args[i], args, i);
  }
  if (call->row == nullptr) return Done(TZQObj::NewFuncVar(call->callee, args, n), args, n);
  if (!IsParameter(call->row->name, names, count)) return Done(TZQObj::NewFuncVar(call->row, args, n), args, n);
  TZQObj *local = TZQObj::NewIdnt(call->row->name);
  if (local->IsError()) return Done(local, args, n);
  TZQObj *made = TZQObj::NewFuncVar(local, args, n);
  local->Delete();
  return Done(made, args, n);
}

TZQObj *Convert(const TZQObj *o, const wchar_t *names, long count) {
  switch (o->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      return ConvertSequence(o, names, count);
    case ZQObjCall:
      // Store calls keep their form: only plain calls name parameters.
      if (o->Function()->IsStore()) break;
      return ConvertCall(o, names, count);
    case ZQObjUnit: {
      TZQObj *value = Convert(o->Unit()->value, names, count);
      if (value->IsError()) return value;
      const TZQObj::SUnit *u = o->Unit();
      return TZQObj::NewUnit(u->Text(), u->TextLength(), u->Factors(), u->factorBytes, value);
    }
    default:
      break;
  }
  return const_cast<TZQObj *>(o);
}

}  // namespace

TZQObj *MakeParametersLocal(const TZQObj *expression, const wchar_t *names, long count) {
  return Convert(expression, names, count);
}
