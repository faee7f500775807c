// Character-by-character bitwise combination of strings, shared by the AND, OR and XOR operators
// and the BITAND, BITOR and BITXOR commands.
#pragma once

#include "objects/core/object.h"

// Combine 1 to 16 strings character by character into a new string as long as the longest one; a
// string that is too short contributes 0. One string is returned as the same object. A non-string
// argument gives ERBadArguementType; no memory for the result gives ERInsufisantMemory.
TZQObj *StringBitAnd(const TZQObj **strings, long count);
TZQObj *StringBitOr(const TZQObj **strings, long count);
TZQObj *StringBitXor(const TZQObj **strings, long count);
