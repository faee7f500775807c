// Parsing engine text, for the CAS sources (the header names engine types).
#pragma once

#include <string>

#include "cas/value/giac_include.h"

// Parses engine text without evaluating it; ok receives false on a syntax error. The context keeps
// no pointer into the text afterwards (the engine's parser would read it again later).
giac::gen ParseEngineText(const std::string &text, giac::context *ctx, bool *ok);
