// Stores from outside the evaluator, and the check of a program's store targets.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_internal.h"

namespace {

// The target of a store call (:= stores into its first argument, ▶ into its second), or null for
// any other object.
const TZQObj *StoreTarget(const TZQObj *obj) {
  if (obj->Kind() != ZQObjCall) return nullptr;
  const TZQObj::SFunction *f = obj->Function();
  if (f->ArgCount() < 2) return nullptr;
  if (f->row == &BuildIns[BuildInsAssign]) return f->Arg(0);
  if (f->row == &BuildIns[BuildInsStore]) return f->Arg(1);
  return nullptr;
}

bool CanStoreInto(const TZQObj *target) {
  if (target == nullptr || target->Kind() != ZQObjCall) return false;
  const TZQVarFuncDef *row = target->Function()->row;
  return row == nullptr || row->store != nullptr;
}

}  // namespace

bool UserStore(TZQObj *value, TZQObj *target) {
  if (value == nullptr || target == nullptr || target->Kind() != ZQObjCall) return false;
  // A call of the assignment row, evaluated like any entry, so that the store runs with an
  // evaluation environment and follows the same rules as a typed assignment.
  // The caller keeps its objects: the temporary references keep the call from freeing them.
  value->IncRef();
  target->IncRef();
  TZQObj *store = TZQObj::NewFuncVar(&BuildIns[BuildInsAssign], target, value);
  bool stored = false;
  if (store->IsError()) {
    store->Delete();
  } else {
    store->IncRef();
    TZQObj *result = EvalObject(store);
    result->IncRef();
    TZQObj::Release(store);
    stored = !result->IsError();
    TZQObj::Release(result);
  }
  value->DecRef();
  target->DecRef();
  return stored;
}

bool UserStore(TZQObj *value, const wchar_t *target) {
  TZQObj *parsed = TZQObj::Parse(target, nullptr, nullptr, nullptr, nullptr, false, true);
  if (parsed->Kind() != ZQObjCall) {
    parsed->Delete();
    return false;
  }
  parsed->IncRef();
  const bool stored = UserStore(value, parsed);
  TZQObj::Release(parsed);
  return stored;
}

const TZQObj *ProgramLookForBadSto(const TZQObj *program) {
  if (program == nullptr) return nullptr;
  switch (program->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < program->List()->Length(); ++i)
        if (const TZQObj *bad = ProgramLookForBadSto(program->List()->Item(i))) return bad;
      return nullptr;
    case ZQObjUnit:
      return ProgramLookForBadSto(program->Unit()->value);
    case ZQObjUserFunction:
      return ProgramLookForBadSto(program->UserFunction()->body);
    case ZQObjCall: {
      const TZQObj::SFunction *f = program->Function();
      const bool isStore = f->row == &BuildIns[BuildInsAssign] || f->row == &BuildIns[BuildInsStore];
      if (isStore && !CanStoreInto(StoreTarget(program))) return program;
      for (long i = 0; i < f->ArgCount(); ++i)
        if (const TZQObj *bad = ProgramLookForBadSto(f->Arg(i))) return bad;
      return nullptr;
    }
    default:
      return nullptr;
  }
}
