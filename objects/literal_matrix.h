// The object of a vector or matrix literal.
#pragma once

#include "objects/object.h"

// Builds a matrix of rows x cols from n element objects (cols -1: a vector of n elements). When
// every element is a real, an integer or a complex the result is a numeric matrix (complex when
// an element has a non-zero imaginary part); otherwise it is the call ListToMat(EVALLIST(list))
// that builds the matrix when evaluated, the list holding the shape code (0 vector, 1 matrix),
// the rows, the columns and the elements. The elements are consumed.
TZQObj *MakeMatrixLiteral(TZQObj **items, long n, long rows, long cols);
