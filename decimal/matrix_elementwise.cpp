// Element-wise negation, scaling by a real or complex number, and modulo. Every element is
// unpacked, computed and packed again (rounding to 12 digits), from the last element to the first.
#include "decimal/matrix.h"
#include "decimal/matrix_util.h"
#include "decimal/packed.h"

using namespace matx;

namespace {

// Runs step on the first count packed words of m, from the last to the first, and packs each
// result into the same word of dst. A step code of ERUnderflow or more ends the loop and is
// returned; lower codes are dropped.
template <typename Step>
Errors EachWord(const TZQMatrice *m, long count, uint64_t *dst, Step step) {
  const uint64_t *src = m->Words();
  for (long i = count - 1; i >= 0; --i) {
    zqreal x{};
    fUnpack(src[i], &x);
    const Errors e = step(&x);
    if (e >= ERUnderflow) return e;
    dst[i] = fPack(&x);
  }
  return ERNone;
}

// The same for the complex elements of m, from the last to the first, into out.
template <typename Step>
Errors EachComplex(const TZQMatrice *m, TZQMatrice *out, Step step) {
  for (long i = m->Count() - 1; i >= 0; --i) {
    ZQ_Complex x{};
    m->get(i, &x);
    const Errors e = step(&x);
    if (e >= ERUnderflow) return e;
    out->put(i, &x);
  }
  return ERNone;
}

}  // namespace

Errors MatChs(const TZQMatrice *m, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  return EachWord(m, m->WordCount(), (*out)->Words(), [](zqreal *x) {
    fichs2(x, x);
    return ERNone;
  });
}

// Every packed word times r. The fi kernel keeps infinities and not-a-number elements (and an
// infinite or not-a-number r) as what they are; element errors are not reported.
Errors MatMulr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  return EachWord(m, m->WordCount(), (*out)->Words(), [r](zqreal *x) {
    fNorm_L(fimul(x, r, x), x);
    return ERNone;
  });
}

Errors MatMulc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, true, &allocated);
  if (e) return e;
  return EachComplex(m, *out, [z](ZQ_Complex *x) {
    cmul(x, z, x);
    return ERNone;
  });
}

// Every packed word divided by r with the fi kernel; a code of 2 or more ends the routine.
Errors MatDivr(const TZQMatrice *m, const zqreal *r, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, m->IsComplex(), &allocated);
  if (e) return e;
  e = EachWord(m, m->WordCount(), (*out)->Words(), [r](zqreal *x) {
    const Errors code = fidiv(x, r, x);
    if (code < ERUnderflow) fNorm_L(code, x);
    return code;
  });
  return e ? DropResult(out, allocated, e) : ERNone;
}

Errors MatDivc(const TZQMatrice *m, const ZQ_Complex *z, TZQMatrice **out) {
  bool allocated;
  Errors e = PrepareOut(out, m->dims, m->rows, m->cols, true, &allocated);
  if (e) return e;
  e = EachComplex(m, *out, [z](ZQ_Complex *x) { return cdiv(x, z, x); });
  return e ? DropResult(out, allocated, e) : ERNone;
}

// Floored modulo; complex matrices are refused. A supplied result is checked before the divisor,
// and the divisor before anything is allocated.
Errors MatMod(const TZQMatrice *m, const zqreal *d, TZQMatrice **out) {
  if (m->IsComplex()) return ERInvalidDimention;
  bool allocated;
  Errors e;
  if (*out && (e = PrepareOut(out, m->dims, m->rows, m->cols, false, &allocated))) return e;
  if (IsZero(d)) return ERDivZ;
  if ((e = PrepareOut(out, m->dims, m->rows, m->cols, false, &allocated))) return e;
  return EachWord(m, m->Count(), (*out)->Words(), [d](zqreal *x) {
    fimod(x, d, x);
    return ERNone;
  });
}
