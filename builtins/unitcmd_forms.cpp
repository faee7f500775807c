// The non-unit forms of CONVERT: digits of a number in a base, and a matrix as a list.
#include <cstdlib>
#include <cwctype>

#include "builtins/arith_internal.h"
#include "builtins/unitcmd_internal.h"
#include "decimal/packed.h"

namespace {

// Whether the string is word (lower case), letter case ignored when anyCase.
bool SameText(const TZQObj *s, const wchar_t *word, bool anyCase) {
  const wchar_t *t = s->String()->Text();
  long i = 0;
  for (; word[i] != 0; ++i) {
    if (i >= long(s->length)) return false;
    const wint_t c = anyCase ? std::towlower(wint_t(t[i])) : wint_t(t[i]);
    if (c != wint_t(word[i])) return false;
  }
  return i == long(s->length);
}

// A real value from a real, an integer or a complex with zero imaginary part.
bool RealValue(const TZQObj *o, zqreal *out) {
  unsigned long long packed;
  if (!ArithIsScalar(o)) return false;
  if (o->Kind() == ZQObjComplex) {
    if (!o->GetReal(&packed)) return false;
    fUnpack(packed, out);
    return true;
  }
  ArithReal(o, out);
  return true;
}

// The remainders of the floored division of x by b until the quotient is 0, most significant
// first. Only a base above 1 in magnitude and x not negative reach a quotient of 0; the digit
// count is bounded by the vector size limit.
TZQObj *Digits(const zqreal *x, const zqreal *b) {
  if (zqIsZero(x)) {
    const unsigned long long zero = fPack(&ZQ_0);
    return TZQObj::NewVector(&zero, 1);
  }
  zqreal magnitude = *b;
  if (magnitude.kind < 0) magnitude.kind = int8_t(-magnitude.kind);
  if (zqIsNeg(x) || zqIsNaN(x) || zqIsInf(x) || zqIsNaN(b) || zqIsInf(b) || fCmp(&magnitude, &ZQ_1) <= 0) {
    return TZQObj::NewError(ERInvalidInput);
  }
  unsigned long long *digits =
      static_cast<unsigned long long *>(malloc(sizeof(unsigned long long) * ZQObjMaxListLength));
  if (digits == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  zqreal q = *x;
  long count = 0;
  while (!zqIsZero(&q)) {
    if (count == ZQObjMaxListLength) {
      free(digits);
      return TZQObj::NewError(ERInvalidInput);
    }
    zqreal next{}, r{};
    const Errors e = fdivmod(&q, b, &next, &r);
    if (e > ERInexact) {
      free(digits);
      return TZQObj::NewError(e);
    }
    digits[count++] = fPack(&r);
    q = next;
  }
  for (long i = 0; i < count / 2; ++i) {
    const unsigned long long t = digits[i];
    digits[i] = digits[count - 1 - i];
    digits[count - 1 - i] = t;
  }
  TZQObj *v = TZQObj::NewVector(digits, count);
  free(digits);
  return v;
}

// Horner evaluation of the digits of a real vector or one-row real matrix in base b.
TZQObj *FromDigits(const TZQObj *x, const zqreal *b) {
  const TZQMatrice *m = x->Matrix();
  if (m->IsComplex() || m->rows != 1) return TZQObj::NewError(ERInvalidInput);
  zqreal acc{};
  fUnpack(m->Words()[0], &acc);
  Errors e = ERNone;
  for (long i = 1; i < m->Count() && e <= ERInexact; ++i) {
    zqreal element{}, product{};
    fUnpack(m->Words()[i], &element);
    e = fNorm_L(fmul(&acc, b, &product), &product);
    if (e <= ERInexact) e = fNorm_L(fadd(&product, &element, &acc), &acc);
  }
  return ArithRealResult(e, &acc, false);
}

TZQObj *Base(const TZQObj *x, const TZQObj *base) {
  zqreal b{}, value{};
  if (!RealValue(base, &b) || zqIsZero(&b)) return TZQObj::NewError(ERInvalidInput);
  if (RealValue(x, &value)) return Digits(&value, &b);
  if (x->Kind() == ZQObjMatrix) return FromDigits(x, &b);
  return TZQObj::NewError(ERInvalidInput);
}

const unsigned long long *Words(const TZQMatrice *m) {
  return reinterpret_cast<const unsigned long long *>(m->Words());
}

TZQObj *AllElements(const TZQMatrice *m) { return PackedToList(m->Count(), Words(m), m->IsComplex()); }

TZQObj *RowLists(const TZQMatrice *m) {
  if (m->dims == 1) return AllElements(m);
  if (m->rows > ZQObjMaxListLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(long(m->rows));
  if (list->IsError()) return list;
  const long stride = m->IsComplex() ? 2 * long(m->cols) : long(m->cols);
  for (long r = 0; r < m->rows; ++r) {
    TZQObj *row = PackedToList(m->cols, Words(m) + r * stride, m->IsComplex());
    if (row->IsError()) {
      list->Delete();
      return row;
    }
    row->IncRef();
    list->List()->Items()[r] = row;
  }
  return list;
}

}  // namespace

TZQObj *PackedToList(long count, const unsigned long long *elements, bool complex) {
  if (count > ZQObjMaxListLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) return list;
  for (long i = 0; i < count; ++i) {
    TZQObj *e = complex ? TZQObj::NewComplex(elements[2 * i], elements[2 * i + 1]) : TZQObj::NewRealP(elements[i]);
    if (e->IsError()) {
      list->Delete();
      return e;
    }
    e->IncRef();
    list->List()->Items()[i] = e;
  }
  return list;
}

TZQObj *UnitCmdConvertOther(const TZQObj **args, long n) {
  const TZQObj *form = args[1];
  if (SameText(form, L"base", true)) {
    if (n != 3) return nullptr;
    return Base(args[0], args[2]);
  }
  const bool list = SameText(form, L"list", false);
  if (!list && !SameText(form, L"listlist", false)) return nullptr;
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  return list ? AllElements(args[0]->Matrix()) : RowLists(args[0]->Matrix());
}
