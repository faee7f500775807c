// The CAS's side of the numeric services on expressions (TNumservHooks of objects/eval/numserv.h),
// which the calculator installs.
#pragma once

struct TZQObj;

// The CAS's value of an expression, evaluated at the context's evaluation level, as a new object
// (count 0); ERInvalidInput when the expression has no CAS form, the CAS fails or its answer has
// no calculator form.
TZQObj *CasExpressionValue(const TZQObj *expr);
