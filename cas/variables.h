// The CAS variables: the names the calculator's CAS context holds values for, listed, read,
// stored, purged, and kept in the CAS state file as one CAS value.
#pragma once

#include "cas/value/casvalue.h"

// Calls visit for every CAS variable in the context's order (byte order of the UTF-8 names);
// value points at the stored value itself.
void CasForEachVariable(void (*visit)(const char *name, TCasValue *value, void *user), void *user);
// The kind of a value for the lists of stored objects: the engine's type tag, with vectors split
// into CasKindList (the engine's lists) and CasKindOtherVector (matrices and other vectors).
inline constexpr long CasKindList = -2, CasKindOtherVector = -3;
long CasVariableKind(const TCasValue *value);
// Whether the variable exists; with value not null a copy of its value goes there (which must
// hold nothing beforehand).
bool IsCasVar(const char *name, TCasValue *value);
bool IsCasVar(const wchar_t *name, TCasValue *value);
// Stores a copy of value under the name, replacing the old value or adding the variable; false
// for a name that is no identifier.
bool SetCasVar(const char *name, const TCasValue *value);
bool SetCasVar(const wchar_t *name, const TCasValue *value);
// Deletes the variable; false when it did not exist.
bool PurgeCasVar(const char *name);
bool PurgeCasVar(const wchar_t *name);
// Deletes the variable whose stored value is that very value (as CasForEachVariable gives it).
bool PurgeCasVar(const TCasValue *stored);
// Deletes every CAS variable.
void PurgeAllCasVar();

// The variables as one value (a list of name and value pairs), for the state file. *out must hold
// nothing beforehand.
void CasSaveVariables(TCasValue *out);
// Stores the variables of such a value; the engine's integer 0 stands for none. False, nothing
// stored, when the value is not such a list.
bool CasRestoreVariables(const TCasValue *saved);

// For the editor of CAS lists: a new vector of the same subtype with a 0 inserted at index (0 to
// the length), or without the element at index. False, *out the engine's integer 0, for a value
// that is no vector or an index out of range. *out must hold nothing beforehand.
bool CasListInsert(const TCasValue *list, long index, TCasValue *out);
bool CasListDelete(const TCasValue *list, long index, TCasValue *out);
