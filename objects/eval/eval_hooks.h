// The language's one record of hooks: the calls that go up from evaluation, name resolution, the
// numeric services and the parser to the parts above them (the app framework, the CAS bridge, the
// program debugger, the date picker, the user interface), which the calculator's wiring installs
// and withdraws. The evaluator's own answers (its frames, calls of program functions) are filled in
// at compile time.
#pragma once

#include "objects/core/cas_word.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"

// Shows the question with OK and Cancel and waits for the answer; true for OK. Installed by the
// user interface; while it is null the parser offers no new variable (OfferNewVariable).
using TNewVariableQuestion = bool (*)(const wchar_t *question);
// Parses the text of a CAS section of a program file (length characters) in the calculator's CAS
// context: null when it parses, with the value (one engine reference) in *value; else where in the
// text the error is. Installed by the CAS bridge; while it is null a CAS section is a syntax error.
using TCasSectionParser = const wchar_t *(*)(const wchar_t *text, TCasValue *value, long length);

// The parser's hooks (objects/language).
struct TLanguageHooks {
  TNewVariableQuestion newVariableQuestion;
  TCasSectionParser casSectionParser;
};

struct TEvalHooks {
  TEvalProgramName programName;  // a program's display name for error texts
  TEvalDebugHooks debug;         // the program debugger
  TNameRowHandlers nameRows;     // the rows bound to program and app names
  TNameFrameReader frameReader;  // the frames of a running evaluation
  TCasNameBinder casNameBinder;  // names bound to the CAS
  TNumservHooks numserv;         // the numeric services
  TLanguageHooks language;       // the parser
};
extern TEvalHooks EvalHooks;
