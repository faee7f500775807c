// The walk of the definition-expanding evaluator over lists, units and calls.
#include <cstdlib>
#include <cwchar>
#include <initializer_list>

#include "objects/eval/expand_internal.h"
#include "objects/core/vardef.h"

namespace {

// The comparisons whose expanded first argument is put in parentheses, so that the printed
// expression keeps its meaning.
bool IsComparison(const TZQVarFuncDef *row) {
  if (row == nullptr || row->name == nullptr) return false;
  for (const wchar_t *name : {L">", L">=", L"<=", L"<"})
    if (wcscmp(row->name, name) == 0) return true;
  return false;
}

// A copy of the call with the same row or callee, the same arguments and the same type bits.
TZQObj *CopyCall(const TZQObj *call) {
  const TZQObj::SFunction *f = call->Function();
  const long n = f->ArgCount();
  // A store call is marked by passing the complement of its argument count, so 2 arguments become
  // -3 and even 0 stays distinguishable as -1.
  const long shape = f->IsStore() ? ~n : n;
  TZQObj *copy = f->row != nullptr ? TZQObj::NewFuncVar(f->row, f->Args(), shape)
                                   : TZQObj::NewFuncVar(f->callee, f->Args(), shape);
  if (copy->IsError()) return copy;
  // The kind and heap bits describe the new object's own storage and must not be taken from the
  // original.
  copy->type = uint8_t(copy->type | (call->type & ~(ZQObjKindMask | ZQObjHeap)));
  if (f->IsStore()) {
    TZQObj *value = const_cast<TZQObj::SFunction *>(f)->StoreValue();
    // Original and copy both point to the stored value, so the copy needs a reference of its own.
    if (value != nullptr) value->IncRef();
    copy->Function()->StoreValue() = value;
  }
  return copy;
}

// Ends a walk that met an error: the partial copy (when there is one) and the original are
// dropped, the error kept alive across the drops, and the error is the result.
TZQObj *AbandonExpansion(TZQObj *obj, TZQObj *copy, TZQObj *error) {
  error->IncRef();
  if (copy != nullptr) copy->Delete();
  obj->Delete();
  error->DecRef();
  return error;
}

// Puts value into slot i of a fresh container (one reference taken, the old one released).
void SetSlot(TZQObj **slots, long i, TZQObj *value) {
  // The new value is referenced before the old one is released, because the old one may be its
  // only holder.
  value->IncRef();
  TZQObj::Release(slots[i]);
  slots[i] = value;
}

}  // namespace

CEvalFunctionality::~CEvalFunctionality() {
  while (stackCount_ > 0) Pop();
  free(stack_);
}

// Identifiers are compared by content, not by address, since each mention of a name may be its own
// object.
bool CEvalFunctionality::OnStack(const TZQObj *id) const {
  for (long i = 0; i < stackCount_; ++i)
    if (TZQObj::CompareObjects(stack_[i], id) == 0) return true;
  return false;
}

bool CEvalFunctionality::Push(const TZQObj *id) const {
  if (stackCount_ == stackCapacity_) {
    const long capacity = stackCapacity_ + StackStep;
    void *grown = realloc(stack_, sizeof(TZQObj *) * size_t(capacity));
    // When realloc fails the old block stays valid, so the entries already pushed can still be
    // popped.
    if (grown == nullptr) return false;
    stack_ = static_cast<TZQObj **>(grown);
    stackCapacity_ = capacity;
  }
  id->IncRef();
  stack_[stackCount_++] = const_cast<TZQObj *>(id);
  return true;
}

void CEvalFunctionality::Pop() const { TZQObj::Release(stack_[--stackCount_]); }

TZQObj *CEvalFunctionality::ExpandUnder(const TZQObj *id, TZQObj *definition, long depth) const {
  // Without a stack entry a definition that refers to itself would expand without end, so a failed
  // push gives an error instead of going on.
  if (!Push(id)) return ExpandReplace(definition, ZQStaticError(ERInsufisantMemory));
  TZQObj *result = RecEval(definition, depth);
  Pop();
  return result;
}

TZQObj *CEvalFunctionality::Eval(TZQObj *obj, long depth) const {
  if (obj == nullptr) return ZQStaticError(ERInvalidInput);
  obj->IncRef();
  TZQObj *result = RecEval(obj, depth);
  // DecRef only lowers the count and does not free, which matters because the result may be obj
  // itself.
  obj->DecRef();
  return result;
}

