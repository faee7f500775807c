// The engine's lexer keeps a pointer to the text it scans, from which a syntax-error message takes
// its excerpt of the input. The engine points it at a copy of the text that it frees before the
// parse begins, so the message carried whatever the freed memory held, up to some zero byte. This
// definition takes the place of the engine's own (the engine calls its exported functions through
// the dynamic linker), runs the engine's, and points the excerpt at the text being parsed, which
// its caller keeps until the parse has ended.
#include <dlfcn.h>

#include <string>

#include "cas/bridge.h"
#include <giac/input_lexer.h>

namespace giac {

__attribute__((visibility("default"))) YY_BUFFER_STATE set_lexer_string(const std::string &s, void *&scanner,
                                                                        const context *ctx) {
  using TSetLexerString = YY_BUFFER_STATE (*)(const std::string &, void *&, const context *);
  static const auto engine = reinterpret_cast<TSetLexerString>(dlsym(
      RTLD_NEXT, "_ZN4giac16set_lexer_stringERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERPvPKNS_7contextE"));
  YY_BUFFER_STATE state = engine(s, scanner, ctx);
  currently_scanned(ctx) = s.c_str();
  return state;
}

}  // namespace giac
