// SORT, its quicksort and its comparator.
#include <utility>

#include "builtins/arith_internal.h"
#include "builtins/list_internal.h"
#include "builtins/unitcmd.h"
#include "objects/units/unit.h"
#include "objects/eval/access.h"
#include "runtime/wstring_compare.h"

namespace {

// Sorts a copy of a list by a quicksort that sees the elements only through a comparator. CallSORT
// makes the copy and starts SortObjects, which calls CompareObjectsForSort for each pair; that
// compares the elements themselves or, with keys, the parts CompareAt extracts. A pair without an
// order sets the shared error flag, which every level checks before it trusts the comparison
// result. The sort is not stable, so elements that compare equal may change places.
long Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Integers: both unsigned or both signed by their words; otherwise a negative signed value is
// below every unsigned value and the rest compare as unsigned numbers.
long CompareIntegers(const TZQObj::SInt *a, const TZQObj::SInt *b) {
  const bool signedA = a->Bits() <= 0;
  const bool signedB = b->Bits() <= 0;
  if (signedA && signedB) {
    const int64_t x = int64_t(a->word), y = int64_t(b->word);
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  if (signedA != signedB) {
    const bool negA = signedA && int64_t(a->word) < 0;
    const bool negB = signedB && int64_t(b->word) < 0;
    // Only one side is signed here, so at most one can be negative. Without this test a signed -1
    // would be compared by its raw word, the largest unsigned value, and rank above 5.
    if (negA) return -1;
    if (negB) return 1;
  }
  return a->word < b->word ? -1 : (a->word > b->word ? 1 : 0);
}

bool RealValue(const TZQObj *o, zqreal *out) {
  if (ArithIsScalarReal(o)) {
    ArithReal(o, out);
    return true;
  }
  // A complex number with zero imaginary part ranks as a real; any other complex number has no
  // order.
  if (o->Kind() == ZQObjComplex && zqIsZero(&o->Complex()->im)) {
    ZQ_Complex z;
    ArithComplex(o, &z);
    *out = z.re;
    return true;
  }
  return false;
}

long CompareValues(const TZQObj *a, const TZQObj *b, bool *error) {
  const uint8_t ka = a->Kind(), kb = b->Kind();
  if (ka == ZQObjReal && kb == ZQObjReal) return fCmp(a->Real()->Value(), b->Real()->Value());
  if (ka == ZQObjInt && kb == ZQObjInt) return CompareIntegers(a->Int(), b->Int());
  if (ka == ZQObjString && kb == ZQObjString) {
    return Sign(wcscmp2(a->String()->Text(), b->String()->Text()));
  }
  if (ka == ZQObjUnit && kb == ZQObjUnit) {
    const long c = CompareUnits(a, b);
    if (c > 0) *error = true;
    // Moves the result of CompareUnits to the sign convention used here: -1 becomes 0 and counts
    // as equal, 0 becomes 1, and -2 becomes -1. Positive results mean the units cannot be
    // compared.
    return c > 0 ? 0 : c + 1;
  }
  zqreal x, y;
  if (RealValue(a, &x) && RealValue(b, &y)) return fCmp(&x, &y);
  *error = true;
  return 0;
}

// The element of obj at the index (a list key is a multiple index), compared for a and b.
long CompareAt(TZQObj *a, TZQObj *b, const TZQObj *key, bool *error) {
  const TZQObj *single[] = {key};
  const TZQObj **idx = single;
  long n = 1;
  if (key->Kind() == ZQObjList) {
    idx = const_cast<const TZQObj **>(key->List()->Items());
    n = key->List()->Length();
  }
  TZQObj *x = DoRclOnObj(a, idx, n, ZQStaticError(ERInvalidInput));
  // x is referenced before the second lookup and both are released after the comparison, since a
  // lookup may yield a temporary or an element still owned by the list.
  x->IncRef();
  TZQObj *y = DoRclOnObj(b, idx, n, ZQStaticError(ERInvalidInput));
  y->IncRef();
  long c = 0;
  if (x->IsError() || y->IsError()) {
    *error = true;
  } else {
    c = CompareObjectsForSort(&x, &y, nullptr, error);
  }
  TZQObj::Release(x);
  TZQObj::Release(y);
  return c;
}

}  // namespace

long CompareObjectsForSort(TZQObj *const *a, TZQObj *const *b, const TZQObj *keys, bool *error) {
  if (keys == nullptr) return CompareValues(*a, *b, error);
  if (keys->Kind() != ZQObjList) return CompareAt(*a, *b, keys, error);
  for (long k = 0; k < keys->List()->Length(); ++k) {
    const long c = CompareAt(*a, *b, keys->List()->Item(k), error);
    // The error is tested before c, because a failed comparison returns 0 and would otherwise pass
    // for a tie that the next key decides.
    if (*error) return 0;
    if (c != 0) return c;
  }
  return 0;
}

bool SortObjects(TSortArray array, TSortCompare compare, const TZQObj *keys, long lo, long hi) {
  TZQObj **v = array.items;
  if (lo < 0) lo = 0;
  if (hi < 0 || hi >= array.count) hi = array.count - 1;
  bool error = false;
  while (lo < hi) {
    if (hi - lo == 1) {
      if (compare(&v[lo], &v[hi], keys, &error) > 0 && !error) std::swap(v[lo], v[hi]);
      return error;
    }
    long p = (lo + hi) / 2;
    long i = lo - 1, j = hi + 1;
    for (;;) {
      do {
        ++i;
      } while (i < hi && compare(&v[i], &v[p], keys, &error) < 0 && !error);
      if (error) return true;
      do {
        --j;
      } while (j > lo && compare(&v[j], &v[p], keys, &error) > 0 && !error);
      if (error) return true;
      if (i >= j) break;
      std::swap(v[i], v[j]);
      // The pivot is known by its index, so when a swap moves it p must follow. For {3, 1, 2} the
      // pivot is the 1 at index 1; the first swap gives {1, 3, 2} and p becomes 0. The scans then
      // stop at i = 1 and j = 0, and the pair 1..2 is swapped to give {1, 2, 3}.
      if (p == j) {
        p = i;
      } else if (p == i) {
        p = j;
      }
    }
    // The smaller part is sorted by recursion and the larger one by the loop, so the depth of
    // recursion stays logarithmic whatever the order of the elements.
    if (j - lo < hi - i) {
      // j never falls below lo, which matters because a negative hi would be taken as the last
      // element.
      if (SortObjects(array, compare, keys, lo, j)) return true;
      lo = i;
    } else {
      if (SortObjects(array, compare, keys, i, hi)) return true;
      hi = j;
    }
  }
  return false;
}

TZQObj *CallSORT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (args[0]->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const TZQObj::SList *list = args[0]->List();
  TZQObj *copy = TZQObj::NewList(list->Items(), list->Length(), -1);
  if (copy->IsError()) return copy;
  const TSortArray array{copy->List()->Items(), copy->List()->Length()};
  if (SortObjects(array, CompareObjectsForSort, n > 1 ? args[1] : nullptr, 0, -1)) {
    // A failed sort leaves the copy partly ordered, so it is discarded and only the error is
    // returned.
    copy->Delete();
    return ZQStaticError(ERInvalidInput);
  }
  return copy;
}
