// The language's one record of hooks: the question the parser asks before it makes a new
// variable and the CAS parse of a program file's CAS sections, which the parts above fill.
#pragma once

#include "objects/language/parse_names.h"
#include "objects/language/progfile.h"

struct TLanguageHooks {
  TNewVariableQuestion newVariableQuestion;
  TCasSectionParser casSectionParser;
};
extern TLanguageHooks LanguageHooks;
