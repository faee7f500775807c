// INTERSECT, DIFFERENCE and UNION.
#include <vector>

#include "builtins/list_internal.h"

namespace {

// Combines arguments as sets, with a non-list argument counting as a list of one. Each handler
// gathers plain element pointers in a vector, compares them pairwise with ListEqual, and passes
// the survivors to ListOf, which takes the references. No references are held before that, so the
// arguments must stay alive throughout. TotalCount bounds the input of DIFFERENCE and UNION before
// repeats are dropped: two equal lists of 6000 elements count as 12000 and are refused.
long TotalCount(const TZQObj **args, long n) {
  long total = 0;
  for (long i = 0; i < n; ++i) total += ListItemsOf(&args[i]).count;
  return total;
}

}  // namespace

TZQObj *CallINTERSECT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 1) return TZQObj::NewList();
  const TListItems first = ListItemsOf(&args[0]);
  std::vector<TZQObj *> kept(first.items, first.items + first.count);
  for (long k = 1; k < n; ++k) {
    const TListItems other = ListItemsOf(&args[k]);
    size_t out = 0;
    for (TZQObj *candidate : kept) {
      for (long e = 0; e < other.count; ++e) {
        if (ListEqual(candidate, other.items[e])) {
          // Writing into kept while reading it works because out never passes the element being
          // read. The object kept is the later argument's equal one. Repeats in the first argument
          // survive: {1, 1, 2} with {1} gives {1, 1}.
          kept[out++] = other.items[e];
          break;
        }
      }
    }
    kept.resize(out);
  }
  return ListOf(kept.data(), long(kept.size()));
}

TZQObj *CallDIFFERENCE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (TotalCount(args, n) > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  struct Entry {
    TZQObj *obj;
    bool removed;
  };
  std::vector<Entry> result;
  for (long k = 0; k < n; ++k) {
    const TListItems part = ListItemsOf(&args[k]);
    // Elements of one argument are compared only with what earlier arguments left.
    const size_t before = result.size();
    for (long e = 0; e < part.count; ++e) {
      bool found = false;
      for (size_t j = 0; j < before; ++j) {
        if (ListEqual(result[j].obj, part.items[e])) {
          // The entry is flagged, not erased, so a third argument holding the same element still
          // finds it and does not add it again. The scan goes on after a match because one
          // argument may have contributed several equal entries.
          result[j].removed = true;
          found = true;
        }
      }
      if (!found) result.push_back({part.items[e], false});
    }
  }
  std::vector<TZQObj *> kept;
  for (const Entry &e : result) {
    if (!e.removed) kept.push_back(e.obj);
  }
  return ListOf(kept.data(), long(kept.size()));
}

TZQObj *CallUNION(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (TotalCount(args, n) > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  std::vector<TZQObj *> result;
  for (long k = 0; k < n; ++k) {
    const TListItems part = ListItemsOf(&args[k]);
    for (long e = 0; e < part.count; ++e) {
      bool present = false;
      // The search runs from the newest entry back, so in sorted input, such as SUPPRESS passes, a
      // repeat is found at the first comparison.
      for (size_t j = result.size(); j-- > 0;) {
        if (ListEqual(result[j], part.items[e])) {
          present = true;
          break;
        }
      }
      if (!present) result.push_back(part.items[e]);
    }
  }
  return ListOf(result.data(), long(result.size()));
}
