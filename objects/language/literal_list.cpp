// List, vector and matrix literals.
#include "objects/core/buildins.h"
#include "objects/language/literal.h"

namespace {

// Expressions separated by the argument separator up to close (consumed). The end of the text
// closes the run when endCloses is set.
Errors ParseElements(TParseData *pd, wchar_t close, bool endCloses) {
  for (;;) {
    Errors e = ParseExpression(pd);
    if (e > ERInexact) return e;
    SkipBlanks(pd);
    const wchar_t c = *pd->pos;
    if (c == pd->argumentSeparator) {
      ++pd->pos;
      continue;
    }
    if (c == close) {
      ++pd->pos;
      return ERNone;
    }
    if (c == 0 && endCloses) return ERNone;
    return ERSyntax;
  }
}

// A failure inside a bracketed literal: the elements pushed so far are deleted and, in tolerant
// mode, the position moves past the matching bracket.
Errors Abandon(TParseData *pd, long height, Errors e, wchar_t open, wchar_t close) {
  pd->DropOperands(height);
  if (pd->tolerant) SkipToMatchingClose(pd, open, close);
  return e;
}

Errors ParseMatrixRows(TParseData *pd, long *rows, long *cols) {
  for (;;) {
    SkipBlanks(pd);
    if (*pd->pos != L'[') return ERSyntax;
    ++pd->pos;
    const long before = pd->operandCount;
    Errors e = ParseElements(pd, L']', false);
    if (e != ERNone) return e;
    const long n = pd->operandCount - before;
    if (*rows == 0) *cols = n;
    if (n != *cols) return ERSyntax;
    ++*rows;
    SkipBlanks(pd);
    const wchar_t c = *pd->pos;
    if (c == pd->argumentSeparator) {
      ++pd->pos;
      continue;
    }
    if (c != L']') return ERSyntax;
    ++pd->pos;
    return ERNone;
  }
}

}  // namespace

void SkipToMatchingClose(TParseData *pd, wchar_t open, wchar_t close) {
  long depth = 1;
  for (; *pd->pos != 0; ++pd->pos) {
    if (*pd->pos == open) ++depth;
    if (*pd->pos == close && --depth == 0) {
      ++pd->pos;
      return;
    }
  }
}

Errors ParseList(TParseData *pd) {
  ++pd->pos;
  SkipBlanks(pd);
  const long height = pd->operandCount;
  if (*pd->pos == L'}') {
    ++pd->pos;
  } else {
    Errors e = ParseElements(pd, L'}', true);
    if (e != ERNone) return Abandon(pd, height, e, L'{', L'}');
  }
  const long n = pd->operandCount - height;
  TZQObj *list =
      n > ZQObjMaxListLength ? ZQStaticError(ERInsufisantMemory) : TZQObj::NewList(pd->operands + height, n, n);
  if (list->IsError() && n <= ZQObjMaxListLength) {
    pd->DropOperands(height);
    return list->Error()->Code();
  }
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsEvalList], list);
  if (call->IsError()) {
    list->Delete();
    pd->DropOperands(height);
    return call->Error()->Code();
  }
  // The list holds the elements now (when it was made); the stack gives them up.
  if (!list->IsError())
    pd->operandCount = height;
  else
    pd->DropOperands(height);
  return pd->PushObject(call);
}

Errors ParseMatrix(TParseData *pd) {
  ++pd->pos;
  SkipBlanks(pd);
  const long height = pd->operandCount;
  long rows = 0;
  long cols = -1;
  Errors e;
  if (*pd->pos == L'[') {
    e = ParseMatrixRows(pd, &rows, &cols);
  } else {
    e = ParseElements(pd, L']', false);
  }
  if (e != ERNone) return Abandon(pd, height, e, L'[', L']');
  const long n = pd->operandCount - height;
  // Inside a program file elements that depend on names are kept for evaluation time.
  TZQObj *m = TZQObj::NewMatrix(pd->operands + height, n, rows, cols, pd->program != nullptr);
  // The builder consumed the elements.
  pd->operandCount = height;
  return pd->PushObject(m);
}
