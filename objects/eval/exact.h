// Exact-value recognition: the exact expression a decimal result most likely stands for.
//
// A value is matched, in this order, against a fraction, the square root of a fraction, a
// rational multiple of π, the logarithm of a fraction and e raised to a fraction, each found as a
// continued-fraction convergent that agrees with the value to p significant digits (1 to 12).
// The form found is built as an expression object of calls of the built-in rows /, *, √, NEG,
// LN, e^, + and -, with π and the imaginary unit as references to their rows.
#pragma once

#include "decimal/complex.h"
#include "decimal/matrix.h"
#include "decimal/zqreal.h"
#include "objects/core/object.h"

// The kinds of candidate form.
enum : int32_t {
  QpiRational = 0,  // num/den
  QpiRoot = 1,      // √(num/den), with the sign of num
  QpiPi = 2,        // num/den·π
  QpiLn = 3,        // LN(num/den)
  QpiExp = 4,       // e^(num/den)
};

// A candidate form: num carries the sign of the value, den is at least 1.
struct QpiInfo {
  zqreal num;
  zqreal den;
  int32_t form;
};

// The first continued-fraction convergent num/den of x that agrees with x to p significant
// digits, with form QpiRational. Zero gives 0/1; not-a-number and the infinities give themselves
// over 1. Code 24, and info untouched, when p is not an integer from 1 to 12.
Errors qpi_approx(const zqreal *x, QpiInfo &info, const zqreal &p);

// The exact form of a real as a new expression object (the shared real 0 for zero). Error object
// 24 when p is not an integer from 1 to 12; 56 for not-a-number.
TZQObj *qpi_real(const zqreal *x, const zqreal &p);
// The real part's form plus (or minus, for a negative imaginary part) the absolute imaginary
// part's form times the imaginary unit.
TZQObj *qpi_complex(const ZQ_Complex *z, const zqreal &p);
// A list (a vector) or a list of row lists (a matrix) of the elements' forms; complex elements
// with a non-zero imaginary part take the complex form. Error object 38 for a vector of more than
// 10000 elements or a matrix of more than 10000 rows or columns; an element's error object is the
// whole result.
TZQObj *qpi_matrix(const TZQMatrice *m, const zqreal &p);

// The stages of the search after the plain fraction. Each looks at x in its own form and, when
// the candidate it finds is better than best, replaces best; true when that candidate is good
// enough to end the search at once. p must be valid (see qpi_approx).
bool qpi_root(const zqreal &x, QpiInfo &best, const zqreal &p);
bool qpi_pi(const zqreal &x, QpiInfo &best, const zqreal &p);
bool qpi_ln(const zqreal &x, QpiInfo &best, const zqreal &p);
bool qpi_exp(const zqreal &x, QpiInfo &best, const zqreal &p);

// The expression object of a candidate. Error object 56 when num is not a number.
TZQObj *qpi_out(const QpiInfo &info);
// A call of / on two new real objects.
TZQObj *qpi_out_frac(const zqreal &a, const zqreal &b);
// The square-root form of a candidate: a coefficient (carrying the sign) times a radical free of
// square factors, or NEG of the radical.
TZQObj *qpi_out_sqrt(const QpiInfo &info);
// Splits the integer n into a²·b with b free of square factors; n above 1048576 (or not a whole
// number) is left whole: a = 1, b = n.
void qpi_asqrtb(const zqreal *n, zqreal &a, zqreal &b);
