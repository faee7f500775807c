// Ordered comparisons: <, <= and ≤, >, >= and ≥.
#include "builtins/compare_internal.h"
#include "builtins/unitcmd.h"
#include "objects/units/unit.h"
#include "runtime/wstring_compare.h"

namespace {

// Integer order: signed when either word has no size or both are signed, unsigned when both are
// unsigned; in a mixed pair a negative signed value lies below every unsigned one.
int CompareInts(const TZQObj *a, const TZQObj *b) {
  const int bitsA = a->Int()->Bits();
  const int bitsB = b->Int()->Bits();
  const uint64_t wa = a->Int()->word;
  const uint64_t wb = b->Int()->word;
  const auto sa = static_cast<int64_t>(wa);
  const auto sb = static_cast<int64_t>(wb);
  if (bitsA == 0 || bitsB == 0 || (bitsA < 0 && bitsB < 0)) return sa < sb ? -1 : (sa > sb ? 1 : 0);
  if (bitsA < 0 && bitsB > 0 && sa < 0) return -1;
  if (bitsA > 0 && bitsB < 0 && sb < 0) return 1;
  return wa < wb ? -1 : (wa > wb ? 1 : 0);
}

// A real, an integer or a zero-imaginary complex as a decimal value.
bool OrderValue(const TZQObj *o, zqreal *out) {
  if (o->Kind() == ZQObjInt) {
    ArithReal(o, out);
    return true;
  }
  return CmpRealValue(o, out);
}

TZQObj *Compare(const TZQObj *a, const TZQObj *b, bool orEqual);

// The list of the comparisons of the elements; a non-list side is compared with every element.
TZQObj *CompareLists(const TZQObj *a, const TZQObj *b, bool orEqual) {
  const bool listA = a->Kind() == ZQObjList;
  const bool listB = b->Kind() == ZQObjList;
  const long lenA = listA ? a->List()->Length() : 0;
  const long lenB = listB ? b->List()->Length() : 0;
  if (listA && listB && lenA != lenB) return TZQObj::NewError(ERInvalidInput);
  const long count = listA ? lenA : lenB;
  if (count > ZQObjMaxListLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) return list;
  for (long i = 0; i < count; ++i) {
    TZQObj *item = Compare(listA ? a->List()->Item(i) : a, listB ? b->List()->Item(i) : b, orEqual);
    item->IncRef();
    list->List()->Items()[i] = item;
  }
  return list;
}

TZQObj *Compare(const TZQObj *a, const TZQObj *b, bool orEqual) {
  if (a->Kind() == ZQObjList || b->Kind() == ZQObjList) return CompareLists(a, b, orEqual);
  if (a->Kind() == ZQObjInt && b->Kind() == ZQObjInt) {
    const int c = CompareInts(a, b);
    return CmpIntResult((orEqual ? c <= 0 : c < 0) ? 1 : 0, a);
  }
  if (ArithIsScalar(a) && ArithIsScalar(b)) {
    zqreal x;
    zqreal y;
    if (!OrderValue(a, &x) || !OrderValue(b, &y)) return TZQObj::NewError(ERBadArguementType);
    return CmpTruth(orEqual ? fLE(&x, &y) : fLT(&x, &y));
  }
  if (a->Kind() == ZQObjString && b->Kind() == ZQObjString) {
    const int c = wcscmp2(a->String()->Text(), b->String()->Text());
    return CmpTruth(orEqual ? c <= 0 : c < 0);
  }
  if (a->Kind() == ZQObjUnit && b->Kind() == ZQObjUnit) {
    const int code = CompareUnits(a, b);
    if (!CmpUnitCode(code)) return TZQObj::NewError(Errors(code));
    return CmpTruth(code == -2 || (orEqual && code == -1));
  }
  return TZQObj::NewError(ERBadArguementType);
}

}  // namespace

TZQObj *CompareLessEqual(const TZQObj *a, const TZQObj *b) { return Compare(a, b, true); }
TZQObj *CompareLess(const TZQObj *a, const TZQObj *b) { return Compare(a, b, false); }
