// Element access and store in containers: L1(3), M1(2,3), S(5) on a string, an integer's bit field,
// and stores into them (5 ▶ L1(3)).
//
// Indexes are objects: integers or integral reals (1-based positions), or two-element lists giving
// a range. A slot is the address of a variable's object pointer and holds one reference on it. The
// object in a slot is changed in place only when the slot is its only holder; otherwise it is
// copied first, the copy taking the slot's reference.
#pragma once

#include "objects/core/object.h"
#include "objects/core/vardef.h"

// Recall from obj with n indexes (n = 0: obj itself). fallback is returned for well-formed indexes
// outside the object; the static ERInvalidInput as fallback means that there is none.
TZQObj *DoRclOnObj(TZQObj *obj, const TZQObj **idx, long n, TZQObj *fallback);
TZQObj *DoRclOnList(TZQObj *list, const TZQObj **idx, long n, TZQObj *fallback);
TZQObj *DoRclOnMatrix(TZQMatrice *m, const TZQObj **idx, long n, TZQObj *fallback);
// DoRclOnObj without fallback on an object that nobody holds: obj is freed afterwards while the
// result is kept alive.
TZQObj *DoRclOnTemporaryObj(TZQObj *obj, const TZQObj **idx, long n);

// Stores value into the slot's object at the indexes; with n = 0 the value replaces the object
// (converted to the object's kind when whole is set and the object is a list or a matrix). Returns
// the new content of the slot, or an error object.
TZQObj *DoStoOnObj(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n, bool whole);
// The list case; returns the list now in the slot.
TZQObj *DoStoOnList(TZQObj **slot, const TZQObj *value, const TZQObj **idx, long n);
// The matrix case; dims, when not 0, becomes the dimension count of a matrix stored whole.
// Returns the matrix now in the slot.
TZQObj *DoStoOnMatrix(TZQMatrice **slot, const TZQObj *value, const TZQObj **idx, long n, long dims);

// Store handler of the rows made at run time for local variables: DoStoOnObj on the slot whose
// address is the row's param, without the whole flag.
TZQObj *StoreIntoSlot(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **idx, long n);
