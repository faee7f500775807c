// Real and complex matrices and vectors of decimal reals, and the algorithms on them.
//
// A TZQMatrice is one malloc block: a 16-byte header that doubles as the calculator object header
// (reference count, type byte, dimension count, rows, columns) followed by the elements as packed
// 64-bit reals in row-major order. A complex matrix keeps two words an element, real part first.
// A vector is a one-row matrix whose dimension count is 1.
//
// Routines that make a matrix take a pointer to the result pointer: null makes the routine
// allocate the result (38 when memory runs out); a supplied matrix is checked for its shape and
// complexness (57 when they differ) and overwritten. The result pointer must not name an input.
// After a later failure the result stays in *out for the caller to release, unless the routine
// says otherwise.
// Routines with a clean flag snap results whose trailing digits are round-off noise (see
// MatGetMagnitude).
#pragma once

#include <cstdint>

#include "decimal/complex.h"
#include "decimal/zqreal.h"

struct TZQMatrice_H;

// Type byte values: object kind 4 (matrix), heap-owned, and bit 0x80 for complex elements.
enum : uint8_t {
  MatTypeReal = 0x14,
  MatTypeComplex = 0x94,
  MatTypeComplexBit = 0x80,
};

// The clean-up threshold that switches the clean-up off.
inline constexpr long long MatNoCleanup = -0x40000000LL;

struct TZQMatrice {
  uint16_t refCount;  // object reference count; 0 when made by MatNew
  uint8_t type;       // MatTypeReal or MatTypeComplex, plus display flags of the object layer
  uint8_t reserved;
  int32_t dims;  // 1 for a vector, 2 for a matrix
  int32_t rows;  // always 1 for a vector
  int32_t cols;  // the length of a vector

  bool IsComplex() const { return (type & MatTypeComplexBit) != 0; }
  // Number of elements.
  long Count() const { return long(rows) * long(cols); }
  // Number of packed words: twice the element count for a complex matrix.
  long WordCount() const { return IsComplex() ? 2 * Count() : Count(); }
  uint64_t *Words() { return reinterpret_cast<uint64_t *>(this + 1); }
  const uint64_t *Words() const { return reinterpret_cast<const uint64_t *>(this + 1); }

  // Sets every packed word to zero.
  void init();
  // Rounds every element of a working matrix to 12 digits and packs it into this matrix; false,
  // and nothing written, when rows, columns or complexness differ.
  bool copy(const TZQMatrice_H *h);

  // The element unpacked, its real part carrying the complex mark; a real element gets a zero
  // imaginary part. Indexes are not checked.
  Errors get(long row, long col, ZQ_Complex *out) const;
  Errors get(long index, ZQ_Complex *out) const;
  // Packs both parts (rounding to 12 digits); a real matrix keeps only the real part.
  Errors put(long row, long col, const ZQ_Complex *in);
  Errors put(long index, const ZQ_Complex *in);
  // The element's packed words: real, then imaginary (the packed zero for a real matrix).
  void getpc(long row, long col, uint64_t *words) const;
  void getpc(long index, uint64_t *words) const;
  // Stores two packed words; a real matrix keeps only the first.
  void putpc(long row, long col, const uint64_t *words);
  void putpc(long index, const uint64_t *words);
  // The address of the element's first packed word, for writing in place.
  uint64_t *putpc(long row, long col);
  uint64_t *putpc(long index);
  // Copies one packed element of src without unpacking; a real source gives a zero imaginary word.
  void Move(long row, long col, const TZQMatrice *src, long srcRow, long srcCol);
  void Move(long index, const TZQMatrice *src, long srcIndex);

  // Exchange two rows or two columns in place.
  void LineSwap(long a, long b);
  void ColSwap(long a, long b);
};
static_assert(sizeof(TZQMatrice) == 16, "the matrix header is 16 bytes");

// The unpacked working form: the same header, then rows x columns zqreal (pairs for complex).
struct TZQMatrice_H {
  uint16_t refCount;
  uint8_t type;
  uint8_t reserved;
  int32_t dims;
  int32_t rows;
  int32_t cols;

