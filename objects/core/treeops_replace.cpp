// Substitution in object trees, and renewal of shared sub-objects.
#include "objects/core/buildins.h"
#include "objects/core/object_internal.h"

namespace {

// Both spellings of the equation are accepted, so X=3 and X==3 bind X alike in ReplaceInCall. The
// argument count is tested first, which lets callers read Arg(0) and Arg(1) without a check.
bool IsEquation(const TZQObj *o) {
  return o->Kind() == ZQObjCall && o->Function()->ArgCount() == 2 &&
         (o->Function()->row == &BuildIns[BuildInsEqual] ||
          o->Function()->row == &BuildIns[BuildInsEqual - 1]);  // = and ==
}

// The n children at from, each replaced, held at to. On a failure the slots from the failing one
// on hold ZQ_0 and the error is returned; otherwise null.
TZQObj *ReplaceChildren(TZQObj *const *from, TZQObj **to, long n, const TZQObj *what, TZQObj *with, bool elementwise) {
  for (long i = 0; i < n; ++i) {
    TZQObj *r = TZQObj::PointerReplace(from[i], what, with, elementwise);
    // An error object that was already a child comes back as the same pointer and counts as
    // ordinary content. Only an error that differs from the child is a failure.
    if (r->IsError() && r != from[i]) {
      // The caller deletes the half-built container after a failure. In a block copy these slots
      // still hold the original's children without a reference, and in a new list they hold
      // nothing yet, so they must be overwritten first.
      for (long k = i; k < n; ++k) to[k] = ZQObjZero();
      return r;
    }
    to[i] = r;
    r->IncRef();
  }
  return nullptr;
}

// The call row(first, left = right), or an error.
TZQObj *BindCall(const TZQVarFuncDef *row, TZQObj *first, TZQObj *left, TZQObj *right) {
  TZQObj *equation = TZQObj::NewFuncVar(&BuildIns[BuildInsEqual], left, right);
  if (equation->IsError()) {
    right->Delete();
    return equation;
  }
  TZQObj *call = TZQObj::NewFuncVar(row, first, equation);
  if (call->IsError()) equation->Delete();
  return call;
}

// Handles the two rows that bind a variable before the general case. With X replaced by 3, a where
// call on X+1 and X=X keeps X+1 and gets X=3, since the X of the first argument belongs to the
// binding. If the replaced object does not depend on the bound variable, the call goes through the
// general path and all its arguments are searched.
TZQObj *ReplaceInCall(TZQObj *tree, const TZQObj *what, TZQObj *with, bool elementwise) {
  const TZQObj::SFunction *f = tree->Function();
  const bool partial = f->row == &BuildIns[BuildInsPartial];
  const bool where = f->row == &BuildIns[BuildInsWhere];
  if ((partial || where) && f->ArgCount() == 2) {
    TZQObj *second = f->Arg(1);
    if (IsEquation(second)) {
      TZQObj *variable = second->Function()->Arg(0);
      if (TZQObj::DependsOnVariable(what, variable)) {
        // The equation binds its left side: only the right side is replaced.
        TZQObj *right = second->Function()->Arg(1);
        TZQObj *replaced = TZQObj::PointerReplace(right, what, with, elementwise);
        if (replaced->IsError() && replaced != right) return replaced;
        return BindCall(f->row, f->Arg(0), variable, replaced);
      }
    } else if (partial && TZQObj::DependsOnVariable(what, second)) {
      // The derivative is taken at the point the replacement gives for its variable.
      TZQObj *replaced = TZQObj::PointerReplace(second, what, with, elementwise);
      if (replaced->IsError() && replaced != second) return replaced;
      // The variable itself cannot become a number, so the value is attached as an equation: the
      // derivative of X^2 by X, with X replaced by 3, becomes the derivative of X^2 by X=3.
      return BindCall(f->row, f->Arg(0), second, replaced);
    }
  }
  // Without an occurrence the same pointer is returned and nothing is allocated, so untouched
  // subtrees stay shared between the old and the new tree.
  if (!TZQObj::FindObjIn(tree, what, elementwise)) return tree;
  TZQObj *o = ZQObjCopyBlock(tree, tree->ByteSize());
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  // The block copy duplicated the callee pointer without a reference. The copy takes its own here,
  // before any path that deletes it. The callee is carried over and never replaced.
  ZQObjHold(o->Function()->callee);
  TZQObj *failure = ReplaceChildren(f->Args(), o->Function()->Args(), f->ArgCount(), what, with, elementwise);
  if (failure == nullptr) return o;
  o->Delete();
  return failure;
}

TZQObj *ReplaceInList(TZQObj *tree, const TZQObj *what, TZQObj *with, bool elementwise) {
  if (!TZQObj::FindObjIn(tree, what, elementwise)) return tree;
  const long n = tree->List()->Length();
  TZQObj *o = ZQObjAllocate(tree->Kind(), 8 + 8 * size_t(n));
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  // The length is set before the items are filled, so that a deletion after a failure finds a
  // complete list, each slot being a held item or ZQ_0.
  o->length = uint32_t(n);
  TZQObj *failure = ReplaceChildren(tree->List()->Items(), o->List()->Items(), n, what, with, elementwise);
  if (failure == nullptr) return o;
  o->Delete();
  return failure;
}

// Only the value is searched and replaced; the rest of the unit object is copied as it stands.
TZQObj *ReplaceInUnit(TZQObj *tree, const TZQObj *what, TZQObj *with, bool elementwise) {
  if (!TZQObj::FindObjIn(tree->Unit()->value, what, elementwise)) return tree;
  TZQObj *o = ZQObjCopyBlock(tree, tree->ByteSize());
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  TZQObj *failure = ReplaceChildren(&tree->Unit()->value, &o->Unit()->value, 1, what, with, elementwise);
  if (failure == nullptr) return o;
  o->Delete();
  return failure;
}

// Renews the children of a container in place.
void RenewChildren(TZQObj **slots, long n, TZQObj *target) {
  // Matches by address, not by equality. Each slot that holds the target gets a copy of its own,
  // so a target found in two slots ends as two separate objects.
  for (long i = 0; i < n; ++i) {
    TZQObj *child = slots[i];
    if (child == nullptr) continue;
    if (child != target) {
      TZQObj::PointerRenew(child, target);
      continue;
    }
    TZQObj *copy = TZQObj::New(child);
    // When the copy fails the slot keeps the shared target. If the target is itself an error
    // object, a copy that is an error is the expected result.
    if (copy->IsError() && !child->IsError()) continue;
    copy->IncRef();
    slots[i] = copy;
    TZQObj::Release(child);
  }
}

}  // namespace

