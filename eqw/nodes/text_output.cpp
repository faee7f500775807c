/*
 * Picks the argument separator, a comma when the setting is null or empty.
 */
#include "eqw/nodes/text_output.h"

#include "decimal/realtext.h"

wchar_t EqwArgumentSeparator() {
  const wchar_t* separator = CurrentNumberModes().argumentSeparator;
  return separator && separator[0] ? separator[0] : L',';
}
