// How deep calls nest in calls in an object tree: a sum of n terms nests n - 1 deep down its first
// operands. The object image's reader takes calls back only this deep, so Home refuses entries
// that nest deeper rather than keep one that the next start could not read.
#pragma once

struct TZQObj;

inline constexpr long ObjMaxCallNesting = 1L << 17;
static_assert(ObjMaxCallNesting > 100000, "a sum of 100,000 terms is kept");

// Whether no chain of calls nested directly in calls is longer than limit (a call alone is a chain
// of 1; a list or other container in between starts a new chain). Walks without recursion.
bool CallsNestWithin(const TZQObj *obj, long limit);