  bool IsComplex() const { return (type & MatTypeComplexBit) != 0; }
  long Count() const { return long(rows) * long(cols); }
  zqreal *Reals() { return reinterpret_cast<zqreal *>(this + 1); }
  const zqreal *Reals() const { return reinterpret_cast<const zqreal *>(this + 1); }

  // The element with the complex mark (zero imaginary part for a real matrix).
  Errors get(long row, long col, ZQ_Complex *out) const;
  Errors get(long index, ZQ_Complex *out) const;
  // Stores the element; a real matrix keeps only the real part.
  Errors put(long row, long col, const ZQ_Complex *in);
  Errors put(long index, const ZQ_Complex *in);
  // The element packed (rounding to 12 digits); imaginary word 0 for a real matrix.
  void getpc(long row, long col, uint64_t *words) const;
  void getpc(long index, uint64_t *words) const;
  // Unpacks two packed words into the element; a real matrix keeps only the first.
  void putpc(long row, long col, const uint64_t *words);
  void putpc(long index, const uint64_t *words);

  void LineSwap(long a, long b);
  void ColSwap(long a, long b);
};
static_assert(sizeof(TZQMatrice_H) == 16, "the working matrix header is 16 bytes");

// ---- Allocation and copies (matrix_alloc.cpp) -------------------------------------------------------

// A new matrix, or null when memory runs out (also for negative or oversized shapes). A dimension
// count of 1 forces one row; zero rows or columns make a 1 x 1 matrix with init raised to 1.
// init <= 0 leaves the elements unset, 1 fills them with zeros, 2 also puts ones on the diagonal.
TZQMatrice *MatNew(long dims, long rows, long cols, long init, bool complex);
// Frees a matrix; null is ignored.
void MatOld(TZQMatrice *m);
// A byte-for-byte heap copy, or null.
TZQMatrice *MatCopy(const TZQMatrice *m);
// A working copy with every element unpacked, or null. Released with free.
TZQMatrice_H *MatCopy_H(const TZQMatrice *m);
// Turns a square matrix into the identity.
void MatIdnt(TZQMatrice *m);

// ---- Reshaping (matrix_reshape.cpp) -----------------------------------------------------------------

// Inserts zero rows r1..r2-1 (r2 of 0 appends r1 rows) and zero columns c1..c2-1 likewise. For a
// vector (r1, r2) is the element range and c1, c2 must be 0 (24 otherwise). *out is overwritten.
Errors MatGrow(const TZQMatrice *m, long r1, long r2, long c1, long c2, TZQMatrice **out);
// Removes rows r1..r2-1 and columns c1..c2-1; -1 as a first index removes nothing on that axis,
// indexes beyond the size are clamped. For a vector (r1, r2) is the element range and c1, c2 must
// each be -1 or 0 (24 otherwise). Nothing left gives a 1 x 1 zero matrix. *out is overwritten.
Errors MatDel(const TZQMatrice *m, long r1, long r2, long c1, long c2, TZQMatrice **out);

// ---- Element-wise arithmetic (matrix_elementwise.cpp, matrix_addition.cpp) -----------------------

Errors MatChs(const TZQMatrice *m, TZQMatrice **out);
// Every element times r; element errors are not reported.
Errors MatMulr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out);
// Every element times z into a complex result.
Errors MatMulc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out);
// Every element divided by r; an element error of 2 or more ends the routine with that code (an
// allocated result is then released and *out set to null; a supplied one stays with the caller).
Errors MatDivr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out);
Errors MatDivc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out);
Errors MatAdd(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out);
Errors MatSub(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out);
// e + r, e - r (sub), or r - e (sub and rev) for every element e.
Errors MatAddR(const TZQMatrice *m, const zqreal *r, TZQMatrice **out, bool sub, bool rev);
Errors MatAddC(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out, bool sub, bool rev);
// Floored modulo of every element of a real matrix; a zero divisor gives 4.
Errors MatMod(const TZQMatrice *m, const zqreal *d, TZQMatrice **out);

