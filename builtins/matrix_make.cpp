// MAKEMAT: a vector or matrix whose elements are the values of an expression of I (the element's
// row) and J (its column).
//
// The expression is rewritten once: every I and J becomes one of two real objects, the counters,
// which are then changed in place from element to element, so the same rewritten expression is
// evaluated for every element without being rebuilt. The rewritten expression, the matrix being
// filled and the counters are kept in a list that replaces the expression argument in the frame:
// the frame owns them, so when an element's evaluation fails and the frame ends without calling
// the handler again, they are released with it. The frame's counter holds the element's index.
#include <cwchar>

#include "builtins/matrix_internal.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"

namespace {

// Places in the state list.
enum : long { StateExpression, StateMatrix, StateRow, StateColumn, StateCount };

constexpr uint8_t MakeStateFilling = 1;

// The row of a built-in variable, by its exact name.
const TZQVarFuncDef *VariableRow(const wchar_t *name) {
  for (long i = BuildInsPartial; i < BuildInsSegment1End; ++i) {
    if (wcscmp(BuildIns[i].name, name) == 0) return &BuildIns[i];
  }
  return nullptr;
}

// tree with every reference to the variable replaced by value; one reference held by the caller.
TZQObj *Replaced(TZQObj *tree, const wchar_t *variable, TZQObj *value) {
  TZQObj *pattern = TZQObj::NewFuncVar(VariableRow(variable));
  pattern->IncRef();
  TZQObj *result = TZQObj::PointerReplace(tree, pattern, value);
  result->IncRef();
  TZQObj::Release(pattern);
  return result;
}

// The sizes of the result, or an error code: 47 for a size that is not integral, 57 for an empty
// matrix, 24 for a negative size, 38 from 20000 elements on.
Errors Sizes(const TZQObj **args, long n, long *rows, long *cols) {
  long long r = 1;
  long long c;
  if (n == 3 && !MatInteger(args[1], &r)) return ERBadArguementType;
  if (!MatInteger(args[n - 1], &c)) return ERBadArguementType;
  if (r == 0 || c == 0) return ERInvalidDimention;
  if (r < 0 || c < 0) return ERInvalidInput;
  if (r >= MatMaxElements || c >= MatMaxElements || r * c >= MatMaxElements) {
    return ERInsufisantMemory;
  }
  *rows = long(r);
  *cols = long(c);
  return ERNone;
}

// Sets up the state and asks for the first element.
TZQObj *Start(EvalTeller &teller, const TZQObj **args, long n) {
  long rows;
  long cols;
  const Errors e = Sizes(args, n, &rows, &cols);
  if (e != ERNone) return TZQObj::NewError(e);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr) return TZQObj::NewError(ERInvalidInput);
  TZQObj *matrix = TZQObj::FromMatrix(MatNew(n == 2 ? 1 : 2, rows, cols, 1, false));
  if (matrix->IsError()) return matrix;
  TZQObj *rowCounter = TZQObj::NewReal(1, true);
  TZQObj *columnCounter = TZQObj::NewReal(1, true);
  TZQObj *byColumn = Replaced(const_cast<TZQObj *>(args[0]), L"J", columnCounter);
  TZQObj *expression = Replaced(byColumn, L"I", rowCounter);
  TZQObj::Release(byColumn);
  TZQObj *state = TZQObj::NewList(expression, matrix, rowCounter, columnCounter);
  TZQObj::Release(expression);
  if (state->IsError()) {
    matrix->Delete();
    rowCounter->Delete();
    columnCounter->Delete();
    return state;
  }
  teller.ReplaceParam(0, state);
  frame->handlerState = MakeStateFilling;
  frame->counter = 0;
  return teller.EvalReq(state->List()->Item(StateExpression));
}

void SetCounter(TZQObj *counter, long value) {
  zqreal z;
  fi64ToZQ(value, &z);
  counter->Real()->SetValue(&z);
}

}  // namespace

TZQObj *CallMAKEMAT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->handlerState != MakeStateFilling) return Start(teller, args, n);

  TZQObj **state = const_cast<TZQObj *>(args[0])->List()->Items();
  TZQObj *value = *teller.Result();
  ZQ_Complex z;
  if (!MatNumber(value, &z)) return value;
  value->Delete();
  auto **slot = reinterpret_cast<TZQMatrice **>(&state[StateMatrix]);
  if (!(*slot)->IsComplex() && !zqIsZero(&z.im)) {
    const Errors e = TZQObj::MatrixToComplex(slot);
    if (e != ERNone) return TZQObj::NewError(e);
  }
  const long index = frame->counter;
  const Errors e = (*slot)->put(index, &z);
  if (e > ERInexact) return TZQObj::NewError(e);

  const long next = index + 1;
  const long cols = (*slot)->cols;
  if (next == (*slot)->Count()) return state[StateMatrix];
  SetCounter(state[StateRow], next / cols + 1);
  SetCounter(state[StateColumn], next % cols + 1);
  frame->counter = uint16_t(next);
  return teller.EvalReq(state[StateExpression]);
}
