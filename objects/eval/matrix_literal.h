// A matrix literal kept for evaluation: the parser's ListToMat(EVALLIST({shape, rows, columns,
// items...})), which the printers write as the literal it was typed as.
#pragma once

#include "objects/core/object.h"

struct TMatrixLiteral {
  long rows = 0;
  long cols = 0;
  // A vector, typed as one row without inner brackets.
  bool vector = false;
  // rows * cols items, row by row.
  TZQObj *const *items = nullptr;
};

// The literal a ListToMat call holds, when it holds one whose items fill every element; false for
// any other call.
bool MatrixLiteralOf(const TZQObj *call, TMatrixLiteral *out);
