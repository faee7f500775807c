// The where-operator | and the parenthesis rows.
#include "builtins/where.h"

#include "builtins/assign_request.h"
#include "objects/core/buildins.h"

namespace {

bool IsCallOf(const TZQObj *o, const TZQVarFuncDef *row) {
  return o->Kind() == ZQObjCall && o->Function()->row == row && o->Function()->ArgCount() == 1;
}

// The condition argument without the parentheses and list-literal wrappers around it.
const TZQObj *Unwrapped(const TZQObj *conditions) {
  while (IsCallOf(conditions, &BuildIns[BuildInsParenthesis]) || IsCallOf(conditions, &BuildIns[BuildInsEvalList])) {
    conditions = conditions->Function()->Arg(0);
  }
  return conditions;
}

// A condition variable = value, once unwrapped from a call of a row that gives back its argument;
// null for any other form.
const TZQObj::SFunction *Equation(const TZQObj *condition) {
  if (condition->Kind() == ZQObjCall && condition->Function()->ArgCount() == 1 &&
      condition->Function()->row != nullptr && condition->Function()->row->evaluate == CallParenthesis) {
    condition = condition->Function()->Arg(0);
  }
  if (condition->Kind() != ZQObjCall || condition->Function()->ArgCount() != 2) return nullptr;
  if (condition->Function()->row != &BuildIns[BuildInsEqual]) return nullptr;
  if (condition->Function()->Arg(0)->Kind() != ZQObjCall) return nullptr;
  return condition->Function();
}

// The most parts an expression a condition was applied to may have. A value that holds its
// variable more than once grows at each application: the objects share their parts, but every
// later search and comparison walks the whole expression, which grows as a power.
constexpr long kSubstitutedPartsLimit = 100000;

// Whether the tree has more parts than the limit, counting each shared part wherever it stands;
// the walk stops at the limit.
bool LargerThan(const TZQObj *tree, long limit) {
  long left = limit;
  tree->DoForAllSubObjects(
      [](int op, const TZQObj *, long, void *context, long, const TZQObj *) -> long {
        return op == 0 && --*static_cast<long *>(context) < 0 ? 1 : 0;
      },
      &left);
  return left < 0;
}

// The expression with every condition applied in turn (one reference held by the caller), or an
// error object.
TZQObj *Substituted(const TZQObj *expression, const TZQObj *conditions) {
  const TZQObj *inner = Unwrapped(conditions);
  const bool list = inner->Kind() == ZQObjList;
  const long count = list ? inner->List()->Length() : 1;
  TZQObj *result = const_cast<TZQObj *>(expression);
  result->IncRef();
  for (long i = 0; i < count; ++i) {
    const TZQObj::SFunction *equation = Equation(list ? inner->List()->Item(i) : inner);
    TZQObj *next = equation == nullptr ? TZQObj::NewError(ERInvalidInput)
                                       : TZQObj::PointerReplace(result, equation->Arg(0), equation->Arg(1));
    if (!next->IsError() && LargerThan(next, kSubstitutedPartsLimit)) {
      next->Delete();
      next = TZQObj::NewError(ERInsufisantMemory);
    }
    next->IncRef();
    TZQObj::Release(result);
    result = next;
    if (result->IsError()) break;
  }
  return result;
}

}  // namespace

TZQObj *CallWhere(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame != nullptr && frame->handlerState != 0) return *teller.Result();
  TZQObj *expression = Substituted(args[0], args[1]);
  if (expression->IsError() || frame == nullptr) {
    expression->DecRef();
    return expression;
  }
  // The frame keeps the substituted expression while it is evaluated.
  teller.ReplaceParam(0, expression);
  TZQObj::Release(expression);
  frame->handlerState = 1;
  return teller.EvalReq(expression);
}

TZQObj *CallParenthesis(const TZQVarFuncDef *, const TZQObj **args, long) { return const_cast<TZQObj *>(args[0]); }
