// The evaluator's one record of hooks: the calls that go up from evaluation, name resolution and
// the numeric services to the parts above them (the app framework, the CAS bridge, the program
// debugger, the date picker), which the calculator's wiring installs and withdraws. The evaluator's
// own answers (its frames, calls of program functions) are filled in at compile time.
#pragma once

#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"

struct TEvalHooks {
  TEvalProgramName programName;  // a program's display name for error texts
  TEvalDebugHooks debug;         // the program debugger
  TNameRowHandlers nameRows;     // the rows bound to program and app names
  TNameFrameReader frameReader;  // the frames of a running evaluation
  TCasNameBinder casNameBinder;  // names bound to the CAS
  TNumservHooks numserv;         // the numeric services
};
extern TEvalHooks EvalHooks;
