// How deep calls nest in calls, and objects in objects, in an object tree: a sum of n terms nests
// n - 1 deep down its first operands. The object image's reader takes trees back only this deep,
// so Home refuses entries that nest deeper rather than keep one that the next start could not
// read.
#pragma once

struct TZQObj;

inline constexpr long ObjMaxCallNesting = 1L << 17;
static_assert(ObjMaxCallNesting > 100000, "a sum of 100,000 terms is kept");

// Whether no chain of calls nested directly in calls is longer than limit (a call alone is a chain
// of 1; a list or other container in between starts a new chain). Walks without recursion.
bool CallsNestWithin(const TZQObj *obj, long limit);

// How deep objects nest in other objects in a tree the object image's reader takes back: its reader
// recurses once per level, except for calls as arguments of calls, which it reads without.
inline constexpr int ObjMaxDepth = 2000;

// Whether no object of the tree lies deeper than limit as the image's reader counts levels (every
// object one below what holds it, a call that is an argument of a call at its call's level).
// Walks without recursion.
bool ObjectsNestWithin(const TZQObj *obj, long limit);
