// Exact forms of complex numbers and of every element of a matrix.
#include "objects/core/buildins.h"
#include "objects/eval/exact_internal.h"

namespace {

TZQObj *Element(const TZQMatrice *m, long index, const zqreal &p) {
  ZQ_Complex z;
  m->get(index, &z);
  if (m->IsComplex() && !zqIsZero(&z.im)) return qpi_complex(&z, p);
  return qpi_real(&z.re, p);
}

// A list of count elements of m from first on; an element's error object instead of the list.
TZQObj *Row(const TZQMatrice *m, long first, long count, const zqreal &p) {
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) return list;
  for (long i = 0; i < count; ++i) {
    TZQObj *element = Element(m, first + i, p);
    if (element->IsError()) {
      list->Delete();
      return element;
    }
    // The slot holds the shared zero, which needs no release.
    list->List()->Items()[i] = element;
    element->IncRef();
  }
  return list;
}

}  // namespace

TZQObj *qpi_complex(const ZQ_Complex *z, const zqreal &p) {
  long digits = 0;
  if (z == nullptr || !QpiDigits(p, &digits)) return ZQStaticError(ERInvalidInput);
  TZQObj *re = qpi_real(&z->re, p);
  if (re->IsError()) return re;
  const zqreal imMagnitude = QpiMagnitude(z->im);
  TZQObj *im = QpiCall(&BuildIns[BuildInsMultiply], qpi_real(&imMagnitude, p), QpiReference(QpiImaginaryRow()));
  const long op = zqIsNeg(&z->im) ? BuildInsSubtract : BuildInsAdd;
  return QpiCall(&BuildIns[op], re, im);
}

TZQObj *qpi_matrix(const TZQMatrice *m, const zqreal &p) {
  long digits = 0;
  if (m == nullptr || !QpiDigits(p, &digits)) return ZQStaticError(ERInvalidInput);
  if (m->rows < 1 || m->cols < 1) return ZQStaticError(ERInvalidDimention);
  if (m->rows > ZQObjMaxListLength || m->cols > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  if (m->dims == 1) return Row(m, 0, m->cols, p);
  TZQObj *rows = TZQObj::NewList(long(m->rows));
  if (rows->IsError()) return rows;
  for (long r = 0; r < m->rows; ++r) {
    TZQObj *row = Row(m, r * m->cols, m->cols, p);
    if (row->IsError()) {
      rows->Delete();
      return row;
    }
    rows->List()->Items()[r] = row;
    row->IncRef();
  }
  return rows;
}
