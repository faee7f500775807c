// The engine's argument errors as values. The engine's own makers of these errors throw, which
// the calculator's commands must not: they answer the error value, in the calculator's language.
#include <libintl.h>

#include "cas/calc_commands.h"

namespace zqcas {

namespace {

// The message table's keys carry the engine's leading space; the value shows without it.
giac::gen Translated(const char *key) {
  const char *text = gettext(key);
  return ErrorValue(text[0] == ' ' ? text + 1 : text);
}

}  // namespace

giac::gen ArgumentValueError() { return Translated(" Error: Bad Argument Value"); }
giac::gen ArgumentTypeError() { return Translated(" Error: Bad Argument Type"); }
giac::gen DimensionError() { return Translated(" Error: Invalid dimension"); }

}  // namespace zqcas