// The whole tree is compared before its parts, and a replacement is not searched again.
// Elementwise replacement is therefore simultaneous: {A,B} by {B,A} turns A-B into B-A. Of equal
// items in the searched list the first one counts. No reference is taken on the result, which may
// be the tree itself, the replacement, one of its items or a new object.
TZQObj *TZQObj::PointerReplace(TZQObj *tree, const TZQObj *what, TZQObj *with, bool elementwise) {
  if (CompareObjects(tree, what) == 0) return with;
  if (elementwise && what->Kind() == ZQObjList && with->Kind() == ZQObjList && what->length != 0 &&
      what->length == with->length) {
    for (long i = 0; i < what->List()->Length(); ++i)
      if (CompareObjects(tree, what->List()->Item(i)) == 0) return with->List()->Item(i);
  }
  switch (tree->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      return ReplaceInList(tree, what, with, elementwise);
    case ZQObjCall:
      return ReplaceInCall(tree, what, with, elementwise);
    case ZQObjUnit:
      return ReplaceInUnit(tree, what, with, elementwise);
    default:
      return tree->Kind() > ZQObjBlock ? ZQStaticError(ERInvalidInput) : tree;
  }
}

TZQObj *TZQObj::PointerRenew(TZQObj *tree, TZQObj *target) {
  if (tree == nullptr) return nullptr;
  if (tree == target) {
    // The copy is made first, because the target may be gone after the deletion. Only this root
    // case returns a new pointer; containers are changed in place and returned as they are.
    TZQObj *copy = New(target);
    target->Delete();
    return copy;
  }
  switch (tree->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      RenewChildren(tree->List()->Items(), tree->List()->Length(), target);
      return tree;
    case ZQObjCall:
      RenewChildren(tree->Function()->Args(), tree->Function()->ArgCount(), target);
      return tree;
    case ZQObjUnit:
      RenewChildren(&tree->Unit()->value, 1, target);
      return tree;
    default:
      return tree->Kind() > ZQObjBlock ? ZQStaticError(ERInvalidInput) : tree;
  }
}