// The callback runs before the budget test, so a budget it sets to 1 already stops the walk at
// this object. Kinds other than lists, blocks, units and calls come back as they are.
TZQObj *CEvalFunctionality::RecEval(TZQObj *obj, long depth) const {
  if (obj == nullptr) return ZQStaticError(ERInvalidInput);
  if (objectCallback != nullptr && !objectCallback(obj, &depth, userData)) return obj;
  if (depth == 1) return obj;
  switch (obj->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      return ExpandList(obj, depth);
    case ZQObjUnit:
      return ExpandUnit(obj, depth);
    case ZQObjCall:
      break;
    default:
      return obj;
  }
  TZQObj *call = obj;
  // Arguments are expanded before the call's own name goes on the stack. In F1(F1(2)) the inner
  // call is therefore expanded too, and only an F1 inside the definition of F1 is left alone.
  if (call->Function()->ArgCount() > 0) {
    call = ExpandArguments(obj, depth);
    // Anything but a call here is the error of an argument, or of the copying, and ends the walk.
    if (call->Kind() != ZQObjCall) return call;
  }
  // The function part is read from call, not from obj, because ExpandArguments may have freed obj
  // and returned a copy.
  const TZQObj::SFunction *f = call->Function();
  if (f->row == nullptr && f->callee != nullptr && f->callee->Kind() == ZQObjIdnt) return ExpandReference(call, depth);
  if (f->row != nullptr && f->callee == nullptr && f->ArgCount() == 0 && substituteVariables)
    return ExpandVariable(call);
  return call;
}

TZQObj *CEvalFunctionality::ExpandList(TZQObj *obj, long depth) const {
  // A positive budget shrinks by one per level: with 3, the items get 2 and their items get 1,
  // which returns them untouched. Zero and negative budgets are passed on unchanged and so never
  // reach 1.
  const long next = depth > 1 ? depth - 1 : depth;
  const long n = obj->List()->Length();
  TZQObj *copy = nullptr;
  for (long i = 0; i < n; ++i) {
    TZQObj *item = obj->List()->Item(i);
    TZQObj *expanded = RecEval(item, next);
    if (expanded->IsError()) return AbandonExpansion(obj, copy, expanded);
    if (expanded == item) continue;
    // The copy is made at the first item that changes. It starts with all the original items, so
    // the ones already passed and the ones that stay need no work, and a list without changes is
    // returned itself.
    if (copy == nullptr) {
      copy = TZQObj::NewList(obj->List()->Items(), n, -1);
      if (copy->IsError()) {
        expanded->Delete();
        return ExpandReplace(obj, copy);
      }
      // NewList makes a plain list; a block has to get its kind back, or its statements would turn
      // into list items.
      copy->type = uint8_t((copy->type & ~ZQObjKindMask) | obj->Kind());
    }
    SetSlot(copy->List()->Items(), i, expanded);
  }
  return copy == nullptr ? obj : ExpandReplace(obj, copy);
}

TZQObj *CEvalFunctionality::ExpandUnit(TZQObj *obj, long depth) const {
  TZQObj::SUnit *u = obj->Unit();
  TZQObj *value = RecEval(u->value, depth > 1 ? depth - 1 : depth);
  if (value == u->value) return obj;
  if (value->IsError()) return ExpandReplace(obj, value);
  // The text and factors are read from the old unit, so it may be dropped only after the new one
  // is built.
  TZQObj *unit = TZQObj::NewUnit(u->Text(), u->TextLength(), u->Factors(), u->factorBytes, value);
  return ExpandReplace(obj, unit);
}

TZQObj *CEvalFunctionality::ExpandArguments(TZQObj *obj, long depth) const {
  const long next = depth > 1 ? depth - 1 : depth;
  const TZQObj::SFunction *f = obj->Function();
  const long n = f->ArgCount();
  TZQObj *copy = nullptr;
  for (long i = 0; i < n; ++i) {
    // A refused argument keeps its original object, also in a copy made for the sake of another
    // argument.
    if (argumentFilter != nullptr && !argumentFilter(obj, i, &obj->count, obj)) continue;
    TZQObj *arg = f->Arg(i);
    TZQObj *expanded = RecEval(arg, next);
    if (expanded->IsError()) return AbandonExpansion(obj, copy, expanded);
    if (expanded == arg) continue;
    if (copy == nullptr) {
      copy = CopyCall(obj);
      if (copy->IsError()) {
        expanded->Delete();
        return ExpandReplace(obj, copy);
      }
    }
    // Only a changed first argument gets here. If F1(X) stands for X+1, then F1(X)>3 becomes
    // (X+1)>3.
    if (i == 0 && IsComparison(f->row)) {
      TZQObj *wrapped = TZQObj::NewFuncVar(L"(", expanded, nullptr);
      if (wrapped == nullptr || wrapped->IsError()) {
        // Neither the expanded argument nor the partial copy has a holder yet, so both are dropped
        // before the error takes the place of the call.
        expanded->Delete();
        copy->Delete();
        TZQObj *failure = wrapped == nullptr ? ZQStaticError(ERInvalidInput) : wrapped;
        return ExpandReplace(obj, failure);
      }
      expanded = wrapped;
    }
    SetSlot(copy->Function()->Args(), i, expanded);
  }
  return copy == nullptr ? obj : ExpandReplace(obj, copy);
}
