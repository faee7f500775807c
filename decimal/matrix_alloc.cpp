// Matrix allocation, copies, the identity, and the output convention shared by the routines.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

TZQMatrice *MatNew(long dims, long rows, long cols, long init, bool complex) {
  // This comes before the zero test, so a vector asked for with zero rows keeps its length; only
  // zero columns shrink it to one element.
  if (dims == 1) rows = 1;
  if (rows == 0 || cols == 0) {
    rows = cols = 1;
    if (init < 1) init = 1;
  }
  // The header keeps rows and columns as signed 32-bit numbers.
  if (rows < 0 || cols < 0 || rows > INT32_MAX || cols > INT32_MAX) return nullptr;
  // The byte count is built with overflow checks, because a wrapped product would allocate a block
  // smaller than the header's shape claims.
  size_t words = 0, bytes = 0;
  if (__builtin_mul_overflow(size_t(rows), size_t(cols), &words) ||
      __builtin_mul_overflow(words, complex ? size_t(16) : size_t(8), &bytes) ||
      __builtin_add_overflow(bytes, sizeof(TZQMatrice), &bytes))
    return nullptr;
  auto *m = static_cast<TZQMatrice *>(malloc(bytes));
  if (!m) return nullptr;
  m->refCount = 0;
  m->type = complex ? MatTypeComplex : MatTypeReal;
  m->reserved = 0;
  m->dims = int32_t(dims);
  m->rows = int32_t(rows);
  m->cols = int32_t(cols);
  // init works out its length from the type, rows and columns, so the header must be complete by
  // now.
  if (init >= 1) m->init();
  if (init == 2) {
    // The shorter side bounds the diagonal, so rectangular shapes work. Only the real word is set;
    // the imaginary word of a complex one is already zero.
    long n = rows < cols ? rows : cols;
    for (long r = 0; r < n; ++r) *m->putpc(r, r) = PZQ_1;
  }
  return m;
}

void MatOld(TZQMatrice *m) { free(m); }

TZQMatrice *MatCopy(const TZQMatrice *m) {
  size_t bytes = sizeof(TZQMatrice) + size_t(m->WordCount()) * sizeof(uint64_t);
  auto *c = static_cast<TZQMatrice *>(malloc(bytes));
  if (c) memcpy(c, m, bytes);
  return c;
}

TZQMatrice_H *MatCopy_H(const TZQMatrice *m) {
  long words = m->WordCount();
  auto *h = static_cast<TZQMatrice_H *>(malloc(sizeof(TZQMatrice_H) + size_t(words) * sizeof(zqreal)));
  if (!h) return nullptr;
  // Both headers have the same layout, so a single copy carries over shape, type flags and
  // reference count.
  memcpy(h, m, sizeof(TZQMatrice_H));
  const uint64_t *src = m->Words();
  zqreal *dst = h->Reals();
  for (long i = 0; i < words; ++i) {
    // malloc leaves the elements undefined, so the count is set explicitly.
    dst[i].refCount = 0;
    fUnpack(src[i], &dst[i]);
  }
  return h;
}

void TZQMatrice::init() { memset(Words(), 0, size_t(WordCount()) * sizeof(uint64_t)); }

bool TZQMatrice::copy(const TZQMatrice_H *h) {
  // The dimension count is not compared, so a vector accepts a one-row working matrix of equal
  // length.
  if (h->rows != rows || h->cols != cols || h->IsComplex() != IsComplex()) return false;
  long words = WordCount();
  const zqreal *src = h->Reals();
  uint64_t *dst = Words();
  // Packing rounds each element to 12 digits.
  for (long i = 0; i < words; ++i) dst[i] = fPack(&src[i]);
  return true;
}

// The loop is bounded by rows alone, unlike the diagonal in MatNew, so the matrix must have at
// least as many columns as rows.
void MatIdnt(TZQMatrice *m) {
  m->init();
  for (long r = 0; r < m->rows; ++r) *m->putpc(r, r) = PZQ_1;
}

namespace matx {

// *out must be null or a valid matrix on entry. Neither path clears the elements: a new matrix is
// unset and a supplied one keeps its old values, so the caller has to write each element.
Errors PrepareOut(TZQMatrice **out, long dims, long rows, long cols, bool complex, bool *allocated) {
  *allocated = false;
  if (*out) {
    const TZQMatrice *o = *out;
    if (o->dims != dims || o->rows != rows || o->cols != cols || o->IsComplex() != complex) return ERInvalidDimention;
    return ERNone;
  }
  *out = MatNew(dims, rows, cols, 0, complex);
  if (!*out) return ERInsufisantMemory;
  *allocated = true;
  return ERNone;
}

// Passes e through, so a failing routine can release and return in one statement. A supplied
// matrix is left untouched because it belongs to the caller.
Errors DropResult(TZQMatrice **out, bool allocated, Errors e) {
  if (allocated) {
    MatOld(*out);
    *out = nullptr;
  }
  return e;
}

}  // namespace matx
