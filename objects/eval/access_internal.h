// Helpers shared by the element access sources.
#pragma once

#include "objects/core/object.h"

// Index magnitudes beyond this are refused.
inline constexpr long long AccessMaxIndex = 65536;
// A vector cut out of or made for a matrix holds at most this many elements.
inline constexpr long AccessMaxVector = 19999;

// The index as a number truncated toward zero; false for a non-numeric index (or one beyond the
// 64-bit range).
bool AccessTruncated(const TZQObj *index, long long *out);
// The index when it is integral; false otherwise.
bool AccessIntegral(const TZQObj *index, long long *out);
// Whether o is a real, an integer or a complex.
bool AccessIsNumber(const TZQObj *o);
// Makes the object in the slot its own: a heap object held only by the slot stays, anything else
// is replaced by a copy holding the slot's reference. Returns the object, or an error object.
TZQObj *AccessOwn(TZQObj **slot);
// Puts obj into the slot: one reference taken on it, the old content released.
void AccessPut(TZQObj **slot, TZQObj *obj);
// The element of a packed matrix as a real object (shared statics for small values), or as a
// complex object for a complex matrix.
TZQObj *AccessElement(const TZQMatrice *m, long index);
