/*
 * Wraps the text unparsed as one text node, ignoring the flag.
 */
#include "eqw/build/parse_to_line.h"

#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"

CEqw5NodeLine* ParseToLine(const wchar_t* text, bool) {
  return new CEqw5NodeLine(new CEqw5NodeText(text));
}
