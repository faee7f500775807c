// Element access and row and column exchange of packed and working matrices.
#include <utility>

#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

namespace {

// The low nibble 3 of the real part's type byte makes the pair read as a complex object.
void MarkComplex(ZQ_Complex *z) { z->re.type = uint8_t((z->re.type & 0xF0) | 3); }

// Exchanges two runs of n items.
template <typename T>
void SwapRuns(T *a, T *b, long n) {
  for (long i = 0; i < n; ++i) std::swap(a[i], b[i]);
}

}  // namespace

// ---- Packed matrix --------------------------------------------------------------------------------

Errors TZQMatrice::get(long row, long col, ZQ_Complex *out) const { return get(row * cols + col, out); }

// The index counts elements, not words: in a complex matrix with 3 columns, element (1, 2) has
// index 5 and occupies words 10 and 11. The returned code is always ERNone.
Errors TZQMatrice::get(long index, ZQ_Complex *out) const {
  const uint64_t *w = Words();
  if (IsComplex()) {
    fUnpack(w[2 * index], &out->re);
    fUnpack(w[2 * index + 1], &out->im);
  } else {
    fUnpack(w[index], &out->re);
    out->im = ZQ_0;
  }
  // The mark goes on last, once both parts are filled in, so that nothing written to the real part
  // can replace its type byte.
  MarkComplex(out);
  return ERNone;
}

Errors TZQMatrice::put(long row, long col, const ZQ_Complex *in) { return put(row * cols + col, in); }

// Both parts are packed even when the matrix is real, so in->im must hold a valid number; the pair
// overload of putpc then drops the second word.
Errors TZQMatrice::put(long index, const ZQ_Complex *in) {
  uint64_t words[2] = {fPack(&in->re), fPack(&in->im)};
  putpc(index, words);
  return ERNone;
}

void TZQMatrice::getpc(long row, long col, uint64_t *words) const { getpc(row * cols + col, words); }

void TZQMatrice::getpc(long index, uint64_t *words) const {
  const uint64_t *w = Words();
  if (IsComplex()) {
    words[0] = w[2 * index];
    words[1] = w[2 * index + 1];
  } else {
    words[0] = w[index];
    words[1] = PZQ_0;
  }
}

void TZQMatrice::putpc(long row, long col, const uint64_t *words) { putpc(row * cols + col, words); }

// The one-argument overload finds the address, and this one adds only the decision whether a
// second word exists. Writing w[1] in a real matrix would overwrite the next element, or run past
// the block at the last one.
void TZQMatrice::putpc(long index, const uint64_t *words) {
  uint64_t *w = putpc(index);
  w[0] = words[0];
  if (IsComplex()) w[1] = words[1];
}

uint64_t *TZQMatrice::putpc(long row, long col) { return putpc(row * cols + col); }

// The pointer leads into the matrix's own block and dies with it. A caller that writes only the
// first word of a complex element leaves the old imaginary word in place.
uint64_t *TZQMatrice::putpc(long index) { return Words() + (IsComplex() ? 2 * index : index); }

void TZQMatrice::Move(long row, long col, const TZQMatrice *src, long srcRow, long srcCol) {
  // Each index uses the column count of its own matrix, so source and destination may differ in
  // width.
  Move(row * cols + col, src, srcRow * src->cols + srcCol);
}

// Going through a pair of words lets the two matrices differ in complexness: real into complex
// gets a zero imaginary word, complex into real loses its imaginary part.
void TZQMatrice::Move(long index, const TZQMatrice *src, long srcIndex) {
  uint64_t words[2];
  src->getpc(srcIndex, words);
  putpc(index, words);
}

void TZQMatrice::LineSwap(long a, long b) {
  if (a == b) return;
  // The width is in words, so row a starts at word a * width: with 3 complex columns the width is
  // 6 and row 2 starts at word 12.
  long width = IsComplex() ? 2L * cols : long(cols);
  SwapRuns(Words() + a * width, Words() + b * width, width);
}

void TZQMatrice::ColSwap(long a, long b) {
  if (a == b) return;
  long size = IsComplex() ? 2 : 1;
  uint64_t *w = Words();
  // Elements of a column are not adjacent, so each row swaps one element of one or two words. For
  // columns 0 and 2 of a 3-column complex matrix, row 1 exchanges words 6 and 7 with 10 and 11.
  for (long r = 0; r < rows; ++r) SwapRuns(w + (r * cols + a) * size, w + (r * cols + b) * size, size);
}

// ---- Working matrix -------------------------------------------------------------------------------

Errors TZQMatrice_H::get(long row, long col, ZQ_Complex *out) const { return get(row * cols + col, out); }

Errors TZQMatrice_H::get(long index, ZQ_Complex *out) const {
  const zqreal *x = Reals();
  if (IsComplex()) {
    out->re = x[2 * index];
    out->im = x[2 * index + 1];
  } else {
    out->re = x[index];
    out->im = ZQ_0;
  }
  // The assignments above copy whole zqreal values, type byte included, so marking any earlier
  // would be undone.
  MarkComplex(out);
  return ERNone;
}

Errors TZQMatrice_H::put(long row, long col, const ZQ_Complex *in) { return put(row * cols + col, in); }

// Stores the value as it is, without the 12-digit rounding of the packed put, so digits beyond the
// twelfth survive between steps on a working matrix.
Errors TZQMatrice_H::put(long index, const ZQ_Complex *in) {
  zqreal *x = Reals();
  if (IsComplex()) {
    x[2 * index] = in->re;
    x[2 * index + 1] = in->im;
  } else {
    x[index] = in->re;
  }
  return ERNone;
}

void TZQMatrice_H::getpc(long row, long col, uint64_t *words) const { getpc(row * cols + col, words); }

// Packing rounds, so a value read here and written back through putpc can lose digits that get and
// put would keep.
void TZQMatrice_H::getpc(long index, uint64_t *words) const {
  const zqreal *x = Reals();
  if (IsComplex()) {
    words[0] = fPack(&x[2 * index]);
    words[1] = fPack(&x[2 * index + 1]);
  } else {
    words[0] = fPack(&x[index]);
    words[1] = PZQ_0;
  }
}

void TZQMatrice_H::putpc(long row, long col, const uint64_t *words) { putpc(row * cols + col, words); }

void TZQMatrice_H::putpc(long index, const uint64_t *words) {
  zqreal *x = Reals();
  if (IsComplex()) {
    fUnpack(words[0], &x[2 * index]);
    fUnpack(words[1], &x[2 * index + 1]);
  } else {
    fUnpack(words[0], &x[index]);
  }
}

void TZQMatrice_H::LineSwap(long a, long b) {
  if (a == b) return;
  long width = IsComplex() ? 2L * cols : long(cols);
  SwapRuns(Reals() + a * width, Reals() + b * width, width);
}

void TZQMatrice_H::ColSwap(long a, long b) {
  if (a == b) return;
  long size = IsComplex() ? 2 : 1;
  zqreal *x = Reals();
  for (long r = 0; r < rows; ++r) SwapRuns(x + (r * cols + a) * size, x + (r * cols + b) * size, size);
}
