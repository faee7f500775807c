// Parsing engine text, for the CAS sources (the header names engine types).
#pragma once

#include <cstddef>
#include <string>

#include "cas/value/giac_include.h"

// Brackets ("(", "[", "{") nested deeper than this make text a syntax error before the engine
// sees it: the engine's parser and its checks of what it built recurse once per level, and text
// from outside would otherwise take as much stack and time as it likes. Calculator text nests a few
// levels.
inline constexpr long kEngineTextMaxNesting = 128;

// True when no bracket of the text (outside its strings) lies deeper than kEngineTextMaxNesting;
// else false and *at the byte offset of the first bracket beyond it.
bool EngineTextNestingWithin(const std::string &text, size_t *at);

// Parses engine text without evaluating it; ok receives false on a syntax error (the context's
// error line tells the engine's, and text nested too deeply is one without it). The context keeps
// no pointer into the text afterwards (the engine's parser would read it again later). Nothing of
// the text runs (EngineParseScope).
giac::gen ParseEngineText(const std::string &text, giac::context *ctx, bool *ok);

// For its lifetime, the engine's parser on this thread runs nothing of the text it reads:
// expressions stay unevaluated and builtins give back their unevaluated calls. Scopes nest.
class EngineParseScope {
 public:
  EngineParseScope();
  ~EngineParseScope();
  EngineParseScope(const EngineParseScope &) = delete;
  EngineParseScope &operator=(const EngineParseScope &) = delete;
};
// Whether a parse scope is open on this thread: what the engine asks the calculator about a name
// while it parses is left unanswered.
bool EngineParsing();

// Keeps the host's numeric locale at "C" while the engine parses. The engine's lexer saves the
// name of the current numeric locale, switches to "C" and switches back to the saved name: under
// any other locale (a desktop program's "C.UTF-8") the switch frees the saved name before it is
// used again. Every parse of engine text calls it first.
void EngineNumericLocale();
