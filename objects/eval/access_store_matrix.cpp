// Store into matrices: elements, rows and columns (growing the matrix), and whole matrices.
#include "objects/eval/access.h"
#include "objects/eval/access_internal.h"
#include "objects/core/object_internal.h"

namespace {

// Growth in both directions at once adds at most this many row-column combinations.
constexpr long MaxGrowthArea = 512;

TZQObj *AsObj(TZQMatrice *m) { return reinterpret_cast<TZQObj *>(m); }

bool IsComplexValue(const TZQObj *v) { return v->Kind() == ZQObjComplex && !zqIsZero(&v->Complex()->im); }

// Makes the matrix in the slot one of its own of at least rows x cols (a vector: cols elements),
// complex when asked. Returns 0 or an error code.
Errors OwnMatrix(TZQMatrice **slot, long rows, long cols, bool complex) {
  TZQMatrice *m = *slot;
  const long addRows = m->dims == 1 ? 0 : (rows > m->rows ? rows - m->rows : 0);
  const long addCols = cols > m->cols ? cols - m->cols : 0;
  if (addRows * addCols > MaxGrowthArea) return ERInsufisantMemory;
  if (addRows > 0 || addCols > 0) {
    TZQMatrice *grown = nullptr;
    const Errors e = m->dims == 1 ? MatGrow(m, addCols, 0, 0, 0, &grown) : MatGrow(m, addRows, 0, addCols, 0, &grown);
    if (e > ERInexact) return e;
    grown->type = uint8_t(grown->type | (m->type & ZQObjDMS));
    AccessPut(reinterpret_cast<TZQObj **>(slot), AsObj(grown));
  } else {
    TZQObj *own = AccessOwn(reinterpret_cast<TZQObj **>(slot));
    if (own->IsError()) return own->Error()->Code();
  }
  if (complex) return TZQObj::MatrixToComplex(slot);
  return ERNone;
}

TZQObj *Failure(Errors e) { return TZQObj::NewError(e); }

TZQObj *StoElement(TZQMatrice **slot, const TZQObj *value, long long r, long long c) {
  if (!AccessIsNumber(value)) return ZQStaticError(ERBadArguementType);
  if (r < 1) return ZQStaticError(ERInvalidInput);
  const bool vector = (*slot)->dims == 1;
  if (vector && c != 1) return ZQStaticError(ERInvalidInput);
  const long rows = vector ? 1 : long(r);
  const long cols = vector ? long(r) : long(c);
  const Errors e = OwnMatrix(slot, rows, cols, IsComplexValue(value));
  if (e != ERNone) return Failure(e);
  ZQ_Complex z;
  value->GetComplex(&z);
  TZQMatrice *m = *slot;
  m->put(vector ? long(r - 1) : long((r - 1) * m->cols + (c - 1)), &z);
  return AsObj(m);
}

// Writes a vector or one-row matrix as row r (r > 0) or column -r (r < 0).
TZQObj *StoLine(TZQMatrice **slot, const TZQObj *value, long long r) {
  if (value->Kind() != ZQObjMatrix || value->Matrix()->rows != 1) return ZQStaticError(ERBadArguementType);
  const TZQMatrice *v = value->Matrix();
  const bool row = r > 0;
  const long line = long(row ? r : -r);
  const long length = v->cols;
  const Errors e = OwnMatrix(slot, row ? line : length, row ? length : line, v->IsComplex());
  if (e != ERNone) return Failure(e);
  TZQMatrice *m = *slot;
  const long span = row ? m->cols : m->rows;
  const uint64_t zero[2] = {0, 0};
  for (long i = 0; i < span; ++i) {
    const long at = row ? (line - 1) * m->cols + i : i * m->cols + (line - 1);
    if (i < length) {
      m->Move(at, v, i);
    } else {
      m->putpc(at, zero);
    }
  }
  return AsObj(m);
}

// The numbers of a list (each a real, an integer or a complex) as row r of m.
bool FillRow(TZQMatrice *m, long r, const TZQObj *list) {
  for (long c = 0; c < list->List()->Length(); ++c) {
    ZQ_Complex z;
    if (!AccessIsNumber(list->List()->Item(c))) return false;
    list->List()->Item(c)->GetComplex(&z);
    m->put(r, c, &z);
  }
  return true;
}

// A matrix made from a number, a list of numbers, or a list of equally long lists of numbers.
TZQObj *MatrixFromValue(const TZQObj *value, long dims) {
  if (AccessIsNumber(value)) {
    ZQ_Complex z;
    value->GetComplex(&z);
    TZQMatrice *m = MatNew(dims == 1 ? 1 : 2, 1, 1, 1, IsComplexValue(value));
    if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
    m->put(0, &z);
    return TZQObj::FromMatrix(m);
  }
  if (value->Kind() != ZQObjList || value->length == 0) return ZQStaticError(ERBadArguementType);
  const TZQObj::SList *list = value->List();
  const bool nested = list->Item(0)->Kind() == ZQObjList;
  const long rows = nested ? list->Length() : 1;
  const long cols = nested ? list->Item(0)->List()->Length() : list->Length();
  bool complex = false;
  for (long r = 0; r < rows; ++r) {
    const TZQObj *row = nested ? list->Item(r) : value;
    if (row->Kind() != ZQObjList || row->List()->Length() != cols) return ZQStaticError(ERBadArguementType);
    for (long c = 0; c < cols; ++c) {
      const TZQObj *e = row->List()->Item(c);
      if (!AccessIsNumber(e)) return ZQStaticError(ERBadArguementType);
      complex = complex || IsComplexValue(e);
    }
  }
  if (rows * cols > AccessMaxVector) return ZQStaticError(ERInsufisantMemory);
  TZQMatrice *m = MatNew(nested ? 2 : 1, rows, cols, 1, complex);
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long r = 0; r < rows; ++r) FillRow(m, r, nested ? list->Item(r) : value);
  return TZQObj::FromMatrix(m);
}

TZQObj *StoWholeMatrix(TZQMatrice **slot, const TZQObj *value, long dims) {
  TZQObj *stored = nullptr;
  if (value->Kind() == ZQObjMatrix) {
    stored = const_cast<TZQObj *>(value);
    const TZQMatrice *v = value->Matrix();
    const bool reshape = dims != 0 && dims != v->dims && (dims == 2 || v->rows == 1);
    if (reshape) {
      // A held value is not changed under its other holders.
      if (stored->refCount != 0) stored = TZQObj::New(value);
      if (stored->IsError()) return stored;
      stored->Matrix()->dims = int32_t(dims);
    }
  } else {
    stored = MatrixFromValue(value, dims);
    if (stored->IsError()) return stored;
  }
  AccessPut(reinterpret_cast<TZQObj **>(slot), stored);
  return stored;
}

}  // namespace

TZQObj *DoStoOnMatrix(TZQMatrice **slot, const TZQObj *value, const TZQObj **idx, long n, long dims) {
  if (n == 0) return StoWholeMatrix(slot, value, dims);
  if (n > 2) return ZQStaticError(ERBadArguementCount);
  long long r = 0, c = 1;
  if (!AccessIntegral(idx[0], &r) || r == 0 || r > AccessMaxIndex || r < -AccessMaxIndex)
    return ZQStaticError(ERInvalidInput);
  if (n == 2 && (!AccessIntegral(idx[1], &c) || c < 1 || c > AccessMaxIndex)) return ZQStaticError(ERInvalidInput);
  if (n == 2 || (*slot)->dims == 1) return StoElement(slot, value, r, c);
  return StoLine(slot, value, r);
}
