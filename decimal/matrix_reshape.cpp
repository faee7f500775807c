// Reshaping: inserting zero rows and columns, and removing rows and columns.
#include <cstdint>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"

namespace {

// One axis of an insertion: count new zero lines start at 'at'.
struct Insert {
  long at, count;
};

// (first, end) as MatGrow takes them: end of 0 appends 'first' lines after the last one. Negative
// indexes, a range that ends before it starts, and counts no header could hold are refused.
bool GrowAxis(long size, long first, long end, Insert *ins) {
  if (first < 0) return false;
  if (end == 0) {
    *ins = {size, first};
  } else {
    if (end < first) return false;
    *ins = {first, end - first};
  }
  return ins->count <= INT32_MAX;
}

// The old line that lands at new line i, or -1 for an inserted (or out of range) one.
long OldLine(long i, Insert ins, long size) {
  long old = i < ins.at ? i : i >= ins.at + ins.count ? i - ins.count : -1;
  return old < size ? old : -1;
}

// One axis of a removal: lines first..end-1 go.
struct Remove {
  long first, end;
};

// (first, end) as MatDel takes them: a first index of -1 removes nothing; both are clamped to the
// size and an empty range removes nothing.
bool DelAxis(long size, long first, long end, Remove *rm) {
  if (first == -1) {
    *rm = {0, 0};
    return true;
  }
  if (first < 0) return false;
  if (first > size) first = size;
  if (end > size) end = size;
  if (end < first) end = first;
  *rm = {first, end};
  return true;
}

long KeptLine(long i, Remove rm) { return i < rm.first ? i : i + (rm.end - rm.first); }

}  // namespace

Errors MatGrow(const TZQMatrice *m, long r1, long r2, long c1, long c2, TZQMatrice **out) {
  Insert rowIns{0, 0}, colIns{0, 0};
  if (m->dims == 1) {
    if (c1 != 0 || c2 != 0) return ERInvalidInput;
    if (!GrowAxis(m->cols, r1, r2, &colIns)) return ERInvalidInput;
  } else if (!GrowAxis(m->rows, r1, r2, &rowIns) || !GrowAxis(m->cols, c1, c2, &colIns)) {
    return ERInvalidInput;
  }
  TZQMatrice *r = MatNew(m->dims, m->rows + rowIns.count, m->cols + colIns.count, 1, m->IsComplex());
  if (!r) return ERInsufisantMemory;
  for (long i = 0; i < r->rows; ++i) {
    long oi = OldLine(i, rowIns, m->rows);
    if (oi < 0) continue;
    for (long j = 0; j < r->cols; ++j) {
      long oj = OldLine(j, colIns, m->cols);
      if (oj >= 0) r->Move(i, j, m, oi, oj);
    }
  }
  *out = r;
  return ERNone;
}

Errors MatDel(const TZQMatrice *m, long r1, long r2, long c1, long c2, TZQMatrice **out) {
  Remove rowRm{0, 0}, colRm{0, 0};
  if (m->dims == 1) {
    if ((c1 != -1 && c1 != 0) || (c2 != -1 && c2 != 0)) return ERInvalidInput;
    if (!DelAxis(m->cols, r1, r2, &colRm)) return ERInvalidInput;
  } else if (!DelAxis(m->rows, r1, r2, &rowRm) || !DelAxis(m->cols, c1, c2, &colRm)) {
    return ERInvalidInput;
  }
  long rows = m->rows - (rowRm.end - rowRm.first);
  long cols = m->cols - (colRm.end - colRm.first);
  // MatNew makes a 1 x 1 zero matrix when nothing remains.
  TZQMatrice *r = MatNew(m->dims, rows, cols, 0, m->IsComplex());
  if (!r) return ERInsufisantMemory;
  if (rows > 0 && cols > 0) {
    for (long i = 0; i < rows; ++i)
      for (long j = 0; j < cols; ++j) r->Move(i, j, m, KeptLine(i, rowRm), KeptLine(j, colRm));
  }
  *out = r;
  return ERNone;
}
