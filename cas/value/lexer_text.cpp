// The engine's lexer keeps a pointer to the text it scans, from which a syntax-error message takes
// its excerpt of the input. The engine points it at a copy of the text that it frees before the
// parse begins, so the message carried whatever the freed memory held, up to some zero byte. This
// definition takes the place of the engine's own (the engine calls its exported functions through
// the dynamic linker), runs the engine's, and points the excerpt at the text being parsed, which
// its caller keeps until the parse has ended.
//
// The engine also reports a text that is empty once it has prepared it (as "@@ ;" becomes) before
// its scanner exists: its error reporter then reads the scanner's state through a pointer that was
// never set. While the engine prepares the text, its reports go no further than the parse's error
// line, which is what a syntax error leaves behind.
#include <string>

#include "cas/value/engine_definition.h"
#include "cas/value/giac_include.h"
#include <giac/input_lexer.h>

namespace {

thread_local const giac::context *preparing = nullptr;

}  // namespace

namespace giac {

__attribute__((visibility("default"))) YY_BUFFER_STATE set_lexer_string(const std::string &s, void *&scanner,
                                                                        const context *ctx) {
  using TSetLexerString = YY_BUFFER_STATE (*)(const std::string &, void *&, const context *);
  static const auto engine = EngineDefinition<TSetLexerString>(
      "_ZN4giac16set_lexer_stringERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERPvPKNS_7contextE");
  const context *outer = preparing;
  preparing = ctx;
  YY_BUFFER_STATE state = engine(s, scanner, ctx);
  preparing = outer;
  currently_scanned(ctx) = s.c_str();
  return state;
}

}  // namespace giac

__attribute__((visibility("default"))) int giac_yyerror(void *scanner, const char *message) {
  using TReport = int (*)(void *, const char *);
  static const auto engine = EngineDefinition<TReport>("_Z12giac_yyerrorPvPKc");
  if (preparing != nullptr) {
    giac::first_error_line(1, preparing);
    return 1;
  }
  return engine(scanner, message);
}
