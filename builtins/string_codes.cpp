// ASC and CHAR: strings to character codes and back.
#include "builtins/matrix_internal.h"
#include "builtins/strcmd.h"
#include "decimal/convert.h"

namespace {

constexpr unsigned int CharMaxCode = 0xFFFF;

// The character of a code value: the integer part of a non-negative value (0 below 1); false for
// a value above 0xFFFF, and for a non-integral value that is negative or not a number.
bool CodeOf(const zqreal *v, wchar_t *out) {
  if ((zqIsNaN(v) || zqIsNeg(v)) && !fiInteger(v)) return false;
  const unsigned int code = fZQTo<unsigned int>(v);
  if (code > CharMaxCode) return false;
  *out = wchar_t(code);
  return true;
}

// A string of the codes read one by one; error 24 for an element that is not a real number or a
// code that is refused.
template <typename Read>
TZQObj *StringOfCodes(long count, Read read) {
  TZQObj *s = TZQObj::NewString(count);
  if (s->IsError()) return s;
  for (long i = 0; i < count; ++i) {
    zqreal v;
    if (!read(i, &v) || !CodeOf(&v, &s->String()->Text()[i])) {
      s->Delete();
      return TZQObj::NewError(ERInvalidInput);
    }
  }
  return s;
}

}  // namespace

TZQObj *CallASC(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjString) return TZQObj::NewError(ERBadArguementType);
  const TZQObj::SString *s = args[0]->String();
  if (s->length == 0) return TZQObj::NewError(ERInvalidInput);
  if (long(s->length) > ZQObjMaxListLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *list = TZQObj::NewList(long(s->length));
  if (list->IsError()) return list;
  for (long i = 0; i < long(s->length); ++i) {
    TZQObj *code = TZQObj::NewReal(static_cast<unsigned long>(uint32_t(s->Text()[i])));
    if (code->IsError()) {
      list->Delete();
      return code;
    }
    list->List()->setVerify(i, code);
  }
  return list;
}

TZQObj *CallCHAR(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjList) {
    return StringOfCodes(x->List()->Length(), [x](long i, zqreal *v) { return MatRealNumber(x->List()->Item(i), v); });
  }
  if (x->Kind() == ZQObjMatrix) {
    const TZQMatrice *m = x->Matrix();
    if (m->dims != 1) return TZQObj::NewError(ERInvalidInput);
    // A complex vector's codes would be read from its interleaved parts: refused.
    if (m->IsComplex()) return TZQObj::NewError(ERBadArguementType);
    return StringOfCodes(m->cols, [m](long i, zqreal *v) {
      fUnpack(m->Words()[i], v);
      return true;
    });
  }
  long long code;
  if (!x->GetInteger(&code, false)) return TZQObj::NewError(ERBadArguementType);
  TZQObj *s = TZQObj::NewString(1);
  if (s->IsError()) return s;
  s->String()->Text()[0] = wchar_t(uint32_t(code));
  return s;
}
