// Element access to CAS vectors for the list and matrix editors, which hold CAS values only as
// value words. Every function that writes *out expects it to hold nothing beforehand.
#pragma once

#include "cas/value/casvalue.h"

// Elements of a vector; -1 for any other value.
long CasVectorLength(const TCasValue *value);
// Whether element index of a vector is itself a vector.
bool CasVectorItemIsVector(const TCasValue *value, long index);
// A further holder of element index; false (*out the integer 0) for no vector or an index out of
// range.
bool CasVectorItem(const TCasValue *value, long index, TCasValue *out);
// A new vector of the same subtype with element index replaced by item; false as above.
bool CasVectorReplace(const TCasValue *value, long index, const TCasValue *item, TCasValue *out);
// A new vector of the same subtype with elements a and b exchanged; false as above.
bool CasVectorSwap(const TCasValue *value, long a, long b, TCasValue *out);
// A new list of count zeros (the engine's list subtype), or of count zeros in the subtype of like
// when like is a vector.
void CasZeroList(long count, const TCasValue *like, TCasValue *out);
// The engine's integer n.
void CasInteger(long n, TCasValue *out);
