// SUB and REPLACE: a part of a vector, matrix or list, and an overwritten copy of a string,
// vector, matrix or list. Neither stores back.
#include <algorithm>
#include <cwchar>

#include "builtins/matrix_internal.h"
#include "runtime/wstring_search.h"

namespace {

// Most elements a REPLACE result on a matrix may have: 141 by 141 (19881) fits, 142 by 141 (20022)
// does not.
constexpr long EditMaxElements = 19999;

TZQObj *Invalid() { return TZQObj::NewError(ERInvalidInput); }

// A 1-based bound of a part: integral and at least 1.
bool Bound(const TZQObj *o, long long *out) { return MatInteger(o, out) && *out >= 1; }

// Corners past the edge are pulled back to it rather than refused, so on a 3 by 3 matrix {2,2} to
// {9,9} gives the 2 by 2 part at the bottom right. Corners still in the wrong order after that are
// an error. A vector takes plain numbers as bounds, its row bounds staying at 1.
TZQObj *SubMatrix(const TZQObj **args) {
  const TZQMatrice *m = args[0]->Matrix();
  long long r1 = 1;
  long long c1;
  long long r2 = 1;
  long long c2;
  if (m->dims == 1) {
    if (!Bound(args[1], &c1) || !Bound(args[2], &c2)) return Invalid();
  } else if (!MatIntegerPair(args[1], &r1, &c1) || !MatIntegerPair(args[2], &r2, &c2) || r1 < 1 || c1 < 1 || r2 < 1 ||
             c2 < 1) {
    return Invalid();
  }
  r1 = std::min<long long>(r1, m->rows);
  r2 = std::min<long long>(r2, m->rows);
  c1 = std::min<long long>(c1, m->cols);
  c2 = std::min<long long>(c2, m->cols);
  if (r2 < r1 || c2 < c1) return Invalid();
  const long rows = long(r2 - r1 + 1);
  const long cols = long(c2 - c1 + 1);
  TZQMatrice *r = MatNew(m->dims, rows, cols, 1, m->IsComplex());
  if (r == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  for (long i = 0; i < rows; ++i) {
    for (long j = 0; j < cols; ++j) r->Move(i, j, m, long(r1 - 1) + i, long(c1 - 1) + j);
  }
  return ArithMatrixResult(ERNone, &r);
}

// Unlike in SubMatrix, an end before the start gives an empty list, not an error. With 5 elements,
// 4 to 9 is clamped to 4 to 5 and takes two elements from index 3; 7 to 9 is clamped to 5 to 5 and
// yields the last one.
TZQObj *SubList(const TZQObj **args) {
  unsigned long long start;
  unsigned long long end;
  if (!args[1]->GetInteger(&start, false) || !args[2]->GetInteger(&end, false) || start == 0 || end == 0) {
    return Invalid();
  }
  const TZQObj::SList *list = args[0]->List();
  const unsigned long long length = (unsigned long long)list->Length();
  // An empty list has no position to clamp to: start would become 0 and start - 1 would wrap
  // around, so the list is returned as it is.
  if (length == 0) return const_cast<TZQObj *>(args[0]);
  start = std::min(start, length);
  end = std::min(end, length);
  if (end < start) return TZQObj::NewList(0L);
  return TZQObj::NewList(list->Items() + (start - 1), long(end - start + 1), -1);
}

// REPLACE on a string from a position: the characters of new cover those of the string from start
// on, with blanks where the string is shorter than start.
TZQObj *ReplaceAt(const TZQObj::SString *s, long long start, const TZQObj::SString *with) {
  const long length = long(s->length);
  // Writing past the end lengthens the string: "X" put at 5 into "AB" needs max(2, 4 + 1) = 5
  // characters and gives "AB", two blanks and "X".
  const long long total = std::max<long long>(length, start - 1 + with->length);
  if (total > ZQObjMaxStringLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *r = TZQObj::NewString(long(total));
  if (r->IsError()) return r;
  wchar_t *out = r->String()->Text();
  for (long i = 0; i < total; ++i) out[i] = i < length ? s->Text()[i] : L' ';
  wmemcpy(out + (start - 1), with->Text(), with->length);
  return r;
}

// REPLACE on a string of every occurrence of what, from the left and without overlapping.
TZQObj *ReplaceText(const TZQObj::SString *s, const TZQObj::SString *what, const TZQObj::SString *with) {
  // This pass only measures, adding the kept stretch before each match and the length of its
  // replacement. It must step exactly as the copying pass below, or the buffer would not fit.
  // Replacing "AA" by "B" in "AAA" counts 0 + 1 and then the 1 left over, for "BA".
  long long total = 0;
  for (const wchar_t *p = s->Text();;) {
    const wchar_t *hit = wcsstr2(p, what->Text());
    if (hit == nullptr) {
      total += s->Text() + s->length - p;
      break;
    }
    total += (hit - p) + with->length;
    p = hit + what->length;
  }
  if (total > ZQObjMaxStringLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *r = TZQObj::NewString(long(total));
  if (r->IsError()) return r;
  wchar_t *out = r->String()->Text();
  for (const wchar_t *p = s->Text();;) {
    const wchar_t *hit = wcsstr2(p, what->Text());
    const wchar_t *stop = hit != nullptr ? hit : s->Text() + s->length;
    out = wmemcpy(out, p, size_t(stop - p)) + (stop - p);
    if (hit == nullptr) break;
    out = wmemcpy(out, with->Text(), with->length) + with->length;
    // The search goes on behind the match in the source, so inserted text is never searched again.
    p = hit + what->length;
  }
  return r;
}

TZQObj *ReplaceString(const TZQObj **args) {
  if (args[2]->Kind() != ZQObjString) return Invalid();
  const TZQObj::SString *s = args[0]->String();
  const TZQObj::SString *with = args[2]->String();
  if (args[1]->Kind() == ZQObjString) {
    // An empty search text could match without moving p forward, and the loops of ReplaceText
    // would then not end.
    if (args[1]->String()->length == 0) return Invalid();
    return ReplaceText(s, args[1]->String(), with);
  }
  long long start;
  if (!Bound(args[1], &start)) return Invalid();
  return ReplaceAt(s, start, with);
}

TZQObj *ReplaceMatrix(const TZQObj **args) {
  const TZQMatrice *m = args[0]->Matrix();
  long long row = 1;
  long long col;
  if (m->dims == 1) {
    if (!Bound(args[1], &col) || col > m->cols) return Invalid();
  } else if (!MatIntegerPair(args[1], &row, &col) || row < 1 || col < 1 || row > m->rows || col > m->cols) {
    return Invalid();
  }
  if (args[2]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERBadArguementType);
  const TZQMatrice *with = args[2]->Matrix();
  const long withRows = m->dims == 1 ? 1 : with->rows;
  // The position must lie inside the matrix, but the replacement may run over its edge: 2 by 2 put
  // at {3,3} of a 3 by 3 matrix gives max(3, 2 + 2) = 4 rows and as many columns. Elements that
  // neither matrix covers stay as MatNew made them.
  const long rows = std::max<long>(m->rows, long(row - 1) + withRows);
  const long cols = std::max<long>(m->cols, long(col - 1) + with->cols);
  if (static_cast<long long>(rows) * cols > EditMaxElements) {
    return TZQObj::NewError(ERInsufisantMemory);
  }
  TZQMatrice *r = MatNew(m->dims, rows, cols, 1, m->IsComplex() || with->IsComplex());
  if (r == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  for (long i = 0; i < m->rows; ++i) {
    for (long j = 0; j < m->cols; ++j) r->Move(i, j, m, i, j);
  }
  // Runs after the copy of m so that the replacement wins where the two overlap.
  for (long i = 0; i < withRows; ++i) {
    for (long j = 0; j < with->cols; ++j) r->Move(long(row - 1) + i, long(col - 1) + j, with, i, j);
  }
  return ArithMatrixResult(ERNone, &r);
}

TZQObj *ReplaceList(const TZQObj **args) {
  long long start;
  if (!MatInteger(args[1], &start) || start < 1 || args[2]->Kind() != ZQObjList) return Invalid();
  const TZQObj::SList *list = args[0]->List();
  const TZQObj::SList *with = args[2]->List();
  // A start past the end changes nothing, so the code below never has a gap between the old
  // elements and the new ones.
  if (start > list->Length()) return const_cast<TZQObj *>(args[0]);
  const long total = std::max<long>(list->Length(), long(start - 1) + with->Length());
  if (total > ZQObjMaxListLength) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *r = TZQObj::NewList(list->Items(), total, list->Length());
  if (r->IsError()) return r;
  TZQObj **items = r->List()->Items();
  for (long k = 0; k < with->Length(); ++k) {
    TZQObj *item = with->Item(k);
    // The new reference is taken before the old one is dropped, because both can be the same
    // object, as when a list is replaced by itself from position 1.
    item->IncRef();
    TZQObj::Release(items[start - 1 + k]);
    items[start - 1 + k] = item;
  }
  return r;
}

}  // namespace

// Strings are refused here, while CallREPLACE takes them.
TZQObj *CallSUB(const TZQVarFuncDef *, const TZQObj **args, long) {
  switch (args[0]->Kind()) {
    case ZQObjMatrix:
      return SubMatrix(args);
    case ZQObjList:
      return SubList(args);
    default:
      return TZQObj::NewError(ERBadArguementType);
  }
}

TZQObj *CallREPLACE(const TZQVarFuncDef *, const TZQObj **args, long) {
  switch (args[0]->Kind()) {
    case ZQObjString:
      return ReplaceString(args);
    case ZQObjMatrix:
      return ReplaceMatrix(args);
    case ZQObjList:
      return ReplaceList(args);
    default:
      return TZQObj::NewError(ERBadArguementType);
  }
}