// ---- Comparison, transposition and reductions (matrix_reduce.cpp, matrix_norm.cpp) ---------------

bool MatEQ(const TZQMatrice *a, const TZQMatrice *b);
Errors MatTrn(const TZQMatrice *m, TZQMatrice **out);
Errors MatTrace(const TZQMatrice *m, zqreal *out);
Errors MatTracec(const TZQMatrice *m, ZQ_Complex *out);
Errors MatDot(const TZQMatrice *a, const TZQMatrice *b, zqreal *out);
Errors MatDotc(const TZQMatrice *a, const TZQMatrice *b, ZQ_Complex *out);
Errors MatCross(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out);
// The Frobenius norm.
Errors MatAbs(const TZQMatrice *m, zqreal *out);
// The largest column sum and the largest row sum of absolute values.
Errors MatColNorm(const TZQMatrice *m, zqreal *out);
Errors MatRowNorm(const TZQMatrice *m, zqreal *out);

// ---- Text (matrix_print.cpp) ----------------------------------------------------------------------

// One-line text "[[a, b],[c, d]]" ("C" first for complex) into a buffer with room for it.
Errors Matprint(const TZQMatrice *m, wchar_t *out);

// ---- Round-off clean-up (matrix_cleanup.cpp) -----------------------------------------------------

// The clean-up threshold of a matrix: when enabled and all non-zero elements lie within five
// decades, the largest exponent minus 11; otherwise MatNoCleanup.
long long MatGetMagnitude(const TZQMatrice *m, bool enable);
// Snaps x with threshold t (below t: zero; digits 8-10 all 9 or all 0: rounded to 7 digits) and
// packs it.
uint64_t MatNumberFudge(const zqreal *x, long long t);
// Rounds both parts of z in place to 12 digits, snaps them and writes two packed words.
void MatNumberFudgec(ZQ_Complex *z, long long t, uint64_t *words);
// Rounds both parts of z in place to 12 digits, snaps them and writes them to dest (two zqreal).
void MatNumberFudgec(ZQ_Complex *z, long long t, zqreal *dest);

// ---- Products, quotients and powers (matrix_product.cpp, matrix_power.cpp) -----------------------

Errors MatMul(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out, bool clean);
// inverse(b) x a.
Errors MatDiv(const TZQMatrice *a, const TZQMatrice *b, TZQMatrice **out, bool clean);
// Integer powers of a square matrix; negative powers go through the inverse. On a failure an
// allocated result is released and *out set to null; a supplied one stays with the caller.
Errors MatPow(const TZQMatrice *m, const zqreal *p, TZQMatrice **out, bool clean);

// ---- Inverse and determinants (matrix_inverse.cpp, matrix_det.cpp) ------------------------------

// Gauss-Jordan inverse; 4 for a singular matrix (the partial result stays in *out).
Errors MatInv(const TZQMatrice *m, TZQMatrice **out, bool clean);
// The row of the pivot of column c (largest re^2 + im^2 from row c on, later rows winning ties);
// the pivot value goes to *pivot.
long MatPivotc(const TZQMatrice *w, ZQ_Complex *pivot, long c);
Errors MatDet(const TZQMatrice *m, zqreal *out, bool clean);
// The determinant of the trailing block of w that starts at row and column first (1 to 3 rows).
Errors MatDetSmall(const TZQMatrice *w, zqreal *out, long first);
Errors MatDetc(const TZQMatrice *m, ZQ_Complex *out, bool clean);

// ---- Reduced row echelon form (matrix_rref.cpp) --------------------------------------------------

// 27 when the matrix cannot be reduced along its diagonal: zero rows are moved down and the partial
// result is kept when keep is set or the result was supplied, else released with *out set to null.
Errors MatRREF(const TZQMatrice *m, TZQMatrice **out, bool clean, bool keep);
