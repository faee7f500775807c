// Recall of elements, ranges, rows, columns, characters and bit fields.
#include "objects/eval/access.h"
#include "objects/eval/access_internal.h"
#include "objects/core/object_internal.h"

namespace {

// Compares addresses, so the caller must pass the shared static error itself to say that there is
// no fallback.
bool HasFallback(const TZQObj *fallback) { return fallback != ZQStaticError(ERInvalidInput); }

bool IsPair(const TZQObj *o) { return o->Kind() == ZQObjList && o->length == 2; }

// The first index is a bit position counted from 0 at the low end, the second a width that
// defaults to 1. From the word 180, position 2 and width 3 give 180 >> 2 = 45, and 45 & 7 = 5. The
// result keeps the bit size and base of the source.
TZQObj *RclBits(TZQObj *obj, const TZQObj **idx, long n, TZQObj *fallback) {
  if (n != 1 && n != 2) return ZQStaticError(ERInvalidInput);
  long long p = 0, w = 1;
  if (!AccessTruncated(idx[0], &p) || (n == 2 && !AccessTruncated(idx[1], &w))) return fallback;
  if (p < 0) return ZQStaticError(ERInvalidInput);
  const TZQObj::SInt *i = obj->Int();
  // Shifting a 64-bit word by 64 or more is undefined in C++, hence the explicit zero. For the
  // same reason the mask below is built only for widths under 64; a larger width keeps the whole
  // field.
  uint64_t field = p >= 64 ? 0 : i->word >> p;
  if (w <= 0) field = 0;
  if (w > 0 && w < 64) field &= (uint64_t(1) << w) - 1;
  return TZQObj::NewInt((long long)field, i->Bits(), i->Base());
}

// One index gives the character's code as a real; two give a substring by start and count. A start
// outside the text gives the fallback, but a bad count is an error.
TZQObj *RclString(TZQObj *obj, const TZQObj **idx, long n, TZQObj *fallback) {
  if (n != 1 && n != 2) return ZQStaticError(ERInvalidInput);
  long long k = 0;
  const long length = long(obj->length);
  if (!AccessTruncated(idx[0], &k) || k < 1 || k > length) return fallback;
  const wchar_t *text = obj->String()->Text();
  if (n == 1) return TZQObj::NewReal((unsigned long)uint32_t(text[k - 1]));
  long long count = 0;
  if (!AccessTruncated(idx[1], &count) || count < 0) return ZQStaticError(ERInvalidInput);
  // Clamps the count to what is left of the text: from "HELLO", start 4 and count 10 leave 5 - 4 +
  // 1 = 2 characters, "LO".
  if (count > length - k + 1) count = length - k + 1;
  return TZQObj::NewString(text + k - 1, long(count));
}

// Elements a..b of a list (1-based), or the fallback.
TZQObj *RclListRange(const TZQObj *list, const TZQObj *range, TZQObj *fallback) {
  long long a = 0, b = 0;
  if (!AccessIntegral(range->List()->Item(0), &a) || !AccessIntegral(range->List()->Item(1), &b))
    return ZQStaticError(ERBadArguementType);
  const long length = list->List()->Length();
  if (a < 1) return fallback;
  // Must come before the end is clamped. On a list of three, {5,9} gives an empty list here; after
  // clamping it would be 5..3 and give the fallback. {2,9} is cut to 2..3, and {3,2} gives the
  // fallback.
  if (a > length) return TZQObj::NewList();
  if (b > length) b = length;
  if (a > b) return fallback;
  return TZQObj::NewList(list->List()->Items() + (a - 1), long(b - a + 1), -1);
}

// A vector of the elements a..b of a vector.
TZQObj *RclVectorRange(const TZQMatrice *m, const TZQObj *range, TZQObj *fallback) {
  // Unlike list ranges, these ends are truncated rather than required to be integral, and a start
  // past the last element gives the fallback, not an empty result.
  long long a = 0, b = 0;
  if (!AccessTruncated(range->List()->Item(0), &a) || !AccessTruncated(range->List()->Item(1), &b))
    return ZQStaticError(ERBadArguementType);
  if (b > m->cols) b = m->cols;
  if (a < 1 || a > b) return fallback;
  TZQMatrice *r = MatNew(1, 1, long(b - a + 1), 0, m->IsComplex());
  if (r == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long i = 0; i < r->cols; ++i) r->Move(i, m, long(a - 1 + i));
  return TZQObj::FromMatrix(r);
}

// Rows r1..r2 and columns c1..c2 (1-based, ends clamped) of a matrix.
TZQObj *RclBlock(const TZQMatrice *m, long long r1, long long c1, long long r2, long long c2, TZQObj *fallback) {
  // Only the upper ends are clamped: rows 2..9 of a three-row matrix become 2..3, while a start
  // below 1 or past the end gives the fallback.
  if (r2 > m->rows) r2 = m->rows;
  if (c2 > m->cols) c2 = m->cols;
  if (r1 < 1 || c1 < 1 || r1 > r2 || c1 > c2) return fallback;
  TZQMatrice *r = MatNew(2, long(r2 - r1 + 1), long(c2 - c1 + 1), 0, m->IsComplex());
  if (r == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long i = 0; i < r->rows; ++i)
    for (long j = 0; j < r->cols; ++j) r->Move(i, j, m, long(r1 - 1 + i), long(c1 - 1 + j));
  return TZQObj::FromMatrix(r);
}

TZQObj *RclMatrixRange(const TZQMatrice *m, const TZQObj *range, TZQObj *fallback) {
  if (m->dims == 1) return RclVectorRange(m, range, fallback);
  const TZQObj *from = range->List()->Item(0);
  const TZQObj *to = range->List()->Item(1);
  // The column defaults serve the plain form: {2,3} takes rows 2 to 3 in full, and {{1,2},{2,3}}
  // takes rows 1 to 2 of columns 2 to 3. A pair mixed with a number fails the numeric test and is
  // a type error.
  long long r1 = 0, c1 = 1, r2 = 0, c2 = m->cols;
  if (IsPair(from) && IsPair(to)) {
    if (!AccessTruncated(from->List()->Item(0), &r1) || !AccessTruncated(from->List()->Item(1), &c1) ||
        !AccessTruncated(to->List()->Item(0), &r2) || !AccessTruncated(to->List()->Item(1), &c2))
      return ZQStaticError(ERBadArguementType);
  } else if (!AccessTruncated(from, &r1) || !AccessTruncated(to, &r2)) {
    return ZQStaticError(ERBadArguementType);
  }
  return RclBlock(m, r1, c1, r2, c2, fallback);
}

// Row k (k > 0) or column -k (k < 0) of a matrix, as a vector.
TZQObj *RclLine(const TZQMatrice *m, long long k, TZQObj *fallback) {
  const bool row = k > 0;
  const long line = long(row ? k : -k) - 1;
  if (line >= (row ? m->rows : m->cols)) return fallback;
  const long n = row ? m->cols : m->rows;
  if (n > AccessMaxVector) return ZQStaticError(ERInsufisantMemory);
  TZQMatrice *r = MatNew(1, 1, n, 0, m->IsComplex());
  if (r == nullptr) return ZQStaticError(ERInsufisantMemory);
  // A vector is stored as a single row, so a column is laid out along row 0 as well.
  for (long i = 0; i < n; ++i) r->Move(0, i, m, row ? line : i, row ? i : line);
  return TZQObj::FromMatrix(r);
}

}  // namespace

