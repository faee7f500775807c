// Text output of a tree: every node appends its one-line calculator text, and walks the same text
// to turn a character offset back into a cursor.
//
// OutputText(text, request, keepOpen) appends; when request names a text node, that node records
// where the cursor falls in the final text. CursorInOutputText(offset, counter, cursor) adds the
// characters the node would write to counter, or claims the offset and sets the cursor. A text node
// that does not claim an offset still leaves the cursor at its own end, so a node may claim an
// offset inside its trailing punctuation without touching the cursor.
#pragma once

#include "eqw/editable_string.h"
#include "eqw/tree.h"

struct CCursorToPosition {
  CEqw5Tree::CCursor cursor;
  long long position = -1;
};

// The argument separator of the calculator's current number-separator setting.
wchar_t EqwArgumentSeparator();
