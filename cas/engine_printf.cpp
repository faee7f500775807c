// The engine prints its integers (decimal, hexadecimal and octal) through my_sprintf, which it
// calls through the dynamic linker: the calculator's formatted-print engine takes its place.
#include <cstdarg>

#include "runtime/printf.h"

#define ZQ_ENGINE_EXPORT __attribute__((visibility("default")))

ZQ_ENGINE_EXPORT int my_sprintf(char *buffer, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = firvsprintf(buffer, format, args);
  va_end(args);
  return n;
}
