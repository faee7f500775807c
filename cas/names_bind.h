// Names that only the CAS knows, as the calculator's name resolution binds them: a CAS function
// or a CAS variable becomes a row made at run time that calls or stores into the CAS.
#pragma once

#include "objects/core/vardef.h"

// TCasNameBinder: a CAS built-in command gives a row without store handler, a CAS identifier a
// row that stores into the CAS. With needValue the identifier must have a value in the
// calculator's CAS context. False (nothing made) for anything else.
bool CasBindName(const wchar_t *name, bool needValue, const TZQVarFuncDef **out);
// The evaluate handler of those rows: the row's CAS value applied to the arguments, which reach
// the CAS unevaluated (a list literal is evaluated by the calculator first, a string is read as
// CAS text).
TZQObj *CasNameCall(const TZQVarFuncDef *row, const TZQObj **args, long n);
