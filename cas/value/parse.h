// Parsing engine text, for the CAS sources (the header names engine types).
#pragma once

#include <string>

#include "cas/value/giac_include.h"

// Parses engine text without evaluating it; ok receives false on a syntax error. The context keeps
// no pointer into the text afterwards (the engine's parser would read it again later).
giac::gen ParseEngineText(const std::string &text, giac::context *ctx, bool *ok);

// Keeps the host's numeric locale at "C" while the engine parses. The engine's lexer saves the
// name of the current numeric locale, switches to "C" and switches back to the saved name: under
// any other locale (a desktop program's "C.UTF-8") the switch frees the saved name before it is
// used again. Every parse of engine text calls it first.
void EngineNumericLocale();
