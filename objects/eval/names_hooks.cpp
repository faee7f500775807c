// The hooks through which the name resolution reaches apps, programs, frames and the CAS. The
// evaluator's own answers (its frames, calls of program functions) are filled in here at compile
// time; the others are installed at start-up by the calculator's wiring.
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/eval_internal.h"
#include "objects/eval/names_host.h"

const TNameHost *NameHost = nullptr;
TEvalHooks EvalHooks = {.programName = nullptr,
                        .debug = {},
                        .nameRows = {.programVarRecall = nullptr,
                                     .programVarStore = nullptr,
                                     .programFunctionCall = ProgramFunctionEval,
                                     .appVarGet = nullptr,
                                     .appVarSet = nullptr},
                        .frameReader = EvalReadFrame,
                        .casNameBinder = nullptr,
                        .numserv = {},
                        .language = {}};