TZQObj *DoRclOnMatrix(TZQMatrice *m, const TZQObj **idx, long n, TZQObj *fallback) {
  if (n == 0) return reinterpret_cast<TZQObj *>(m);
  if (n > 2) return ZQStaticError(ERBadArguementCount);
  // Tested before the index is read as a number, since a pair is a list and would end as a type
  // error.
  if (n == 1 && IsPair(idx[0])) return RclMatrixRange(m, idx[0], fallback);
  long long k = 0;
  if (!AccessIntegral(idx[0], &k)) return ZQStaticError(ERBadArguementType);
  // Bounds the first index before it is narrowed to long or negated. Zero names no row or column
  // and gives the fallback.
  if (k == 0 || k > AccessMaxIndex || k < -AccessMaxIndex) return fallback;
  if (n == 1) {
    if (m->dims != 1) return RclLine(m, k, fallback);
    if (k < 1 || k > m->cols) return fallback;
    return AccessElement(m, long(k - 1));
  }
  long long c = 0;
  if (!AccessIntegral(idx[1], &c)) return ZQStaticError(ERBadArguementType);
  if (c < 1) return fallback;
  // A vector takes a single index, so a second one is a count error. A second index below 1 has
  // already returned the fallback by then.
  if (m->dims != 2) return ZQStaticError(ERBadArguementCount);
  if (k < 1 || k > m->rows || c > m->cols) return fallback;
  // Elements are packed row by row: in a matrix of 3 columns, (2,3) is 1 * 3 + 2 = 5.
  return AccessElement(m, long((k - 1) * m->cols + (c - 1)));
}

