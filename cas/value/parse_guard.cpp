// The engine's parser does arithmetic on the values it builds and looks inside the functions it
// meets: it applies a function or program written where a parameter belongs ("print->1" prints),
// evaluates the heads of the calls in a program's body ("f():=(a:=5)(1)" stores into a), calls the
// programs it multiplies, and compares expressions (which can take a limit). Text from outside
// would run while it is only read. While a parse scope is open on a thread, the engine's
// evaluation of expressions hands back the expression unevaluated and its builtins and programs
// hand back the unevaluated call, so that nothing of the text runs; only the constants the lexer
// itself looks up by calling them give their values. These definitions take the place of the
// engine's own (it calls them through the dynamic linker and through its function records) and
// run the engine's outside a parse scope.
#include <cstring>

#include "cas/value/engine_definition.h"
#include "cas/value/parse.h"
#include <giac/unary.h>
#include <giac/usual.h>

namespace {

thread_local int parseScopes = 0;

// The builtins the lexer calls to give a name its value (colour and drawing constants, the real
// range): constants, whatever their argument.
constexpr const char *kLexerConstants[] = {"black",  "white",   "red",    "green",       "blue",    "cyan",
                                           "yellow", "magenta", "filled", "hidden_name", "MAXREAL", "MINREAL"};

bool LexerConstant(const char *name) {
  if (name == nullptr) return false;
  for (const char *constant : kLexerConstants)
    if (std::strcmp(constant, name) == 0) return true;
  return false;
}

constexpr char kSymbolicEval[] = "_ZNK4giac8symbolic4evalEiPKNS_7contextE";
constexpr char kBuiltinCall[] = "_ZNK4giac19unary_function_evalclERKNS_3genEPKNS_7contextE";
constexpr char kProgramCall[] = "_ZN4giac8_programERKNS_3genES2_PKNS_7contextE";

}  // namespace

EngineParseScope::EngineParseScope() { ++parseScopes; }

EngineParseScope::~EngineParseScope() { --parseScopes; }

bool EngineParsing() { return parseScopes > 0; }

namespace giac {

// symbolic::eval(int, const context *) const, and unary_function_eval::operator()(const gen &,
// const context *) const: declared as free functions under the members' names (the object comes
// first, as the member's hidden argument does).
gen SymbolicEval(const symbolic *self, int level,
                 const context *ctx) __asm__("_ZNK4giac8symbolic4evalEiPKNS_7contextE");
gen BuiltinCall(const unary_function_eval *self, const gen &args,
                const context *ctx) __asm__("_ZNK4giac19unary_function_evalclERKNS_3genEPKNS_7contextE");

__attribute__((visibility("default"))) gen SymbolicEval(const symbolic *self, int level, const context *ctx) {
  static const auto engine = EngineDefinition<gen (*)(const symbolic *, int, const context *)>(kSymbolicEval);
  if (parseScopes > 0) return gen(*self);
  return engine(self, level, ctx);
}

// _program(const gen &, const gen &, const context *): a program applied to its arguments.
gen ProgramCall(const gen &args, const gen &program,
                const context *ctx) __asm__("_ZN4giac8_programERKNS_3genES2_PKNS_7contextE");

__attribute__((visibility("default"))) gen BuiltinCall(const unary_function_eval *self, const gen &args,
                                                       const context *ctx) {
  static const auto engine =
      EngineDefinition<gen (*)(const unary_function_eval *, const gen &, const context *)>(kBuiltinCall);
  if (parseScopes > 0 && !LexerConstant(self->s)) return symbolic(unary_function_ptr(self), args);
  return engine(self, args, ctx);
}

// The parser applies the programs it meets in its arithmetic (a product looks whether a factor is
// an algebraic program by calling it): while text is parsed, the application stays unevaluated.
__attribute__((visibility("default"))) gen ProgramCall(const gen &args, const gen &program, const context *ctx) {
  static const auto engine = EngineDefinition<gen (*)(const gen &, const gen &, const context *)>(kProgramCall);
  if (parseScopes > 0) return symb_of(program, args);
  return engine(args, program, ctx);
}

}  // namespace giac
