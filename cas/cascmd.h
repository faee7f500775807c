// The CAS's side of the CAS and integral commands (TCasCommands of builtins/cascmd.h), which the
// calculator installs.
#pragma once

struct TZQObj;
struct TEvaluationEnvironment;

TZQObj *CasCommandEvaluate(const TZQObj *argument, TEvaluationEnvironment *env);
TZQObj *CasCommandIntegral(const TZQObj *call, TEvaluationEnvironment *env);
TZQObj *CasCommandCall(const char *function, const TZQObj **args, long n, TEvaluationEnvironment *env,
                       bool approximate);
