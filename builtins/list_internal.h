// Pieces shared by the list command handlers.
#pragma once

#include "builtins/list.h"

// The elements of a list argument, or the argument itself as a single element.
struct TListItems {
  TZQObj *const *items;
  long count;
};
TListItems ListItemsOf(const TZQObj *const *arg);

// Whether two elements are equal for the set commands and POS.
inline bool ListEqual(const TZQObj *a, const TZQObj *b) { return TZQObj::CompareObjects(a, b) == 0; }

// A new list of the count objects (one reference each); above 10000 gives error 38.
TZQObj *ListOf(TZQObj *const *items, long count);