// Each index goes one list deeper, and an item that is no list takes all the indexes left. For
// {1,{5,"AB"}} with 2,2,1 the walk reaches "AB" after two steps, and the last index gives 65, the
// code of A. The item returned is the one in the list, not a copy.
TZQObj *DoRclOnList(TZQObj *list, const TZQObj **idx, long n, TZQObj *fallback) {
  TZQObj *cur = list;
  for (long level = 0; level < n; ++level) {
    switch (cur->Kind()) {
      case ZQObjInt:
      case ZQObjString:
        return DoRclOnObj(cur, idx + level, n - level, fallback);
      case ZQObjMatrix:
        return DoRclOnMatrix(cur->Matrix(), idx + level, n - level, fallback);
      case ZQObjList:
        break;
      default:
        return ZQStaticError(ERBadArguementType);
    }
    const TZQObj *index = idx[level];
    // A range is accepted only as the last index; an earlier pair fails the integral test below
    // and is a type error.
    if (level == n - 1 && IsPair(index)) return RclListRange(cur, index, fallback);
    long long k = 0;
    if (!AccessIntegral(index, &k)) return ZQStaticError(ERBadArguementType);
    const long length = cur->List()->Length();
    if (k == 0) {
      // Index 0 means the last element, but only when the caller has no fallback. An empty list
      // has no last element, so it is an error.
      if (HasFallback(fallback)) return fallback;
      if (length == 0) return ZQStaticError(ERInvalidInput);
      k = length;
    }
    if (k < 0 || k > length) return fallback;
    cur = cur->List()->Item(long(k - 1));
  }
  return cur;
}

TZQObj *DoRclOnObj(TZQObj *obj, const TZQObj **idx, long n, TZQObj *fallback) {
  if (n == 0) return obj;
  switch (obj->Kind()) {
    case ZQObjInt:
      return RclBits(obj, idx, n, fallback);
    case ZQObjString:
      return RclString(obj, idx, n, fallback);
    case ZQObjList:
      return DoRclOnList(obj, idx, n, fallback);
    case ZQObjMatrix:
      return DoRclOnMatrix(obj->Matrix(), idx, n, fallback);
    default:
      return ZQStaticError(ERInvalidInput);
  }
}

TZQObj *DoRclOnTemporaryObj(TZQObj *obj, const TZQObj **idx, long n) {
  TZQObj *result = DoRclOnObj(obj, idx, n, ZQStaticError(ERInvalidInput));
  // The result may be part of obj or obj itself, so it is held across the deletion. The reference
  // is then dropped again, and the caller gets an object on which this function holds nothing.
  result->IncRef();
  obj->Delete();
  result->DecRef();
  return result;
}
