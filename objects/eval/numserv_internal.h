// The function context shared by the root search and the integration.
#pragma once

#include "objects/eval/numserv.h"

// A real object that stands for the variable and the expression in which every occurrence of the
// variable refers to it. Evaluating the function at x writes x into the real object and evaluates
// the expression.
struct TNumservFunction {
  TZQObj *x;     // one reference held
  TZQObj *body;  // one reference held
  bool owned;    // body is a new tree rather than the caller's expression

  // Prepares the context for expr in var; an equation becomes left - right when equation is set.
  // 38 when memory runs out.
  Errors Init(const TZQObj *expr, const TZQObj *var, bool equation);
  void Free();
};

// The value of the function at x; not-a-number when the expression gives no real.
void NumservEvaluate(const zqreal *x, void *context, zqreal *y);
