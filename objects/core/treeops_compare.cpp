// Equality of objects across kinds.
#include <cwchar>

#include "objects/core/object_internal.h"

namespace {

bool IsNumber(uint8_t kind) { return kind == ZQObjReal || kind == ZQObjInt || kind == ZQObjComplex; }

// A number widened to a complex (an integer read as signed only when its size is signed and its
// value negative).
void Widen(const TZQObj *o, ZQ_Complex *z) {
  if (o->Kind() == ZQObjInt) {
    o->Int()->Value(&z->re);
    z->im = ZQ_0;
    return;
  }
  o->GetComplex(z);
}

int CompareReals(const TZQObj *a, const TZQObj *b) {
  const zqreal *x = a->Real()->Value();
  const zqreal *y = b->Real()->Value();
  if (fEQ(x, y)) return 0;
  // A not-a-number equals only itself, and only the marker value.
  const bool taboo = zqIsNaN(x) && x->exp == ZQ_Taboo.exp;
  return a == b && taboo ? 0 : -1;
}

int CompareNumbers(const TZQObj *a, const TZQObj *b) {
  if (a->Kind() == ZQObjReal && b->Kind() == ZQObjReal) return CompareReals(a, b);
  if (a->Kind() == ZQObjInt && b->Kind() == ZQObjInt) return a->Int()->word == b->Int()->word ? 0 : -1;
  ZQ_Complex x, y;
  Widen(a, &x);
  Widen(b, &y);
  return cEQ(&x, &y) ? 0 : -1;
}

bool SameIdentifier(const TZQObj::SIdnt *a, const TZQObj::SIdnt *b) {
  if (a->QualifierLength() != b->QualifierLength() || a->NameLength() != b->NameLength()) return false;
  return wmemcmp(a->Qualifier(), b->Qualifier(), size_t(a->QualifierLength())) == 0 &&
         wmemcmp(a->Name(), b->Name(), size_t(a->NameLength())) == 0;
}

int CompareCalls(const TZQObj::SFunction *a, const TZQObj::SFunction *b) {
  if (a->ArgCount() != b->ArgCount() || a->row != b->row) return -1;
  if (TZQObj::CompareObjects(a->callee, b->callee) != 0) return -1;
  for (long i = 0; i < a->ArgCount(); ++i)
    if (TZQObj::CompareObjects(a->Arg(i), b->Arg(i)) != 0) return -1;
  return 0;
}

}  // namespace

int TZQObj::CompareObjects(const TZQObj *a, const TZQObj *b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : -1;
  const uint8_t ka = a->Kind(), kb = b->Kind();
  if (IsNumber(ka) && IsNumber(kb)) return CompareNumbers(a, b);
  if (ka != kb) return ERBadArguementType;
  switch (ka) {
    case ZQObjString:
      return a->length == b->length && wmemcmp(a->String()->Text(), b->String()->Text(), a->length) == 0 ? 0 : -1;
    case ZQObjMatrix:
      return MatEQ(a->Matrix(), b->Matrix()) ? 0 : -1;
    case ZQObjList:
      if (a->length != b->length) return -1;
      for (long i = 0; i < a->List()->Length(); ++i)
        if (CompareObjects(a->List()->Item(i), b->List()->Item(i)) != 0) return -1;
      return 0;
    case ZQObjIdnt:
      return SameIdentifier(a->Idnt(), b->Idnt()) ? 0 : -1;
    case ZQObjCall:
      return CompareCalls(a->Function(), b->Function());
    case ZQObjUnit:
      return a->Unit()->Compare(b->Unit()) == -1 ? 0 : -1;
    default:
      return ERBadArguementType;
  }
}
