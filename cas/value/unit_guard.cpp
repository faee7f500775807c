// The engine's parser makes a unit of what follows an "_" through symb_unit. Where that is a
// function whose name is also a unit's (the function min and the unit of minutes), the engine gets
// the unit by parsing its name, and that parse, inside the parser, waits for the lock the parser
// itself holds: "1_min" hung the calculator. This definition takes the place of the engine's own
// (the parser calls it through the dynamic linker): it hands the engine the unit's name itself.
#include <cstring>
#include <string>

#include "cas/value/engine_definition.h"
#include "cas/value/giac_include.h"
#include <giac/prog.h>
#include <giac/unary.h>

namespace {

// The functions whose name after an "_" the engine parses as a unit's name: of all the engine's
// functions, only min (minutes).
constexpr const char *kFunctionsThatAreUnits[] = {"min"};

}  // namespace

namespace giac {

gen SymbUnit(const gen &value, const gen &unit,
             const context *ctx) __asm__("_ZN4giac9symb_unitERKNS_3genES2_PKNS_7contextE");

__attribute__((visibility("default"))) gen SymbUnit(const gen &value, const gen &unit, const context *ctx) {
  using TSymbUnit = gen (*)(const gen &, const gen &, const context *);
  static const auto engine = EngineDefinition<TSymbUnit>("_ZN4giac9symb_unitERKNS_3genES2_PKNS_7contextE");
  if (unit.type == _FUNC)
    for (const char *function : kFunctionsThatAreUnits)
      if (std::strcmp(unit._FUNCptr->ptr()->s, function) == 0) return engine(value, gen(identificateur(function)), ctx);
  return engine(value, unit, ctx);
}

}  // namespace giac
