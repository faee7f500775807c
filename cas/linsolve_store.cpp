// Small linear systems classified by the kernel of their augmented matrix, and the checks of the
// calculator's variable names for the engine's parser and stores.
#include <cctype>
#include <cstring>

#include "cas/calc_commands.h"
#include <giac/ti89.h>
#include <giac/vecteur.h>

namespace zqcas {

namespace {

// The engine's subtype of a list.
constexpr int kListSubtype = giac::_LIST__VECT;
static_assert(kListSubtype == 23, "the engine marks lists with subtype 23");

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Replaces value with its approximation even when the answer is false.
bool IsRealApproximation(giac::gen &value) {
  value = giac::evalf(value, 1, giac::context0);
  return value.type == giac::_DOUBLE_;
}

// Every element fully numeric and none a vector.
bool NumericElements(const giac::vecteur &v) {
  for (const giac::gen &e : v)
    if (e.type == giac::_VECT || !giac::is_fully_numeric(e)) return false;
  return true;
}

// Only the complex kind has its elements checked. The list subtype is set last, so a refused value
// keeps its own.
bool CheckList(giac::gen &value, bool complexList) {
  if (value.type != giac::_VECT) return false;
  if (complexList && !NumericElements(*value._VECTptr)) return false;
  value.subtype = kListSubtype;
  return true;
}

// Accepts a rectangular numeric matrix or, failing that, a flat vector of numbers. The value is
// approximated and loses its subtype either way.
bool CheckMatrix(giac::gen &value) {
  value = giac::evalf(value, 1, giac::context0);
  value.subtype = 0;
  if (giac::ckmatrix(value) && giac::is_numericm(*value._VECTptr)) return true;
  if (value.type != giac::_VECT) return false;
  return NumericElements(*value._VECTptr);
}

bool CheckComplex(giac::gen &value) {
  value = giac::evalf(value, 1, giac::context0);
  return value.type == giac::_DOUBLE_ || value.type == giac::_CPLX;
}

// Names of three or more characters, or two ending in a letter: graphics (G...) and names with a
// character outside the calculator's upper-case range may be stored.
bool CheckLongName(const char *name) {
  if (name[0] == 'G') return true;
  for (const char *p = name; *p != 0; ++p) {
    // "ABC" stays within the range and is refused; "Abc" passes at its b.
    const bool calculatorChar = (*p >= '0' && *p <= 'Z') || *p == 'e' || *p == 'i';
    if (!calculatorChar) return true;
  }
  return false;
}

}  // namespace

// A kernel vector (x, t) of the rows [A | b] satisfies A*x + b*t = 0, so a solution -x/t exists
// only where t is not 0. For x+y=3, x-y=1 the kernel is spanned by (-2, -1, 1): one solution, (2,
// 1).
int Linsolve(const giac::vecteur &rows, const giac::context *ctx) {
  try {
    // Decimals become fractions first, so that rounding cannot change the rank.
    const giac::gen matrix = giac::exact(giac::gen(rows, giac::_MATRIX__VECT), ctx);
    const giac::gen kernel = giac::_ker(matrix, ctx);
    if (giac::is_undef(kernel) || kernel.type != giac::_VECT) return LinsolveNoKernel;
    const giac::vecteur &basis = *kernel._VECTptr;
    if (basis.empty()) return LinsolveNone;
    const giac::gen &last = basis.back();
    if (last.type != giac::_VECT || last._VECTptr->empty()) return LinsolveNoKernel;
    // Only the last basis vector is tested, which relies on the engine putting the one with a
    // nonzero last entry there. For x+y=1, x+y=2 the kernel is spanned by (1, -1, 0): no solution.
    if (giac::is_zero(last._VECTptr->back(), ctx)) return LinsolveNone;
    return basis.size() == 1 ? LinsolveOne : LinsolveMany;
  } catch (const std::exception &) {
    return LinsolveNoKernel;
  }
}

// Each row is two coefficients and the constant. The constant's side of the equation does not
// matter, as its sign leaves the class unchanged.
int Linsolve2x2(const giac::gen &a, const giac::gen &b, const giac::gen &c, const giac::gen &d, const giac::gen &e,
                const giac::gen &f, const giac::context *ctx) {
  return Linsolve(giac::makevecteur(giac::makevecteur(a, b, c), giac::makevecteur(d, e, f)), ctx);
}

int Linsolve3x3(const giac::gen &a1, const giac::gen &a2, const giac::gen &a3, const giac::gen &a4, const giac::gen &a5,
                const giac::gen &a6, const giac::gen &a7, const giac::gen &a8, const giac::gen &a9,
                const giac::gen &a10, const giac::gen &a11, const giac::gen &a12, const giac::context *ctx) {
  return Linsolve(giac::makevecteur(giac::makevecteur(a1, a2, a3, a4), giac::makevecteur(a5, a6, a7, a8),
                                    giac::makevecteur(a9, a10, a11, a12)),
                  ctx);
}

// strchr also finds the terminating zero, hence the separate test of name[0].
bool CheckVect(const std::string &name) {
  return name.size() == 2 && IsDigit(name[1]) && strchr("CDLM", name[0]) != nullptr && name[0] != 0;
}

// True when value may be stored under name; value may be rewritten to the form to be stored.
// Lengths are in bytes, so θ counts as two and needs its own test.
bool CheckSto(giac::gen &value, const char *name) {
  const size_t n = strlen(name);
  if (n == 0) return true;
  const bool theta = strcmp(name, "θ") == 0;
  if (n >= 3 || (n == 2 && !theta && isalpha(static_cast<unsigned char>(name[1])))) return CheckLongName(name);
  if (n == 1 || theta) {
    // A name such as x takes any value unchanged, while A needs a real number and turns 1/4 into
    // 0.25.
    if (n == 1 && name[0] > 'Z') return true;
    return IsRealApproximation(value);
  }
  // Bytes from 128 on count as below '!'.
  if (static_cast<signed char>(name[1]) > '9') return true;
  // Two-byte names such as L1 get here, and the first letter decides: [1,[2]] passes for L1 but
  // not for C1, whose elements must be numbers.
  switch (name[0]) {
    case 'C':
    case 'L':
      return CheckList(value, name[0] == 'C');
    case 'M':
      return CheckMatrix(value);
    case 'V':
      return false;
    case 'Z':
      return CheckComplex(value);
    default:
      return true;
  }
}

}  // namespace zqcas
