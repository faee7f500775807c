// The CAS's side of the numeric services on expressions (TNumservHooks of objects/eval/numserv.h),
// which the calculator installs.
#pragma once

struct TZQObj;

// The CAS's symbolic derivative of expr in var, evaluated at the context's evaluation level, as a
// new object (count 0). The engine's own derivative binds its variable, so the variable stays a
// name even when a calculator variable of that name has a value (the engine's ∂ is the derivative
// at the variable's current value, as the calculator's ∂ is). ERInvalidInput when an argument has
// no CAS form, the CAS fails or its answer has no calculator form.
TZQObj *CasSymbolicDerivative(const TZQObj *expr, const TZQObj *var);
